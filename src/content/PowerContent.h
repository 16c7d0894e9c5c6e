// Scene data of the girl's powers: one power component per girl type on the horizontal movee.
#pragma once

namespace pelmora {

class GameObject;
class PlayerManager;

class PowerContent {
  public:
    /// Adds the eight power components to the movee, all off until the fork picks a type, and gives
    /// them to the player hub.
    static void AddTo(GameObject& movee, PlayerManager& hub);
};

}  // namespace pelmora

// A girl's kissing rig and men in a row, set up far from the level inside the running game.
#pragma once

#include "content/GameTestScene.h"
#include "levels/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "powers/AnimationController.h"
#include "powers/KissableDudeController.h"
#include "powers/KissingManager.h"
#include "powers/TestMan.h"

#include <string>

namespace pelmora::test {

/// The game at its main menu, plus a movee facing +z at x = 500, far from the level, with a Princess power.
class KissingPowerTestScene : public GameTestScene {
  public:
    static constexpr int kMenLayer = 20;
    static constexpr float kReach = 10.0f;

    KissingPowerTestScene() {
        StartToMenu();
        BuildScope build(engine);
        movee = &engine.CreateGameObject("Movee");
        movee->transform().SetPosition({500, 0, 0});
        power = &movee->AddComponent<KissingManager>();
        power->horizontalMovee = Ref<GameObject>(*movee);
        power->raycastOffset = {0, 1, 0};
        power->raycastLayer = 1 << kMenLayer;
        power->raycastLength = kReach;
    }

    /// A man named by `id` standing `ahead` units in front of the movee, with a head and hidden eyes.
    KissableDudeController& AddMan(const std::string& id, float ahead, int stacks = 3) {
        return AddTestMan(engine, id, ahead, kMenLayer, 3, stacks);
    }

    Pool& HeartPool() { return *ObjectPooler::Instance->FindPool(PooleableObject::Heart); }

    GameObject* movee = nullptr;
    KissingManager* power = nullptr;
};

}  // namespace pelmora::test

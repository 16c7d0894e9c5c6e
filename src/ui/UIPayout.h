// The coin payout of the interface: the counter's count and the flying dollars, for UIManager.
#pragma once

#include "platform/math/MathTypes.h"

#include <functional>

namespace pelmora {

class GameObject;
class Transform;
class UIManager;

/// Works on the fields of its UIManager, which forwards the operations of the same names to it.
class UIPayout {
  public:
    explicit UIPayout(UIManager& ui) : ui_(ui) {}

    void GiveMoney(int amount, std::function<void()> dollarsGivenCallback, int defaultAccumulated);
    void CreateUISpaceDollars(int count, std::function<void()> dollarsGivenCallback);
    GameObject* CreateSingleSpaceDollar(int screenWidth, int screenHeight);

  private:
    void BuildDollarFlight(GameObject& dollar, int index, int count, std::function<void()> callback);
    /// The dollar target's position in the local space of the dollar's parent.
    Vector3 DollarTargetFor(const Transform& dollar) const;

    UIManager& ui_;
};

}  // namespace pelmora

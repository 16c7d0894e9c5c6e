// The coin payout of the interface: the counter's count and the flying dollars, for UIManager.
#pragma once

#include "platform/math/MathTypes.h"

#include <functional>
#include <vector>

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
    /// The screen column the dollars rise in, beside the texts they must not cover, and the height
    /// above those texts where they turn to the counter.
    struct Lane {
        float x = 0.0f;
        float top = 0.0f;
        bool clear = false;  ///< false when there are no texts to keep clear of
    };

    void BuildDollarFlight(GameObject& dollar, int index, int count, std::function<void()> callback);
    /// The dollar target's position in the local space of the dollar's parent.
    Vector3 DollarTargetFor(const Transform& dollar) const;
    Lane LaneBesideTexts(float dollarHalfSize) const;
    /// Moves a new dollar across into the lane, keeping its height.
    void MoveIntoLane(Transform& dollar) const;
    /// From the dollar's place up its lane and over to the counter, in the parent's local space.
    std::vector<Vector3> FlightPath(const Transform& dollar) const;

    Lane lane_;

    UIManager& ui_;
};

}  // namespace pelmora

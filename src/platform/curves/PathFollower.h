// Moves its object along a spline at a set speed and reports, once, when it reaches the end.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>
#include <vector>

namespace pelmora {

class Spline;

/// Uniform: constant speed along the curve's length. Parameter: the raw curve parameter advances evenly,
/// so the object speeds up on long segments and slows down on short ones.
enum class FollowMode { Uniform, Parameter };

/// Advances in Update on scaled time while `follow` is on. At the end it stops there and calls every
/// end-reached listener once with the reached fraction; moving it back (SetPercent, a new spline) re-arms.
class PathFollower : public Component {
  public:
    using EndReached = std::function<void(double percent)>;

    FollowMode followMode = FollowMode::Uniform;
    /// World units per second along the curve.
    float followSpeed = 1.0f;
    bool follow = false;
    /// Also turn the object to face along the curve.
    bool applyRotation = true;

    /// Follows another spline (null: none) from its start.
    void SetSpline(Spline* spline);
    Spline* spline() const { return spline_.Get(); }
    /// Progress as a fraction (of the length in Uniform mode, of the parameter in Parameter mode).
    double percent() const { return percent_; }
    /// Jumps to a fraction and places the object there.
    void SetPercent(double percent);
    /// The listener lives until RemoveEndReachedListeners or the follower's removal.
    void AddEndReachedListener(EndReached listener);
    void RemoveEndReachedListeners() { endReached_.clear(); }
    /// Resamples the spline now and places the object at the current fraction.
    void Rebuild();

  protected:
    void Update() override;

  private:
    void Place();
    void ReportEnd();

    Ref<Spline> spline_;
    std::vector<EndReached> endReached_;
    double percent_ = 0.0;
    bool endReported_ = false;
};

}  // namespace pelmora

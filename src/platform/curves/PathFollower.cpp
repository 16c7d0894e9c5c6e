// Path following along a spline at uniform speed, with the end-reached report.
#include "platform/curves/PathFollower.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/curves/Spline.h"

#include <algorithm>

namespace pelmora {

// Moves an object along a spline through one fraction, percent_, which Update advances and Place
// turns into a position and optional rotation. Setting a spline restarts the fraction and re-arms
// the end report, but the object moves only at the next Place. Once the end is reported, Update
// does nothing until the follower is re-armed.
void PathFollower::SetSpline(Spline* spline) {
    spline_ = spline;
    percent_ = 0.0;
    endReported_ = false;
    if (spline && spline->points().size() < 2) {
        Debug::LogWarning("Path follower on '" + gameObject().name() + "': spline '" +
                          spline->gameObject().name() +
                          "' has fewer than two points, so the path ends where it starts.");
    }
}

void PathFollower::SetPercent(double percent) {
    percent_ = std::clamp(percent, 0.0, 1.0);
    // A jump to 1 doesn't report by itself; the next following Update does.
    endReported_ = endReported_ && percent_ >= 1.0;
    Place();
}

void PathFollower::AddEndReachedListener(EndReached listener) {
    endReached_.push_back(std::move(listener));
}

void PathFollower::Rebuild() {
    if (Spline* s = spline_.Get()) s->Rebuild();
    Place();
}

void PathFollower::Place() {
    const Spline* s = spline_.Get();
    if (!s) return;
    const double u = followMode == FollowMode::Uniform ? s->ParameterAtPercent(percent_) : percent_;
    transform().SetPosition(s->EvaluateAtParameter(u));
    if (applyRotation) transform().SetRotation(s->EvaluateRotationAtParameter(u));
}

void PathFollower::Update() {
    Spline* s = spline_.Get();
    if (!follow || !s || endReported_) return;
    const float length = s->length();
    // At speed 2 on a length of 10, a 0.5 s frame adds 0.1.
    percent_ = length > 0.0f
                   ? std::min(1.0, percent_ + static_cast<double>(followSpeed) * Time::deltaTime() / length)
                   : 1.0;
    Place();
    if (percent_ >= 1.0) ReportEnd();
}

void PathFollower::ReportEnd() {
    // Set before the calls, so a listener that moves the follower back keeps its re-arming.
    endReported_ = true;
    // By index: a listener may add another listener.
    for (size_t i = 0; i < endReached_.size(); ++i) endReached_[i](percent_);
}

}  // namespace pelmora

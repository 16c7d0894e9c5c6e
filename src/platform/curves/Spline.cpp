// World-space sampling of a spline component.
#include "platform/curves/Spline.h"

#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace pelmora {

// Turns control points into a world-space curve and answers queries by fraction, distance or raw
// parameter. Queries go through Curve(), which rebuilds the cached table when it is dirty or the
// object's matrix has changed; fractions are first converted to a distance and then to a
// parameter. Setting points only marks the table dirty.
void Spline::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    dirty_ = true;
}

void Spline::Rebuild() {
    dirty_ = true;
    Curve();
}

const ArcLengthCurve& Spline::Curve() const {
    const Matrix4x4 matrix = space == SplineSpace::Local ? transform().localToWorldMatrix() : Matrix4x4(1.0f);
    // The matrix comparison catches a moved object in Local space. A change to samplesPerSegment
    // alone isn't noticed until Rebuild.
    if (!dirty_ && matrix == builtFor_) return curve_;
    worldPoints_.resize(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) worldPoints_[i] = Vector3(matrix * Vector4(points_[i], 1.0f));
    curve_.Build(worldPoints_, samplesPerSegment);
    builtFor_ = matrix;
    dirty_ = false;
    return curve_;
}

float Spline::length() const {
    return Curve().length();
}

double Spline::ParameterAtPercent(double percent) const {
    const ArcLengthCurve& c = Curve();
    // On a length of 8, a fraction of 0.25 asks for distance 2.
    return c.ParameterAtDistance(static_cast<float>(std::clamp(percent, 0.0, 1.0) * c.length()));
}

Vector3 Spline::EvaluatePosition(double percent) const {
    return EvaluateAtParameter(ParameterAtPercent(percent));
}

Vector3 Spline::GetPointAtDistance(float distance) const {
    return Curve().PointAtDistance(distance);
}

Vector3 Spline::EvaluateAtParameter(double parameter) const {
    // An empty curve would answer with the world origin, so the object's own position stands in.
    if (points_.empty()) return transform().position();
    return Curve().PointAtParameter(parameter);
}

Quaternion Spline::EvaluateRotation(double percent) const {
    return EvaluateRotationAtParameter(ParameterAtPercent(percent));
}

Quaternion Spline::EvaluateRotationAtParameter(double parameter) const {
    const Vector3 forward = Curve().TangentAtParameter(parameter);
    // Straight up or down has no heading against world up; use world forward as the up hint then.
    const Vector3 up = std::abs(forward.y) > 0.999f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    return glm::quatLookAtLH(forward, up);
}

}  // namespace pelmora

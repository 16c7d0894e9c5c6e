// A curve component: control points on its object, sampled by arc length for points at a fraction.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/curves/ArcLengthCurve.h"

#include <vector>

namespace pelmora {

enum class SplineSpace { Local, World };

/// Fractions ("percent", 0..1) are of the curve's length, so equal steps of fraction are equal distances.
/// With Local space the points move with the object; the world table is rebuilt when the object has
/// moved since the last query, or at once by Rebuild().
class Spline : public Component {
  public:
    SplineSpace space = SplineSpace::Local;
    /// Table resolution; more samples make distances more exact at a small memory cost.
    int samplesPerSegment = 32;

    /// Replaces the control points (in `space`); the table is rebuilt on the next query.
    void SetPoints(std::vector<Vector3> points);
    const std::vector<Vector3>& points() const { return points_; }
    /// Resamples now (after editing points or moving the object).
    void Rebuild();

    /// World length in units; 0 with fewer than two points.
    float length() const;
    /// World point at the fraction of the length (clamped to [0, 1]).
    Vector3 EvaluatePosition(double percent) const;
    /// World point at a distance in units from the start (clamped to the curve).
    Vector3 GetPointAtDistance(float distance) const;
    /// World point at the raw curve parameter: equal parameter steps are not equal distances.
    Vector3 EvaluateAtParameter(double parameter) const;
    /// Facing along the direction of travel with world up.
    Quaternion EvaluateRotation(double percent) const;
    /// Facing along the direction of travel at the raw curve parameter.
    Quaternion EvaluateRotationAtParameter(double parameter) const;
    /// Raw curve parameter at a fraction of the length.
    double ParameterAtPercent(double percent) const;

  private:
    const ArcLengthCurve& Curve() const;

    std::vector<Vector3> points_;
    mutable std::vector<Vector3> worldPoints_;
    mutable ArcLengthCurve curve_;
    mutable Matrix4x4 builtFor_{0.0f};
    mutable bool dirty_ = true;
};

}  // namespace pelmora

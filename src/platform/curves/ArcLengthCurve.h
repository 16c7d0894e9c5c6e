// A centripetal Catmull-Rom curve through points, with an arc-length table for uniform-speed sampling.
#pragma once

#include "platform/math/MathTypes.h"

#include <vector>

namespace pelmora {

/// The curve passes through every point; centripetal knots keep it free of cusps and loops at sharp
/// turns. The ends are extended by mirroring the neighbouring point, so the curve starts at the first
/// point heading at the second. Rebuilding with the same point count reuses its storage.
class ArcLengthCurve {
  public:
    /// Samples each segment samplesPerSegment times (at least 1). Fewer than two points give length 0.
    void Build(const std::vector<Vector3>& points, int samplesPerSegment);
    float length() const { return distances_.empty() ? 0.0f : distances_.back(); }

    /// Point at the raw curve parameter u in [0, 1] (segments share it equally, whatever their length).
    Vector3 PointAtParameter(double u) const;
    /// Curve parameter at which the arc length from the start equals distance (clamped to the curve).
    double ParameterAtDistance(float distance) const;
    Vector3 PointAtDistance(float distance) const { return PointAtParameter(ParameterAtDistance(distance)); }
    /// Unit direction of travel at parameter u; (0, 0, 1) on a curve without length.
    Vector3 TangentAtParameter(double u) const;

  private:
    Vector3 PointOnSegment(int segment, float s) const;
    Vector3 ControlPoint(int index) const;
    double RefineInSample(double lo, double hi, float wanted) const;

    std::vector<Vector3> points_;
    std::vector<float> distances_;  // arc length at each sample, first 0
    int samplesPerSegment_ = 1;
};

}  // namespace pelmora

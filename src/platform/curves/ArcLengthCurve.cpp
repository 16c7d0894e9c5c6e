// Centripetal Catmull-Rom evaluation and arc-length lookup.
#include "platform/curves/ArcLengthCurve.h"

#include <algorithm>
#include <cmath>

namespace pelmora {
namespace {

// Knot spacing of the centripetal form: the square root of the chord, never zero for repeated points.
float KnotStep(const Vector3& a, const Vector3& b) {
    return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
}

Vector3 Blend(const Vector3& a, const Vector3& b, float ta, float tb, float t) {
    return (tb - t) / (tb - ta) * a + (t - ta) / (tb - ta) * b;
}

}  // namespace

void ArcLengthCurve::Build(const std::vector<Vector3>& points, int samplesPerSegment) {
    points_ = points;
    samplesPerSegment_ = std::max(1, samplesPerSegment);
    distances_.clear();
    if (points_.size() < 2) return;
    const int segments = static_cast<int>(points_.size()) - 1;
    const int samples = segments * samplesPerSegment_;
    distances_.reserve(samples + 1);
    distances_.push_back(0.0f);
    Vector3 previous = points_.front();
    for (int i = 1; i <= samples; ++i) {
        const Vector3 p = PointAtParameter(static_cast<double>(i) / samples);
        distances_.push_back(distances_.back() + glm::length(p - previous));
        previous = p;
    }
}

Vector3 ArcLengthCurve::ControlPoint(int index) const {
    const int last = static_cast<int>(points_.size()) - 1;
    if (index < 0) return 2.0f * points_[0] - points_[1];
    if (index > last) return 2.0f * points_[last] - points_[last - 1];
    return points_[index];
}

// Barry and Goldman's pyramid for the segment from point `segment` to the next, s in [0, 1].
Vector3 ArcLengthCurve::PointOnSegment(int segment, float s) const {
    const Vector3 p0 = ControlPoint(segment - 1), p1 = ControlPoint(segment);
    const Vector3 p2 = ControlPoint(segment + 1), p3 = ControlPoint(segment + 2);
    const float t0 = 0.0f;
    const float t1 = t0 + KnotStep(p0, p1);
    const float t2 = t1 + KnotStep(p1, p2);
    const float t3 = t2 + KnotStep(p2, p3);
    const float t = t1 + (t2 - t1) * s;
    const Vector3 a1 = Blend(p0, p1, t0, t1, t), a2 = Blend(p1, p2, t1, t2, t), a3 = Blend(p2, p3, t2, t3, t);
    const Vector3 b1 = Blend(a1, a2, t0, t2, t), b2 = Blend(a2, a3, t1, t3, t);
    return Blend(b1, b2, t1, t2, t);
}

Vector3 ArcLengthCurve::PointAtParameter(double u) const {
    if (points_.empty()) return Vector3(0.0f);
    // The ends exactly, free of the pyramid's rounding.
    if (points_.size() == 1 || u <= 0.0) return points_.front();
    if (u >= 1.0) return points_.back();
    const int segments = static_cast<int>(points_.size()) - 1;
    const double scaled = std::clamp(u, 0.0, 1.0) * segments;
    const int segment = std::min(static_cast<int>(scaled), segments - 1);
    return PointOnSegment(segment, static_cast<float>(scaled - segment));
}

double ArcLengthCurve::ParameterAtDistance(float distance) const {
    if (distances_.size() < 2 || length() <= 0.0f) return distance > 0.0f ? 1.0 : 0.0;
    if (distance >= length()) return 1.0;
    const float d = std::max(distance, 0.0f);
    // The first sample at or past d; the parameter is interpolated within the sample before it.
    const auto it = std::lower_bound(distances_.begin() + 1, distances_.end(), d);
    const size_t hi = std::min(static_cast<size_t>(it - distances_.begin()), distances_.size() - 1);
    const double samples = static_cast<double>(distances_.size() - 1);
    return RefineInSample(static_cast<double>(hi - 1) / samples, static_cast<double>(hi) / samples,
                          d - distances_[hi - 1]);
}

// Within one sample the speed along the parameter still varies, so plain interpolation drifts by a few
// percent; a few false-position steps on the chord length from the sample's start remove that.
double ArcLengthCurve::RefineInSample(double lo, double hi, float wanted) const {
    const Vector3 start = PointAtParameter(lo);
    double a = lo, b = hi;
    float fa = -wanted, fb = glm::length(PointAtParameter(hi) - start) - wanted;
    if (fb <= 0.0f) return hi;
    double u = lo;
    for (int i = 0; i < 4 && fb - fa > 1e-9f; ++i) {
        u = a + (b - a) * (-fa / (fb - fa));
        const float fu = glm::length(PointAtParameter(u) - start) - wanted;
        if (fu < 0.0f) {
            a = u;
            fa = fu;
        } else {
            b = u;
            fb = fu;
        }
    }
    return u;
}

Vector3 ArcLengthCurve::TangentAtParameter(double u) const {
    constexpr double h = 1e-4;
    const double a = std::max(0.0, u - h), b = std::min(1.0, u + h);
    const Vector3 d = PointAtParameter(b) - PointAtParameter(a);
    const float len = glm::length(d);
    return len > 1e-7f ? d / len : Vector3(0, 0, 1);
}

}  // namespace pelmora

// Frame times counted in fixed buckets, so a run of any length keeps the same few kilobytes.
#include "app/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

namespace pelmora {
namespace {

constexpr double kSmallest = 1e-6;

}  // namespace

int FrameTimeHistogram::BucketOf(double seconds) {
    if (!(seconds > kSmallest)) return 0;  // NaN too
    const double steps = std::log2(seconds / kSmallest) * kStepsPerDoubling;
    return static_cast<int>(std::min<double>(steps, kBuckets - 1));
}

void FrameTimeHistogram::Add(double seconds) {
    ++counts_[static_cast<std::size_t>(BucketOf(seconds))];
    ++count_;
    max_ = std::max(max_, seconds);
}

double FrameTimeHistogram::Percentile(double percent) const {
    if (count_ == 0) return 0.0;
    const auto rank = std::clamp<std::uint64_t>(
        static_cast<std::uint64_t>(std::ceil(percent / 100.0 * static_cast<double>(count_))), 1, count_);
    std::uint64_t seen = 0;
    int bucket = 0;
    while ((seen += counts_[static_cast<std::size_t>(bucket)]) < rank) ++bucket;
    const double middle = kSmallest * std::exp2((bucket + 0.5) / kStepsPerDoubling);
    return std::min(middle, max_);
}

}  // namespace pelmora

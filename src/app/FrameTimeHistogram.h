// Frame times counted in fixed buckets, so a run of any length keeps the same few kilobytes.
#pragma once

#include <array>
#include <cstdint>

namespace pelmora {

/// Buckets grow by 2^(1/32) (about 2.2 %) from 1 microsecond to about 16 minutes; a percentile is the
/// geometric middle of its bucket, within about 1.1 % of the true frame time, and never above the
/// largest time added.
class FrameTimeHistogram {
  public:
    /// Counts one frame of `seconds` (below a microsecond counts in the first bucket, above the range
    /// in the last).
    void Add(double seconds);
    /// Nearest-rank percentile in seconds, percent in (0, 100]; 0 when nothing was added.
    double Percentile(double percent) const;
    std::uint64_t count() const { return count_; }
    double max() const { return max_; }

  private:
    static constexpr int kStepsPerDoubling = 32;
    static constexpr int kBuckets = 30 * kStepsPerDoubling;
    static int BucketOf(double seconds);
    std::array<std::uint64_t, kBuckets> counts_{};
    std::uint64_t count_ = 0;
    double max_ = 0.0;
};

}  // namespace pelmora

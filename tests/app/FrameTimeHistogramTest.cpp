// The --stats frame-time percentiles come from a fixed-size histogram: close to the exact ones, never
// above the slowest frame, and the same size for a run of any length.
#include "app/FrameTimeHistogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace pelmora {
namespace {

double ExactPercentile(std::vector<double> values, double percent) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(percent / 100.0 * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

struct Distribution {
    const char* name;
    std::function<double(int)> frame;  // seconds of frame i of 10,000
};

TEST(FrameTimeHistogram, PercentilesStayWithinAboutOnePercentOfTheExactOnes) {
    const Distribution cases[] = {
        {"steady 60 fps", [](int) { return 1.0 / 60; }},
        {"1 to 100 ms", [](int i) { return 0.001 + 0.099 * (i % 1000) / 999.0; }},
        {"a hitch every 100 frames", [](int i) { return i % 100 == 0 ? 0.25 : 0.0166; }},
        {"microseconds", [](int i) { return 2e-6 * (1 + i % 7); }},
    };
    for (const Distribution& d : cases) {
        FrameTimeHistogram histogram;
        std::vector<double> values;
        for (int i = 0; i < 10000; ++i) {
            values.push_back(d.frame(i));
            histogram.Add(values.back());
        }
        for (double percent : {50.0, 90.0, 99.0, 99.5, 100.0}) {
            const double exact = ExactPercentile(values, percent);
            EXPECT_NEAR(histogram.Percentile(percent), exact, exact * 0.012) << d.name << " p" << percent;
            EXPECT_LE(histogram.Percentile(percent), histogram.max()) << d.name;
        }
        EXPECT_EQ(histogram.count(), 10000u);
        EXPECT_EQ(histogram.max(), *std::max_element(values.begin(), values.end())) << d.name;
    }
}

TEST(FrameTimeHistogram, EmptyZeroAndOutOfRangeTimesAreCountedWithoutHarm) {
    FrameTimeHistogram histogram;
    EXPECT_EQ(histogram.Percentile(50), 0.0);
    for (double seconds : {0.0, -1.0, std::nan(""), 1e9}) histogram.Add(seconds);
    EXPECT_EQ(histogram.count(), 4u);
    EXPECT_LE(histogram.Percentile(50), 2e-6);    // the first bucket
    EXPECT_GT(histogram.Percentile(100), 900.0);  // the top bucket
    // A fixed size, whatever the run's length: no room for frames is taken up front or later.
    EXPECT_LT(sizeof(FrameTimeHistogram), 16u * 1024);
}

}  // namespace
}  // namespace pelmora

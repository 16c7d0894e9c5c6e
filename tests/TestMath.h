// Assertions on engine vectors for the test suites.
#pragma once

#include "platform/math/MathTypes.h"

#include <gtest/gtest.h>

namespace pelmora::test {

/// Each component within the tolerance of the expected one.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace pelmora::test

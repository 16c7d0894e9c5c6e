// Year arithmetic: clamping at 0, integer division, division by 0, and the game-end drain.
#include "age/YearData.h"
#include "age/YearDrain.h"

#include <gtest/gtest.h>

#include <limits>

namespace pelmora {
namespace {

// Picks the YearData call that a table row exercises, so one loop can run sums, sets, products and
// quotients alike.
enum class Op { Increment, Set, Multiply, Divide };

TEST(YearData, EveryOperationClampsAtZeroAndDividesTowardsZero) {
    struct Case {
        int start;
        Op op;
        int amount;
        int expected;
    };
    // Each row starts from a fresh year. 7 / 2 truncates to 3, 7 / -2 would be -3 and clamps to 0,
    // and a division by 0 yields 0 instead of trapping. The last two rows hold the upper end: 2^20
    // * 2^20 is 2^40, far beyond int, and must stop at the largest int rather than wrap.
    const Case cases[] = {
        {5, Op::Increment, -8, 0},
        {5, Op::Increment, 8, 13},
        {7, Op::Divide, 2, 3},
        {7, Op::Divide, 0, 0},
        {7, Op::Divide, -2, 0},
        {0, Op::Multiply, 10, 0},
        {6, Op::Multiply, 3, 18},
        {6, Op::Multiply, -1, 0},
        {6, Op::Set, -4, 0},
        {6, Op::Set, 40, 40},
        {std::numeric_limits<int>::max(), Op::Increment, 5, std::numeric_limits<int>::max()},
        {1 << 20, Op::Multiply, 1 << 20, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        YearData year;
        year.SetYear(c.start);
        switch (c.op) {
            case Op::Increment:
                year.Increment(c.amount);
                break;
            case Op::Set:
                year.SetYear(c.amount);
                break;
            case Op::Multiply:
                year.Multiply(c.amount);
                break;
            case Op::Divide:
                year.Divide(c.amount);
                break;
        }
        EXPECT_EQ(year.Year(), c.expected)
            << "start " << c.start << " op " << static_cast<int>(c.op) << " amount " << c.amount;
    }
}

// Levels may hold any amount: a deducting gate of a negative one adds, the lowest int included.
TEST(YearData, ADeductionOfANegativeAmountAddsAndSaturates) {
    YearData year;
    year.SetYear(5);
    year.Apply(Operation::Deduction, -3);
    EXPECT_EQ(year.Year(), 8);
    year.Apply(Operation::Deduction, std::numeric_limits<int>::min());
    EXPECT_EQ(year.Year(), std::numeric_limits<int>::max());
}

TEST(YearDrain, PaysOutWholeYearsOnlyAboveOneAndDropsTheFraction) {
    // One drain carries its running amount through the calls below, so their order matters: 0.5 *
    // 2 gives 1.0, then 0.15 * 2 lifts it to 1.3, and after the payout 0.1 * 2 starts again from
    // zero.
    YearDrain drain;
    EXPECT_EQ(drain.Advance(0.5f, 2), 0);  // exactly 1.0 waits for the next frame
    EXPECT_FLOAT_EQ(drain.currentYearDecreased(), 1.0f);
    EXPECT_EQ(drain.Advance(0.15f, 2), 1);  // 1.3 pays 1 and the 0.3 is lost
    EXPECT_FLOAT_EQ(drain.currentYearDecreased(), 0.0f);
    EXPECT_EQ(drain.Advance(0.1f, 2), 0);
}

TEST(YearDrain, AtTheDefaultRateSixtyFramesASecondTakeSevenYearsAFrame) {
    YearDrain drain;
    int total = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // 437 / 60 is about 7.28, so a frame pays 7 and drops the rest. Sixty frames therefore
        // take 420 years, not 437.
        const int paid = drain.Advance(1.0f / 60.0f, 437);
        EXPECT_EQ(paid, 7);
        total += paid;
    }
    EXPECT_EQ(total, 420);
}

}  // namespace
}  // namespace pelmora

// The portable number conversions the web build uses where its library has none, held against the
// standard library's own on the native build.
#include "platform/core/StdCompat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace pelmora {
namespace {

float ReadBack(const char* first, const char* last) {
    float value = 0.0f;
    std::from_chars(first, last, value);
    return value;
}

TEST(StdCompatTest, PrintShortestGivesTheLibrarysDigitsAndReadsBackExactly) {
    const float cases[] = {
        0.1f,        1.0f,          -2.5f,           1.0f / 3.0f,
        16777216.0f, 3.4028235e38f, 1.17549435e-38f, std::numeric_limits<float>::denorm_min(),
        0.0f,        123456.789f,   7e-10f};
    for (const float value : cases) {
        char mine[32], theirs[32];
        const auto printed = compat::detail::PrintShortest(mine, mine + sizeof mine, value);
        const auto expected = std::to_chars(theirs, theirs + sizeof theirs, value);
        ASSERT_EQ(printed.ec, std::errc()) << value;
        EXPECT_EQ(ReadBack(mine, printed.ptr), value) << std::string(mine, printed.ptr);
        // The same number of significant digits, whatever the notation.
        const auto digits = [](std::string_view text) {
            const std::string_view mantissa = text.substr(0, text.find('e'));
            std::string kept;
            for (const char c : mantissa)
                if (c >= '0' && c <= '9') kept += c;
            kept.erase(0, kept.find_first_not_of('0'));
            while (!kept.empty() && kept.back() == '0') kept.pop_back();
            return kept;
        };
        EXPECT_EQ(digits({mine, printed.ptr}), digits({theirs, expected.ptr})) << value;
    }
    // Doubles too, to their last digit.
    for (const double value : {0.1, 1e300, -123.456, 1.0 / 3.0}) {
        char mine[40];
        const auto printed = compat::detail::PrintShortest(mine, mine + sizeof mine, value);
        double back = 0.0;
        std::from_chars(mine, printed.ptr, back);
        EXPECT_EQ(back, value) << std::string(mine, printed.ptr);
    }
    char small[2];
    EXPECT_EQ(compat::detail::PrintShortest(small, small + sizeof small, 0.125f).ec,
              std::errc::value_too_large);
}

TEST(StdCompatTest, ScanDecimalReadsWhatFromCharsReadsAndRefusesTheRest) {
    struct Case {
        std::string_view text;
        bool ok;
        size_t used;  // characters read
    };
    const Case cases[] = {{"0.5", true, 3},    {"-12.25e3", true, 8}, {"1e-5", true, 4}, {"7", true, 1},
                          {"1.5e", true, 3},   {"2.5x", false, 0},    {" 1", false, 0},  {"+1", false, 0},
                          {"0x1p3", false, 0}, {"inf", false, 0},     {"nan", false, 0}, {"", false, 0},
                          {"-", false, 0},     {"1e999", false, 0}};
    for (const Case& c : cases) {
        double value = -1.0;
        const char* first = c.text.data();
        const auto read = compat::detail::ScanDecimal(first, first + c.text.size(), value);
        EXPECT_EQ(read.ec == std::errc(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(read.ptr - first, static_cast<std::ptrdiff_t>(c.used)) << c.text;
        double expected = 0.0;
        std::from_chars(first, first + c.text.size(), expected);
        EXPECT_EQ(value, expected) << c.text;
    }
    float tiny = 0.0f;
    const std::string_view subnormal = "1e-40";
    EXPECT_EQ(compat::detail::ScanDecimal(subnormal.data(), subnormal.data() + subnormal.size(), tiny).ec,
              std::errc());
    EXPECT_GT(tiny, 0.0f);
}

}  // namespace
}  // namespace pelmora

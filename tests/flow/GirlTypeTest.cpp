// The cast table: every girl type has its own name that reads back, the free types have no pack, and
// every other type has one pack in the authored order.
#include "flow/GirlType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace pelmora {
namespace {

TEST(GirlTypeTable, EveryTypeHasItsOwnNameThatReadsBack) {
    std::set<std::string_view> names;
    for (GirlType type : kAllGirlTypes) {
        const std::string_view name = GirlTypeName(type);
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(GirlTypeFromName(name), type);
    }
    for (int outside : {-1, static_cast<int>(kGirlTypeCount)}) {
        EXPECT_EQ(GirlTypeName(static_cast<GirlType>(outside)), "") << outside;
        EXPECT_FALSE(IsAlwaysAvailable(static_cast<GirlType>(outside))) << outside;
    }
    EXPECT_EQ(GirlTypeFromName(""), std::nullopt);
    EXPECT_EQ(GirlTypeFromName("princess"), std::nullopt);
}

TEST(GirlTypeTable, PrincessAndWarriorAreFreeAndEveryOtherTypeHasOnePack) {
    for (GirlType type : kAllGirlTypes) {
        SCOPED_TRACE(std::string(GirlTypeName(type)));
        const bool free = type == GirlType::Princess || type == GirlType::Warrior;
        EXPECT_EQ(IsAlwaysAvailable(type), free);
        EXPECT_EQ(std::count(kPackOrder.begin(), kPackOrder.end(), type), free ? 0 : 1);
        EXPECT_EQ(GirlTypeFactsOf(type)->packSteps > 0, !free);
    }
}

}  // namespace
}  // namespace pelmora

// The character types and every fact of a type that is plain data, in one table the game iterates; their
// member names double as pack names, store keys and analytics values.
#pragma once

#include "platform/math/MathTypes.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace pelmora {

// A new type gets its row in kGirlTypeTable below; the compiler then points at each per-type list that
// still lacks it (a count check or a switch without default).
enum class GirlType : int {
    Princess = 0,
    Warrior = 1,
    Witch = 2,
    Bride = 3,
    Singer = 4,
    SuperHero = 5,
    Baddie = 6,
    HighFashion = 7,
};

/// The palette of a type: sky gradient, road surface and kerbs, and the tint of her door at a fork.
struct GirlTypeLook {
    Color skyTop;
    Color skyBottom;
    Color mainRoad;
    Color sideRoad;
    Color door;
};

/// One row of the cast.
struct GirlTypeFacts {
    GirlType type;
    std::string_view name;  ///< the member name as text
    int packSteps;          ///< won levels to unlock its pack; 0: always available, no pack
    GirlTypeLook look;
};

// Eight palettes chosen to tell the types apart at a glance: the sky's hue and the kerb colour differ
// most, the road surface follows the sky's brightness so the gates stay readable on it; each door reads
// as its type.
inline constexpr auto kGirlTypeTable = std::to_array<GirlTypeFacts>({
    {GirlType::Princess,
     "Princess",
     0,
     {Color::FromBytes(240, 120, 190), Color::FromBytes(255, 222, 240), Color::FromBytes(196, 150, 186),
      Color::FromBytes(252, 244, 252), Color::FromBytes(250, 140, 200)}},
    {GirlType::Warrior,
     "Warrior",
     0,
     {Color::FromBytes(150, 44, 30), Color::FromBytes(250, 160, 90), Color::FromBytes(104, 90, 80),
      Color::FromBytes(150, 166, 184), Color::FromBytes(200, 70, 60)}},
    {GirlType::Witch,
     "Witch",
     3,
     {Color::FromBytes(34, 16, 72), Color::FromBytes(118, 72, 168), Color::FromBytes(76, 56, 100),
      Color::FromBytes(96, 214, 72), Color::FromBytes(130, 80, 200)}},
    {GirlType::Bride,
     "Bride",
     4,
     {Color::FromBytes(214, 206, 186), Color::FromBytes(255, 252, 244), Color::FromBytes(226, 220, 208),
      Color::FromBytes(150, 192, 232), Color::FromBytes(245, 245, 250)}},
    {GirlType::Singer,
     "Singer",
     4,
     {Color::FromBytes(24, 16, 64), Color::FromBytes(232, 60, 186), Color::FromBytes(46, 44, 58),
      Color::FromBytes(40, 228, 240), Color::FromBytes(250, 190, 60)}},
    {GirlType::SuperHero,
     "SuperHero",
     5,
     {Color::FromBytes(24, 96, 230), Color::FromBytes(168, 214, 255), Color::FromBytes(74, 94, 136),
      Color::FromBytes(255, 206, 30), Color::FromBytes(60, 120, 230)}},
    {GirlType::Baddie,
     "Baddie",
     5,
     {Color::FromBytes(16, 8, 12), Color::FromBytes(128, 20, 44), Color::FromBytes(50, 44, 50),
      Color::FromBytes(236, 30, 76), Color::FromBytes(40, 40, 50)}},
    {GirlType::HighFashion,
     "HighFashion",
     6,
     {Color::FromBytes(40, 176, 168), Color::FromBytes(222, 250, 240), Color::FromBytes(200, 204, 210),
      Color::FromBytes(28, 28, 30), Color::FromBytes(230, 60, 150)}},
});

/// The number of girl types.
inline constexpr std::size_t kGirlTypeCount = kGirlTypeTable.size();

/// True when `rows` holds one row per girl type in the enumeration's order (each row names its `type`).
template <class Row, std::size_t N>
constexpr bool RowsFollowGirlTypes(const std::array<Row, N>& rows) {
    if (N != kGirlTypeCount) return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(rows[i].type) != i) return false;
    }
    return true;
}

static_assert(RowsFollowGirlTypes(kGirlTypeTable), "kGirlTypeTable: one row per girl type, in order");

/// Every girl type in ascending order.
inline constexpr std::array<GirlType, kGirlTypeCount> kAllGirlTypes = [] {
    std::array<GirlType, kGirlTypeCount> types{};
    for (std::size_t i = 0; i < kGirlTypeCount; ++i) types[i] = kGirlTypeTable[i].type;
    return types;
}();

/// The row of a type, or null for a value outside the enumeration.
constexpr const GirlTypeFacts* GirlTypeFactsOf(GirlType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kGirlTypeCount ? &kGirlTypeTable[index] : nullptr;
}

/// The member name as text ("SuperHero"); empty for a value outside the enumeration.
constexpr std::string_view GirlTypeName(GirlType type) {
    const GirlTypeFacts* facts = GirlTypeFactsOf(type);
    return facts ? facts->name : std::string_view{};
}

/// The girl type whose member name is exactly `name`, or nothing.
constexpr std::optional<GirlType> GirlTypeFromName(std::string_view name) {
    for (const GirlTypeFacts& facts : kGirlTypeTable) {
        if (facts.name == name) return facts.type;
    }
    return std::nullopt;
}

/// True for a type that is always available and has no pack.
constexpr bool IsAlwaysAvailable(GirlType type) {
    const GirlTypeFacts* facts = GirlTypeFactsOf(type);
    return facts && facts->packSteps == 0;
}

/// The packs in their authored order (the save writes them in it): every type that has a pack, once.
inline constexpr auto kPackOrder =
    std::to_array<GirlType>({GirlType::Witch, GirlType::Singer, GirlType::Bride, GirlType::SuperHero,
                             GirlType::Baddie, GirlType::HighFashion});

/// The number of packs.
inline constexpr std::size_t kPackCount = kPackOrder.size();

constexpr bool PackOrderCoversEveryPack() {
    std::size_t packs = 0;
    for (const GirlTypeFacts& facts : kGirlTypeTable) {
        if (facts.packSteps == 0) continue;
        ++packs;
        std::size_t seen = 0;
        for (GirlType type : kPackOrder) seen += type == facts.type ? 1 : 0;
        if (seen != 1) return false;
    }
    return packs == kPackCount;
}

static_assert(PackOrderCoversEveryPack(), "kPackOrder: every type with pack steps, each once");

}  // namespace pelmora

// The kinds of pooled objects: effects, projectiles and money stacks that are reused instead of rebuilt.
#pragma once

#include <array>
#include <string_view>

namespace pelmora {

enum class PooleableObject : int {
    Heart = 0,
    CloudBurst = 1,
    PolyPowerBullet = 2,
    BulletExplosionFire = 3,
    CannonBall = 4,
    Arrow = 5,
    ArrowExplosion = 6,
    LifeMissile = 7,
    LifeExplosion = 8,
    LightningMissile = 9,
    LightningExplosion = 10,
    EarthMissile = 11,
    EarthExplosion = 12,
    FireMissile = 13,
    FireExplosion = 14,
    ShadowMissile = 15,
    ShadowExplosion = 16,
    ArcaneMissile = 17,
    ArcaneExplosion = 18,
    FrostMissile = 19,
    FrostExplosion = 20,
    LightMissile = 21,
    LightExplosion = 22,
    StormMissile = 23,
    StormExplosion = 24,
    BlackHoleMissile = 25,
    BlackHoleExplosion = 26,
    SingerLvl1_Missile = 27,
    SingerLvl1_Explosion = 28,
    SingerLvl2_Missile = 29,
    SingerLvl2_Explosion = 30,
    SingerLvl3_Missile = 31,
    SingerLvl3_Explosion = 32,
    // The fourth singer pair is stored the other way round; saved scenes rely on these numbers.
    SingerLvl4_Explosion = 33,
    SingerLvl4_Missile = 34,
    BaddieHeart1 = 35,
    BaddieHeart2 = 36,
    BaddieHeart3 = 37,
    BaddieHeart4 = 38,
    MoneyStack = 39,
};

/// Number of pool kinds.
inline constexpr int kPooleableObjectCount = 40;

/// The member name as text ("Heart" for kind 0); the pooler names each pool's container after it.
/// Empty for a value outside the enumeration.
constexpr std::string_view PooleableObjectName(PooleableObject kind) {
    constexpr std::array<std::string_view, kPooleableObjectCount> names = {
        "Heart",
        "CloudBurst",
        "PolyPowerBullet",
        "BulletExplosionFire",
        "CannonBall",
        "Arrow",
        "ArrowExplosion",
        "LifeMissile",
        "LifeExplosion",
        "LightningMissile",
        "LightningExplosion",
        "EarthMissile",
        "EarthExplosion",
        "FireMissile",
        "FireExplosion",
        "ShadowMissile",
        "ShadowExplosion",
        "ArcaneMissile",
        "ArcaneExplosion",
        "FrostMissile",
        "FrostExplosion",
        "LightMissile",
        "LightExplosion",
        "StormMissile",
        "StormExplosion",
        "BlackHoleMissile",
        "BlackHoleExplosion",
        "SingerLvl1_Missile",
        "SingerLvl1_Explosion",
        "SingerLvl2_Missile",
        "SingerLvl2_Explosion",
        "SingerLvl3_Missile",
        "SingerLvl3_Explosion",
        "SingerLvl4_Explosion",
        "SingerLvl4_Missile",
        "BaddieHeart1",
        "BaddieHeart2",
        "BaddieHeart3",
        "BaddieHeart4",
        "MoneyStack",
    };
    const int index = static_cast<int>(kind);
    return index >= 0 && index < kPooleableObjectCount ? names[static_cast<std::size_t>(index)]
                                                       : std::string_view{};
}

}  // namespace pelmora

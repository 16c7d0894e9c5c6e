// Clothes, hair and accessories of the outfits, built over a Figure's body pieces.
#pragma once

#include "Figure.h"

#include <array>

namespace pelmora::models {

enum class Garment { Onesie, Romper, Dress, Tunic, MiniDress, Gown, Armour, Robe, Bodysuit, Jacket };
enum class Hair { Tuft, Short, Bob, Pigtails, Ponytail, Long, Bun, Curly, Updo };

/// Accessories, combined as bits.
enum Accessory : unsigned {
    kTiara = 1u << 0,
    kCrown = 1u << 1,
    kNecklace = 1u << 2,
    kHelmet = 1u << 3,
    kShield = 1u << 4,
    kShoulderPads = 1u << 5,
    kPointedHat = 1u << 6,
    kCloak = 1u << 7,
    kVeil = 1u << 8,
    kBouquet = 1u << 9,
    kHeadset = 1u << 10,
    kCape = 1u << 11,
    kMask = 1u << 12,
    kEmblem = 1u << 13,
    kSunglasses = 1u << 14,
    kBigHat = 1u << 15,
    kHandbag = 1u << 16,
    kBelt = 1u << 17,
    kBoots = 1u << 18,
    kGloves = 1u << 19,
    kHairBow = 1u << 20,
    kGlitter = 1u << 21,
};

/// A type's colours: the three the clothes choose from, and the hair's.
struct Theme {
    std::array<Paint, 3> palette;
    Paint hair;
};

/// One step of an outfit: what she wears, in which of the theme's colours, and her hair.
struct Look {
    Garment garment;
    int top;     // palette index of the upper garment
    int bottom;  // palette index of skirts, trousers and trims
    Hair hair;
    unsigned accessories;
};

class Wardrobe {
  public:
    static void Dress(MeshBuilder& mesh, const Build& build, const Theme& theme, const Look& look);
    /// The body pieces (Figure's Piece bits) the look covers entirely.
    static unsigned Covered(const Look& look);

  private:
    static void Garments(MeshBuilder& mesh, const Build& build, const Paint& top, const Paint& bottom,
                         Garment garment);
    static void Hairdo(MeshBuilder& mesh, const Build& build, const Paint& paint, Hair hair);
    static void HeadWear(MeshBuilder& mesh, const Build& build, const Theme& theme, unsigned accessories);
    static void BodyWear(MeshBuilder& mesh, const Build& build, const Theme& theme, unsigned accessories);
};

}  // namespace pelmora::models

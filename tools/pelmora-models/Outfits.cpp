#include "Outfits.h"

#include "GltfWriter.h"
#include "Wardrobe.h"

#include <cstdio>
#include <string>

namespace pelmora::models {
namespace {

// One row of the table: the name becomes part of the file, node and mesh names, so it must be
// unique and fit for a file name. `steps` is sized by Outfits::kSteps; a row with too many looks
// does not compile, but one with too few is filled up from empty braces, so a change of kSteps
// means going through every type.
struct GirlType {
    const char* name;
    Theme theme;
    Look steps[Outfits::kSteps];
};

// Makes an opaque paint, with alpha fixed at 1. MeshBuilder::Use tells paints apart by name only,
// so two different colours within one mesh need different names; the second would otherwise be
// drawn in the first one's colour.
Paint P(const char* name, float r, float g, float b) {
    return {name, {r, g, b, 1}};
}

// Every step differs from the one before in garment, colours, hair or accessories; steps 0 to 3 grow
// from a newborn to a teenager, 4 to 11 are the type's adult outfits, grander step by step.
const GirlType kTypes[] = {
    {"Princess",
     {{P("Pink", 1, 0.55f, 0.75f), P("Rose", 0.85f, 0.25f, 0.5f), P("Lilac", 0.75f, 0.6f, 0.95f)},
      P("Blonde", 0.98f, 0.85f, 0.45f)},
     {{Garment::Onesie, 0, 2, Hair::Tuft, 0},
      {Garment::Romper, 2, 0, Hair::Short, kHairBow},
      {Garment::Dress, 0, 2, Hair::Pigtails, kTiara},
      {Garment::Tunic, 2, 1, Hair::Ponytail, kTiara | kNecklace},
      {Garment::Gown, 0, 0, Hair::Long, kTiara},
      {Garment::Gown, 2, 0, Hair::Long, kTiara | kNecklace | kGloves},
      {Garment::Gown, 1, 0, Hair::Bun, kCrown},
      {Garment::Gown, 0, 1, Hair::Bun, kCrown | kNecklace | kGloves},
      {Garment::Gown, 2, 2, Hair::Updo, kCrown | kCape},
      {Garment::Gown, 1, 1, Hair::Long, kCrown | kCape | kNecklace},
      {Garment::Gown, 0, 2, Hair::Curly, kCrown | kCape | kNecklace | kGloves},
      {Garment::Gown, 1, 0, Hair::Updo, kCrown | kCape | kNecklace | kGloves | kBouquet}}},
    {"Warrior",
     {{P("Iron", 0.55f, 0.58f, 0.64f), P("Crimson", 0.72f, 0.12f, 0.12f), P("Bronze", 0.8f, 0.55f, 0.25f)},
      P("Auburn", 0.6f, 0.25f, 0.12f)},
     {{Garment::Onesie, 1, 2, Hair::Tuft, 0},
      {Garment::Romper, 2, 1, Hair::Short, 0},
      {Garment::Tunic, 1, 2, Hair::Ponytail, kBelt},
      {Garment::Tunic, 2, 0, Hair::Ponytail, kBelt | kBoots},
      {Garment::Armour, 0, 1, Hair::Ponytail, kBoots},
      {Garment::Armour, 0, 1, Hair::Ponytail, kBoots | kShield},
      {Garment::Armour, 0, 2, Hair::Short, kBoots | kShield | kHelmet},
      {Garment::Armour, 2, 1, Hair::Short, kBoots | kShield | kHelmet | kShoulderPads},
      {Garment::Armour, 1, 0, Hair::Long, kBoots | kShoulderPads | kCape},
      {Garment::Armour, 0, 2, Hair::Long, kBoots | kShield | kShoulderPads | kCape},
      {Garment::Armour, 2, 2, Hair::Bun, kBoots | kShield | kHelmet | kShoulderPads | kCape},
      {Garment::Armour, 2, 1, Hair::Long, kBoots | kShield | kHelmet | kShoulderPads | kCape | kGloves}}},
    {"Witch",
     {{P("Violet", 0.38f, 0.16f, 0.55f), P("Night", 0.12f, 0.1f, 0.16f), P("Potion", 0.3f, 0.75f, 0.35f)},
      P("Raven", 0.08f, 0.07f, 0.1f)},
     {{Garment::Onesie, 2, 0, Hair::Tuft, 0},
      {Garment::Romper, 0, 1, Hair::Short, 0},
      {Garment::Dress, 1, 0, Hair::Pigtails, kPointedHat},
      {Garment::MiniDress, 0, 1, Hair::Bob, kPointedHat | kBoots},
      {Garment::Robe, 0, 1, Hair::Long, kPointedHat},
      {Garment::Robe, 1, 2, Hair::Long, kPointedHat | kCloak},
      {Garment::Dress, 0, 1, Hair::Curly, kPointedHat | kCloak | kBoots},
      {Garment::Robe, 2, 1, Hair::Curly, kPointedHat | kNecklace},
      {Garment::Gown, 1, 0, Hair::Long, kPointedHat | kCloak | kNecklace},
      {Garment::Robe, 0, 0, Hair::Updo, kPointedHat | kCloak | kGloves},
      {Garment::Gown, 0, 2, Hair::Curly, kPointedHat | kCloak | kNecklace | kGloves},
      {Garment::Robe, 1, 2, Hair::Long, kPointedHat | kCloak | kNecklace | kGloves | kBelt}}},
    {"Bride",
     {{P("Snow", 0.98f, 0.98f, 0.98f), P("Ivory", 0.95f, 0.9f, 0.78f), P("Blush", 1, 0.75f, 0.8f)},
      P("Chestnut", 0.5f, 0.32f, 0.18f)},
     {{Garment::Onesie, 2, 0, Hair::Tuft, 0},
      {Garment::Romper, 0, 2, Hair::Short, kHairBow},
      {Garment::Dress, 2, 0, Hair::Pigtails, kHairBow},
      {Garment::Dress, 0, 1, Hair::Bob, kNecklace},
      {Garment::MiniDress, 0, 0, Hair::Long, kVeil},
      {Garment::Gown, 1, 1, Hair::Long, kVeil},
      {Garment::Gown, 0, 0, Hair::Bun, kVeil | kGloves},
      {Garment::Gown, 0, 2, Hair::Bun, kVeil | kGloves | kBouquet},
      {Garment::Gown, 1, 0, Hair::Updo, kTiara | kVeil | kBouquet},
      {Garment::Gown, 0, 1, Hair::Curly, kTiara | kVeil | kNecklace | kBouquet},
      {Garment::Gown, 2, 0, Hair::Updo, kTiara | kVeil | kNecklace | kGloves},
      {Garment::Gown, 0, 0, Hair::Long, kCrown | kVeil | kNecklace | kGloves | kBouquet}}},
    {"Singer",
     {{P("Magenta", 0.92f, 0.2f, 0.7f), P("Silver", 0.82f, 0.84f, 0.9f), P("Cyan", 0.2f, 0.85f, 0.95f)},
      P("Bubblegum", 1.0f, 0.55f, 0.8f)},
     {{Garment::Onesie, 0, 2, Hair::Tuft, 0},
      {Garment::Romper, 2, 0, Hair::Short, 0},
      {Garment::Dress, 0, 1, Hair::Pigtails, kHairBow},
      {Garment::Jacket, 2, 0, Hair::Ponytail, kBoots},
      {Garment::MiniDress, 0, 1, Hair::Long, kHeadset},
      {Garment::Jacket, 0, 1, Hair::Long, kHeadset | kGlitter},
      {Garment::Jacket, 1, 0, Hair::Curly, kHeadset | kGlitter | kBoots},
      {Garment::MiniDress, 2, 0, Hair::Bob, kHeadset | kGlitter | kSunglasses},
      {Garment::Jacket, 0, 2, Hair::Updo, kHeadset | kGlitter | kBoots | kGloves},
      {Garment::Gown, 0, 1, Hair::Long, kHeadset | kGlitter | kNecklace},
      {Garment::Jacket, 1, 2, Hair::Curly, kHeadset | kGlitter | kBoots | kSunglasses | kNecklace},
      {Garment::Gown, 1, 0, Hair::Updo, kHeadset | kGlitter | kCape | kNecklace | kGloves}}},
    {"SuperHero",
     {{P("Hero Blue", 0.15f, 0.3f, 0.85f), P("Hero Red", 0.85f, 0.12f, 0.15f),
       P("Hero Gold", 1, 0.85f, 0.15f)},
      P("Black", 0.1f, 0.08f, 0.08f)},
     {{Garment::Onesie, 0, 1, Hair::Tuft, 0},
      {Garment::Romper, 1, 0, Hair::Short, kEmblem},
      {Garment::Tunic, 0, 1, Hair::Ponytail, kCape},
      {Garment::Bodysuit, 0, 1, Hair::Ponytail, kCape | kMask},
      {Garment::Bodysuit, 0, 1, Hair::Long, kCape | kMask | kEmblem},
      {Garment::Bodysuit, 0, 1, Hair::Long, kCape | kMask | kEmblem | kBoots | kBelt},
      {Garment::Bodysuit, 1, 0, Hair::Bob, kCape | kEmblem | kBoots | kBelt},
      {Garment::Bodysuit, 1, 2, Hair::Bob, kCape | kMask | kEmblem | kBoots | kGloves},
      {Garment::Bodysuit, 2, 0, Hair::Ponytail, kCape | kMask | kEmblem | kBoots | kBelt},
      {Garment::Bodysuit, 0, 2, Hair::Curly, kCape | kMask | kEmblem | kBoots | kBelt | kGloves},
      {Garment::MiniDress, 1, 0, Hair::Long, kCape | kMask | kEmblem | kBoots | kGloves | kTiara},
      {Garment::Bodysuit, 2, 1, Hair::Long,
       kCape | kMask | kEmblem | kBoots | kBelt | kGloves | kShoulderPads}}},
    {"Baddie",
     {{P("Leather", 0.1f, 0.09f, 0.1f), P("Blood Red", 0.78f, 0.08f, 0.14f),
       P("Chrome", 0.78f, 0.78f, 0.84f)},
      P("Ink", 0.15f, 0.05f, 0.12f)},
     {{Garment::Onesie, 1, 0, Hair::Tuft, 0},
      {Garment::Romper, 0, 1, Hair::Short, 0},
      {Garment::Dress, 1, 0, Hair::Pigtails, kBoots},
      {Garment::Jacket, 0, 1, Hair::Bob, kBoots},
      {Garment::Jacket, 0, 0, Hair::Long, kSunglasses},
      {Garment::Jacket, 0, 1, Hair::Long, kSunglasses | kBoots | kBelt},
      {Garment::MiniDress, 1, 0, Hair::Ponytail, kSunglasses | kBoots | kNecklace},
      {Garment::Jacket, 1, 0, Hair::Curly, kSunglasses | kBoots | kGloves},
      {Garment::Jacket, 0, 2, Hair::Bob, kSunglasses | kBoots | kGloves | kNecklace},
      {Garment::MiniDress, 0, 1, Hair::Long, kSunglasses | kBoots | kBelt | kShoulderPads},
      {Garment::Jacket, 2, 0, Hair::Updo, kSunglasses | kBoots | kGloves | kNecklace | kBelt},
      {Garment::Jacket, 1, 0, Hair::Long,
       kSunglasses | kBoots | kGloves | kNecklace | kShoulderPads | kCape}}},
    {"HighFashion",
     {{P("Emerald", 0.05f, 0.6f, 0.5f), P("Couture Black", 0.08f, 0.08f, 0.1f),
       P("Champagne", 0.95f, 0.82f, 0.55f)},
      P("Espresso", 0.25f, 0.14f, 0.08f)},
     {{Garment::Onesie, 2, 0, Hair::Tuft, 0},
      {Garment::Romper, 0, 2, Hair::Short, kHairBow},
      {Garment::Dress, 2, 1, Hair::Bob, kHandbag},
      {Garment::MiniDress, 0, 1, Hair::Ponytail, kHandbag | kSunglasses},
      {Garment::MiniDress, 1, 0, Hair::Long, kBigHat},
      {Garment::Gown, 0, 0, Hair::Long, kBigHat | kHandbag},
      {Garment::Jacket, 2, 1, Hair::Bob, kBigHat | kHandbag | kBoots},
      {Garment::Gown, 1, 2, Hair::Updo, kHandbag | kNecklace | kGloves},
      {Garment::MiniDress, 2, 2, Hair::Curly, kBigHat | kHandbag | kSunglasses | kBoots},
      {Garment::Gown, 0, 2, Hair::Bun, kBigHat | kHandbag | kNecklace | kGloves},
      {Garment::Gown, 2, 1, Hair::Long, kBigHat | kHandbag | kNecklace | kSunglasses | kCape},
      {Garment::Gown, 1, 0, Hair::Updo, kBigHat | kHandbag | kNecklace | kGloves | kCape | kBelt}}},
};

/// A newborn's big head and chubby limbs, slimming to an adult's figure by step 4.
Build StepBuild(int step) {
    // The first two columns become the first two values of Build and the third its last, with 1
    // for the two between. Step 0 thus gives {1.5, 1.35, 1, 1, 0} and step 3 gives {1.05, 1, 1, 1,
    // 0.5}, so the figure nears the adult gradually and the last value stays 0 until step 3.
    const float child[4][3] = {
        {1.5f, 1.35f, 0.0f}, {1.35f, 1.25f, 0.0f}, {1.2f, 1.1f, 0.0f}, {1.05f, 1.0f, 0.5f}};
    // This has to come before the lookup, because the table has rows for steps 0 to 3 only. A
    // negative step is not caught and must not be passed.
    if (step >= 4) return kWoman;
    const auto& c = child[step];
    return Build{c[0], c[1], 1.0f, 1.0f, c[2]};
}

// Body and clothes go into the same builder, so solids that use the same paint name end up in one
// part, whichever of the two calls added them.
MeshBuilder StepMesh(const GirlType& type, int step) {
    MeshBuilder mesh;
    // The same build goes to both the body and the clothes, so that the garments are made to the
    // measure of the figure beneath them. A build changed for one call only would pull them apart.
    const Build build = StepBuild(step);
    // The body is made with what Wardrobe::Covered returns for this look, and the clothes follow
    // from the same look, so both calls must be given the same step.
    Figure::Body(mesh, build, kGirlSkin, Wardrobe::Covered(type.steps[step]));
    Wardrobe::Dress(mesh, build, type.theme, type.steps[step]);
    return mesh;
}

bool WriteType(const GirlType& type, const std::filesystem::path& file) {
    GltfWriter gltf(std::string(type.name) + "Outfit");
    const int root = gltf.AddNode(std::string(type.name) + "Outfit", -1);
    std::vector<int> steps;
    for (int step = 0; step < Outfits::kSteps; ++step) {
        steps.push_back(gltf.AddNode("Step" + std::to_string(step), root, glm::vec3(0.0f),
                                     glm::vec3(Outfits::StepScale(step))));
    }
    const SkeletonNodes bones = gltf.AddSkeleton();
    // Skinned meshes ignore the nodes above them, so readers want them at the root: each step's mesh is
    // a root node of its own, named after it, which the game hangs under its step node.
    for (int step = 0; step < Outfits::kSteps; ++step) {
        const std::string name = std::string(type.name) + "Step" + std::to_string(step);
        gltf.AttachMesh(gltf.AddNode(name, -1), gltf.AddMesh(name, StepMesh(type, step)), &bones);
    }
    return gltf.Save(file);
}

}  // namespace

// Grows from 0.4 for step 0 to 0.88 for step 3 and is 1 from step 4 on. StepBuild changes to the
// adult figure at the same step, so the two limits have to be moved together. As there, a negative
// step is outside the table.
float Outfits::StepScale(int step) {
    const float young[4] = {0.4f, 0.55f, 0.7f, 0.88f};
    return step < 4 ? young[step] : 1.0f;
}

// Stops at the first file that cannot be written and returns false; files finished before it stay
// on disk, and the types after it are not tried. True means that every type was saved.
bool Outfits::WriteAll(const std::filesystem::path& dir) {
    for (const GirlType& type : kTypes) {
        // The file is named after the type, for example Princess.glb, directly inside `dir`, which
        // is not created here.
        const std::filesystem::path file = dir / (std::string(type.name) + ".glb");
        if (!WriteType(type, file)) return false;
        // Reported only after a successful save, so the last line printed before a failure names
        // the last complete file.
        std::printf("wrote %s\n", file.string().c_str());
    }
    return true;
}

}  // namespace pelmora::models

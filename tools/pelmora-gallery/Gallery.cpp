// The gallery's scenes: a camera in front of the character, a light over its shoulder, one model set
// at a time, drawn and read back.
#include "Gallery.h"

#include "content/TransformationContent.h"
#include "flow/GirlType.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quat.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/Models.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

#include <algorithm>

namespace pelmora {
namespace {

// Places models in one shared scene, steps the engine once per picture and reads the window back
// as RGBA pixels. Start has to succeed before anything is drawn, and the camera and light it
// creates stay in the scene between pictures. Models come and go: Place records each root in
// placed_, and Clear empties that list after every outfit or strip, so nothing is left standing
// for the next one. Outfit and ClipStrip answer a failure with an empty Picture, which Write turns
// into no file and ContactSheet into a grey cell.
const Color kBackground = Color::FromBytes(58, 66, 84);

// A plain prefix test, so "Witch-1" selects Witch-1 but also Witch-10 and Witch-11. An empty
// prefix matches every name, and a name shorter than the prefix doesn't match.
bool Selected(std::string_view name, std::string_view only) {
    return name.substr(0, only.size()) == only;
}

// Binds every skinned mesh under `outfit` to the girl's bones by name; misses are logged.
void Dress(GameObject& outfit, Transform& hips, std::string_view what) {
    for (SkinnedMeshRenderer* mesh : outfit.GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        const int missing = mesh->RebindBones(hips);
        // A miss is only a warning: the remaining meshes are still bound and the picture is still
        // made.
        if (missing > 0) {
            Debug::LogWarning(std::string(what) + ": " + std::to_string(missing) + " bones of " +
                              mesh->gameObject().name() + " are not on the girl's skeleton");
        }
    }
}

}  // namespace

const std::vector<std::string>& Gallery::Types() {
    static const std::vector<std::string> types = [] {
        std::vector<std::string> names;
        for (GirlType type : kAllGirlTypes) names.emplace_back(GirlTypeName(type));
        return names;
    }();
    return types;
}

bool Gallery::Picture::HasContent() const {
    // Compares red, green and blue of each later pixel with the first one and ignores alpha. An
    // empty picture never enters the loop and so has no content.
    for (size_t i = 4; i + 3 < rgba.size(); i += 4) {
        if (!std::equal(rgba.begin() + static_cast<long>(i), rgba.begin() + static_cast<long>(i) + 3,
                        rgba.begin()))
            return true;
    }
    return false;
}

Gallery::Gallery() = default;
Gallery::~Gallery() = default;

bool Gallery::Start(std::string& error) {
    // Comes before the platform starts, because SDL has to know its video driver before video is
    // initialised.
    SdlWindow::UseOffscreenDriver();
    if (!platform_.Start(engine_, {kWidth, kHeight, true, false}, error)) return false;
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().SetPosition({0.0f, 1.0f, 3.6f});
    eye.transform().SetRotation(Quat::Euler(4, 180, 0));  // looking back at the character's front
    Camera& camera = eye.AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = kBackground;
    camera.fieldOfView = 40.0f;
    GameObject& sun = GameObject::Create("Light");
    sun.transform().SetRotation(Quat::Euler(40, 160, 0));
    sun.AddComponent<Light>().intensity = 0.8f;  // keeps the light greys of the greybox from washing out
    return true;
}

ModelInstance* Gallery::Place(const std::string& path, Transform* parent) {
    const std::shared_ptr<const Model> model = Models::Load(path);
    if (!model) {
        Debug::LogWarning(path + " is missing or refused: its pictures are skipped");
        return nullptr;
    }
    ModelInstance& instance = ModelInstance::Instantiate(model, parent);
    // Only roots are recorded. An outfit hangs under the girl, whose own root is already in the
    // list.
    if (!parent) placed_.push_back(&instance.gameObject());
    return &instance;
}

Gallery::Picture Gallery::Draw() {
    // One step renders the scene as it stands, so poses and active flags must be set before this
    // call. It also finishes the removals that the previous Clear asked for.
    engine_.Step(1.0 / 60.0);
    return {kWidth, kHeight, platform_.window().ReadPixels()};
}

// Deactivated at once, so the next frame draws none of it; removed at the end of that frame.
void Gallery::Clear() {
    for (GameObject* object : placed_) {
        object->SetActive(false);
        engine_.Destroy(*object);
    }
    // Forgets the pointers, so the next Clear doesn't touch objects that are already destroyed.
    placed_.clear();
}

Gallery::Picture Gallery::Outfit(std::string_view type, int step) {
    ModelInstance* girl = Place("Models/Humanoid");
    Transform* hips = girl ? girl->FindNode("Hips") : nullptr;
    ModelInstance* outfit = hips ? Place("Models/Outfits/" + std::string(type), &girl->transform()) : nullptr;
    if (!outfit) {
        if (girl && !hips) Debug::LogWarning("Models/Humanoid has no Hips to dress an outfit on");
        Clear();
        return {};
    }
    TransformationContent::GatherSteps(outfit->gameObject());
    if (const AnimationClip* idle = girl->model().FindClip("Idle")) girl->SampleClip(*idle, 0.0f);
    for (int k = 0; k < kSteps; ++k) {
        Transform* node = outfit->FindNode("Step" + std::to_string(k));
        if (!node) {
            Debug::LogWarning(std::string(type) + " has no Step" + std::to_string(k));
            continue;
        }
        node->gameObject().SetActive(k == step);
        if (k == step) Dress(node->gameObject(), *hips, type);
    }
    Picture picture = Draw();
    Clear();
    return picture;
}

Gallery::Picture Gallery::ClipStrip(std::string_view modelPath, std::string_view clipName) {
    ModelInstance* character = Place(std::string(modelPath));
    const AnimationClip* clip = character ? character->model().FindClip(clipName) : nullptr;
    if (!clip) {
        if (character) Debug::LogWarning(std::string(modelPath) + " has no clip " + std::string(clipName));
        Clear();
        return {};
    }
    // The man's hearts belong to the clip where he is in love.
    if (Transform* eyes = character->FindNode("InLoveEyes"))
        eyes->gameObject().SetActive(clipName == "InLove");
    Picture strip{kWidth * kStripFrames, kHeight, {}};
    strip.rgba.resize(static_cast<size_t>(strip.width) * kHeight * 4);
    for (int f = 0; f < kStripFrames; ++f) {
        // Dividing by one less than the frame count puts the last frame exactly on the clip's end:
        // a 1.4 s clip is sampled at 0, 0.2, 0.4 and so on up to 1.4.
        character->SampleClip(*clip, clip->duration() * static_cast<float>(f) / (kStripFrames - 1));
        const Picture frame = Draw();
        for (int y = 0; y < kHeight; ++y) {
            const auto row = frame.rgba.begin() + static_cast<long>(y) * kWidth * 4;
            // Rows are copied one at a time because the strip's rows are eight frames long. Row 1
            // of frame 2 goes to pixel 1 × 1920 + 2 × 240 = 2400, which is byte 9600.
            std::copy(row, row + kWidth * 4,
                      strip.rgba.begin() + (static_cast<long>(y) * strip.width + f * kWidth) * 4);
        }
    }
    Clear();
    return strip;
}

Gallery::Picture Gallery::ContactSheet(const std::vector<Picture>& pictures, int columns) {
    const int cellW = kWidth / 2, cellH = kHeight / 2;
    // Rounds up, so 13 pictures in 12 columns take 2 rows. The column count must be above 0.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    Picture sheet{cellW * columns, cellH * rows, {}};
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 128);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        if (p.width != kWidth || p.height != kHeight) continue;  // missing: the grey stays
        // With 12 columns, picture 14 lands in column 2 of row 1, at x 240 and y 180.
        const int x0 = static_cast<int>(i) % columns * cellW, y0 = static_cast<int>(i) / columns * cellH;
        for (int y = 0; y < cellH; ++y) {
            for (int x = 0; x < cellW; ++x) {
                for (int c = 0; c < 4; ++c) {
                    // Half size: the mean of each 2 × 2 block.
                    const auto at = [&](int dx, int dy) {
                        return p.rgba[(static_cast<size_t>(2 * y + dy) * kWidth + 2 * x + dx) * 4 + c];
                    };
                    // The added 2 rounds to the nearest value: 10, 10, 11 and 11 give 44 / 4 = 11,
                    // where plain division would give 10.
                    sheet.rgba[(static_cast<size_t>(y0 + y) * sheet.width + x0 + x) * 4 + c] =
                        static_cast<unsigned char>((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
                }
            }
        }
    }
    return sheet;
}

bool Gallery::Save(const Picture& picture, const std::filesystem::path& path, std::string& error) {
    return SdlWindow::SavePng(path.string(), picture.width, picture.height, picture.rgba, error);
}

bool Gallery::Write(const Picture& picture, const std::filesystem::path& path) {
    // The reason for an empty picture was logged where it arose, so it just isn't counted.
    if (picture.rgba.empty()) return false;
    std::string error;
    if (Save(picture, path, error)) return true;
    Debug::LogError(error);
    return false;
}

int Gallery::WriteOutfits(const std::filesystem::path& folder, std::string_view only) {
    int written = 0;
    std::vector<Picture> sheet;
    for (const std::string& type : Types()) {
        // A missing file is logged once, and its type's pictures stay grey on the sheet.
        const bool present = Models::Load("Models/Outfits/" + type) != nullptr;
        for (int step = 0; step < kSteps; ++step) {
            const std::string name = type + "-" + std::to_string(step);
            const bool wanted = present && Selected(name, only);
            // A picture that isn't wanted still takes its place as an empty one, because
            // ContactSheet finds the cell from the index alone. Leaving it out would shift every
            // later step into the wrong column.
            sheet.push_back(wanted ? Outfit(type, step) : Picture{});
            if (wanted) written += Write(sheet.back(), folder / (name + ".png"));
        }
    }
    if (written > 0 && Selected("ContactSheet", only))
        written += Write(ContactSheet(sheet, kSteps), folder / "ContactSheet.png");
    return written;
}

int Gallery::WriteClipStrips(const std::filesystem::path& folder, std::string_view only,
                             std::string_view modelPath) {
    const std::shared_ptr<const Model> model = Models::Load(modelPath);
    if (!model) {
        Debug::LogWarning(std::string(modelPath) + " is missing or refused: its clip strips are skipped");
        return 0;
    }
    // Keeps what follows the last slash, so "Models/Man" gives "Man-". Without a slash, rfind's
    // npos plus 1 wraps to 0 and the whole path is kept.
    const std::string prefix = std::string(modelPath.substr(modelPath.rfind('/') + 1)) + "-";
    int written = 0;
    for (const AnimationClip& clip : model->clips()) {
        const std::string name = prefix + clip.name();
        if (Selected(name, only))
            written += Write(ClipStrip(modelPath, clip.name()), folder / (name + ".png"));
    }
    return written;
}

int Gallery::WriteAll(const std::filesystem::path& folder, std::string_view only) {
    return WriteOutfits(folder, only) + WriteClipStrips(folder, only, "Models/Humanoid") +
           WriteClipStrips(folder, only, "Models/Man");
}

}  // namespace pelmora

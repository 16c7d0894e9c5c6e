// Pictures of the cast without a display: every girl type at every outfit step, a contact sheet of them,
// and each clip of the girl and the man as a strip of frames.
#pragma once

#include "age/TransformationSteps.h"
#include "platform/core/Engine.h"
#include "platform/sdl/SdlPlatform.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

class GameObject;
class Model;
class ModelInstance;
class Transform;

/// Draws through the game's own OpenGL renderer in an off-screen window, one picture at a time.
class Gallery {
  public:
    /// Top-down RGBA rows.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgba;
        /// False for a picture of one flat colour (nothing was drawn on the background).
        bool HasContent() const;
    };

    static constexpr int kWidth = 240;
    static constexpr int kHeight = 360;
    static constexpr int kSteps = kTransformationStepCount;
    static constexpr int kStripFrames = 8;
    static const std::vector<std::string>& Types();

    Gallery();
    ~Gallery();
    /// Opens the off-screen window and sets up camera and light; false with a reason.
    bool Start(std::string& error);

    /// The girl wearing step `step` of the type's outfit; empty when a model is missing (logged).
    Picture Outfit(std::string_view type, int step);
    /// kStripFrames poses of a clip from its start to its end, side by side; empty when missing (logged).
    Picture ClipStrip(std::string_view modelPath, std::string_view clip);
    /// The pictures in rows of `columns` at half size; empty ones leave a grey cell.
    static Picture ContactSheet(const std::vector<Picture>& pictures, int columns);
    static bool Save(const Picture& picture, const std::filesystem::path& path, std::string& error);

    /// Writes everything whose file name starts with `only` (all when empty) to folder; returns the
    /// number of pictures written.
    int WriteAll(const std::filesystem::path& folder, std::string_view only);

  private:
    /// An instance of the model under parent (null: a new root the next Clear removes), or null.
    ModelInstance* Place(const std::string& path, Transform* parent = nullptr);
    Picture Draw();
    void Clear();
    int WriteOutfits(const std::filesystem::path& folder, std::string_view only);
    int WriteClipStrips(const std::filesystem::path& folder, std::string_view only,
                        std::string_view modelPath);
    bool Write(const Picture& picture, const std::filesystem::path& path);

    Engine engine_{EngineConfig{kWidth, kHeight}};
    SdlPlatform platform_;
    std::vector<GameObject*> placed_;
};

}  // namespace pelmora

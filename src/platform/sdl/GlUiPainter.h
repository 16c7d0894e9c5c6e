// Draws the interface's draw list over the 3D picture: flat and picture images, fills, rich text.
#pragma once

#include "platform/sdl/GlQuadBatch.h"
#include "platform/sdl/GlTextLayout.h"

#include <functional>
#include <string>
#include <vector>

namespace pelmora {

class GlFontAtlas;
class GlPictureCache;
struct UiDrawItem;
struct UiDrawList;

class GlUiPainter {
  public:
    /// Colour texture of a render target by id (0: nothing drawn into it yet).
    using RenderTargetLookup = std::function<unsigned(int id)>;

    bool Init(std::string& error) { return batch_.Init(error); }
    /// Draws the list on a screen of the given pixel size; returns the number of draw calls.
    int Paint(const UiDrawList& list, int width, int height, GlFontAtlas& atlas, GlPictureCache& pictures,
              const RenderTargetLookup& renderTargets);

  private:
    struct Segment {
        unsigned texture = 0;
        bool coverage = false;
        bool blend = true;
        int first = 0;
        int count = 0;
    };
    void AddImage(const UiDrawItem& item, GlPictureCache& pictures, const RenderTargetLookup& renderTargets,
                  unsigned atlasTexture);
    void AddText(const UiDrawItem& item, GlFontAtlas& atlas, GlPictureCache& pictures, unsigned atlasTexture);
    void Extend(unsigned texture, bool coverage, bool blend);

    GlQuadBatch batch_;
    GlTextLayout layout_;
    std::vector<GlTextPiece> pieces_;
    std::vector<unsigned> iconTextures_;
    std::vector<Segment> segments_;
};

}  // namespace pelmora

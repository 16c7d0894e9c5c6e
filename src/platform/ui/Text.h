// A text label with rich text and inline icons, drawn inside its rectangle.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

/// A label. The text may carry rich-text tags (see RichText); "<sprite index= 0>" shows icons[0] as a
/// square of the line height. The text is parsed once per change, not per frame.
class Text : public Graphic {
  public:
    /// Font size in reference units of the canvas (1080 x 1920 screen).
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    /// Draws the text smaller when it would not fit the rectangle at fontSize (never larger); with wrap
    /// off, a number always stays on one line.
    bool shrinkToFit = false;
    /// The label's inline icons, by index.
    std::vector<TextureRef> icons;

    const std::string& text() const { return text_; }
    /// Copies into the label's own buffer, which keeps its capacity: a steady label allocates nothing.
    void SetText(std::string_view value);
    /// The parsed runs of the current text (parsed now if the text changed).
    const std::vector<RichTextRun>& runs();

    bool FillDrawItem(UiDrawItem& item, const ScreenRect& rect, float groupAlpha) override;

  private:
    void EmitRun(const RichTextRun& run, const Color& labelColor, float groupAlpha, TextRun& out) const;

    std::string text_;
    std::vector<RichTextRun> parsed_;
    bool dirty_ = false;
    bool iconWarned_ = false;
};

}  // namespace pelmora

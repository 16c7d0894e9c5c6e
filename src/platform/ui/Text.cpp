/*
 * Turns a label's rich text into styled runs inside a draw item. SetText only marks the text as
 * changed; runs parses it on the next request, and FillDrawItem then resolves each run's colour,
 * size and icon through EmitRun. Parsed runs and the item's run slots are reused between frames.
 */
#include "platform/ui/Text.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

#include <cmath>
#include <utility>

namespace pelmora {

void Text::SetText(std::string_view value) {
    if (value == text_) return;
    text_.assign(value);
    dirty_ = true;
    // New text may name a different missing icon, so it gets its own single warning.
    iconWarned_ = false;
}

const std::vector<RichTextRun>& Text::runs() {
    if (dirty_) {
        RichText::Parse(text_, parsed_);
        dirty_ = false;
    }
    return parsed_;
}

void Text::EmitRun(const RichTextRun& run, const Color& labelColor, float groupAlpha, TextRun& out) const {
    out.text = run.text;
    Color c = run.hasColor ? run.color : labelColor;
    c.a *= groupAlpha;
    out.color = c;
    // An absolute size becomes a ratio to the label's font size: size 18 in a 36 label gives 0.5.
    // Otherwise the run's relative scale is used.
    out.sizeScale = run.size > 0.0f && fontSize > 0.0f ? run.size / fontSize : run.sizeScale;
    out.bold = run.bold;
    if (run.icon >= 0) {
        out.icon = icons[static_cast<size_t>(run.icon)];
    } else {
        // The slot may still hold an icon from an earlier frame, which would be drawn in place of
        // this text.
        out.icon.path.clear();
        out.icon.renderTargetId = -1;
    }
}

bool Text::FillDrawItem(UiDrawItem& item, const ScreenRect& rect, float groupAlpha) {
    const std::vector<RichTextRun>& source = runs();
    item.kind = UiDrawItem::Kind::Text;
    item.rect = rect;
    // Runs carry their final colours; the item colour stays white so that a renderer that multiplies
    // both gets the same result as one that uses the runs alone.
    item.color = Color::White();
    item.texture = {};
    item.fillAmount = 1.0f;
    item.fontSize = fontSize * std::fabs(transform().lossyScale().y);
    item.alignment = alignment;
    item.wrap = wrap;
    item.shrinkToFit = shrinkToFit;
    const Color labelColor = DrawColor(1.0f);
    size_t used = 0;
    for (const RichTextRun& run : source) {
        // Checked before EmitRun, which indexes icons without a test of its own.
        if (run.icon >= static_cast<int>(icons.size())) {
            if (!iconWarned_) {
                Debug::LogWarning("Text '" + gameObject().name() +
                                  "': <sprite index=" + std::to_string(run.icon) +
                                  "> has no icon (the label has " + std::to_string(icons.size()) +
                                  "); add it to the label's icons. The icon is left out.");
                iconWarned_ = true;
            }
            continue;
        }
        if (used == item.runs.size()) item.runs.emplace_back();
        EmitRun(run, labelColor, groupAlpha, item.runs[used++]);
    }
    item.runs.resize(used);
    // False when no run is left to draw; the caller then hands the same slot to the next graphic.
    return used > 0;
}

}  // namespace pelmora

// Parses a label's rich text (<b>, <color>, <size>, <sprite index= N>) into styled runs.
#pragma once

#include "platform/math/MathTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

/// One stretch of text with one style, or an inline icon (icon >= 0) of the label's icon list.
struct RichTextRun {
    std::string text;
    bool bold = false;
    bool hasColor = false;  // false: the label's own colour
    Color color = Color::White();
    float size = 0.0f;       // <size=N>: reference pixels; 0 when not given
    float sizeScale = 1.0f;  // <size=N%>: relative to the label's size
    int icon = -1;
};

/// Tags: <b>...</b>; <color=#RRGGBB> or #RRGGBBAA or a plain colour name (red, green, blue, white,
/// black, yellow) ... </color>; <size=N> or <size=N%> ... </size>; <sprite index=N> with or without
/// spaces around '=' (also <sprite=N>). Tags nest; unclosed tags last to the end. A tag that is not one
/// of these, or is malformed, stays in the text as written.
class RichText {
  public:
    /// Replaces out with the runs of text; neighbouring characters of one style share a run.
    static void Parse(std::string_view text, std::vector<RichTextRun>& out);
};

}  // namespace pelmora

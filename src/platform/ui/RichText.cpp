/*
 * Splits label text into styled runs in one pass from left to right. Parse finds each '<...>' pair
 * and hands its body to ApplyTag, which changes the style held in ParseState or adds an icon run.
 * Plain text and rejected tags go through AppendText, which stamps them with the style current at
 * that moment. A tag therefore affects only what follows it, and runs already in the output keep
 * their style.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace pelmora {
namespace {

// Either size is 0 and sizeScale holds a percentage, or size is absolute and sizeScale stays 1.
struct SizeTag {
    float size = 0.0f;
    float sizeScale = 1.0f;
};

// Each kind of tag keeps its own stack, so "<b><color=red>x</b>y" ends the bold and keeps the red.
struct ParseState {
    // Refers to the caller's vector, so runs are appended there directly.
    std::vector<RichTextRun>& out;
    int bold = 0;
    std::vector<Color> colors;
    std::vector<SizeTag> sizes;

    RichTextRun Styled(std::string_view text, int icon) const {
        RichTextRun run;
        run.text.assign(text);
        run.bold = bold > 0;
        run.hasColor = !colors.empty();
        if (run.hasColor) run.color = colors.back();
        // Only the innermost size counts and percentages do not multiply: a 50% tag inside another
        // 50% tag gives 0.5, not 0.25.
        if (!sizes.empty()) {
            run.size = sizes.back().size;
            run.sizeScale = sizes.back().sizeScale;
        }
        run.icon = icon;
        return run;
    }
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool ParseHexByte(std::string_view s, float& out) {
    int value = 0;
    // Reads two characters without checking the length, so the caller must guarantee them;
    // ParseColor does so with its length test. The end check rejects "1g", where parsing stops
    // after one digit.
    auto [end, ec] = std::from_chars(s.data(), s.data() + 2, value, 16);
    if (ec != std::errc() || end != s.data() + 2) return false;
    out = static_cast<float>(value) / 255.0f;
    return true;
}

bool ParseColor(std::string_view s, Color& out) {
    s = Trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {{"red", {1, 0, 0, 1}},   {"green", {0, 1, 0, 1}},
                                       {"blue", {0, 0, 1, 1}},  {"white", {1, 1, 1, 1}},
                                       {"black", {0, 0, 0, 1}}, {"yellow", {1, 0.92f, 0.016f, 1}}};
    for (const Named& n : kNames) {
        if (s == n.name) {
            out = n.color;
            return true;
        }
    }
    // The lengths include the '#': 7 for three colour bytes, 9 with alpha.
    if (s.empty() || s.front() != '#' || (s.size() != 7 && s.size() != 9)) return false;
    Color c;
    if (!ParseHexByte(s.substr(1), c.r) || !ParseHexByte(s.substr(3), c.g) || !ParseHexByte(s.substr(5), c.b))
        return false;
    if (s.size() == 9 && !ParseHexByte(s.substr(7), c.a)) return false;
    // Written only once every byte has parsed, so a failed call leaves out unchanged.
    out = c;
    return true;
}

bool ParseNumber(std::string_view s, float& out) {
    s = Trim(s);
    if (s.empty()) return false;
    std::string copy(s);  // strtof needs a terminated string; tags are short
    char* end = nullptr;
    out = std::strtof(copy.c_str(), &end);
    // The whole string must be consumed, so "12px" fails. out may have been overwritten even then,
    // so callers must check the result.
    return end == copy.c_str() + copy.size();
}

/// "name=value" split at the first '=', both sides trimmed; value empty without '='.
void SplitTag(std::string_view body, std::string_view& name, std::string_view& value, bool& hasValue) {
    const size_t eq = body.find('=');
    hasValue = eq != std::string_view::npos;
    // Without '=' eq is npos, and substr then takes the whole body as the name.
    name = Trim(body.substr(0, eq));
    value = hasValue ? Trim(body.substr(eq + 1)) : std::string_view{};
}

bool ParseSpriteIndex(std::string_view body, int& index) {
    // "sprite=3", "sprite index=3", "sprite index= 3"
    body = Trim(body.substr(6));
    if (body.starts_with("index")) body = Trim(body.substr(5));
    if (body.empty() || body.front() != '=') return false;
    float value = 0;
    // The cast to int and back rejects fractions: 2.5 becomes 2 and no longer matches.
    if (!ParseNumber(body.substr(1), value) || value < 0 ||
        value != static_cast<float>(static_cast<int>(value)))
        return false;
    index = static_cast<int>(value);
    return true;
}

// Leaves icon out of the comparison; AppendText tests that itself so text is never merged into an
// icon run.
bool SameStyle(const RichTextRun& a, const RichTextRun& b) {
    return a.bold == b.bold && a.hasColor == b.hasColor && a.color == b.color && a.size == b.size &&
           a.sizeScale == b.sizeScale;
}

void AppendText(ParseState& st, std::string_view text) {
    if (text.empty()) return;
    RichTextRun run = st.Styled(text, -1);
    // Merging also rejoins text around a rejected tag: "a <x> b" arrives in three pieces and ends
    // as one run.
    if (!st.out.empty() && st.out.back().icon < 0 && SameStyle(st.out.back(), run)) {
        st.out.back().text.append(text);
        return;
    }
    st.out.push_back(std::move(run));
}

bool ApplyClosingTag(ParseState& st, std::string_view name) {
    if (name == "b") {
        // A closing tag with nothing open is still accepted, so it vanishes from the text instead
        // of being shown.
        if (st.bold > 0) --st.bold;
    } else if (name == "color") {
        if (!st.colors.empty()) st.colors.pop_back();
    } else if (name == "size") {
        if (!st.sizes.empty()) st.sizes.pop_back();
    } else {
        return false;
    }
    return true;
}

bool ApplySizeTag(ParseState& st, std::string_view value) {
    const bool percent = !value.empty() && value.back() == '%';
    float n = 0;
    // Zero and negative sizes are refused, which leaves the tag visible as text.
    if (!ParseNumber(percent ? value.substr(0, value.size() - 1) : value, n) || n <= 0) return false;
    // "150%" becomes a scale of 1.5 with size 0, and "20" a size of 20 with scale 1.
    st.sizes.push_back(percent ? SizeTag{0.0f, n / 100.0f} : SizeTag{n, 1.0f});
    return true;
}

bool ApplyOpeningTag(ParseState& st, std::string_view name, std::string_view value, bool hasValue) {
    // A value makes the tag unknown, so "<b=1>" stays as text.
    if (name == "b" && !hasValue) {
        ++st.bold;
        return true;
    }
    if (name == "color" && hasValue) {
        Color c;
        if (!ParseColor(value, c)) return false;
        st.colors.push_back(c);
        return true;
    }
    if (name == "size" && hasValue) return ApplySizeTag(st, value);
    return false;
}

/// Handles the tag body between '<' and '>'; false when it is not a tag we know (it stays as text).
bool ApplyTag(ParseState& st, std::string_view body) {
    body = Trim(body);
    if (body.starts_with('/')) return ApplyClosingTag(st, Trim(body.substr(1)));
    // Tested before SplitTag because "sprite index=3" would otherwise give the name "sprite
    // index".
    if (body.starts_with("sprite")) {
        int index = -1;
        if (!ParseSpriteIndex(body, index)) return false;
        // The icon run has no text but carries the current style.
        st.out.push_back(st.Styled({}, index));
        return true;
    }
    std::string_view name, value;
    bool hasValue = false;
    SplitTag(body, name, value, hasValue);
    return ApplyOpeningTag(st, name, value, hasValue);
}

}  // namespace

void RichText::Parse(std::string_view text, std::vector<RichTextRun>& out) {
    out.clear();
    ParseState st{out, 0, {}, {}};
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find('<', pos);
        // An unmatched '<' ends the loop, and the rest is appended as plain text after it.
        if (open == std::string_view::npos) break;
        const size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) break;
        const size_t nested = text.find('<', open + 1);
        // When there is no further '<', nested is npos, the largest value, so the test fails as
        // intended.
        if (nested < close) {  // "a < b <b>": the first '<' is plain text
            AppendText(st, text.substr(pos, nested - pos));
            pos = nested;
            continue;
        }
        AppendText(st, text.substr(pos, open - pos));
        if (!ApplyTag(st, text.substr(open + 1, close - open - 1)))
            AppendText(st, text.substr(open, close - open + 1));
        pos = close + 1;
    }
    // pos is at most text.size() here, so substr is valid, and AppendText ignores an empty rest.
    AppendText(st, text.substr(pos));
}

}  // namespace pelmora

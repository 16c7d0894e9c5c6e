/*
 * Checks how marked-up text is split into runs of one style each. Every case is parsed, the runs
 * are turned into one line of text by a small helper, and that line is compared with the expected
 * one, so a failure shows the whole result at once. The cases cover nested, crossed, unclosed and
 * malformed tags as well as plain text.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// A compact picture of the runs: text in quotes, then style marks; an icon as [icon N].
std::string Describe(const std::vector<RichTextRun>& runs) {
    std::string out;
    for (const RichTextRun& r : runs) {
        if (!out.empty()) out += " | ";
        // An icon index of 0 or more marks an icon run; a negative one means text.
        out += r.icon >= 0 ? "[icon " + std::to_string(r.icon) + "]" : "'" + r.text + "'";
        if (r.bold) out += " b";
        if (r.hasColor) {
            // Channels run from 0 to 1, and adding 0.5 rounds them to the nearest byte, so 80 in a
            // tag comes back as 80.
            char hex[16];
            std::snprintf(hex, sizeof hex, " #%02X%02X%02X%02X", int(r.color.r * 255 + 0.5f),
                          int(r.color.g * 255 + 0.5f), int(r.color.b * 255 + 0.5f),
                          int(r.color.a * 255 + 0.5f));
            out += hex;
        }
        if (r.size > 0) out += " size " + std::to_string(int(r.size));
        // A scale of 1 is the normal size and is left out.
        if (r.sizeScale != 1.0f) out += " scale " + std::to_string(int(r.sizeScale * 100)) + "%";
    }
    return out;
}

TEST(RichText, TagsBecomeStyledRunsAndIcons) {
    // Crossed tags close independently: the colour outlives the bold. A malformed opening tag
    // stays as text, yet a stray closing tag of a known kind disappears.
    const struct {
        const char* text;
        const char* runs;
    } cases[] = {
        {"", ""},
        {"Level 3", "'Level 3'"},
        {"1.2K <sprite index= 0>", "'1.2K ' | [icon 0]"},
        {"<sprite index=1>x<sprite=2>", "[icon 1] | 'x' | [icon 2]"},
        {"<sprite index =  3 >", "[icon 3]"},
        {"a<b>bold</b>c", "'a' | 'bold' b | 'c'"},
        {"<color=#FF0000>red</color> plain", "'red' #FF0000FF | ' plain'"},
        {"<color=#00FF0080>half</color>", "'half' #00FF0080"},
        {"<color=red>r</color>", "'r' #FF0000FF"},
        {"<size=72>big</size><size=50%>small</size>", "'big' size 72 | 'small' scale 50%"},
        {"<b><color=#0000FF>x</b>y</color>z", "'x' b #0000FFFF | 'y' #0000FFFF | 'z'"},
        {"<b>never closed", "'never closed' b"},
        {"</b>stray close", "'stray close'"},
        {"<i>unknown</i>", "'<i>unknown</i>'"},
        {"<color=#GG0000>bad</color>", "'<color=#GG0000>bad'"},
        {"<sprite index=x>", "'<sprite index=x>'"},
        {"2 < 3 <b>yes</b>", "'2 < 3 ' | 'yes' b"},
        {"open < only", "'open < only'"},
    };
    // Reused for all cases, so Parse must replace the earlier runs, not add to them.
    std::vector<RichTextRun> runs;
    for (const auto& c : cases) {
        RichText::Parse(c.text, runs);
        EXPECT_EQ(Describe(runs), c.runs) << "text: " << c.text;
    }
}

}  // namespace
}  // namespace pelmora

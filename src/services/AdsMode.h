// What the local ads stand-in answers (--ads MODE).
#pragma once

#include <optional>
#include <string_view>

namespace pelmora {

/// `Fill`: every request is served to the end. `NoFill`: nothing is ever available. `Fail`: a video starts
/// and then fails. `Close`: a full-screen advert is closed before its end (no reward).
enum class AdsMode { Fill, NoFill, Fail, Close };

/// The command-line word ("fill", "nofill", "fail", "close").
constexpr std::string_view AdsModeName(AdsMode mode) {
    switch (mode) {
        case AdsMode::Fill:
            return "fill";
        case AdsMode::NoFill:
            return "nofill";
        case AdsMode::Fail:
            return "fail";
        case AdsMode::Close:
            return "close";
    }
    return "fill";
}

/// The mode named by `word`, or nothing when it names none.
constexpr std::optional<AdsMode> ParseAdsMode(std::string_view word) {
    for (AdsMode mode : {AdsMode::Fill, AdsMode::NoFill, AdsMode::Fail, AdsMode::Close}) {
        if (AdsModeName(mode) == word) return mode;
    }
    return std::nullopt;
}

}  // namespace pelmora

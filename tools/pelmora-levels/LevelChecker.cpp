// Validates level files and works out what a run through each level can give.
#include "LevelChecker.h"

#include "levels/BuiltInLevels.h"
#include "levels/LevelLimits.h"
#include "levels/LevelRecordNames.h"
#include "levels/LevelRecordValidator.h"
#include "platform/core/LogCapture.h"
#include "platform/storage/PersistentFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

namespace pelmora {
namespace {

using Gate = MathGateData;

// Years are 64-bit here so that a result beyond the int range can reach YearRange's test as a
// larger number. Deduction stops at 0, division drops the remainder (7 / 2 gives 3), and dividing
// by 0 gives 0.
std::int64_t Apply(std::int64_t year, const Gate& gate) {
    const std::int64_t amount = gate.amount;
    switch (gate.operation) {
        case Operation::Addition:
            return year + amount;
        case Operation::Deduction:
            return std::max<std::int64_t>(0, year - amount);
        case Operation::Multiplication:
            return year * amount;
        case Operation::Division:
            return amount == 0 ? 0 : year / amount;
    }
    return year;
}

// Unknown member names are ignored by the game, so a misspelt field would pass silently: refuse them.
std::string UnknownMember(const nlohmann::json& document) {
    // The allowed names are collected by visiting the fields of a throwaway record, so a field
    // added to PelmoraJsonFields is accepted here without a second list to update.
    std::set<std::string> fields;
    LevelObjectData probe;
    PelmoraJsonFields(probe, [&](const char* name, auto&) { fields.insert(name); });
    // Wrong shapes are passed over here and below: an empty result means only that no unknown name
    // was found. CheckFile calls this after the conversion to LevelData has succeeded.
    if (!document.is_object()) return {};
    for (const auto& [key, value] : document.items()) {
        if (key != "gameObjects") return "unknown member \"" + key + "\"";
    }
    const auto list = document.find("gameObjects");
    if (list == document.end() || !list->is_array()) return {};
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!(*list)[i].is_object()) continue;
        for (const auto& [key, value] : (*list)[i].items()) {
            if (!fields.count(key))
                return "gameObjects[" + std::to_string(i) + "]: unknown member \"" + key + "\"";
        }
    }
    return {};
}

// The records of a level by what the checks need of them.
struct LevelParts {
    // The pointers lead into the level's own gameObjects, so that vector must outlive these parts
    // and must not grow while they are in use.
    std::vector<const LevelObjectData*> gates;
    std::vector<const LevelObjectData*> men;
    const LevelObjectData* gameEnd = nullptr;
};

// The levels' own design, stricter than what the game can place: on the road, upright, and gates whose
// arithmetic a player can read (the year analysis below relies on it too: every gate is monotonic).
std::string GateDesignProblem(int operation, int amount) {
    const int most = LevelChecker::kMaxGateAmount;
    if (amount < 0 || amount > most)
        return "amount " + std::to_string(amount) + " is not 0.." + std::to_string(most);
    if (amount == 0 && operation >= 2) return "a multiplying or dividing gate of 0 wipes the year";
    return {};
}

std::string DesignProblem(const LevelObjectData& o) {
    if (!(std::abs(o.posX) <= LevelChecker::kRoadHalfWidth && o.posZ >= 0 && o.posY >= -1 && o.posY <= 3))
        return "stands off the road (x within +-2.5, y within -1..3, z from 0)";
    if (!(o.scaleX > 0 && o.scaleY > 0 && o.scaleZ > 0)) return "scale must be above 0";
    const std::string_view key = LevelObjectData::TemplateKey(o.objectName);
    if (!LevelRecordValidator::IsGate(key)) return {};
    std::string problem = GateDesignProblem(o.leftGateOperation, o.leftGateAmount);
    if (problem.empty() && key == LevelRecordNames::kDualMathGate)
        problem = GateDesignProblem(o.rightGateOperation, o.rightGateAmount);
    return problem;
}

std::string Where(std::size_t index, const LevelObjectData& o) {
    return "gameObjects[" + std::to_string(index) + "] \"" + o.objectName + "\": ";
}

// Each record through the game's own validator, then counted by kind.
std::string SortRecords(const LevelData& level, const LevelRecordValidator& validator, LevelSummary& summary,
                        LevelParts& parts) {
    for (std::size_t i = 0; i < level.gameObjects.size(); ++i) {
        const LevelObjectData& o = level.gameObjects[i];
        const LevelRecordValidator::Result check = validator.Check(o);
        if (check.verdict != LevelRecordValidator::Verdict::Valid) return Where(i, o) + check.problem;
        if (const std::string problem = DesignProblem(o); !problem.empty()) return Where(i, o) + problem;
        const std::string_view key = LevelObjectData::TemplateKey(o.objectName);
        const bool pair = key == LevelRecordNames::kDualMathGate;
        if (LevelRecordValidator::IsGate(key)) {
            parts.gates.push_back(&o);
            summary.pairs += pair;
            summary.swaying += key == LevelRecordNames::kMovingMathGate;
            summary.secret += (o.leftGateValuation == 2) + (pair && o.rightGateValuation == 2);
        } else if (key == LevelRecordNames::kKissableDude) {
            parts.men.push_back(&o);
        } else if (key == LevelRecordNames::kGameEndRoad) {
            if (parts.gameEnd) return Where(i, o) + "a second game-end record; a level has exactly one";
            parts.gameEnd = &o;
        }
    }
    summary.gates = static_cast<int>(parts.gates.size());
    summary.men = static_cast<int>(parts.men.size());
    return {};
}

// The counts the game builds no more of (it would skip the rest, so the level would not play as written).
std::string CountProblem(const LevelData& level) {
    if (level.gameObjects.size() > std::size_t{LevelLimits::kMaxRecords})
        return std::to_string(level.gameObjects.size()) + " records, over the most of " +
               std::to_string(LevelLimits::kMaxRecords);
    const auto men = std::count_if(level.gameObjects.begin(), level.gameObjects.end(), [](const auto& o) {
        return LevelObjectData::TemplateKey(o.objectName) == LevelRecordNames::kKissableDude;
    });
    if (men > LevelLimits::kMaxMen)
        return std::to_string(men) + " men, over the most of " + std::to_string(LevelLimits::kMaxMen);
    return {};
}

std::string MenProblem(const std::vector<const LevelObjectData*>& men) {
    for (std::size_t i = 0; i < men.size(); ++i) {
        // Starting after i compares each two men once and never a man with himself.
        for (std::size_t j = i + 1; j < men.size(); ++j) {
            // Distance on the ground, from x and z only, so men side by side are held to the same
            // spacing as men in a row. A gap of exactly the minimum passes.
            const float gap = std::hypot(men[i]->posX - men[j]->posX, men[i]->posZ - men[j]->posZ);
            if (gap >= LevelChecker::kMinManSpacing) continue;
            std::ostringstream text;
            text << "two men stand " << gap << " apart (at x " << men[i]->posX << ", z " << men[i]->posZ
                 << "); keep men at least " << LevelChecker::kMinManSpacing << " (half a body) apart";
            return text.str();
        }
    }
    return {};
}

std::string GameEndProblem(const LevelData& level, const LevelObjectData* gameEnd) {
    if (!gameEnd) return "no game-end record (\"GameEndRoad\"); a level has exactly one";
    for (const LevelObjectData& o : level.gameObjects) {
        // Road pieces may reach beyond the game end, but other records must lie before it. With
        // the game end at z 100, a gate at 99.9 passes and one at 100 is refused. The address
        // comparison keeps the game-end record from being held against itself.
        if (LevelObjectData::TemplateKey(o.objectName) != LevelRecordNames::kRoad &&
            o.posZ >= gameEnd->posZ && &o != gameEnd) {
            return "\"" + o.objectName + "\" at z " + std::to_string(o.posZ) + " lies past the game end";
        }
    }
    return {};
}

// A run's year so far and the ways it took, one word per gate record.
struct Run {
    std::int64_t year;
    std::string choices;
};

std::int64_t Through(std::int64_t year, const LevelObjectData& g, GateChoices::Way way) {
    if (way == GateChoices::Way::Skip) return year;
    return Apply(year, way == GateChoices::Way::Left ? g.LeftGate() : g.RightGate());
}

// Extends the run by the way through this gate that gives the highest (or lowest) year.
void Pick(Run& run, const LevelObjectData& g, const GateChoices& choices, bool highest) {
    using Way = GateChoices::Way;
    const bool pair = LevelObjectData::TemplateKey(g.objectName) == LevelRecordNames::kDualMathGate;
    std::optional<Way> chosen;
    std::int64_t year = run.year;
    // Ways are tried in the order left, right, skip, and only a strictly better year replaces the
    // choice, so a tie keeps the earlier way. From year 100 with left +20 and right ×2, the
    // highest run takes 120 and then moves to 200, while the lowest takes 120 and then moves to
    // the skip's 100. The first open way is accepted whatever its year, since nothing has been
    // chosen yet.
    for (const auto& [way, open] : {std::pair{Way::Left, choices.left}, std::pair{Way::Right, choices.right},
                                    std::pair{Way::Skip, choices.skip}}) {
        const std::int64_t next = Through(run.year, g, way);
        if (open && (!chosen || (highest ? next > year : next < year))) {
            chosen = way;
            year = next;
        }
    }
    // With no open way the year is unchanged, and the gate is recorded as a skip, so the list of
    // words still has one per gate.
    const Way way = chosen.value_or(Way::Skip);
    const char* word = way == Way::Skip ? "skip" : !pair ? "take" : way == Way::Left ? "left" : "right";
    run.year = year;
    run.choices += (run.choices.empty() ? "" : " ") + std::string(word);
}

}  // namespace

std::optional<LevelSummary> LevelChecker::CheckFile(const std::filesystem::path& file,
                                                    std::string& error) const {
    // Must exist before the reading and parsing below, or their log lines would be missed.
    LogCapture capture;  // the reader's own log line becomes the reason
    const std::optional<std::string> text = PersistentFiles::ReadAllText(file);
    if (!text) {
        error = "can't be read";
        return std::nullopt;
    }
    const std::optional<nlohmann::json> document =
        JsonRecords::ParseDocument(*text, file.filename().string());
    std::optional<LevelData> level;
    if (document) level = JsonRecords::FromJson<LevelData>(*document, file.filename().string());
    if (!level) {
        // The last captured line is taken as the reason, and the fixed text stands in when nothing
        // was logged.
        error = capture.Lines().empty() ? "empty file" : capture.Lines().back().message;
        return std::nullopt;
    }
    error = UnknownMember(*document);
    if (!error.empty()) return std::nullopt;
    return CheckLevel(*level, error);
}

std::optional<LevelSummary> LevelChecker::CheckLevel(const LevelData& level, std::string& error) const {
    LevelSummary summary;
    LevelParts parts;
    error = CountProblem(level);
    if (!error.empty()) return std::nullopt;
    error = SortRecords(level, LevelRecordValidator(known_), summary, parts);
    if (error.empty()) error = MenProblem(parts.men);
    if (error.empty()) error = GameEndProblem(level, parts.gameEnd);
    if (!error.empty() || !YearRange(parts.gates, summary, error)) return std::nullopt;
    summary.expectedOutcome = parts.gameEnd->integerData;
    if (summary.expectedOutcome < 1 || summary.expectedOutcome > summary.bestYear) {
        error = "game-end integerData " + std::to_string(summary.expectedOutcome) + " must be 1.." +
                std::to_string(summary.bestYear) + " (the best run's year)";
        return std::nullopt;
    }
    if (parts.gameEnd->gameEndMultiplierCount > LevelLimits::kMaxGameEndZones) {
        error = "game-end gameEndMultiplierCount " + std::to_string(parts.gameEnd->gameEndMultiplierCount) +
                " is over the most of " + std::to_string(LevelLimits::kMaxGameEndZones) + " zones";
        return std::nullopt;
    }
    if (parts.gameEnd->gameEndMultiplierCount < 0) {
        error = "game-end gameEndMultiplierCount " + std::to_string(parts.gameEnd->gameEndMultiplierCount) +
                " must be 1 or more (or 0 for the road's own count)";
        return std::nullopt;
    }
    summary.zones = gameEnd_->Reach(*parts.gameEnd, summary.bestYear, summary.worstYear);
    if (summary.unsteeredYear >= summary.bestYear) {
        error = "not steering reaches the best year " + std::to_string(summary.bestYear) +
                "; put the better gate of some pair on the left";
        return std::nullopt;
    }
    return summary;
}

bool LevelChecker::YearRange(std::vector<const LevelObjectData*> gates, LevelSummary& summary,
                             std::string& error) const {
    // Sorts the function's own copy into the order in which the girl meets the gates, because
    // order matters: from 10, +5 then ×2 gives 30, but ×2 then +5 gives 25. The sort is stable, so
    // gates at the same z keep their order in the file.
    std::stable_sort(gates.begin(), gates.end(), [](auto* a, auto* b) { return a->posZ < b->posZ; });
    Run best{startYear_, {}}, worst{startYear_, {}};
    std::int64_t unsteered = startYear_;
    for (const LevelObjectData* g : gates) {
        const GateChoices choices = reach_.Choices(*g);
        // Every operation is monotonic in the year, so the best pick per gate gives the true extremes.
        Pick(best, *g, choices, true);
        Pick(worst, *g, choices, false);
        unsteered = Through(unsteered, *g, choices.unsteered);
    }
    // Tested before the narrowing casts below, which would otherwise cut off the high bits of such
    // a year.
    if (best.year > std::numeric_limits<int>::max()) {
        error = "the best run's year passes the 32-bit range";
        return false;
    }
    summary.bestYear = static_cast<int>(best.year);
    summary.worstYear = static_cast<int>(worst.year);
    summary.unsteeredYear = static_cast<int>(unsteered);
    summary.bestChoices = best.choices;
    summary.worstChoices = worst.choices;
    return true;
}

bool LevelChecker::CheckFolder(const std::filesystem::path& folder, std::ostream& out,
                               std::ostream& err) const {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        err << folder.string() << ": not a folder\n";
        return false;
    }
    std::map<int, std::filesystem::path> numbered;
    bool ok = true;
    // Nine digits at most: the number must fit an int (a longer one is no level the game can load).
    const std::regex name(R"(level(0|[1-9][0-9]{0,8})\.json)");
    // increment(ec): the range-for's increment throws when the folder cannot be read further.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::directory_entry& entry = *it;
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (file == "README.md") continue;  // the designers' notes on the curve the levels follow
        if (std::regex_match(file, match, name)) {
            numbered[std::stoi(match[1])] = entry.path();
        } else {
            err << entry.path().string() << ": not a level file (levelN.json); the game never loads it\n";
            ok = false;
        }
    }
    if (numbered.empty()) {
        err << folder.string() << ": no level files (level0.json, level1.json, ...)\n";
        return false;
    }
    int expected = 0;
    for (const auto& [number, path] : numbered) {
        if (number >= kBuiltInLevelCount) {
            err << path.string() << ": past the " << kBuiltInLevelCount
                << " built-in levels (level0.json to level" << kBuiltInLevelCount - 1
                << ".json); the game never loads it\n";
            ok = false;
            continue;
        }
        if (number != expected) {
            err << folder.string() << ": level" << expected
                << ".json is missing; the game loads levels in order\n";
            ok = false;
        }
        expected = number + 1;
        std::string error;
        const std::optional<LevelSummary> s = CheckFile(path, error);
        if (!s) {
            err << path.string() << ": " << error << "\n";
            ok = false;
            continue;
        }
        out << path.filename().string() << ": " << s->gates << " gates (" << s->pairs << " pairs, "
            << s->swaying << " swaying, " << s->secret << " secret), " << s->men << " men, from "
            << startYear_ << ": best " << s->bestYear << " (" << s->bestChoices << "), worst " << s->worstYear
            << " (" << s->worstChoices << "), unsteered " << s->unsteeredYear << ", expected outcome "
            << s->expectedOutcome << ", dollars " << s->men * incomePerMan_
            << " with all men hit, 0 with none (" << incomePerMan_ << " a man), game end of "
            << s->zones.count << " zones: best x" << s->zones.best << ", worst x" << s->zones.worst << "\n";
    }
    return ok;
}

}  // namespace pelmora

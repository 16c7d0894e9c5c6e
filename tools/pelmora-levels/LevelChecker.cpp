// Validates level files and works out what a run through each level can give.
#include "LevelChecker.h"

#include "content/LevelContent.h"
#include "platform/core/LogCapture.h"
#include "platform/storage/PersistentFiles.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <ostream>
#include <regex>
#include <set>

namespace pelmora {
namespace {

using Gate = MathGateData;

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

std::string GateProblem(int operation, int valuation, int amount) {
    if (operation < 0 || operation > 3) return "operation " + std::to_string(operation) + " is not 0..3";
    if (valuation < 0 || valuation > 2) return "valuation " + std::to_string(valuation) + " is not 0..2";
    if (amount < 0 || amount > LevelChecker::kMaxGateAmount) {
        return "amount " + std::to_string(amount) + " is not 0.." +
               std::to_string(LevelChecker::kMaxGateAmount);
    }
    if (amount == 0 && operation >= 2) return "a multiplying or dividing gate of 0 wipes the year";
    return {};
}

// Unknown member names are ignored by the game, so a misspelt field would pass silently: refuse them.
std::string UnknownMember(const nlohmann::json& document) {
    std::set<std::string> fields;
    LevelObjectData probe;
    PelmoraJsonFields(probe, [&](const char* name, auto&) { fields.insert(name); });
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

}  // namespace

std::optional<LevelSummary> LevelChecker::CheckFile(const std::filesystem::path& file,
                                                    std::string& error) const {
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
        error = capture.Lines().empty() ? "empty file" : capture.Lines().back().message;
        return std::nullopt;
    }
    error = UnknownMember(*document);
    if (!error.empty()) return std::nullopt;
    return CheckLevel(*level, error);
}

std::optional<LevelSummary> LevelChecker::CheckLevel(const LevelData& level, std::string& error) const {
    LevelSummary summary;
    std::vector<const LevelObjectData*> gates;
    const LevelObjectData* gameEnd = nullptr;
    for (std::size_t i = 0; i < level.gameObjects.size() && error.empty(); ++i) {
        const LevelObjectData& o = level.gameObjects[i];
        const std::string where = "gameObjects[" + std::to_string(i) + "] \"" + o.objectName + "\": ";
        const std::string_view key = LevelObjectData::TemplateKey(o.objectName);
        if (!known_.count(key)) {
            error = where + "no template of that name";
            break;
        }
        if (std::abs(o.posX) > kRoadHalfWidth || o.posZ < 0 || o.posY < -1 || o.posY > 3) {
            error = where + "stands off the road (x within +-2.5, y within -1..3, z from 0)";
            break;
        }
        if (o.scaleX <= 0 || o.scaleY <= 0 || o.scaleZ <= 0) error = where + "scale must be above 0";
        const bool pair = key == LevelContent::kDualMathGate;
        if (pair || key == LevelContent::kMathGate || key == LevelContent::kMovingMathGate) {
            std::string problem = GateProblem(o.leftGateOperation, o.leftGateValuation, o.leftGateAmount);
            if (problem.empty() && pair)
                problem = GateProblem(o.rightGateOperation, o.rightGateValuation, o.rightGateAmount);
            if (!problem.empty()) error = where + problem;
            gates.push_back(&o);
            summary.pairs += pair;
            summary.swaying += key == LevelContent::kMovingMathGate;
            summary.secret += (o.leftGateValuation == 2) + (pair && o.rightGateValuation == 2);
        } else if (key == LevelContent::kKissableDude) {
            ++summary.men;
        } else if (key == LevelContent::kGameEndRoad) {
            if (gameEnd) error = where + "a second game-end record; a level has exactly one";
            gameEnd = &o;
        }
    }
    if (!error.empty()) return std::nullopt;
    if (!gameEnd) {
        error = "no game-end record (\"GameEndRoad\"); a level has exactly one";
        return std::nullopt;
    }
    for (const LevelObjectData& o : level.gameObjects) {
        if (LevelObjectData::TemplateKey(o.objectName) != LevelContent::kRoad && o.posZ >= gameEnd->posZ &&
            &o != gameEnd) {
            error = "\"" + o.objectName + "\" at z " + std::to_string(o.posZ) + " lies past the game end";
            return std::nullopt;
        }
    }
    std::stable_sort(gates.begin(), gates.end(), [](auto* a, auto* b) { return a->posZ < b->posZ; });
    std::int64_t low = startYear_, high = startYear_;
    for (const LevelObjectData* g : gates) {
        // Every operation is monotonic in the year, so the greedy pick per pair gives the true extremes.
        const bool pair = LevelObjectData::TemplateKey(g->objectName) == LevelContent::kDualMathGate;
        const Gate left = g->LeftGate(), right = pair ? g->RightGate() : g->LeftGate();
        low = std::min(Apply(low, left), Apply(low, right));
        high = std::max(Apply(high, left), Apply(high, right));
        if (high > std::numeric_limits<int>::max()) {
            error = "the best run's year passes the 32-bit range";
            return std::nullopt;
        }
    }
    summary.gates = static_cast<int>(gates.size());
    summary.lowYear = static_cast<int>(low);
    summary.highYear = static_cast<int>(high);
    summary.expectedOutcome = gameEnd->integerData;
    if (gameEnd->integerData <= 0 || gameEnd->integerData > summary.highYear) {
        error = "game-end integerData " + std::to_string(gameEnd->integerData) + " must be 1.." +
                std::to_string(summary.highYear) + " (the best run's year)";
        return std::nullopt;
    }
    return summary;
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
    const std::regex name(R"(level(0|[1-9][0-9]*)\.json)");
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::smatch match;
        const std::string file = entry.path().filename().string();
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
            << s->swaying << " swaying, " << s->secret << " secret), " << s->men << " men, years "
            << s->lowYear << ".." << s->highYear << " from " << startYear_ << ", expected outcome "
            << s->expectedOutcome << "\n";
    }
    return ok;
}

}  // namespace pelmora

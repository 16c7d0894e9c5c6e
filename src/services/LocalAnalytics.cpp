/*
 * Turns analytics calls into JSON records and writes one per call to the events log. Report builds
 * the fields common to all of them, with an empty params object. CustomEvent then replaces params,
 * while Transaction adds its money fields beside them at the top level.
 */
#include "services/LocalAnalytics.h"

#include "services/EventsLog.h"

#include <string>

namespace pelmora {
namespace {

nlohmann::json Report(const char* kind, std::string_view name, int level) {
    return {{"service", "analytics"},
            {"kind", kind},
            {"name", std::string(name)},
            {"level", level},
            {"params", nlohmann::json::object()}};
}

nlohmann::json ParamsJson(const AnalyticsParameters& parameters) {
    // Starts as an object because a default json value is null, which is what an event without
    // parameters would otherwise log.
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [key, value] : parameters.entries()) {
        // Stores whichever type the variant holds as its own JSON type. The key is captured under
        // a new name because C++17 lambdas cannot capture a structured binding directly. A
        // repeated key keeps its last value.
        std::visit([&params, &name = key](const auto& v) { params[name] = v; }, value);
    }
    return params;
}

}  // namespace

void LocalAnalytics::Level(const char* kind, int level) {
    // Level reports have no name of their own, so the kind fills both fields.
    log_.Write(Report(kind, kind, level));
}

void LocalAnalytics::LevelStarted(int level) {
    Level("level_start", level);
}
void LocalAnalytics::LevelCompleted(int level) {
    Level("level_complete", level);
}
void LocalAnalytics::LevelFailed(int level) {
    Level("level_fail", level);
}

void LocalAnalytics::CustomEvent(std::string_view name, int level, const AnalyticsParameters& parameters) {
    nlohmann::json report = Report("custom", name, level);
    report["params"] = ParamsJson(parameters);
    log_.Write(report);
}

void LocalAnalytics::Transaction(std::string_view currency, int level, std::int64_t amount,
                                 std::int64_t finalAmount, std::string_view source) {
    nlohmann::json report = Report("transaction", "transaction", level);
    report["currency"] = std::string(currency);
    report["amount"] = amount;
    report["finalAmount"] = finalAmount;
    report["source"] = std::string(source);
    log_.Write(report);
}

}  // namespace pelmora

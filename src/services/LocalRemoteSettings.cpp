#include "services/LocalRemoteSettings.h"

#include "platform/core/Debug.h"
#include "platform/storage/JsonRecords.h"
#include "platform/storage/PersistentFiles.h"

#include <cmath>
#include <limits>

namespace pelmora {
namespace {

void WrongType(std::string_view key, const char* expected, const nlohmann::json& value) {
    Debug::LogWarning("Remote setting \"" + std::string(key) + "\" holds a " + value.type_name() +
                      ", expected " + expected + "; using its default");
}

}  // namespace

bool LocalRemoteSettings::Load(const std::filesystem::path& file) {
    values_ = nlohmann::json::object();
    const std::string source = "remote settings file " + file.string();
    if (const std::optional<std::string> kind = PersistentFiles::NotRegularFile(file)) {
        Debug::LogError("The " + source + " is " + *kind +
                        ", not a regular file; every remote setting takes " + "its default");
        return false;
    }
    if (PersistentFiles::Absent(file)) return false;
    const std::optional<std::string> text = PersistentFiles::ReadAllText(file);
    if (!text) return false;
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
        Debug::LogWarning("The " + source + " is empty; every remote setting takes its default");
        return false;
    }
    std::optional<nlohmann::json> document = JsonRecords::ParseDocument(*text, source);
    if (!document) return false;
    if (!document->is_object()) {
        Debug::LogError("The " + source + " must hold one JSON object of key to value; ignoring it");
        return false;
    }
    values_ = std::move(*document);
    return true;
}

void LocalRemoteSettings::SetValues(nlohmann::json values) {
    values_ = values.is_object() ? std::move(values) : nlohmann::json::object();
}

// A JSON null counts as absent, so it yields the default without a warning. The pointer refers
// into values_ and is good only until the next Load or SetValues.
const nlohmann::json* LocalRemoteSettings::Find(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->is_null()) return nullptr;
    return &*it;
}

std::optional<std::string> LocalRemoteSettings::GetString(std::string_view key,
                                                          std::optional<std::string> defaultValue) {
    const nlohmann::json* value = Find(key);
    if (!value) return defaultValue;
    if (value->is_string()) return value->get<std::string>();
    WrongType(key, "string", *value);
    return defaultValue;
}

int LocalRemoteSettings::GetInt(std::string_view key, int defaultValue) {
    const nlohmann::json* value = Find(key);
    if (!value) return defaultValue;
    // Same rule as the records' integer fields: 3.0 (common in hand-edited JSON) is 3, 3.5 is refused.
    if (const std::optional<int> whole = JsonRecords::WholeInt(*value)) return *whole;
    WrongType(key, "whole number in the 32-bit range", *value);
    return defaultValue;
}

float LocalRemoteSettings::GetFloat(std::string_view key, float defaultValue) {
    const nlohmann::json* value = Find(key);
    if (!value) return defaultValue;
    // A double beyond the float range has no float value (converting it is undefined).
    if (value->is_number() && std::abs(value->get<double>()) <= std::numeric_limits<float>::max())
        return static_cast<float>(value->get<double>());
    WrongType(key, "number in the float range", *value);
    return defaultValue;
}

bool LocalRemoteSettings::GetBool(std::string_view key, bool defaultValue) {
    const nlohmann::json* value = Find(key);
    if (!value) return defaultValue;
    // No conversion is made: 1 or "true" in the file gives a warning and the default.
    if (value->is_boolean()) return value->get<bool>();
    WrongType(key, "true or false", *value);
    return defaultValue;
}

}  // namespace pelmora

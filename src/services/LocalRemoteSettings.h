// Remote settings read from a local JSON file (--remote-config): an object of key to value.
#pragma once

#include "services/RemoteSettingsService.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace pelmora {

/// Values of the wrong JSON type are logged and answered with the default; JSON-text settings are JSON
/// strings holding the record's JSON. A missing file means no remote values at all (quietly); a
/// malformed file is logged and also means none.
class LocalRemoteSettings : public RemoteSettingsService {
public:
    LocalRemoteSettings() = default;
    /// Replaces the values with the file's; false (logged unless the file is simply absent) on failure.
    bool Load(const std::filesystem::path& file);
    /// Replaces the values (tests); a non-object clears them.
    void SetValues(nlohmann::json values);
    const nlohmann::json& values() const { return values_; }

    std::optional<std::string> GetString(std::string_view key, std::optional<std::string> defaultValue) override;
    int GetInt(std::string_view key, int defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    bool GetBool(std::string_view key, bool defaultValue) override;

private:
    /// The value under key, or null when absent.
    const nlohmann::json* Find(std::string_view key) const;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace pelmora

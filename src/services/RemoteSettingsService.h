// The publisher's remote settings store as the game sees it: typed lookups by key with a default.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

/// Each lookup returns the stored value converted to the type, or the default when the key is absent.
class RemoteSettingsService {
public:
    virtual ~RemoteSettingsService() = default;
    virtual std::optional<std::string> GetString(std::string_view key, std::optional<std::string> defaultValue) = 0;
    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
};

}  // namespace pelmora

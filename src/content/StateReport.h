// Fields of the --state-out file: each subsystem adds its own under a fixed name.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pelmora {

/// Providers are asked in the order they were added; a later provider of the same name wins.
class StateReport {
  public:
    using Provider = std::function<nlohmann::json()>;

    void Add(std::string name, Provider provider) {
        providers_.emplace_back(std::move(name), std::move(provider));
    }
    nlohmann::json Collect() const {
        nlohmann::json state = nlohmann::json::object();
        for (const auto& [name, provider] : providers_) state[name] = provider();
        return state;
    }

  private:
    std::vector<std::pair<std::string, Provider>> providers_;
};

}  // namespace pelmora

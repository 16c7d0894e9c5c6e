// Named values sent with an analytics event: ints, doubles and texts under text keys, in order added.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pelmora {

using AnalyticsValue = std::variant<int, double, std::string>;

class AnalyticsParameters {
public:
    AnalyticsParameters& Add(std::string key, int value) { return Put(std::move(key), value); }
    AnalyticsParameters& Add(std::string key, double value) { return Put(std::move(key), value); }
    AnalyticsParameters& Add(std::string key, std::string value) { return Put(std::move(key), std::move(value)); }
    const std::vector<std::pair<std::string, AnalyticsValue>>& entries() const { return entries_; }

private:
    AnalyticsParameters& Put(std::string key, AnalyticsValue value) {
        entries_.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    std::vector<std::pair<std::string, AnalyticsValue>> entries_;
};

}  // namespace pelmora

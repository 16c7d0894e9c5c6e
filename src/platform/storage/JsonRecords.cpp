// JSON text to plain records and back: known fields are filled, absent ones keep their defaults.
#include "platform/storage/JsonRecords.h"

#include "platform/core/Debug.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace pelmora {
namespace json_detail {
namespace {

using Json = nlohmann::json;

// A short picture of the offending value for the log line.
std::string Describe(const Json& value) {
    constexpr std::size_t kMaxShown = 40;
    std::string shown = JsonRecords::Dump(value);
    if (shown.size() > kMaxShown) shown = shown.substr(0, kMaxShown) + "...";
    return std::string(value.type_name()) + " " + shown;
}

bool Mismatch(const Json& value, std::string_view expected, JsonReadError& error) {
    error.problem = "expected " + std::string(expected) + ", found " + Describe(value);
    return false;
}

// Whole numbers in range of T; a float with no fraction (3.0) counts as whole.
template <class T>
bool ReadWhole(const Json& value, T& out, JsonReadError& error) {
    std::optional<T> whole;
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (std::in_range<T>(n)) whole = static_cast<T>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (std::in_range<T>(n)) whole = static_cast<T>(n);
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        // 2^63 bounds the conversion to int64 below, which would be undefined past it.
        constexpr double kLimit = 9223372036854775808.0;
        if (std::trunc(d) == d && d > -kLimit && d < kLimit &&
            std::in_range<T>(static_cast<std::int64_t>(d))) {
            whole = static_cast<T>(d);
        }
    }
    if (!whole)
        return Mismatch(value, "a whole number that fits " + std::to_string(sizeof(T) * 8) + " bits", error);
    out = *whole;
    return true;
}

}  // namespace

bool ExpectType(const Json& value, Json::value_t type, JsonReadError& error) {
    if (value.type() == type) return true;
    return Mismatch(value, type == Json::value_t::array ? "an array" : "an object", error);
}

void PrefixPath(JsonReadError& error, std::string_view segment) {
    // "a" + "[1]" joins as "a[1]", "[1]" + "b" as "[1].b".
    const bool dotted = !error.path.empty() && error.path.front() != '[';
    error.path = std::string(segment) + (dotted ? "." : "") + error.path;
}

bool Read(const Json& value, bool& out, JsonReadError& error) {
    if (!value.is_boolean()) return Mismatch(value, "true or false", error);
    out = value.get<bool>();
    return true;
}

bool Read(const Json& value, int& out, JsonReadError& error) {
    return ReadWhole(value, out, error);
}
bool Read(const Json& value, std::int64_t& out, JsonReadError& error) {
    return ReadWhole(value, out, error);
}

bool Read(const Json& value, double& out, JsonReadError& error) {
    if (!value.is_number()) return Mismatch(value, "a number", error);
    out = value.get<double>();
    return true;
}

bool Read(const Json& value, float& out, JsonReadError& error) {
    double wide = 0;
    if (!Read(value, wide, error)) return false;
    // Past the float range the conversion is undefined; such a value is a data fault anyway.
    if (std::abs(wide) > std::numeric_limits<float>::max())
        return Mismatch(value, "a number in float range", error);
    out = static_cast<float>(wide);
    return true;
}

bool Read(const Json& value, std::string& out, JsonReadError& error) {
    if (!value.is_string()) return Mismatch(value, "a string", error);
    out = value.get_ref<const std::string&>();
    return true;
}

Json Write(bool value) {
    return value;
}
Json Write(int value) {
    return value;
}
Json Write(std::int64_t value) {
    return value;
}
Json Write(double value) {
    return value;
}
Json Write(const std::string& value) {
    return value;
}

// Written through the float's shortest decimal form, so 0.1f appears as 0.1 and not 0.10000000149.
Json Write(float value) {
    char text[32];
    const auto printed = std::to_chars(text, text + sizeof text, value);
    double wide = value;
    std::from_chars(text, printed.ptr, wide);
    return wide;
}

}  // namespace json_detail

std::optional<nlohmann::json> JsonRecords::ParseDocument(std::string_view text, std::string_view source) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        Debug::LogDebug("JSON in " + std::string(source) + " is empty; treating it as absent.");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where and why.
        std::string_view why = e.what();
        if (const auto tag = why.find("] "); tag != std::string_view::npos) why.remove_prefix(tag + 2);
        Debug::LogError("JSON in " + std::string(source) + " is malformed (" + std::string(why) +
                        "); ignoring it and using the built-in values.");
    }
    return std::nullopt;
}

std::optional<int> JsonRecords::WholeInt(const nlohmann::json& value) {
    int whole = 0;
    JsonReadError ignored;
    if (!json_detail::Read(value, whole, ignored)) return std::nullopt;
    return whole;
}

std::string JsonRecords::Dump(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonRecords::ReportWrongShape(std::string_view source, const JsonReadError& error) {
    const std::string where = error.path.empty() ? "the top level" : "\"" + error.path + "\"";
    Debug::LogError("JSON in " + std::string(source) + " has a wrong value at " + where + ": " +
                    error.problem + "; ignoring the whole record and using the built-in values.");
}

}  // namespace pelmora

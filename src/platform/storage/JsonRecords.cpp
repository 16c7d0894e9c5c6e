// JSON text to plain records and back: known fields are filled, absent ones keep their defaults.
#include "platform/storage/JsonRecords.h"

#include "platform/core/Debug.h"

#include <array>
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

// Past the float range the conversion is undefined; such a value is a data fault anyway.
bool Narrow(double wide, float& out) {
    if (std::abs(wide) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(wide);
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
    if (!Narrow(wide, out)) return Mismatch(value, "a number in float range", error);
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

namespace {

// Character classes by table: one load per character in the loops that walk the whole text.
enum CharClass : std::uint8_t { kOther = 0, kSpace = 1, kPlain = 2 };
constexpr std::array<std::uint8_t, 256> kClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0x20; c <= 0x7e; ++c) classes[c] = kPlain;  // printable ASCII
    classes['"'] = classes['\\'] = kOther;                   // they end or escape a string
    classes[' '] = kSpace | kPlain;
    classes['\t'] = classes['\n'] = classes['\r'] = kSpace;
    return classes;
}();

bool IsSpace(char c) {
    return kClasses[static_cast<unsigned char>(c)] & kSpace;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A string of printable ASCII without escapes; `at` is on the opening quote and ends past the closing one.
bool ScanString(std::string_view text, std::size_t& at, std::string_view& out) {
    const std::size_t start = ++at;
    while (at < text.size() && (kClasses[static_cast<unsigned char>(text[at])] & kPlain)) ++at;
    if (at == text.size() || text[at] != '"') return false;
    out = text.substr(start, at++ - start);
    return true;
}

// The JSON number grammar exactly: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool ScanNumber(std::string_view text, std::size_t& at, Token& out) {
    const std::size_t start = at;
    const auto digits = [&] {
        const std::size_t first = at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        return at > first;
    };
    const bool negative = text[at] == '-';
    if (negative) ++at;
    if (at < text.size() && text[at] == '0') {
        ++at;
    } else if (!digits()) {
        return false;
    }
    bool whole = true;
    if (at < text.size() && text[at] == '.') {
        ++at;
        whole = false;
        if (!digits()) return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        whole = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!digits()) return false;
    }
    out.kind = !whole ? Token::Float : (negative ? Token::Integer : Token::Unsigned);
    out.text = text.substr(start, at - start);
    return true;
}

bool ScanLiteral(std::string_view text, std::size_t& at, Token& out) {
    static constexpr std::pair<std::string_view, Token::Kind> kLiterals[] = {
        {"true", Token::True}, {"false", Token::False}, {"null", Token::Null}};
    for (const auto& [word, kind] : kLiterals) {
        if (text.substr(at, word.size()) == word) {
            out = {kind, text.substr(at, word.size())};
            at += word.size();
            return true;
        }
    }
    return false;
}

// One value's first token: a scalar, or the opening of a container (pushed on `open`).
bool ScanValue(std::string_view text, std::size_t& at, std::vector<char>& open, Token& out) {
    const char c = text[at];
    if (c == '{' || c == '[') {
        out = {c == '{' ? Token::BeginObject : Token::BeginArray, text.substr(at++, 1)};
        open.push_back(c);
        return true;
    }
    if (c == '"') {
        out.kind = Token::String;
        return ScanString(text, at, out.text);
    }
    if (c == '-' || IsDigit(c)) return ScanNumber(text, at, out);
    return ScanLiteral(text, at, out);
}

}  // namespace

// What may come next is one of: a value, a key (or the end of an empty object), a value or the end of an
// empty array, a comma or the end of the container, or nothing but space after the root value.
bool Tokenize(std::string_view text, std::vector<Token>& out) {
    enum class Next { Value, KeyOrEnd, ValueOrEnd, CommaOrEnd, Nothing };
    out.clear();
    std::vector<char> open;
    Next next = Next::Value;
    for (std::size_t at = 0;;) {
        while (at < text.size() && IsSpace(text[at])) ++at;
        if (at == text.size()) return next == Next::Nothing;
        const char c = text[at];
        if (next == Next::Nothing) return false;
        const bool closes = !open.empty() && c == (open.back() == '{' ? '}' : ']');
        if ((next == Next::KeyOrEnd && c == '}') || (next == Next::ValueOrEnd && c == ']') ||
            (next == Next::CommaOrEnd && closes)) {
            out.push_back({c == '}' ? Token::EndObject : Token::EndArray, text.substr(at++, 1)});
            open.pop_back();
        } else if (next == Next::CommaOrEnd) {
            if (c != ',') return false;
            ++at;
            next = open.back() == '{' ? Next::KeyOrEnd : Next::Value;
            if (open.back() == '{') {
                // After a comma inside an object a key must follow, never the end.
                while (at < text.size() && IsSpace(text[at])) ++at;
                if (at == text.size() || text[at] != '"') return false;
            }
            continue;
        } else if (next == Next::KeyOrEnd) {
            Token key{Token::Key, {}};
            if (c != '"' || !ScanString(text, at, key.text)) return false;
            while (at < text.size() && IsSpace(text[at])) ++at;
            if (at == text.size() || text[at] != ':') return false;
            ++at;
            out.push_back(key);
            next = Next::Value;
            continue;
        } else {
            Token value{Token::Null, {}};
            if (!ScanValue(text, at, open, value)) return false;
            out.push_back(value);
            if (value.kind == Token::BeginObject) {
                next = Next::KeyOrEnd;
                continue;
            }
            if (value.kind == Token::BeginArray) {
                next = Next::ValueOrEnd;
                continue;
            }
        }
        next = open.empty() ? Next::Nothing : Next::CommaOrEnd;
    }
}

namespace {

// A decimal such as "-12.5" with at most 15 digits and no exponent, computed exactly: the digits make a
// whole number below 2^53 and the power of ten is exact, so the one division rounds correctly and gives
// the very double from_chars gives. The level files hold thousands of these.
std::optional<double> ShortDecimal(std::string_view text) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = -1;  // digits after the point, once it is seen
    for (const char c : text) {
        if (c == '.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        if (c < '0' || c > '9' || ++count > 15) return std::nullopt;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (fraction >= 0) ++fraction;
    }
    const double value = static_cast<double>(digits) / kPowers[fraction < 0 ? 0 : fraction];
    return negative ? -value : value;
}

// The number as written, whole when it fits T; a float only when finite.
template <class T>
std::optional<T> NumberAs(const Token& token) {
    if constexpr (std::is_same_v<T, double>) {
        if (const auto exact = ShortDecimal(token.text)) return exact;
    }
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    T n = 0;
    const auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(n)) return std::nullopt;
    }
    return n;
}

// A number token as the double a document would hold for it.
std::optional<double> WideOf(const Token& token) {
    switch (token.kind) {
        case Token::Unsigned:
            if (const auto n = NumberAs<std::uint64_t>(token)) return static_cast<double>(*n);
            return std::nullopt;
        case Token::Integer:
            if (const auto n = NumberAs<std::int64_t>(token)) return static_cast<double>(*n);
            return std::nullopt;
        case Token::Float:
            return NumberAs<double>(token);
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<Json> LeafOf(const Token& token) {
    switch (token.kind) {
        case Token::String:
            return Json(std::string(token.text));
        case Token::True:
        case Token::False:
            return Json(token.kind == Token::True);
        case Token::Null:
            return Json(nullptr);
        case Token::Unsigned:
            if (const auto n = NumberAs<std::uint64_t>(token)) return Json(*n);
            return std::nullopt;
        case Token::Integer:
            if (const auto n = NumberAs<std::int64_t>(token)) return Json(*n);
            return std::nullopt;
        case Token::Float:
            if (const auto d = NumberAs<double>(token)) return Json(*d);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

bool Take(TokenCursor& cursor, double& out) {
    if (cursor.at == cursor.end) return false;
    const std::optional<double> wide = WideOf(*cursor.at++);
    if (wide) out = *wide;
    return wide.has_value();
}

bool Take(TokenCursor& cursor, float& out) {
    double wide = 0;
    return Take(cursor, wide) && Narrow(wide, out);
}

bool Take(TokenCursor& cursor, std::string& out) {
    if (!cursor.Is(Token::String)) return false;
    out.assign((cursor.at++)->text);
    return true;
}

bool TokenCursor::SkipValue() {
    int depth = 0;
    do {
        if (at == end) return false;
        const Token::Kind kind = (at++)->kind;
        if (kind == Token::BeginObject || kind == Token::BeginArray) ++depth;
        if (kind == Token::EndObject || kind == Token::EndArray) --depth;
    } while (depth > 0);
    return true;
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

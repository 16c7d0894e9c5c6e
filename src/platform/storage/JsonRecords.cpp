// JSON text to plain records and back: known fields are filled, absent ones keep their defaults.
#include "platform/storage/JsonRecords.h"

#include "platform/core/Debug.h"
#include "platform/core/StdCompat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace pelmora {
namespace json_detail {
namespace {

using Json = nlohmann::json;

// A short picture of the offending value for the log line. Containers are counted, not written out: a
// wrong value may be huge or deeply nested.
std::string Describe(const Json& value) {
    constexpr std::size_t kMaxShown = 40;
    if (value.is_array()) return "array of " + std::to_string(value.size()) + " items";
    if (value.is_object()) return "object of " + std::to_string(value.size()) + " members";
    std::string shown = value.is_string()
                            ? JsonRecords::Dump(value.get_ref<const std::string&>().substr(0, kMaxShown))
                            : JsonRecords::Dump(value);
    if (shown.size() > kMaxShown) shown = shown.substr(0, kMaxShown) + "...";
    return std::string(value.type_name()) + " " + shown;
}

// True when arrays and objects nest deeper than JsonRecords::maxDepth anywhere in the text. Brackets
// inside strings do not count; malformed text is left to the parser.
bool NestedTooDeep(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonRecords::maxDepth) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

// Fills only the problem and returns false, so a reader can fail in one statement. The path is
// added afterwards by the enclosing readers through PrefixPath.
bool Mismatch(const Json& value, std::string_view expected, JsonReadError& error) {
    error.problem = "expected " + std::string(expected) + ", found " + Describe(value);
    return false;
}

// A whole number in range of T, from an integer or from a float with no fraction (3.0 counts as whole).
template <class T, class N>
std::optional<T> WholeFrom(N n) {
    if constexpr (std::is_floating_point_v<N>) {
        // 2^63 bounds the conversion to int64 below, which would be undefined past it.
        constexpr double kLimit = 9223372036854775808.0;
        if (std::trunc(n) == n && n > -kLimit && n < kLimit && std::in_range<T>(static_cast<std::int64_t>(n)))
            return static_cast<T>(n);
    } else if (std::in_range<T>(n)) {
        return static_cast<T>(n);
    }
    return std::nullopt;
}

template <class T>
bool ReadWhole(const Json& value, T& out, JsonReadError& error) {
    std::optional<T> whole;
    if (value.is_number_unsigned()) {
        whole = WholeFrom<T>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        whole = WholeFrom<T>(value.get<std::int64_t>());
    } else if (value.is_number_float()) {
        whole = WholeFrom<T>(value.get<double>());
    }
    if (!whole)
        return Mismatch(value, "a whole number that fits " + std::to_string(sizeof(T) * 8) + " bits", error);
    out = *whole;
    return true;
}

// Past the float range the conversion is undefined; such a value is a data fault anyway.
bool Narrow(double wide, float& out) {
    // 1e39 is refused because the largest float is about 3.4e38. The sign doesn't matter, and out
    // is written only on success.
    if (std::abs(wide) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(wide);
    return true;
}

}  // namespace

bool ExpectType(const Json& value, Json::value_t type, JsonReadError& error) {
    // Only array and object have wording here; a mismatch against another expected type would be
    // reported as "an object".
    if (value.type() == type) return true;
    return Mismatch(value, type == Json::value_t::array ? "an array" : "an object", error);
}

// Called from the innermost failure outwards, each level putting its own segment in front: "posX",
// then "[0].posX", then "gameObjects[0].posX".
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
    // Whole numbers are accepted as well, so 3 fills a double field with 3.0.
    if (!value.is_number()) return Mismatch(value, "a number", error);
    out = value.get<double>();
    return true;
}

bool Read(const Json& value, float& out, JsonReadError& error) {
    // Reads through the double overload first, which already fills the error for a non-number. The
    // range check then needs its own message.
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
    const auto printed = compat::ToChars(text, text + sizeof text, value);
    double wide = value;
    compat::FromChars(text, printed.ptr, wide);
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

// Walks the text once, writing each token as it is found. What may come after an item is only a comma
// or its container's end, so the loop asks just that and goes straight on to the next member or value.
// Each step takes the place it reads from and returns the place after what it read (null when the text
// is not plain or not valid), which keeps the place in a register throughout.
class Tokenizer {
  public:
    // `out` is used as storage from its front, and grows when the text needs more than it holds.
    Tokenizer(std::string_view text, std::vector<Token>& out)
        : start_(text.data()), end_(text.data() + text.size()), out_(out) {
        // Pretty-printed records hold a token every eight bytes or so, packed ones every five; denser
        // text grows the storage once.
        const std::size_t expected = text.size() / 6 + 16;
        if (out_.size() < expected) out_.resize(expected);
        next_ = out_.data();
        limit_ = next_ + out_.size();
    }

    /// The number of tokens written, or empty when the text is not plain or not valid.
    std::optional<std::size_t> Run() {
        if (!Walk()) return std::nullopt;
        return static_cast<std::size_t>(next_ - out_.data());
    }

  private:
    bool Walk() {
        const char* at = Value(Space(start_));
        while (at && !open_.empty()) {
            const bool inObject = open_.back() == '{';
            const Token::Kind last = next_[-1].kind;
            const bool opened = last == Token::BeginObject || last == Token::BeginArray;
            at = Space(at);
            if (at != end_ && *at == (inObject ? '}' : ']')) {
                Emit({inObject ? Token::EndObject : Token::EndArray, {at, 1}});
                open_.pop_back();
                ++at;
                continue;
            }
            if (!opened) {
                if (at == end_ || *at != ',') return false;
                at = Space(at + 1);
            }
            if (inObject) at = Key(at);
            if (at) at = Value(at);
        }
        return at && Space(at) == end_;
    }

    // Tokens go straight into the list's storage, which doubles on the rare text that needs more.
    void Emit(Token token) {
        if (next_ == limit_) Grow();
        *next_++ = token;
    }
    void Grow() {
        const std::size_t used = out_.size();
        out_.resize(2 * used);
        next_ = out_.data() + used;
        limit_ = out_.data() + out_.size();
    }

    const char* Space(const char* at) const {
        while (at != end_ && IsSpace(*at)) ++at;
        return at;
    }

    // A key and its colon, and the space after it; `at` is past the space before the key.
    const char* Key(const char* at) {
        Token key{Token::Key, {}};
        if (at == end_ || *at != '"' || !(at = String(at, key.text))) return nullptr;
        at = Space(at);
        if (at == end_ || *at != ':') return nullptr;
        Emit(key);
        return Space(at + 1);
    }

    // One value's first token: a scalar, or the opening of a container; `at` is past the space before it.
    const char* Value(const char* at) {
        if (at == end_) return nullptr;
        const char c = *at;
        Token token{Token::String, {}};
        if (c == '{' || c == '[') {
            // Too deep goes the document way, which refuses it with a message.
            if (open_.size() == JsonRecords::maxDepth) return nullptr;
            token = {c == '{' ? Token::BeginObject : Token::BeginArray, {at++, 1}};
            open_.push_back(c);
        } else if (c == '"') {
            at = String(at, token.text);
        } else if (c == '-' || IsDigit(c)) {
            at = Number(at, token);
        } else {
            at = Literal(at, token);
        }
        if (at) Emit(token);
        return at;
    }

    // Printable ASCII without escapes; `at` is on the opening quote, and the result past the closing one.
    const char* String(const char* at, std::string_view& out) const {
        const char* start = at + 1;
        at = start;
        while (at != end_ && (kClasses[static_cast<unsigned char>(*at)] & kPlain)) ++at;
        if (at == end_ || *at != '"') return nullptr;
        out = {start, static_cast<std::size_t>(at - start)};
        return at + 1;
    }

    const char* Digits(const char* at) const {
        const char* first = at;
        while (at != end_ && IsDigit(*at)) ++at;
        return at != first ? at : nullptr;
    }

    // The JSON number grammar exactly: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    const char* Number(const char* at, Token& out) const {
        const char* start = at;
        const bool negative = *at == '-';
        if (negative) ++at;
        if (at != end_ && *at == '0') {
            ++at;
        } else if (!(at = Digits(at))) {
            return nullptr;
        }
        bool whole = true;
        if (at != end_ && *at == '.') {
            whole = false;
            if (!(at = Digits(at + 1))) return nullptr;
        }
        if (at != end_ && (*at == 'e' || *at == 'E')) {
            whole = false;
            ++at;
            if (at != end_ && (*at == '+' || *at == '-')) ++at;
            if (!(at = Digits(at))) return nullptr;
        }
        out.kind = !whole ? Token::Float : (negative ? Token::Integer : Token::Unsigned);
        out.text = {start, static_cast<std::size_t>(at - start)};
        return at;
    }

    const char* Literal(const char* at, Token& out) const {
        static constexpr std::pair<std::string_view, Token::Kind> kLiterals[] = {
            {"true", Token::True}, {"false", Token::False}, {"null", Token::Null}};
        const std::string_view rest(at, static_cast<std::size_t>(end_ - at));
        for (const auto& [word, kind] : kLiterals) {
            if (rest.starts_with(word)) {
                out = {kind, rest.substr(0, word.size())};
                return at + word.size();
            }
        }
        return nullptr;
    }

    const char* const start_;
    const char* const end_;
    std::vector<Token>& out_;
    Token* next_;
    Token* limit_;
    std::vector<char> open_;
};

}  // namespace

bool Tokenize(std::string_view text, std::vector<Token>& out) {
    const std::optional<std::span<const Token>> tokens = TokenizeInto(text, out);
    out.resize(tokens ? tokens->size() : 0);
    return tokens.has_value();
}

std::optional<std::span<const Token>> TokenizeInto(std::string_view text, std::vector<Token>& storage) {
    const std::optional<std::size_t> count = Tokenizer(text, storage).Run();
    if (!count) return std::nullopt;
    return std::span<const Token>(storage.data(), *count);
}

namespace {

// Appends the digits from `at` on to `digits`; returns where they end.
const char* AppendDigits(const char* at, const char* end, std::uint64_t& digits) {
    for (; at != end; ++at) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*at)) - unsigned{'0'};
        if (digit > 9) break;
        digits = digits * 10 + digit;
    }
    return at;
}

// A decimal such as "-12.5" with at most 15 digits and no exponent, computed exactly: the digits make a
// whole number below 2^53 and the power of ten is exact, so the one division rounds correctly and gives
// the very double from_chars gives. The level files hold thousands of these.
std::optional<double> ShortDecimal(std::string_view text) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr std::ptrdiff_t kMaxDigits = 15;
    const char* at = text.data();
    const char* const end = at + text.size();
    const bool negative = at != end && *at == '-';
    at += negative;
    // Past 15 digits and a point the text cannot qualify, and below it the digits cannot overflow.
    const std::ptrdiff_t length = end - at;
    if (length > kMaxDigits + 1) return std::nullopt;
    std::uint64_t digits = 0;
    at = AppendDigits(at, end, digits);
    const bool pointed = at != end && *at == '.';
    std::ptrdiff_t fraction = 0;
    if (pointed) {
        const char* point = at;
        at = AppendDigits(point + 1, end, digits);
        fraction = at - point - 1;
    }
    if (at != end || length - pointed > kMaxDigits) return std::nullopt;
    const double value = static_cast<double>(digits) / kPowers[fraction];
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
    const auto [end, ec] = compat::FromChars(first, last, n);
    if (ec != std::errc() || end != last) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(n)) return std::nullopt;
    }
    return n;
}

// A number token as the double a document would hold for it.
std::optional<double> WideOf(const Token& token) {
    // Whole numbers go through 64 bits first instead of being parsed as doubles, so one too large
    // for 64 bits is left to the document way.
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
    // Keeps the unsigned, signed and floating kinds apart, so Read applies the same checks to a
    // leaf as to a parsed document.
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

namespace {

// A whole number token read as the document way reads it (ReadWhole), without building a value.
template <class T>
bool TakeWhole(TokenCursor& cursor, T& out) {
    if (cursor.at == cursor.end) return false;
    const Token& token = *cursor.at++;
    std::optional<T> whole;
    if (token.kind == Token::Unsigned) {
        if (const auto n = NumberAs<std::uint64_t>(token)) whole = WholeFrom<T>(*n);
    } else if (token.kind == Token::Integer) {
        if (const auto n = NumberAs<std::int64_t>(token)) whole = WholeFrom<T>(*n);
    } else if (token.kind == Token::Float) {
        if (const auto d = NumberAs<double>(token)) whole = WholeFrom<T>(*d);
    }
    if (whole) out = *whole;
    return whole.has_value();
}

}  // namespace

bool Take(TokenCursor& cursor, int& out) {
    return TakeWhole(cursor, out);
}
bool Take(TokenCursor& cursor, std::int64_t& out) {
    return TakeWhole(cursor, out);
}

bool Take(TokenCursor& cursor, bool& out) {
    if (!cursor.Is(Token::True) && !cursor.Is(Token::False)) return false;
    out = (cursor.at++)->kind == Token::True;
    return true;
}

bool Take(TokenCursor& cursor, double& out) {
    if (cursor.at == cursor.end) return false;
    // The cursor moves on even when the token is no number. It needn't be put back, since one
    // failed Take makes ReadPlain drop the whole attempt.
    const std::optional<double> wide = WideOf(*cursor.at++);
    if (wide) out = *wide;
    return wide.has_value();
}

bool Take(TokenCursor& cursor, float& out) {
    if (cursor.at == cursor.end) return false;
    const std::optional<double> wide = WideOf(*cursor.at++);
    return wide && Narrow(*wide, out);
}

bool Take(TokenCursor& cursor, std::string& out) {
    // Is also checks for the end of the list, so the token can be read without a further test.
    if (!cursor.Is(Token::String)) return false;
    out.assign((cursor.at++)->text);
    return true;
}

void FieldNames::Add(Field field) {
    field.order = count_++;
    // At most half full, so a probe soon meets an empty slot.
    if (2 * static_cast<std::size_t>(count_) > slots_.size()) {
        std::vector<Field> old =
            std::exchange(slots_, std::vector<Field>(slots_.empty() ? 16 : 2 * slots_.size()));
        for (const Field& kept : old) {
            if (kept.order >= 0) Place(kept);
        }
    }
    Place(field);
}

void FieldNames::Place(const Field& field) {
    std::size_t slot = Hash(field.name) & (slots_.size() - 1);
    while (slots_[slot].order >= 0) slot = (slot + 1) & (slots_.size() - 1);
    slots_[slot] = field;
}

bool TokenCursor::SkipValue() {
    int depth = 0;
    // The body runs at least once, so a scalar is done after one token with depth 0. For {"a":[1]}
    // the depth goes 1, 1, 2, 2, 1, 0 over its six tokens. The cursor must stand on the first
    // token of a value, as it does after a key.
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
    std::string problem;
    std::optional<nlohmann::json> document = ParseText(text, problem);
    if (!document)
        Debug::LogError("JSON in " + std::string(source) + " is " + problem +
                        "; ignoring it and using the built-in values.");
    return document;
}

std::optional<nlohmann::json> JsonRecords::ParseText(std::string_view text, std::string& problem) {
    if (json_detail::NestedTooDeep(text)) {
        problem = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where and why.
        std::string_view why = e.what();
        if (const auto tag = why.find("] "); tag != std::string_view::npos) why.remove_prefix(tag + 2);
        problem = "malformed (" + std::string(why) + ")";
    }
    return std::nullopt;
}

std::optional<int> JsonRecords::WholeInt(const nlohmann::json& value) {
    int whole = 0;
    JsonReadError ignored;
    // Goes through the same Read as integer fields, so both follow one rule; the error text is
    // dropped because an empty result says enough.
    if (!json_detail::Read(value, whole, ignored)) return std::nullopt;
    return whole;
}

std::string JsonRecords::Dump(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonRecords::ReportWrongShape(std::string_view source, const JsonReadError& error) {
    // The path is empty when the root value itself has the wrong type, because no enclosing reader
    // added a segment.
    const std::string where = error.path.empty() ? "the top level" : "\"" + error.path + "\"";
    Debug::LogError("JSON in " + std::string(source) + " has a wrong value at " + where + ": " +
                    error.problem + "; ignoring the whole record and using the built-in values.");
}

}  // namespace pelmora

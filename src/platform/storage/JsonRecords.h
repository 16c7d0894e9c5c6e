// JSON text to plain records and back: known fields are filled, absent ones keep their defaults.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

// Declares a record's JSON fields once, at namespace scope beside the record (same namespace), e.g.
//     struct ProgressUnlockWrapper { std::string name; int value = 0; };
//     PELMORA_JSON_RECORD(ProgressUnlockWrapper, name, value);
// Member names in the text are the field names. Field types: bool, integers, float, double,
// std::string, std::vector of any of these, and other declared records.
#define PELMORA_JSON_RECORD(Type, ...)                                    \
    template <class PelmoraRecord, class PelmoraVisit>                    \
    requires std::is_same_v<std::remove_const_t<PelmoraRecord>, Type>     \
    void PelmoraJsonFields(PelmoraRecord& record, PelmoraVisit&& visit) { \
        PELMORA_JSON_FOR_EACH(PELMORA_JSON_VISIT_FIELD, __VA_ARGS__)      \
    }                                                                     \
    static_assert(std::is_class_v<Type>, "PELMORA_JSON_RECORD needs a record type")

#define PELMORA_JSON_VISIT_FIELD(field) visit(#field, record.field);

// A for-each over macro arguments (C++20 __VA_OPT__). The 27 rescans of PELMORA_JSON_EXPAND take up to
// 41 fields (GCC and Clang alike); a record with more fails to compile, naming
// PELMORA_JSON_FOR_EACH_AGAIN. Another level of PELMORA_JSON_EXPAND3 would take more, at a cost in
// preprocessing time for every record.
#define PELMORA_JSON_PARENS ()
#define PELMORA_JSON_EXPAND(...) PELMORA_JSON_EXPAND3(PELMORA_JSON_EXPAND3(PELMORA_JSON_EXPAND3(__VA_ARGS__)))
#define PELMORA_JSON_EXPAND3(...) \
    PELMORA_JSON_EXPAND2(PELMORA_JSON_EXPAND2(PELMORA_JSON_EXPAND2(__VA_ARGS__)))
#define PELMORA_JSON_EXPAND2(...) \
    PELMORA_JSON_EXPAND1(PELMORA_JSON_EXPAND1(PELMORA_JSON_EXPAND1(__VA_ARGS__)))
#define PELMORA_JSON_EXPAND1(...) __VA_ARGS__
#define PELMORA_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(PELMORA_JSON_EXPAND(PELMORA_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define PELMORA_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(PELMORA_JSON_FOR_EACH_AGAIN PELMORA_JSON_PARENS(macro, __VA_ARGS__))
#define PELMORA_JSON_FOR_EACH_AGAIN() PELMORA_JSON_FOR_EACH_STEP

namespace pelmora {

/// Where reading a record failed: a path like "LevelBuilddataList[2].gameObjects[0].posX" and the problem.
struct JsonReadError {
    std::string path;
    std::string problem;
};

namespace json_detail {

template <class T>
concept Record = requires(T& record) {
    PelmoraJsonFields(record, [](const char*, auto&) {});
};

// Leaf values. Whole-number fields take only whole numbers in range (3.0 is accepted, 3.5 and
// true are not), so a wrong value is reported instead of being silently truncated.
bool Read(const nlohmann::json& value, bool& out, JsonReadError& error);
bool Read(const nlohmann::json& value, int& out, JsonReadError& error);
bool Read(const nlohmann::json& value, std::int64_t& out, JsonReadError& error);
bool Read(const nlohmann::json& value, float& out, JsonReadError& error);
bool Read(const nlohmann::json& value, double& out, JsonReadError& error);
bool Read(const nlohmann::json& value, std::string& out, JsonReadError& error);
bool ExpectType(const nlohmann::json& value, nlohmann::json::value_t type, JsonReadError& error);
void PrefixPath(JsonReadError& error, std::string_view segment);

nlohmann::json Write(bool value);
nlohmann::json Write(int value);
nlohmann::json Write(std::int64_t value);
nlohmann::json Write(float value);
nlohmann::json Write(double value);
nlohmann::json Write(const std::string& value);

template <Record T>
bool Read(const nlohmann::json& value, T& out, JsonReadError& error);

template <class T>
bool Read(const nlohmann::json& value, std::vector<T>& out, JsonReadError& error) {
    if (!ExpectType(value, nlohmann::json::value_t::array, error)) return false;
    std::vector<T> items(value.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!Read(value[i], items[i], error)) {
            PrefixPath(error, "[" + std::to_string(i) + "]");
            return false;
        }
    }
    out = std::move(items);
    return true;
}

// Members the record does not declare are ignored; absent and null members keep the field's default.
template <Record T>
bool Read(const nlohmann::json& value, T& out, JsonReadError& error) {
    if (!ExpectType(value, nlohmann::json::value_t::object, error)) return false;
    bool ok = true;
    PelmoraJsonFields(out, [&](const char* name, auto& field) {
        if (!ok) return;
        const auto member = value.find(name);
        if (member == value.end() || member->is_null()) return;
        ok = Read(*member, field, error);
        if (!ok) PrefixPath(error, name);
    });
    return ok;
}

// The quick way in for records: the text split into a flat list of tokens and read straight into the
// record, with no document built. It takes only plain text (ASCII strings without escapes, numbers that
// fit, no repeated member); anything else, and every mistake, goes the document way, which gives the
// very same record or the exact error. Level files are read this way at every start.
struct Token {
    enum Kind : std::uint8_t {
        BeginObject,
        EndObject,
        BeginArray,
        EndArray,
        Key,
        String,
        Unsigned,
        Integer,
        Float,
        True,
        False,
        Null
    };
    Kind kind;
    std::string_view text;  // the key or string without quotes, or the number as written
};

/// The tokens of plain JSON text (replaces `out`); false when the text is not plain or not valid.
bool Tokenize(std::string_view text, std::vector<Token>& out);
/// The same tokens at the front of `storage`, which only ever grows: kept between calls, it is not
/// filled anew for every text. Empty when the text is not plain or not valid.
std::optional<std::span<const Token>> TokenizeInto(std::string_view text, std::vector<Token>& storage);
/// The scalar value of a leaf token; empty for a container token or a number that does not fit.
std::optional<nlohmann::json> LeafOf(const Token& token);

struct TokenCursor {
    const Token* at;
    const Token* end;
    bool Is(Token::Kind kind) const { return at != end && at->kind == kind; }
    /// Steps over one whole value (a leaf, or a container with all it holds).
    bool SkipValue();
};

// The common leaves straight from their token, as the document way reads them but without building a
// value: the level files hold thousands of them.
bool Take(TokenCursor& cursor, bool& out);
bool Take(TokenCursor& cursor, int& out);
bool Take(TokenCursor& cursor, std::int64_t& out);
bool Take(TokenCursor& cursor, float& out);
bool Take(TokenCursor& cursor, double& out);
bool Take(TokenCursor& cursor, std::string& out);

template <class T>
bool Take(TokenCursor& cursor, T& out) {
    if (cursor.at == cursor.end) return false;
    const std::optional<nlohmann::json> leaf = LeafOf(*cursor.at++);
    JsonReadError ignored;  // a mismatch sends the text the document way, which reports it
    return leaf && Read(*leaf, out, ignored);
}

template <Record T>
bool Take(TokenCursor& cursor, T& out);

template <class T>
bool Take(TokenCursor& cursor, std::vector<T>& out) {
    if (!cursor.Is(Token::BeginArray)) return false;
    ++cursor.at;
    std::vector<T> items;
    while (!cursor.Is(Token::EndArray)) {
        if (!Take(cursor, items.emplace_back())) return false;
    }
    ++cursor.at;
    out = std::move(items);
    return true;
}

// A record type's fields by name in a small open hash, built once: a member finds its field in a step
// or two instead of a compare with every name declared before it, and is read through the reader of
// its field's type at the field's place in the record.
class FieldNames {
  public:
    using Reader = bool (*)(TokenCursor& cursor, void* field);
    struct Field {
        std::string_view name;
        int order = -1;  ///< declaration order; negative in an empty slot
        std::size_t offset = 0;
        Reader read = nullptr;
    };

    /// Fields are added in declaration order.
    void Add(Field field);
    /// The field named `key`, or null.
    const Field* Find(std::string_view key) const {
        if (key.empty() || slots_.empty()) return nullptr;
        for (std::size_t slot = Hash(key) & (slots_.size() - 1);; slot = (slot + 1) & (slots_.size() - 1)) {
            const Field& entry = slots_[slot];
            if (entry.order < 0) return nullptr;
            if (entry.name == key) return &entry;
        }
    }

  private:
    static std::size_t Hash(std::string_view name) {
        // Length and the outer letters tell the field names of a record apart well enough; the multiply
        // spreads names that differ only in their last letter (posX, posY) across the table.
        const std::size_t h = (name.size() << 16) |
                              (std::size_t{static_cast<unsigned char>(name.front())} << 8) |
                              static_cast<unsigned char>(name.back());
        return static_cast<std::size_t>((std::uint64_t{h} * 0x9E3779B97F4A7C15ull) >> 40);
    }
    void Place(const Field& field);

    std::vector<Field> slots_;
    int count_ = 0;
};

template <class F>
bool ReadField(TokenCursor& cursor, void* field) {
    return Take(cursor, *static_cast<F*>(field));
}

template <Record T>
const FieldNames& NamesOf() {
    // Fields are found again by their offset, which standard layout keeps meaningful.
    static_assert(std::is_standard_layout_v<T>, "records are plain structs of their fields");
    static const FieldNames names = [] {
        FieldNames built;
        T record{};
        const auto* base = reinterpret_cast<const char*>(&record);
        PelmoraJsonFields(record, [&]<class F>(const char* name, F& field) {
            const auto offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&field) - base);
            built.Add({name, 0, offset, &ReadField<F>});
        });
        return built;
    }();
    return names;
}

// Fields start at their defaults and each member is seen once, so a null member simply stays default.
template <Record T>
bool Take(TokenCursor& cursor, T& out) {
    if (!cursor.Is(Token::BeginObject)) return false;
    ++cursor.at;
    const FieldNames& names = NamesOf<T>();
    std::uint64_t seen[4] = {};
    while (cursor.Is(Token::Key)) {
        const FieldNames::Field* field = names.Find((cursor.at++)->text);
        bool ok = true;
        if (!field) {
            ok = cursor.SkipValue();
        } else {
            const auto i = static_cast<unsigned>(field->order);
            std::uint64_t& bit = seen[i / 64];
            ok = !(bit & (std::uint64_t{1} << (i % 64)));
            bit |= std::uint64_t{1} << (i % 64);
            if (ok && cursor.Is(Token::Null)) {
                ++cursor.at;
            } else if (ok) {
                ok = field->read(cursor, reinterpret_cast<char*>(&out) + field->offset);
            }
        }
        if (!ok) return false;
    }
    if (!cursor.Is(Token::EndObject)) return false;
    ++cursor.at;
    return true;
}

/// The record in plain text, or empty when the document way must read it.
template <Record T>
std::optional<T> ReadPlain(std::string_view text) {
    thread_local std::vector<Token> storage;  // kept between calls: the level files need thousands
    const std::optional<std::span<const Token>> tokens = TokenizeInto(text, storage);
    if (!tokens) return std::nullopt;
    TokenCursor cursor{tokens->data(), tokens->data() + tokens->size()};
    T record{};
    if (!Take(cursor, record) || cursor.at != cursor.end) return std::nullopt;
    return record;
}

template <Record T>
nlohmann::json Write(const T& record);

template <class T>
nlohmann::json Write(const std::vector<T>& items) {
    nlohmann::json array = nlohmann::json::array();
    for (const T& item : items) array.push_back(Write(item));
    return array;
}

template <Record T>
nlohmann::json Write(const T& record) {
    nlohmann::json object = nlohmann::json::object();
    PelmoraJsonFields(record, [&](const char* name, const auto& field) { object[name] = Write(field); });
    return object;
}

}  // namespace json_detail

/// Reads and writes records declared with PELMORA_JSON_RECORD (or lists of them: T = std::vector<R>).
///
/// A malformed text, or a member whose value has the wrong type for its field, makes the whole record
/// absent: the problem is logged with `source` and the member's path, and the caller falls back to its
/// built-in data. A half-filled record (a price table left empty, a level without objects) would be
/// worse than the fallback, which is always complete. Nothing here throws.
class JsonRecords {
  public:
    /// How deep arrays and objects may nest in any JSON text the game reads. The game's own files nest
    /// under 10; the bound keeps a hostile text from exhausting the stack in code that walks the value.
    static constexpr std::size_t maxDepth = 128;

    /// The record in `text`, or empty when the text is empty (quietly) or malformed or of the wrong
    /// shape (logged as an error naming `source`, e.g. a file path or a remote setting key).
    template <class T>
    static std::optional<T> Parse(std::string_view text, std::string_view source) {
        if constexpr (json_detail::Record<T>) {
            if (std::optional<T> record = json_detail::ReadPlain<T>(text)) return record;
        }
        const std::optional<nlohmann::json> document = ParseDocument(text, source);
        if (!document) return std::nullopt;
        return FromJson<T>(*document, source);
    }

    /// The record in an already parsed value; empty (logged) when a member has the wrong type.
    template <class T>
    static std::optional<T> FromJson(const nlohmann::json& value, std::string_view source) {
        T record{};
        JsonReadError error;
        if (json_detail::Read(value, record, error)) return record;
        ReportWrongShape(source, error);
        return std::nullopt;
    }

    /// The record as a JSON value, every declared field written (floats in their shortest form).
    template <class T>
    static nlohmann::json ToJson(const T& record) {
        return json_detail::Write(record);
    }

    /// The record as JSON text; `indent` < 0 writes one line.
    template <class T>
    static std::string ToText(const T& record, int indent = -1) {
        return Dump(ToJson(record), indent);
    }

    /// The value as an int when it is a whole number in range (3 and 3.0; not 3.5, true or "3"), else
    /// empty. Integer fields of records read through this same rule.
    static std::optional<int> WholeInt(const nlohmann::json& value);

    /// Parses JSON text; empty when the text is blank (quietly) or malformed (logged with `source`).
    static std::optional<nlohmann::json> ParseDocument(std::string_view text, std::string_view source);
    /// Parses JSON text without logging: every JSON text the game reads is parsed here. Empty when the
    /// text is malformed or nested deeper than maxDepth, with `problem` saying which, e.g.
    /// "nested deeper than 128 levels".
    static std::optional<nlohmann::json> ParseText(std::string_view text, std::string& problem);
    /// JSON text of a value; text that is not valid UTF-8 is written with replacement characters.
    static std::string Dump(const nlohmann::json& value, int indent = -1);

  private:
    static void ReportWrongShape(std::string_view source, const JsonReadError& error);
};

}  // namespace pelmora

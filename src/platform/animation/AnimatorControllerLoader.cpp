// JSON reading of animation state machines; every member is type-checked so bad data never throws.
#include "platform/animation/AnimatorControllerLoader.h"

#include "platform/core/Debug.h"
#include "platform/storage/Paths.h"
#include "platform/storage/JsonRecords.h"
#include "platform/storage/PersistentFiles.h"
#include "platform/storage/Resources.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace pelmora {
namespace {

using Json = nlohmann::json;
using json_detail::Token;

// The readers below walk either a parsed document or, for plain text (the shipped files), the record
// reader's tokens in place, which spares building a document of maps and strings. Both give the same
// values: a token's leaf is the very value the document would hold.

// Plain text's tokens, and for each token where the value it starts ends, so a lookup steps over a
// member's value at once however much it holds.
struct PlainText {
    std::vector<Token> tokens;
    std::vector<std::size_t> past;  ///< the index after the value that starts at each token
};

// A value among the tokens: `at` is its first token.
struct TokenValue {
    const PlainText* text;
    std::size_t at;
    Token::Kind kind() const { return text->tokens[at].kind; }
    TokenValue Past() const { return {text, text->past[at]}; }
    bool Is(Token::Kind k) const { return at < text->tokens.size() && kind() == k; }
    /// True where the array being walked ends (or, defensively, past the last token).
    bool Ends() const { return at >= text->tokens.size() || kind() == Token::EndArray; }
};

bool IsObject(const Json& value) {
    return value.is_object();
}
bool IsObject(const TokenValue& value) {
    return value.kind() == Token::BeginObject;
}

// The member's value, or nothing; of repeated members the last one counts, as in a parsed document.
const Json* Member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() ? &*it : nullptr;
}
std::optional<TokenValue> Member(const TokenValue& object, std::string_view key) {
    std::optional<TokenValue> found;
    for (TokenValue p{object.text, object.at + 1}; p.Is(Token::Key);) {
        const TokenValue value{p.text, p.at + 1};
        if (p.text->tokens[p.at].text == key) found = value;
        p = value.Past();
    }
    return found;
}

// A scalar member as a document value; nothing for an absent member or a container.
std::optional<Json> Scalar(const Json& value) {
    return value.is_structured() ? std::nullopt : std::optional<Json>(value);
}
std::optional<Json> Scalar(const TokenValue& value) {
    return json_detail::LeafOf(value.text->tokens[value.at]);
}

template <class Value>
std::optional<Json> Leaf(const Value& object, const char* key) {
    const auto member = Member(object, key);
    return member ? Scalar(*member) : std::nullopt;
}

// Each element of an array member; an absent member, or one that is no array, has none.
template <class F>
void ForEachIn(const Json& object, const char* key, F&& each) {
    const Json* member = Member(object, key);
    if (!member || !member->is_array()) return;
    for (const Json& element : *member) each(element);
}
template <class F>
void ForEachIn(const TokenValue& object, const char* key, F&& each) {
    const auto member = Member(object, key);
    if (!member || member->kind() != Token::BeginArray) return;
    for (TokenValue element{member->text, member->at + 1}; !element.Ends(); element = element.Past())
        each(element);
}

// Members of the wrong type count as absent, so one bad value keeps its default instead of failing the file.
template <class Value>
float ReadFloat(const Value& object, const char* key, float fallback) {
    const auto leaf = Leaf(object, key);
    return leaf && leaf->is_number() ? leaf->template get<float>() : fallback;
}
template <class Value>
int ReadInt(const Value& object, const char* key, int fallback) {
    const auto leaf = Leaf(object, key);
    if (!leaf || !leaf->is_number()) return fallback;
    return static_cast<int>(std::clamp(leaf->template get<double>(), -2147483648.0, 2147483647.0));
}
template <class Value>
bool ReadBool(const Value& object, const char* key, bool fallback) {
    const auto leaf = Leaf(object, key);
    return leaf && leaf->is_boolean() ? leaf->template get<bool>() : fallback;
}
template <class Value>
std::string ReadString(const Value& object, const char* key, std::string fallback = {}) {
    const auto leaf = Leaf(object, key);
    return leaf && leaf->is_string() ? leaf->template get<std::string>() : fallback;
}

template <class Value>
AnimatorParameter ReadParameter(const Value& j, std::string_view source) {
    AnimatorParameter p;
    p.name = ReadString(j, "name");
    const std::string type = ReadString(j, "type", "bool");
    if (type == "float") {
        p.type = AnimatorParameterType::Float;
        p.defaultFloat = ReadFloat(j, "default", 0.0f);
    } else if (type == "int") {
        p.type = AnimatorParameterType::Int;
        p.defaultInt = ReadInt(j, "default", 0);
    } else {
        if (type != "bool" && type != "trigger") {
            Debug::LogWarning(std::string(source) + ": parameter '" + p.name + "' has unknown type '" + type +
                              "' (use bool, trigger, int or float); it is read as a bool.");
        }
        p.type = type == "trigger" ? AnimatorParameterType::Trigger : AnimatorParameterType::Bool;
        p.defaultBool = ReadBool(j, "default", false);
    }
    return p;
}

// Names are matched case-sensitively, so "Greater" is logged and becomes If. On an int or float
// parameter Resolve then rejects that mode and drops the transition.
AnimatorConditionMode ReadMode(const std::string& mode, std::string_view source) {
    if (mode == "ifNot") return AnimatorConditionMode::IfNot;
    if (mode == "equals") return AnimatorConditionMode::Equals;
    if (mode == "notEqual") return AnimatorConditionMode::NotEqual;
    if (mode == "greater") return AnimatorConditionMode::Greater;
    if (mode == "less") return AnimatorConditionMode::Less;
    if (mode != "if") {
        Debug::LogWarning(std::string(source) + ": unknown condition mode '" + mode + "'; \"if\" is used.");
    }
    return AnimatorConditionMode::If;
}

template <class Value>
AnimatorTransition ReadTransition(const Value& j, std::string_view source) {
    AnimatorTransition t;
    t.destination = ReadString(j, "to");
    t.hasExitTime = ReadBool(j, "hasExitTime", false);
    t.exitTime = ReadFloat(j, "exitTime", 1.0f);
    t.offset = ReadFloat(j, "offset", 0.0f);
    t.duration = ReadFloat(j, "duration", 0.0f);
    t.fixedDuration = ReadBool(j, "fixedDuration", true);
    t.canTransitionToSelf = ReadBool(j, "canTransitionToSelf", false);
    ForEachIn(j, "conditions", [&](const Value& c) {
        if (!IsObject(c)) return;
        t.When(ReadString(c, "parameter"), ReadMode(ReadString(c, "mode", "if"), source),
               ReadFloat(c, "threshold", 0.0f));
    });
    return t;
}

template <class Value>
AnimatorState ReadState(const Value& j, std::string_view source) {
    AnimatorState s;
    s.name = ReadString(j, "name");
    s.clip = ReadString(j, "clip");
    s.length = ReadFloat(j, "length", 1.0f);
    s.loop = ReadBool(j, "loop", false);
    s.speed = ReadFloat(j, "speed", 1.0f);
    ForEachIn(j, "events", [&](const Value& e) {
        if (!IsObject(e)) return;
        AnimationEventData event;
        event.normalizedTime = ReadFloat(e, "time", 0.0f);
        event.functionName = ReadString(e, "function");
        event.intParameter = ReadInt(e, "int", 0);
        event.floatParameter = ReadFloat(e, "float", 0.0f);
        event.stringParameter = ReadString(e, "string");
        s.events.push_back(std::move(event));
    });
    ForEachIn(j, "transitions", [&](const Value& t) {
        if (IsObject(t)) s.transitions.push_back(ReadTransition(t, source));
    });
    return s;
}

template <class Value>
AnimatorLayer ReadLayer(const Value& j, std::string_view source) {
    AnimatorLayer layer;
    layer.name = ReadString(j, "name");
    layer.defaultWeight = ReadFloat(j, "weight", 1.0f);
    layer.defaultState = ReadString(j, "defaultState");
    ForEachIn(j, "states", [&](const Value& s) {
        if (IsObject(s)) layer.states.push_back(ReadState(s, source));
    });
    ForEachIn(j, "anyState", [&](const Value& t) {
        if (IsObject(t)) layer.anyStateTransitions.push_back(ReadTransition(t, source));
    });
    return layer;
}

template <class Value>
std::shared_ptr<AnimatorController> ReadController(const Value& root, std::string_view sourceName) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = ReadString(root, "name", std::string(sourceName));
    ForEachIn(root, "parameters", [&](const Value& p) {
        if (IsObject(p)) controller->parameters.push_back(ReadParameter(p, sourceName));
    });
    ForEachIn(root, "layers", [&](const Value& l) {
        if (IsObject(l)) controller->layers.push_back(ReadLayer(l, sourceName));
    });
    controller->Resolve();
    return controller;
}

// The tokens of plain text whose root is an object and whose every number has its document value;
// empty when the document way must read the text.
std::optional<PlainText> ReadPlain(std::string_view text) {
    PlainText plain;
    std::vector<Token>& tokens = plain.tokens;
    if (!json_detail::Tokenize(text, tokens) || tokens.front().kind != Token::BeginObject)
        return std::nullopt;
    plain.past.resize(tokens.size());
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token::Kind kind = tokens[i].kind;
        plain.past[i] = i + 1;
        if (kind == Token::BeginObject || kind == Token::BeginArray) open.push_back(i);
        if (kind == Token::EndObject || kind == Token::EndArray) {
            plain.past[open.back()] = i + 1;
            open.pop_back();
        }
        const bool number = kind == Token::Unsigned || kind == Token::Integer || kind == Token::Float;
        if (number && !json_detail::LeafOf(tokens[i])) return std::nullopt;
    }
    return plain;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorControllerLoader::FromJson(std::string_view text,
                                                                       std::string_view sourceName) {
    if (const auto plain = ReadPlain(text)) return ReadController(TokenValue{&*plain, 0}, sourceName);
    std::string problem;
    const std::optional<Json> root = JsonRecords::ParseText(text, problem);
    if (!root || !root->is_object()) {
        Debug::LogError("Animator controller " + std::string(sourceName) +
                        " is not a valid JSON object; the animator stays without a state machine.");
        return nullptr;
    }
    return ReadController(*root, sourceName);
}

std::shared_ptr<AnimatorController> AnimatorControllerLoader::LoadFile(const std::filesystem::path& path) {
    const std::filesystem::path full = path.is_absolute() ? path : Paths::dataPath() / path;
    std::string error;
    const std::optional<std::string> text =
        PersistentFiles::ReadRegularText(full, PersistentFiles::kMaxTextBytes, error);
    if (!text) {
        Debug::LogError("Animator controller file " + error + "; check the path.");
        return nullptr;
    }
    return FromJson(*text, full.string());
}

std::shared_ptr<AnimatorController> AnimatorControllerLoader::Load(std::string_view path) {
    // Keyed by the file found, like the models, so a changed data folder is read afresh.
    static std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>> cache;
    const auto file = Resources::Find(path, ResourceKind::Text);
    if (!file) {
        Debug::LogError("Animator controller '" + std::string(path) +
                        "' is not among the shipped resources; the animator stays without a state machine.");
        return nullptr;
    }
    // The cache is static and holds a reference, so a controller stays alive after its last
    // animator is gone, and later edits to the same file are not picked up while the program runs.
    if (auto found = cache.find(file->string()); found != cache.end()) return found->second;
    auto controller = LoadFile(*file);
    // Failures are not cached, so the next Load of that path reads the file again and logs again
    // if it still fails.
    if (controller) cache.emplace(file->string(), controller);
    return controller;
}

}  // namespace pelmora

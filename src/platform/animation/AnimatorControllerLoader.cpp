// JSON reading of animation state machines; every member is type-checked so bad data never throws.
#include "platform/animation/AnimatorControllerLoader.h"

#include "platform/core/Debug.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace pelmora {
namespace {

using Json = nlohmann::json;

// Members of the wrong type count as absent, so one bad value keeps its default instead of failing the file.
float ReadFloat(const Json& object, const char* key, float fallback) {
    auto it = object.find(key);
    // Integers pass is_number too, so "weight": 1 reads as 1.0, while "1" in quotes gives the
    // fallback.
    return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}
int ReadInt(const Json& object, const char* key, int fallback) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return fallback;
    // Going through double allows clamping before the cast, since casting an out-of-range value to
    // int is undefined. 5000000000 becomes 2147483647, and 2.9 is cut to 2.
    return static_cast<int>(std::clamp(it->get<double>(), -2147483648.0, 2147483647.0));
}
bool ReadBool(const Json& object, const char* key, bool fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
std::string ReadString(const Json& object, const char* key, std::string fallback = {}) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}
const Json& ReadArray(const Json& object, const char* key) {
    // A static empty array lets the function return a reference in both cases. Otherwise the
    // result points into object, which must outlive the loop over it.
    static const Json empty = Json::array();
    auto it = object.find(key);
    return it != object.end() && it->is_array() ? *it : empty;
}

AnimatorParameter ReadParameter(const Json& j, std::string_view source) {
    AnimatorParameter p;
    p.name = ReadString(j, "name");
    // A missing type, or one that is not a string, reads as "bool" and so draws no warning.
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
        // The default must match the declared kind: a bool parameter with "default": 1 starts as
        // false, because numbers are not converted.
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

AnimatorTransition ReadTransition(const Json& j, std::string_view source) {
    AnimatorTransition t;
    // A missing "to" leaves an empty name, which Resolve looks up like any other and normally
    // reports as leading to no state.
    t.destination = ReadString(j, "to");
    t.hasExitTime = ReadBool(j, "hasExitTime", false);
    t.exitTime = ReadFloat(j, "exitTime", 1.0f);
    t.offset = ReadFloat(j, "offset", 0.0f);
    t.duration = ReadFloat(j, "duration", 0.0f);
    t.fixedDuration = ReadBool(j, "fixedDuration", true);
    t.canTransitionToSelf = ReadBool(j, "canTransitionToSelf", false);
    for (const Json& c : ReadArray(j, "conditions")) {
        if (!c.is_object()) continue;
        // The mode defaults to "if", so a condition on a bool or trigger needs only its parameter,
        // while one on an int or float has to name a mode.
        t.When(ReadString(c, "parameter"), ReadMode(ReadString(c, "mode", "if"), source),
               ReadFloat(c, "threshold", 0.0f));
    }
    return t;
}

AnimatorState ReadState(const Json& j, std::string_view source) {
    AnimatorState s;
    s.name = ReadString(j, "name");
    s.clip = ReadString(j, "clip");
    // Kept even when a clip is named, because ClipBinding falls back to it if the model lacks the
    // clip or the clip has no duration.
    s.length = ReadFloat(j, "length", 1.0f);
    s.loop = ReadBool(j, "loop", false);
    s.speed = ReadFloat(j, "speed", 1.0f);
    // Events may stand in any order in the JSON; Resolve sorts them by time afterwards.
    for (const Json& e : ReadArray(j, "events")) {
        if (!e.is_object()) continue;
        AnimationEventData event;
        event.normalizedTime = ReadFloat(e, "time", 0.0f);
        event.functionName = ReadString(e, "function");
        event.intParameter = ReadInt(e, "int", 0);
        event.floatParameter = ReadFloat(e, "float", 0.0f);
        event.stringParameter = ReadString(e, "string");
        s.events.push_back(std::move(event));
    }
    for (const Json& t : ReadArray(j, "transitions")) {
        if (t.is_object()) s.transitions.push_back(ReadTransition(t, source));
    }
    return s;
}

AnimatorLayer ReadLayer(const Json& j, std::string_view source) {
    AnimatorLayer layer;
    layer.name = ReadString(j, "name");
    layer.defaultWeight = ReadFloat(j, "weight", 1.0f);
    layer.defaultState = ReadString(j, "defaultState");
    for (const Json& s : ReadArray(j, "states")) {
        if (s.is_object()) layer.states.push_back(ReadState(s, source));
    }
    for (const Json& t : ReadArray(j, "anyState")) {
        if (t.is_object()) layer.anyStateTransitions.push_back(ReadTransition(t, source));
    }
    return layer;
}

}  // namespace

// Reads the tree top down, from parameters to layers to states to transitions, storing links as
// plain names. Nothing is cross-checked while reading, so a transition may name a state that
// appears later in the file.
std::shared_ptr<AnimatorController> AnimatorControllerLoader::FromJson(std::string_view text,
                                                                       std::string_view sourceName) {
    // The final false turns exceptions off, so malformed text yields a discarded value that the
    // next check catches. Valid JSON whose top level is an array or a number is refused there as
    // well.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Debug::LogError("Animator controller " + std::string(sourceName) +
                        " is not a valid JSON object; the animator stays without a state machine.");
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    // Falls back to the source name so that messages logged by Resolve can still identify the
    // controller.
    controller->name = ReadString(root, "name", std::string(sourceName));
    for (const Json& p : ReadArray(root, "parameters")) {
        if (p.is_object()) controller->parameters.push_back(ReadParameter(p, sourceName));
    }
    for (const Json& l : ReadArray(root, "layers")) {
        if (l.is_object()) controller->layers.push_back(ReadLayer(l, sourceName));
    }
    // Needs the complete tree, since it links by name across all states and parameters. Broken
    // links only cost their transitions; the controller is still returned.
    controller->Resolve();
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorControllerLoader::LoadFile(const std::filesystem::path& path) {
    const std::filesystem::path full = path.is_absolute() ? path : Paths::dataPath() / path;
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        Debug::LogError("Animator controller file " + full.string() + " cannot be read; check the path.");
        return nullptr;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which FromJson rejects as invalid JSON, so the result
    // is null and logged.
    text << in.rdbuf();
    return FromJson(text.str(), full.string());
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

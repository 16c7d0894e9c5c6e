// Save record class names, allow-list and mapping helpers.
#include "flow/SaveRecordClasses.h"

namespace pelmora {

const std::string& SaveRecordClasses::ProgressionListClassName() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::string name = "System.Collections.Generic.List`1[[" +
                                    std::string(kProgressionPersistentData) + ", " +
                                    std::string(kLibraryName) + "]]";
    return name;
}

bool SaveRecordClasses::IsProgressionListClass(std::string_view name) {
    // The prefix runs through the comma after the class name, so a longer class name that merely
    // starts the same doesn't match. Whatever library text follows, up to the closing brackets, is
    // accepted.
    constexpr std::string_view prefix = "System.Collections.Generic.List`1[[ProgressionPersistentData,";
    constexpr std::string_view suffix = "]]";
    return name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix);
}

bool SaveRecordClasses::IsSaveRecordClass(std::string_view name) {
    // The record names must match exactly; only the list class is allowed variations in spelling.
    return name == kPlayerData || name == kProgressionPersistentData || name == kIncrementalPlayerData ||
           IsProgressionListClass(name);
}

const NrbfReadOptions& SaveRecordClasses::ReadOptions() {
    static const NrbfReadOptions options{&SaveRecordClasses::IsSaveRecordClass};
    return options;
}

const NrbfObject* SaveRecordClasses::ClassObject(const NrbfGraph& graph, const NrbfValue& value) {
    // Checked first because only an object reference carries a usable index into graph.objects.
    if (value.kind != NrbfValue::Kind::Object) return nullptr;
    const NrbfObject& object = graph.objects[value.object];
    return object.kind == NrbfObject::Kind::Class ? &object : nullptr;
}

bool SaveRecordClasses::ReadInt32(const NrbfGraph& graph, const NrbfObject& object, std::string_view member,
                                  int32_t& out) {
    const NrbfValue* value = graph.Member(object, member);
    // On failure `out` keeps its earlier value, and a number of another type is refused rather
    // than converted.
    if (!value || value->kind != NrbfValue::Kind::Int32) return false;
    out = value->number;
    return true;
}

const NrbfObject* SaveRecordClasses::RootOfClass(const NrbfGraph& graph, std::string_view className,
                                                 std::string& error) {
    // Wraps the root index as a reference so that ClassObject can do the kind check.
    const NrbfObject* root = ClassObject(graph, NrbfValue::Object(graph.root));
    if (root && graph.ClassOf(*root).name == className) return root;
    // Reading an upgrade file as a player record, for example, gives "a IncrementalPlayerData, not
    // a Pelmora.PlayerData".
    error = "the stored root object is " +
            (root ? "a " + graph.ClassOf(*root).name : std::string("an array")) + ", not a " +
            std::string(className);
    return nullptr;
}

}  // namespace pelmora

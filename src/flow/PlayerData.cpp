// Binary mapping of the player record and its generic list of pack records.
#include "flow/PlayerData.h"

#include "flow/SaveRecordClasses.h"
#include "platform/records/NrbfReader.h"
#include "platform/records/NrbfWriter.h"

#include <string>

namespace pelmora {
namespace {

using Classes = SaveRecordClasses;

// Positions in graph.classes, used as classIndex by the objects. AddClasses must push its three
// classes in exactly this order, or objects would be written under the wrong class.
enum ClassIndex { kPlayerClass = 0, kListClass = 1, kEntryClass = 2 };

// A list filled by appending n entries has grown 0 -> 4 -> 8 -> 16 ...
int32_t ListCapacity(size_t count) {
    // An empty list has no slots at all; without this line it would get the capacity of 4 that the
    // first append brings.
    if (count == 0) return 0;
    // Doubles until the count fits: 3 entries give 4, 4 still give 4, 5 give 8 and 9 give 16.
    size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return static_cast<int32_t>(capacity);
}

void AddClasses(NrbfGraph& graph) {
    const std::string& listName = Classes::ProgressionListClassName();
    // The list is a system class, so it carries -1 where the game's own classes carry library
    // index 0.
    NrbfTypeInfo listType{NrbfBinaryType::SystemClass, listName, -1};
    NrbfTypeInfo itemsType{NrbfBinaryType::Class, std::string(Classes::kProgressionPersistentData) + "[]", 0};
    graph.classes.push_back({std::string(Classes::kPlayerData),
                             0,
                             {{"coins", Classes::Int32Type()},
                              {"currentLevel", Classes::Int32Type()},
                              {"progressionPersistentData", listType}}});
    // The three members mirror the private fields of the .NET list: the backing array, the number
    // of slots in use and a change counter. Decoding uses the first two and ignores _version.
    graph.classes.push_back(
        {listName,
         -1,
         {{"_items", itemsType}, {"_size", Classes::Int32Type()}, {"_version", Classes::Int32Type()}}});
    graph.classes.push_back(
        {std::string(Classes::kProgressionPersistentData),
         0,
         {{"currentProgression", Classes::Int32Type()}, {"packageAvailable", Classes::Int32Type()}}});
}

NrbfObject ClassObject(int classIndex, std::vector<NrbfValue> values) {
    NrbfObject object;
    object.classIndex = classIndex;
    object.values = std::move(values);
    return object;
}

// Objects: 0 the record, 1 the list, 2 its item array, 3... the entries.
NrbfGraph BuildGraph(const PlayerData& data) {
    // References are plain positions in graph.objects, so the push order below fixes what each
    // number means. Adding an object before the entries would shift every index after it.
    NrbfGraph graph;
    graph.libraries.emplace_back(Classes::kLibraryName);
    AddClasses(graph);
    const auto& entries = data.progressionPersistentData;
    const auto size = static_cast<int32_t>(entries.size());
    // Object(1) points ahead to the list, which is pushed next.
    graph.objects.push_back(ClassObject(
        kPlayerClass,
        {NrbfValue::Int32(data.coins), NrbfValue::Int32(data.currentLevel), NrbfValue::Object(1)}));
    // A fresh list has had exactly one change per appended entry.
    graph.objects.push_back(
        ClassObject(kListClass, {NrbfValue::Object(2), NrbfValue::Int32(size), NrbfValue::Int32(size)}));
    NrbfObject items;
    items.kind = NrbfObject::Kind::Array;
    items.elementType = {NrbfBinaryType::Class, std::string(Classes::kProgressionPersistentData), 0};
    // The array is as long as the list's capacity, not its size. With 5 entries the length is 8,
    // and only slots 0 to 4 are listed below.
    items.length = ListCapacity(entries.size());
    // Slot i refers to object 3 + i, so for two entries the slots point at objects 3 and 4. The
    // entries must therefore be pushed in the same order, straight after the array.
    for (int32_t i = 0; i < size; ++i)
        items.items.push_back({i, NrbfValue::Object(static_cast<uint32_t>(3 + i))});
    graph.objects.push_back(std::move(items));
    for (const ProgressionPersistentData& entry : entries) {
        graph.objects.push_back(ClassObject(kEntryClass, {NrbfValue::Int32(entry.currentProgression),
                                                          NrbfValue::Int32(entry.packageAvailable)}));
    }
    return graph;
}

std::string DecodeEntry(const NrbfGraph& graph, const NrbfValue& value, ProgressionPersistentData& out) {
    // A null or a number in the slot comes back as nullptr here and is reported as a wrong entry.
    const NrbfObject* entry = Classes::ClassObject(graph, value);
    if (!entry || graph.ClassOf(*entry).name != Classes::kProgressionPersistentData) {
        return "a pack list entry is not a ProgressionPersistentData";
    }
    if (!Classes::ReadInt32(graph, *entry, "currentProgression", out.currentProgression) ||
        !Classes::ReadInt32(graph, *entry, "packageAvailable", out.packageAvailable)) {
        return "a pack record lacks an Int32 currentProgression or packageAvailable";
    }
    return {};
}

// Walks from the list object to its item array to the entries, checking each step before using it.
// Returns an empty string on success; after an error `out` may be partly filled, and the caller
// drops it.
std::string DecodeList(const NrbfGraph& graph, const NrbfValue& value,
                       std::vector<ProgressionPersistentData>& out) {
    // A stored null leaves `out` empty and counts as success.
    if (value.kind == NrbfValue::Kind::Null) return {};
    const NrbfObject* list = Classes::ClassObject(graph, value);
    if (!list || !Classes::IsProgressionListClass(graph.ClassOf(*list).name)) {
        return "progressionPersistentData is not a list of ProgressionPersistentData";
    }
    const NrbfValue* itemsValue = graph.Member(*list, "_items");
    int32_t size = 0;
    if (!itemsValue || itemsValue->kind != NrbfValue::Kind::Object ||
        !Classes::ReadInt32(graph, *list, "_size", size)) {
        return "the pack list lacks its _items array or its Int32 _size";
    }
    const NrbfObject& items = graph.objects[itemsValue->object];
    // The length may exceed the size because of spare capacity, such as size 5 in an array of 8,
    // but a negative size or one beyond the length means damaged data.
    if (items.kind != NrbfObject::Kind::Array || size < 0 || size > items.length) {
        return "the pack list's _size does not fit its _items array";
    }
    // Every entry in use is a stored object, so this is bounded by the stream's size.
    if (static_cast<size_t>(size) > items.items.size()) return "the pack list has empty slots in use";
    // Resized only after the checks above, so a damaged _size can't cause a huge allocation.
    out.resize(static_cast<size_t>(size));
    for (int32_t i = 0; i < size; ++i) {
        // Slots are read in index order, which keeps the packs in the order they were saved.
        std::string error = DecodeEntry(graph, graph.Element(items, i), out[static_cast<size_t>(i)]);
        if (!error.empty()) return error;
    }
    return {};
}

}  // namespace

void EncodePlayerData(const PlayerData& data, std::vector<uint8_t>& out) {
    NrbfWriter::Write(BuildGraph(data), out);
}

RecordResult<PlayerData> DecodePlayerData(std::span<const uint8_t> bytes) {
    using Result = RecordResult<PlayerData>;
    RecordResult<NrbfGraph> read = NrbfReader::Read(bytes, Classes::ReadOptions());
    if (!read) return Result::Failure(read.error());
    const NrbfGraph& graph = read.value();
    std::string error;
    const NrbfObject* root = Classes::RootOfClass(graph, Classes::kPlayerData, error);
    if (!root) return Result::Failure(error);
    PlayerData data;
    const NrbfValue* list = graph.Member(*root, "progressionPersistentData");
    // `list` is a null pointer only when the member itself is absent, which is an error; a member
    // that is present but holds a null value passes on to DecodeList.
    if (!Classes::ReadInt32(graph, *root, "coins", data.coins) ||
        !Classes::ReadInt32(graph, *root, "currentLevel", data.currentLevel) || !list) {
        return Result::Failure("the player record lacks coins, currentLevel or progressionPersistentData");
    }
    // `error` is reused: DecodeList's result replaces its content, and an empty string means the
    // list was read.
    error = DecodeList(graph, *list, data.progressionPersistentData);
    if (!error.empty()) return Result::Failure(error);
    return Result::Success(std::move(data));
}

}  // namespace pelmora

// Binary mapping of the upgrade record.
#include "flow/IncrementalPlayerData.h"

#include "flow/SaveRecordClasses.h"
#include "platform/records/NrbfReader.h"
#include "platform/records/NrbfWriter.h"

#include <string>

namespace pelmora {

// Builds a graph of one library, one class and one object, then serializes it. The 0 after the
// class name is the index of the library added just before.
void EncodeIncrementalPlayerData(const IncrementalPlayerData& data, std::vector<uint8_t>& out) {
    NrbfGraph graph;
    graph.libraries.emplace_back(SaveRecordClasses::kLibraryName);
    graph.classes.push_back({std::string(SaveRecordClasses::kIncrementalPlayerData),
                             0,
                             {{"yearStartLevel", SaveRecordClasses::Int32Type()},
                              {"dudeIncomeLevel", SaveRecordClasses::Int32Type()}}});
    NrbfObject root;
    root.classIndex = 0;
    // Values are matched to members by position, so this order must stay the same as the member
    // list declared above.
    root.values = {NrbfValue::Int32(data.yearStartLevel), NrbfValue::Int32(data.dudeIncomeLevel)};
    graph.objects.push_back(std::move(root));
    NrbfWriter::Write(graph, out);
}

RecordResult<IncrementalPlayerData> DecodeIncrementalPlayerData(std::span<const uint8_t> bytes) {
    using Result = RecordResult<IncrementalPlayerData>;
    // The read options limit which classes the reader accepts; the root check below then narrows
    // that to this one record.
    RecordResult<NrbfGraph> read = NrbfReader::Read(bytes, SaveRecordClasses::ReadOptions());
    if (!read) return Result::Failure(read.error());
    const NrbfGraph& graph = read.value();
    std::string error;
    const NrbfObject* root =
        SaveRecordClasses::RootOfClass(graph, SaveRecordClasses::kIncrementalPlayerData, error);
    if (!root) return Result::Failure(error);
    IncrementalPlayerData data;
    // Members are found by name, not position. If either is missing or has another type the whole
    // read fails, so a half-filled record never reaches the caller.
    if (!SaveRecordClasses::ReadInt32(graph, *root, "yearStartLevel", data.yearStartLevel) ||
        !SaveRecordClasses::ReadInt32(graph, *root, "dudeIncomeLevel", data.dudeIncomeLevel)) {
        return Result::Failure("the upgrade record lacks an Int32 yearStartLevel or dudeIncomeLevel");
    }
    return Result::Success(data);
}

}  // namespace pelmora

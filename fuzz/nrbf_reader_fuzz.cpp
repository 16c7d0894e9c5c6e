// libFuzzer target for the binary save record reader: no input may crash it, leak, or allocate much,
// and whatever it accepts must survive a write and a second read.
#include "flow/IncrementalPlayerData.h"
#include "flow/PlayerData.h"
#include "flow/SaveRecordClasses.h"
#include "platform/records/NrbfReader.h"
#include "platform/records/NrbfWriter.h"

#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "nrbf fuzz: %s\n", what);
    std::abort();
}

// Any class allowed, so the grammar is explored beyond the game's own class names.
const pelmora::NrbfReadOptions& AnyClass() {
    static const pelmora::NrbfReadOptions options{[](std::string_view) { return true; }};
    return options;
}

void FuzzGraph(std::span<const uint8_t> bytes) {
    pelmora::RecordResult<pelmora::NrbfGraph> read = pelmora::NrbfReader::Read(bytes, AnyClass());
    if (!read) {
        Check(!read.error().empty(), "a refused stream has no message");
        return;
    }
    std::vector<uint8_t> again = pelmora::NrbfWriter::Write(read.value());
    Check(pelmora::NrbfReader::Read(again, AnyClass()).ok(), "a rewritten accepted stream is refused");
}

void FuzzRecords(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> again;
    if (auto player = pelmora::DecodePlayerData(bytes)) {
        pelmora::EncodePlayerData(player.value(), again);
        auto reread = pelmora::DecodePlayerData(again);
        Check(reread.ok() && reread.value() == player.value(), "a player record changes in a round trip");
    }
    if (auto upgrade = pelmora::DecodeIncrementalPlayerData(bytes)) {
        pelmora::EncodeIncrementalPlayerData(upgrade.value(), again);
        auto reread = pelmora::DecodeIncrementalPlayerData(again);
        Check(reread.ok() && reread.value() == upgrade.value(), "an upgrade record changes in a round trip");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    FuzzGraph(bytes);
    FuzzRecords(bytes);
    return 0;
}

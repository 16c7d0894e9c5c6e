// libFuzzer target for one JSON record type read from a data file or a remote setting (the type is
// chosen at build time with -DPELMORA_FUZZ_RECORD=Type): no text may crash the reader, and whatever it
// accepts must write out and read back.
#include "JsonFuzz.h"
#include "age/TransformationTable.h"
#include "age/TransformationYearData.h"
#include "levels/LevelData.h"
#include "levels/LevelRecordValidator.h"
#include "progression/IncrementalPrices.h"
#include "progression/ProgressOrder.h"
#include "progression/ProgressUnlockValues.h"
#include "services/ServiceSettings.h"

namespace pelmora {
namespace {

using Record = PELMORA_FUZZ_RECORD;

template <class Other>
void Inspect(const Other&) {}

// A level's records also go through the checks the level manager places them by.
[[maybe_unused]] void Inspect(const LevelData& level) {
    static const LevelRecordValidator validator(NameToGo{{"Road", "Road"},
                                                         {"MathGate", "MathGate"},
                                                         {"DualMathGate", "DualMathGate"},
                                                         {"MovingMathGate", "MovingMathGate"},
                                                         {"KissableDude", "KissableDude"},
                                                         {"GameEndRoad", "GameEndRoad"}});
    for (const LevelObjectData& record : level.gameObjects) {
        const LevelRecordValidator::Result result = validator.Check(record);
        fuzz::Check(result.verdict == LevelRecordValidator::Verdict::Valid || !result.problem.empty(),
                    "a refused level record has no reason");
    }
}

}  // namespace
}  // namespace pelmora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelmora;
    const std::optional<Record> record = JsonRecords::Parse<Record>(fuzz::Text(data, size), "fuzz");
    if (!record) return 0;
    Inspect(*record);
    const std::string written = JsonRecords::ToText(*record);
    fuzz::Check(JsonRecords::Parse<Record>(written, "fuzz again").has_value(),
                "an accepted record does not read back");
    return 0;
}

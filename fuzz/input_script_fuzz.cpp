// libFuzzer target for --input-script: no text may crash the parser, a refusal names its line, and the
// events it accepts have finite times and positions.
#include "JsonFuzz.h"
#include "platform/headless/ScriptedInput.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelmora;
    std::vector<ScriptedEvent> events;
    std::string error;
    if (!ScriptedInput::Parse(fuzz::Text(data, size), events, error)) {
        fuzz::Check(error.rfind("line ", 0) == 0, "a refused script does not name its line");
        return 0;
    }
    for (const ScriptedEvent& e : events) {
        fuzz::Check(std::isfinite(e.t) && e.t >= 0.0, "an event time is not a finite time");
        fuzz::Check(std::isfinite(e.position.x) && std::isfinite(e.position.y), "a position is not finite");
    }
    return 0;
}

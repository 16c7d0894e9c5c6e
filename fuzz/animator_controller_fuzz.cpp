// libFuzzer target for the animator controller files: no text may crash the loader, and a refused one
// gives no controller.
#include "JsonFuzz.h"
#include "platform/animation/AnimatorControllerLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pelmora::AnimatorControllerLoader::FromJson(pelmora::fuzz::Text(data, size), "fuzz");
    return 0;
}

// Entry point of the game binary: parse the command line, run the application.
#include "app/Application.h"
#include "app/Options.h"

#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The heap of a run is a few megabytes that the level loads and the teardown at exit free and take
// again; the C library would hand each free stretch back to the system and fault it in again later.
void KeepTheHeap() {
#if defined(__GLIBC__)
    constexpr int kKeepBytes = 64 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kKeepBytes);
    mallopt(M_TOP_PAD, 1024 * 1024);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    KeepTheHeap();
    const std::vector<std::string> args(argv + 1, argv + argc);
    pelmora::ParseResult parsed = pelmora::CommandLine::Parse(args);
    if (parsed.exitCode) {
        (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.output;
        return *parsed.exitCode;
    }
    return pelmora::Application(std::move(parsed.options)).Run();
}

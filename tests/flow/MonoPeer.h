// Runs the Mono binary serializer peer (tools/nrbf-mono) from a test; skips when Mono was not found.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace pelmora {

class MonoPeer {
public:
    static bool Available() {
#if defined(PELMORA_NRBF_PEER) && defined(PELMORA_MONO)
        return true;
#else
        return false;
#endif
    }
    /// Runs the peer with the arguments; returns its standard output (one line) and sets `status`.
    static std::string Run(const std::string& arguments, int& status) {
        status = -1;
#if defined(PELMORA_NRBF_PEER) && defined(PELMORA_MONO)
        const std::string command = std::string("'") + PELMORA_MONO + "' '" + PELMORA_NRBF_PEER + "' " + arguments;
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return output;
        std::array<char, 256> buffer{};
        while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
        const int raw = pclose(pipe);
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
        return output;
#else
        (void)arguments;
        return {};
#endif
    }
};

// In CI Mono is installed, so a missing peer is a failure there and a skip elsewhere.
#define PELMORA_REQUIRE_MONO()                                                             \
    do {                                                                                   \
        if (!::pelmora::MonoPeer::Available()) {                                           \
            if (std::getenv("CI")) FAIL() << "Mono is required in CI for the interop tests"; \
            GTEST_SKIP() << "Mono was not found at configure time";                        \
        }                                                                                  \
    } while (0)

}  // namespace pelmora

// Runs the game binary as a player's process would, in a fresh temporary folder per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace pelmora {

/// Runs the game binary in a fresh temporary folder; returns its exit code.
class GameProcess : public ::testing::Test {
protected:
    // The process id keeps apart the same test run at the same time from other checkouts on the machine.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("pelmora-process-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-" + std::to_string(getpid()));
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    int Run(const std::string& args) {
        const std::string command = std::string(PELMORA_BINARY) + " " + args + " >" + (dir / "out.txt").string() +
                                    " 2>" + (dir / "err.txt").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace pelmora

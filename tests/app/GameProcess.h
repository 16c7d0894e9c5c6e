// Runs the game binary as a player's process would, in a fresh temporary folder per test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace pelmora {

/// Runs the game binary in a fresh temporary folder; returns its exit code.
class GameProcess : public ::testing::Test {
  protected:
    // The process id keeps apart the same test run at the same time from other checkouts on the machine.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("pelmora-process-" + TestName() + "-" + std::to_string(getpid()));
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    int Run(const std::string& args) {
        const int status = std::system(Command(args).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// Starts the game without waiting for it, with extra environment variables ("NAME=value").
    pid_t Start(const std::string& args, const std::vector<std::string>& environment = {}) {
        const std::string command = "exec " + Command(args);
        const pid_t pid = fork();
        if (pid == 0) {
            for (const auto& variable : environment) putenv(const_cast<char*>(variable.c_str()));
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }
    /// The exit code of a started game, or -1 when it died of a signal or outlived the timeout (then killed).
    static int Wait(pid_t pid, std::chrono::seconds timeout = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// Waits until the started game's stderr holds the text; false after the timeout.
    bool WaitForOutput(const std::string& text, std::chrono::seconds timeout = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (Read("err.txt").find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

  private:
    std::string Command(const std::string& args) const {
        return std::string(PELMORA_BINARY) + " " + args + " >" + (dir / "out.txt").string() + " 2>" +
               (dir / "err.txt").string();
    }
    // Suite and test, so parallel runs of same-named tests in two suites never share a folder.
    static std::string TestName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        return name;
    }
};

}  // namespace pelmora

// Entry point of the game binary: parse the command line, run the application.
#include "app/Application.h"
#include "app/Options.h"
#include "platform/core/ProcessHeap.h"

#include <iostream>

int main(int argc, char** argv) {
    pelmora::ProcessHeap::Prepare();
    const std::vector<std::string> args(argv + 1, argv + argc);
    pelmora::ParseResult parsed = pelmora::CommandLine::Parse(args);
    if (parsed.exitCode) {
        (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.output;
        return *parsed.exitCode;
    }
    return pelmora::Application(std::move(parsed.options)).Run(pelmora::Application::Ending::Exit);
}

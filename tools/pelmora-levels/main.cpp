// pelmora-levels: checks the game's level files.  Usage: pelmora-levels check DIR [--start-year N] [--income
// N]
#include "LevelChecker.h"

#include "content/LevelContent.h"

#include <charconv>
#include <iostream>
#include <string_view>

namespace {

constexpr int kDefaultStartYear = 5;  // the starting age before any upgrade

// Hands back 2 so that main can print the help and leave with that exit code in a single return.
int Usage() {
    std::cerr
        << "usage: pelmora-levels check DIR [--start-year N] [--income N]\n"
           "  Checks every level file in DIR (level0.json, level1.json, ...) and prints, per level, its\n"
           "  gates, men, the best and worst year a player can reach from the start year (default "
        << kDefaultStartYear
        << ")\n  with the way taken at each gate (left, right, take, skip), and the year of a run "
           "that never steers,\n  and the dollars a run earns with every man hit and with none (at --income "
           "dollars a man,\n  default "
        << pelmora::LevelChecker::kDefaultIncomePerMan
        << ").\n  Exit code 1 when a file is invalid, 2 on bad arguments.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::string_view(argv[1]) != "check") return Usage();
    int startYear = kDefaultStartYear;
    int income = pelmora::LevelChecker::kDefaultIncomePerMan;
    // Options start at index 3, after the word check and the folder.
    for (int i = 3; i < argc; ++i) {
        const std::string_view arg = argv[i];
        int* target = arg == "--start-year" ? &startYear : arg == "--income" ? &income : nullptr;
        // An unknown option leaves `target` null, and an option that comes last has no value to
        // read; both end in the usage text.
        if (!target || i + 1 >= argc) return Usage();
        const std::string_view value = argv[++i];
        // from_chars stops at the first character that is not part of a number, so "12x" yields 12
        // with `end` short of the text's end and is refused below. Empty and overflowing values
        // set `ec`; 0 is accepted, negative numbers are not.
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), *target);
        if (ec != std::errc{} || end != value.data() + value.size() || *target < 0) return Usage();
    }
    const pelmora::LevelChecker checker(pelmora::LevelContent::TemplateDictionary(), startYear, income);
    return checker.CheckFolder(argv[2], std::cout, std::cerr) ? 0 : 1;
}

#include "cli/Commands.h"
#include "cli/ReportProgram.h"
#include "cli/UserEnvironment.h"

#include <iostream>

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string command = args.empty() ? std::string() : args[0];
    if (command == "report")
        return quellix::RunReportProgram(argv, std::cerr);
    const quellix::UserEnvironment user = quellix::LoadUserEnvironment();
    // Only a rewritten project file carries the date; the locale's date formats are not loaded otherwise.
    const std::string today = command == "resave" ? quellix::TodayInUserFormat() : std::string();
    return quellix::RunCli(args, std::cout, std::cerr, *user.settings, user.format, today);
}

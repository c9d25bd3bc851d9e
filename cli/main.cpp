#include "cli/Commands.h"
#include "cli/ReportProgram.h"
#include "cli/UserEnvironment.h"

#include <iostream>

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "report")
        return quellix::RunReportProgram(argv, std::cerr);
    const quellix::UserEnvironment user = quellix::LoadUserEnvironment();
    return quellix::RunCli(args, std::cout, std::cerr, *user.settings, user.format, user.today);
}

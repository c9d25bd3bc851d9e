/*
 * Creates the application object and returns RunQuellix's result as the exit code.
 */
#include "shell/Application.h"

int main(int argc, char* argv[]) {
    quellix::QuellixApplication app(argc, argv);
    return quellix::RunQuellix(app);
}

/*
 * Hands the program's arguments to run_command_line and returns its result as the exit code.
 */
#include "app/command_line.h"

int main(int argc, char** argv) {
    return app::run_command_line(argc, argv);
}

#include "app/main_program.h"

int main() { return app::main_program(); }

// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens.h"
#include "shell/program.h"

// runProgram gets screens::make as the factory that builds each screen by its id.
int main(int argc, char** argv) { return shell::runProgram(argc, argv, screens::make); }

#pragma once

namespace shell {

// Sets up the application, opens the menu and runs until the program ends.
int runProgram(int argc, char** argv);

}  // namespace shell

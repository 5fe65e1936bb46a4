// The door: hands the command line over and runs the program. The real
// terminal is bound behind the console header at link time.
#include "frontend/command_words.h"
#include "frontend/program_flow.h"

int main(int argc, char** argv) {
  SetCommandLine(argc, argv);
  RunProgram();
}

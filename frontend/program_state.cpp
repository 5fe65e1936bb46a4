// The one set of program-wide values every routine of the run shares.
#include "frontend/program_state.h"

ProgramState State;

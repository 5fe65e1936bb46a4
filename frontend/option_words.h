// Every word velk reads as an option where it stands first: the usage's and
// the version's, which stand alone, the unit's, which a colour option or a
// file's name follows, and each colour format's from the table of formats,
// which a file's name follows. The hints take the options they name, and
// those their commands must not be taken for, from here.
#pragma once

#include <span>

#include "converter/files/output_names.h"

std::span<const OptionWord> CommandLineOptions();

// program_files.h -- where an installed program finds its shared files.
//
// An installed (or unpacked) tree keeps the programs in bin/ and their data
// in share/quaderna/ beside it, wherever the tree lies. A build tree has no
// such folder, so a program run from there finds nothing here.
#pragma once

#include <string>

// The folder the running program lies in ("" when the system does not say).
std::string ProgramDirectory();

// ProgramDirectory()/../share/quaderna, with a "/" at its end; "" when the
// program's folder is not known.
std::string SharedDataDirectory();

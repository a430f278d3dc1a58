// program_files.h -- where a program finds the files that came with it.
//
// An installed (or unpacked) tree keeps the programs in bin/ and their data
// in share/quaderna/ beside it, wherever the tree lies. A program that is not
// installed has its font and samples where its build put them: the build
// folder's assets/ (the editor lies in its editor/), or, once the setup has
// copied the programs into a source tree's bin/, that tree's run/.
#pragma once

#include <string>

// The folder the running program lies in, links followed ("" when the system
// does not say).
std::string ProgramDirectory();

// ProgramDirectory()/../share/quaderna, with a "/" at its end; "" when the
// program's folder is not known.
std::string SharedDataDirectory();

// The folder of the running program's own font and sample objects (its DATA/),
// with a "/" at its end: the first of SharedDataDirectory(), ../run/ and
// ../assets/ beside the program's folder that holds the font file
// QUADERNA.BFT. "" when none does, or the program's folder is not known.
std::string ProgramFilesDirectory();

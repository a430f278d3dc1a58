// input_names.h -- the files a name given to qdrtool stands for: itself, a
// folder's objects, or the matches of a quoted glob, which qdrtool expands
// itself so that the shell's own expansion cannot split or reorder them.
#pragma once

#include <string>
#include <vector>

// Natural name order: runs of digits compare as numbers (WALK_2 before
// WALK_10), other characters without regard to ASCII letter case; names
// equal so far compare by their bytes, so the order is total.
bool NaturalLess(const std::string& a, const std::string& b);

// True when the last component of name holds a wildcard (*, ? or [).
bool IsGlob(const std::string& name);

// The files name stands for, in natural name order:
// - a folder: its regular files whose names end with extension (".3MP",
//   without regard to case), hidden ones (".name") left out;
// - a glob (wildcards in its last component only), unless a file has that
//   very name: the regular files of its folder whose names match it without
//   regard to case, hidden ones only when the pattern starts with a dot;
// - anything else: name itself, whether or not it exists (reading it says
//   why it cannot be read).
// The folder part is found without regard to case, as every name is. Each
// file comes as the folder part as given joined to the entry's name.
std::vector<std::string> ExpandInputName(const std::string& name, const std::string& extension);

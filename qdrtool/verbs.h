// verbs.h -- qdrtool's verbs, one file each. Every verb takes the arguments
// after its name and returns the exit status; failures are thrown as
// UsageError or InputError (qdrtool/command_line.h) and reported by main.
#pragma once

#include <string>
#include <vector>

struct Verb {
    const char* name;
    const char* summary;  // one line for qdrtool --help
    const char* usage;    // the verb's --help text, its usage line first
    int (*run)(const std::vector<std::string>& args);
};

extern const Verb RENDER_VERB;
extern const Verb SHEET_VERB;
extern const Verb INFO_VERB;
extern const Verb VOX_VERB;
extern const Verb IMPORT_VERB;
extern const Verb GLB_VERB;
extern const Verb PALETTE_VERB;

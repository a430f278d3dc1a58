// verb_list.cpp -- the one list of qdrtool's verbs, and what is read from it
// by name or by watch's choice.
#include <algorithm>

#include "qdrtool/verbs.h"

namespace {

// In the order of qdrtool --help.
const Verb* const VERBS[] = {&RENDER_VERB, &SHEET_VERB,  &ATLAS_VERB, &SLICES_VERB,  &INFO_VERB,
                             &VOX_VERB,    &IMPORT_VERB, &GLB_VERB,   &PALETTE_VERB, &TRANSFORM_VERB};

}  // namespace

std::span<const Verb* const> AllVerbs() { return VERBS; }

const Verb* FindVerb(const std::string& name) {
    for (const Verb* verb : VERBS)
        if (name == verb->name) return verb;
    return nullptr;
}

std::vector<const Verb*> WatchedVerbs() {
    std::vector<const Verb*> watched;
    for (const Verb* verb : VERBS)
        if (verb->watch.flag != nullptr) watched.push_back(verb);
    std::stable_sort(watched.begin(), watched.end(),
                     [](const Verb* a, const Verb* b) { return a->watch.place < b->watch.place; });
    return watched;
}

std::vector<std::string> VerbExtensions(const Verb& verb) {
    std::vector<std::string> extensions;
    for (const char* extension : verb.extensions)
        if (extension != nullptr) extensions.push_back(extension);
    return extensions;
}

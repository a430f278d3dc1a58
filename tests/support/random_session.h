// random_session.h -- seeded random sessions of the scripted editor: keys,
// clicks, drags and waits over new and loaded objects, and the foreign files
// they load. Shared by the random session test and the soak.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "tests/support/script_run.h"

// The keys the sessions press: every key the editor reads, and some it
// ignores or that a dialog takes as text.
extern const std::vector<std::string> RANDOM_KEYS;

// F0.3MP .. F4.3MP in the folder's DATA: files a foreign program could have
// written, with every base from 0 to 32 and cell bytes the editor never
// writes itself.
void WriteForeignFiles(const WorkFolder& folder, std::mt19937& random);

// The start of a session, after "wait 1": a new object of a random size,
// possibly refused (F4), or one of the first listed files loaded (F1).
std::string RandomSessionStart(std::mt19937& random);

// One random input as a script line: a key, a pointer move with random
// buttons, or a short wait. Fewer Enters than other keys, so that fewer
// sessions end in the quit dialog.
std::string RandomEvent(std::mt19937& random);

// "wait 1", a start and then `events` random inputs.
std::string RandomSession(std::mt19937& random, int events);

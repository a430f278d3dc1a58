// web_page.h -- the editor's start on a web page, the browser build's one
// backend (editor/backend_list.h).
#pragma once

#include "editor/command_line.h"

// Copies the sample objects the site carries into DATA/ where no file of
// that name is (the page has made its working folder current, with DATA/
// read back from the browser's storage), and makes the web page the active
// backend, which offers the object last loaded or saved for download.
// Always true: nothing of it can fail so that the program could not start.
bool UseWebPage(const CommandLine& line);

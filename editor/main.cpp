// main.cpp -- quaderna: the backend and its options from the command line,
// then RunEditor. The same in the browser, whose one backend is the page.
#include <new>
#include <string>
#include <vector>

#include "editor/backend_list.h"
#include "editor/command_line.h"
#include "editor/fatal_error.h"
#include "editor/run_editor.h"
#include "platform/console.h"

namespace {

int Run(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLineOutcome taken = TakeCommandLine(BackendList(), arguments);
    if (!taken.run) return taken.status;
    if (!taken.line.backend->use(taken.line)) return 1;
    RunEditor();
}

}  // namespace

int main(int argc, char** argv) {
    // Running out of memory anywhere, reading the script too, is the editor's
    // "not enough memory" line and status 1 (on a web page, shown at the
    // end), never an abort.
    InstallErrorHandler(ReportFatalError);
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        RaiseError(ERROR_OUT_OF_MEMORY);
    }
}

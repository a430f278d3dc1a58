// qdrlink.cpp -- the converter program: one legacy .QDR object into a .3MP file.
//
// Every path through the program ends it with a printed line: status 0 after
// the help and after a translated file, 1 after any other message, 2 after
// the error handler, a file that could not be written, or more than one name.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "common/ascii.h"
#include "common/text.h"
#include "common/version.h"
#include "converter/legacy_format.h"
#include "objfile/file_access.h"
#include "objfile/file_browser.h"
#include "objfile/host_path.h"
#include "objfile/object_format.h"
#include "platform/console.h"
#include "platform/screen.h"

namespace {

constexpr int STATUS_REFUSED = 1;
constexpr int STATUS_MALFUNCTION = 2;
constexpr int STATUS_USAGE = 2;

constexpr const char* USAGE_LINE = "usage: qdrlink [FILE.QDR]";
constexpr const char* OPTIONS_LINE = "       qdrlink -h | --help | /? | --version";

// The handler's lines are those of the editor's error handler; a converter
// run meets mostly 55 (the legacy file could not be opened) and 62 (it became
// shorter while it was read).
void ConverterErrorHandler(int code) {
    if (code != ERROR_OUT_OF_MEMORY) {
        // Through the 640 x 480 mode and back empties the text screen; on a
        // pipe or a file the console writes only the line.
        SetScreenMode(MODE_GRAPHICS_640);
        SetScreenMode(MODE_TEXT);
    }
    switch (code) {
        case ERROR_OUT_OF_MEMORY:
            ConsolePrint(" malfunction: not enough memory ", true);
            break;
        case ERROR_FILE_NOT_FOUND:
            ConsolePrint(" malfunction: programm is not complete !", true);
            break;
        case ERROR_READ_PAST_END:
            ConsolePrint(" malfunction: file not complete !", true);
            break;
        case ERROR_FILE_OPEN:
            ConsolePrint(" malfunction: can not open file !", true);
            break;
        default:
            ConsolePrint(" malfunction: undefined ", false);
            ConsolePrint(code, true);
            break;
    }
    EndProgramWithStatus(STATUS_MALFUNCTION);
}

[[noreturn]] void Refuse(const std::string& line) {
    ConsolePrint(line, true);
    EndProgramWithStatus(STATUS_REFUSED);
}

// Blanks and tabs around a name are no part of it.
std::string TrimName(const std::string& text) { return TrimBlanks(text, " \t"); }

// The command tail as the old system handed it over: the words after the
// program name, separated by blanks, in upper case.
std::string CommandTail(int argc, char** argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    return UpperCaseAscii(tail);
}

// One typed line, as typed. No input at all (a closed or empty standard
// input) is an empty name, so the program ends instead of waiting.
std::string ReadConsoleLine() {
    std::string line;
    if (!std::getline(std::cin, line)) line.clear();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A terminal echoes the typed line and its Enter; from a pipe the prompt
    // would run into the next message, so end its line here.
    if (!isatty(STDIN_FILENO)) ConsolePrint("", true);
    return TrimName(line);
}

void PrintTitle() {
    ConsolePrint(" QDR Link, Version 1.0", true);
    ConsolePrint(" turns .QDR objects of version 2 into .3MP objects", true);
    ConsolePrint(" made for the Quaderna object editor", true);
    ConsolePrint("", true);
}

// The help: after "-h" or "--help" it begins with the two usage lines; "/?"
// gives the old program's two lines alone.
[[noreturn]] void PrintHelp(bool withUsage) {
    if (withUsage) {
        ConsolePrint(USAGE_LINE, true);
        ConsolePrint(OPTIONS_LINE, true);
    }
    ConsolePrint(" this program converts .QDR files from QDR version 2.x to .3MP files from", true);
    ConsolePrint(" Quaderna 3.x !!!", true);
    EndProgram();
}

bool IsHelpRequest(const std::string& name) { return name == "/?" || name == "-H" || name == "--HELP"; }

[[noreturn]] void PrintVersion() {
    ConsolePrint(std::string("qdrlink ") + QUADERNA_VERSION, true);
    EndProgram();
}

// More than one name is the caller's mistake: converting one of them and
// dropping the others would pass in silence.
[[noreturn]] void RefuseSecondName() {
    std::fprintf(stderr, "%s\n", USAGE_LINE);
    EndProgramWithStatus(STATUS_USAGE);
}

// The output name: the first ".QDR" of the file name (not of a directory
// before it) becomes ".3MP", whatever followed it stays. False without one.
bool OutputName(const std::string& name, std::string& output) {
    const std::string directory = DirectoryPart(name);
    const std::string fileName = FinalComponent(name);
    const size_t at = UpperCaseAscii(fileName).find(".QDR");
    if (at == std::string::npos) return false;
    output = directory + fileName.substr(0, at) + ".3MP" + fileName.substr(at + 4);
    return true;
}

[[noreturn]] void Convert(const std::string& name) {
    // A wildcard would make the existence test a search, and the name could
    // not be opened as one file anyway.
    if (name.empty() || name.find_first_of("*?") != std::string::npos) Refuse(" no file found");
    if (!ListFiles(name).FoundAny()) Refuse(" no file found");

    std::string outputName;
    if (!OutputName(name, outputName)) Refuse(" no .QDR file");

    // Only the start of a file too long to be a legacy object is read; the
    // length test then refuses it.
    std::vector<uint8_t> bytes;
    uint64_t fileLength = 0;
    std::string message;
    if (!ReadFileStart(name, LEGACY_MAX_LENGTH, bytes, fileLength, message)) {
        RaiseError(message == "file not complete" ? ERROR_READ_PAST_END : ERROR_FILE_OPEN);
    }
    LegacyObject legacy;
    if (!ParseLegacyBytes(bytes.data(), bytes.size(), fileLength, legacy)) Refuse(" this file has no .QDR format");

    ConvertedGrid grid;
    if (ConvertLegacyObject(legacy, grid) == ConvertResult::TooBig) Refuse(" .QDR object is too big ");

    // A link of the output's name to the .QDR file would have the write
    // replace the file being converted.
    FileIdentity input, output;
    if (FindFileIdentity(name, input) && FindFileIdentity(outputName, output) && input == output) {
        ConsolePrint(" malfunction: " + outputName + " is the .QDR file itself ", true);
        EndProgramWithStatus(STATUS_MALFUNCTION);
    }

    // Legacy colour k goes out as it is, even above 63; a reader reduces it.
    const WriteOutcome written = WriteObjectFile(
        outputName, legacy.columns, legacy.rows, [&grid](int x, int y, int z) { return grid.cells[x][y][z]; },
        [&legacy](int k) {
            return Colour{legacy.legacyColours[k][0], legacy.legacyColours[k][1], legacy.legacyColours[k][2]};
        },
        nullptr);
    if (written.result != WriteResult::Written) {
        ConsolePrint(" malfunction: " + written.message + " ", true);
        EndProgramWithStatus(STATUS_MALFUNCTION);
    }
    ConsolePrint(" file correct translated ", true);
    EndProgram();
}

}  // namespace

int main(int argc, char** argv) {
    InstallErrorHandler(ConverterErrorHandler);
    try {
        PrintTitle();
        if (argc > 2) RefuseSecondName();
        const std::string tail = TrimName(CommandTail(argc, argv));
        if (IsHelpRequest(tail)) PrintHelp(tail != "/?");
        if (tail == "--VERSION") PrintVersion();
        if (!tail.empty()) Convert(tail);
        // A name typed at the prompt keeps its case, and "/?" typed there is a name.
        ConsolePrint(" .QDR file:", false);
        Convert(ReadConsoleLine());
    } catch (const std::bad_alloc&) {
        RaiseError(ERROR_OUT_OF_MEMORY);
    }
}

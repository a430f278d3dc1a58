// make_font.cpp -- build tool: turns the font's text source into QUADERNA.BFT.
//
//   make_font SOURCE OUTPUT
//
// Reads SOURCE (assets/font.txt), checks it strictly and writes the font file
// to OUTPUT. On any fault it prints one line naming the file and the line and
// exits with status 1, leaving no output behind, so a broken font stops the
// build instead of producing a file the editor would draw garbage from.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "tools/font/font_source.h"

namespace {

int Fail(const std::string& message) {
    std::cerr << "make_font: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: make_font SOURCE OUTPUT");
    const std::string sourcePath = argv[1];
    const std::filesystem::path outputPath = argv[2];

    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) return Fail(sourcePath + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return Fail(sourcePath + ": read error");

    FontPicture picture;
    std::string error;
    if (!ParseFontSource(text.str(), picture, error)) return Fail(sourcePath + ": " + error);
    const std::vector<uint8_t> bytes = FontFileBytes(picture);

    // Written beside the target and renamed, so the target is either the old
    // file or the whole new one.
    std::filesystem::path partPath = outputPath;
    partPath += ".part";
    {
        std::ofstream out(partPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partPath, ignored);
            return Fail(outputPath.string() + ": cannot be written");
        }
    }
    std::error_code renameError;
    std::filesystem::rename(partPath, outputPath, renameError);
    if (renameError) {
        std::error_code ignored;
        std::filesystem::remove(partPath, ignored);
        return Fail(outputPath.string() + ": cannot be written (" + renameError.message() + ")");
    }
    return 0;
}

// png_snapshot.cpp -- the screen as an indexed PNG, through libpng.
#include "platform/kit/png_snapshot.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/colour.h"
#include "platform/kit/output_file.h"
#include "platform/screen.h"

namespace {

// Writes the whole image into file and closes it; false with a message.
bool WritePngAndClose(FILE* file, const std::string& path, const uint8_t* pixels, const uint8_t* colours,
                      std::string& message) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        // Either pointer may still be null here; libpng's destroy call accepts that and frees
        // whichever was made.
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        message = "out of memory writing " + path;
        return false;
    }
    // libpng reports an error by jumping back to this point, so a failure in any png_ call below
    // ends in this branch. png and info must not be reassigned after it, or their values would be
    // indeterminate after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        message = "cannot write " + path;
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, SCREEN_WIDTH, SCREEN_HEIGHT, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (int i = 0; i < 256; ++i) {
        // Entry i takes three bytes from 3 * i: entry 255 reads bytes 765 to 767, the last of the
        // table.
        palette[i].red = Channel6To8(colours[3 * i]);
        palette[i].green = Channel6To8(colours[3 * i + 1]);
        palette[i].blue = Channel6To8(colours[3 * i + 2]);
    }
    png_set_PLTE(png, info, palette, 256);
    png_write_info(png, info);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) png_write_row(png, const_cast<png_bytep>(pixels + SCREEN_WIDTH * y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what stdio still buffers, so a full disk may show only here.
    const bool closed = std::fclose(file) == 0;
    if (!closed) message = "cannot write " + path;
    return closed;
}

std::string CannotCreate(const std::string& path, int error) {
    return "cannot create " + path + ": " + OutputOpenFailure(path, error);
}

}  // namespace

bool WriteScreenPng(const std::string& path, const uint8_t* pixels, const uint8_t* colours, std::string& message) {
    FILE* file = OpenOutputFile(path);
    if (file == nullptr) {
        message = CannotCreate(path, errno);
        return false;
    }
    // The callee closes file on every path. A failed write leaves the partial output at path.
    return WritePngAndClose(file, path, pixels, colours, message);
}

NewPngResult WriteNewScreenPng(const std::string& path, const uint8_t* pixels, const uint8_t* colours,
                               std::string& message) {
    // O_EXCL makes the test for the name and the creation one step; an existing name, even a
    // dangling link, gives EEXIST.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        // Kept because building the message may change errno before the EEXIST test.
        const int error = errno;
        message = CannotCreate(path, error);
        return error == EEXIST ? NewPngResult::NAME_TAKEN : NewPngResult::FAILED;
    }
    FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        // The message comes first, as close and unlink may overwrite errno.
        message = CannotCreate(path, errno);
        close(descriptor);
        unlink(path.c_str());
        return NewPngResult::FAILED;
    }
    if (WritePngAndClose(file, path, pixels, colours, message)) return NewPngResult::WRITTEN;
    // The stream is already closed, and O_EXCL ensured that this call created the file it removes.
    unlink(path.c_str());
    return NewPngResult::FAILED;
}

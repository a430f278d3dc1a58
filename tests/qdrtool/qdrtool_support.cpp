// qdrtool_support.cpp -- object files, process runs and PNG reading for the qdrtool tests.
#include "tests/qdrtool/qdrtool_support.h"

#include <png.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "common/colour.h"
#include "model/object_model.h"
#include "preview/trig_tables.h"
#include "tests/preview/reference_packing.h"
#include "tests/preview/reference_renderer.h"
#include "tests/support/test_objects.h"

namespace fs = std::filesystem;

std::string ObjectFileBytes(int baseX, int baseY, const std::function<int(int, int, int)>& cell,
                            const std::function<std::array<int, 3>(int)>& colour) {
    std::string bytes;
    bytes += static_cast<char>(baseX);
    bytes += static_cast<char>(baseY);
    for (int x = 0; x <= baseX; ++x)
        for (int y = 0; y <= baseY; ++y)
            for (int z = 0; z < 28; ++z) bytes += static_cast<char>(cell(x, y, z));
    for (int k = 1; k <= 25; ++k)
        for (int channel : colour(k)) bytes += static_cast<char>(channel);
    return bytes;
}

std::string SampleObject(int baseX, int baseY, bool storedOnly) {
    return ObjectFileBytes(
        baseX, baseY,
        [=](int x, int y, int z) {
            if (x == baseX || y == baseY) return storedOnly && z == 27 ? 9 : 0;
            const int height = 27 - z;
            if (height > (x * 3 + y * 5) % 9) return 0;
            if ((x + y + z) % 17 == 0) return 26 + (x * 7 + z) % 230;  // foreign values
            return 1 + (x + 2 * y + height) % 25;
        },
        [](int k) {
            return std::array<int, 3>{(k * 5) % 64, (k * 11) % 64, (k * 17) % 64};
        });
}

fs::path SamplePath(const std::string& name) { return fs::path(SAMPLE_DIRECTORY) / name; }

std::string Word(uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

std::string RunNode(const std::string& script, const std::vector<std::string>& arguments) {
    std::vector<std::string> args = {(fs::path(JS_TOOLS_DIRECTORY) / script).string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    const ProcessResult run = RunProcess(NODE_PROGRAM, args, JS_TOOLS_DIRECTORY, "", InputKind::Closed);
    if (run.status != 0) throw std::runtime_error(script + " failed: " + run.output);
    return run.output;
}

std::string RunPillow(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = {PILLOW_SCRIPT};
    args.insert(args.end(), arguments.begin(), arguments.end());
    const ProcessResult run = RunProcess(PYTHON_PROGRAM, args, fs::current_path().string(), "", InputKind::Closed);
    if (run.status != 0) throw std::runtime_error("pillow_palette.py failed: " + run.output);
    return run.output;
}

ProcessResult RunQdrtool(const fs::path& folder, const std::vector<std::string>& arguments) {
    return RunProcess(QDRTOOL_PATH, arguments, folder.string(), "", InputKind::Closed);
}

StreamRun RunQdrtoolPiped(const fs::path& folder, const std::vector<std::string>& arguments, const std::string& input) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("no pipes");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start qdrtool");
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        std::vector<char*> argv = {const_cast<char*>(QDRTOOL_PATH)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(QDRTOOL_PATH, argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // The input is fed while both outputs are drained, so neither side
    // waits on a full pipe whatever the sizes.
    StreamRun run;
    size_t fed = 0;
    int feed = in[1];
    if (input.empty()) {
        close(feed);
        feed = -1;
    }
    std::signal(SIGPIPE, SIG_IGN);  // the program may end without reading it all
    for (bool outOpen = true, errOpen = true; outOpen || errOpen;) {
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {feed, POLLOUT, 0}};
        if (poll(fds, feed >= 0 ? 3 : 2, -1) < 0 && errno != EINTR) break;
        char buffer[65536];
        for (int k = 0; k < 2; ++k) {
            bool& open = k == 0 ? outOpen : errOpen;
            if (!open || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
            if (n > 0)
                (k == 0 ? run.output : run.errors).append(buffer, static_cast<size_t>(n));
            else
                open = false;
        }
        if (feed >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(feed, input.data() + fed, input.size() - fed);
            if (n > 0) fed += static_cast<size_t>(n);
            if (n <= 0 || fed == input.size()) {
                close(feed);
                feed = -1;
            }
        }
    }
    if (feed >= 0) close(feed);
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

RgbaPicture ReadRgbaPngBytes(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) throw std::runtime_error("not a PNG");
    image.format = PNG_FORMAT_RGBA;
    RgbaPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        throw std::runtime_error("cannot read the PNG");
    }
    return picture;
}

std::array<uint8_t, 4> RgbaPicture::At(int x, int y) const {
    const size_t i = 4 * (static_cast<size_t>(y) * width + x);
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

RgbaPicture ReadRgbaPng(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) throw std::runtime_error("not a PNG: " + path.string());
    image.format = PNG_FORMAT_RGBA;
    RgbaPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        throw std::runtime_error("cannot read " + path.string());
    }
    return picture;
}

namespace {

// Reads a PNG through libpng's full interface: read(png, info) runs after
// png_init_io, and any error libpng meets becomes "cannot read". A libpng
// error jumps out of read, so read keeps nothing of its own that needs
// destroying: what it fills belongs to the caller.
template <typename Read>
void ReadPngFile(const fs::path& path, Read read) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) throw std::runtime_error("no file " + path.string());
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        throw std::runtime_error("cannot read " + path.string());
    }
    png_init_io(png, file);
    read(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
}

}  // namespace

IndexedPicture ReadIndexedPng(const fs::path& path) {
    IndexedPicture picture;
    ReadPngFile(path, [&](png_structp png, png_infop info) {
        png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8) return;
        picture.width = static_cast<int>(png_get_image_width(png, info));
        picture.height = static_cast<int>(png_get_image_height(png, info));
        png_bytepp rows = png_get_rows(png, info);
        for (int y = 0; y < picture.height; ++y)
            picture.indices.insert(picture.indices.end(), rows[y], rows[y] + picture.width);
        png_colorp colours = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &colours, &count);
        for (int i = 0; i < count; ++i) picture.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
        png_bytep alpha = nullptr;
        int alphaCount = 0;
        if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) != 0) picture.alpha.assign(alpha, alpha + alphaCount);
    });
    return picture;
}

GreyPicture ReadGrey16Png(const fs::path& path) {
    GreyPicture picture;
    bool grey16 = false;
    std::vector<uint8_t> bytes;
    std::vector<png_bytep> rows;
    ReadPngFile(path, [&](png_structp png, png_infop info) {
        png_read_info(png, info);
        picture.width = static_cast<int>(png_get_image_width(png, info));
        picture.height = static_cast<int>(png_get_image_height(png, info));
        grey16 = png_get_color_type(png, info) == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) == 16;
        if (!grey16) return;
        bytes.resize(2 * size_t(picture.width) * picture.height);
        rows.resize(picture.height);
        for (int y = 0; y < picture.height; ++y) rows[y] = bytes.data() + 2 * size_t(y) * picture.width;
        png_read_image(png, rows.data());
    });
    if (!grey16) throw std::runtime_error(path.string() + " is not 16-bit grey");
    for (size_t i = 0; i < bytes.size(); i += 2) picture.samples.push_back(uint16_t(bytes[i] << 8 | bytes[i + 1]));
    return picture;
}

std::vector<uint8_t> ReferenceFrame(const std::string& fileBytes, int angle) {
    const std::unique_ptr<ObjectModel> object = ObjectOfFileBytes(fileBytes);
    auto buffers = std::make_unique<PreviewBuffers>();
    PackPreviewObject(*object, buffers->layers, buffers->flags);
    BuildTrigTables();
    std::vector<uint8_t> background(2 * PREVIEW_COPY_WORDS, 0), target(2 * PREVIEW_COPY_WORDS, 0);
    PreviewParams params = StartupPreviewParams(background.data(), target.data(), *buffers);
    params.baseX = object->baseX;
    params.baseY = object->baseY;
    params.angle = static_cast<int16_t>(angle);
    PreviewRenderer(params);
    return std::vector<uint8_t>(target.begin() + 4, target.begin() + 4 + 71 * 81);
}

std::vector<std::array<uint8_t, 3>> EditorPaletteAfterLoading(const std::string& fileBytes) {
    WorkFolder folder;
    WriteWholeFile(folder / "DATA" / "OBJECT.3MP", fileBytes);
    const ScriptResult run = RunScript(folder, "wait 1\nkey F1\nkey ENTER\nwait 2\nkey ENTER\nwait 3\nstate s.json\n");
    if (run.status != 0) throw std::runtime_error("the editor failed: " + run.errors);
    const nlohmann::json state = LoadState(folder / "s.json");
    if (state["baseX"] != static_cast<uint8_t>(fileBytes[0])) throw std::runtime_error("the editor did not load it");
    std::vector<std::array<uint8_t, 3>> palette;
    for (const auto& entry : state["palette"])
        palette.push_back({Channel6To8(entry[0]), Channel6To8(entry[1]), Channel6To8(entry[2])});
    return palette;
}

// renderer_choice.cpp -- the automatic choice between the accelerated and the
// software renderer.
#include "platform/window/renderer_choice.h"

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "common/ascii.h"

namespace {

bool AnyEntryStartsWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return false;
    for (const auto& entry : entries)
        if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
}

bool Exists(const char* path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

bool ParseRendererChoice(const std::string& text, RendererChoice& choice) {
    static_assert(std::size(RENDERER_CHOICE_WORDS) == static_cast<size_t>(RendererChoice::SOFTWARE) + 1);
    for (size_t i = 0; i < std::size(RENDERER_CHOICE_WORDS); ++i) {
        if (text != RENDERER_CHOICE_WORDS[i]) continue;
        choice = static_cast<RendererChoice>(i);
        return true;
    }
    return false;
}

bool IsSoftwareRasterizer(const std::string& glRenderer) {
    const std::string name = LowerCaseAscii(glRenderer);
    for (const char* rasterizer : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "basic render driver"})
        if (name.find(rasterizer) != std::string::npos) return true;
    return false;
}

std::string ReasonForSoftwareOnly() {
    // Mesa reads the variable as a boolean; "0" and "false" leave the GPU on.
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced != nullptr && *forced != '\0') {
        const std::string value = LowerCaseAscii(forced);
        if (value != "0" && value != "false") return "LIBGL_ALWAYS_SOFTWARE is set";
    }
    // A GPU driver that can draw brings its device node: a DRM render node
    // (display-only drivers, such as a VM's plain frame buffer, have none),
    // NVIDIA's own, or the GPU of a Windows host seen from WSL.
    if (AnyEntryStartsWith("/dev/dri", "renderD") || Exists("/dev/nvidiactl") || Exists("/dev/dxg")) return "";
    return "no GPU device";
}

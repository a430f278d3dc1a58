// smallest_window.cpp -- the yardstick of the window's motion benchmark: the
// smallest SDL2 program that shows a 320 x 200 screen at scale 3.
//
// A streaming texture, SDL's software renderer on the window surface, and
// one full present for every pointer motion: the texture filled anew, copied
// to the whole window and presented. With --aspect the window is 960 x 720,
// the screen stretched to it, as the editor's --aspect shows it. The window
// is named "Quaderna" so the benchmark finds it as it finds the editor's.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    const bool aspect = argc > 1 && std::strcmp(argv[1], "--aspect") == 0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("Quaderna", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, aspect ? 720 : 600, 0);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture = renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                                   SDL_TEXTUREACCESS_STREAMING, 320, 200)
                                               : nullptr;
    if (texture == nullptr) return 1;
    std::vector<uint32_t> pixels(320 * 200);
    uint32_t shade = 0;
    const auto present = [&] {
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | ((i + shade) & 0xFFFFFFu);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 320 * sizeof(uint32_t));
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    };
    present();
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_MOUSEMOTION) {
            ++shade;
            present();
        }
    }
    SDL_Quit();
    return 0;
}

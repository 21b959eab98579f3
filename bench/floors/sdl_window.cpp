// The floor of the window's launch and memory: a minimal SDL window of the given size with the
// surface the program's window draws on (no renderer, no GPU, on X), filled with one colour in one
// frame; then it waits for events until it is closed or stopped by a signal.
//
//   sdl_window WIDTHxHEIGHT
#include <SDL.h>

#include <cstdio>

int main(int argc, char** argv) {
    int widthPx = 0;
    int heightPx = 0;
    if (argc != 2 || std::sscanf(argv[1], "%dx%d", &widthPx, &heightPx) != 2 || widthPx <= 0 ||
        heightPx <= 0) {
        std::fprintf(stderr, "usage: sdl_window WIDTHxHEIGHT\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // A signal to stop ends it at once.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          widthPx, heightPx, SDL_WINDOW_RESIZABLE);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) {
        std::fprintf(stderr, "sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xAA, 0xAA, 0xAA));
    SDL_UpdateWindowSurface(window);
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

#pragma once
#include <SDL.h>

// The SDL2 functions the window uses. libSDL2 and the many libraries it
// brings are loaded only when the first window opens: command mode and batch
// rendering never pay for them at start-up.
#define MOVRA_SDL_FUNCTIONS(X)                                                                     \
    X(CreateRenderer)                                                                              \
    X(CreateTexture)                                                                               \
    X(CreateWindow)                                                                                \
    X(DestroyRenderer)                                                                             \
    X(DestroyTexture)                                                                              \
    X(DestroyWindow)                                                                               \
    X(GetCurrentDisplayMode)                                                                       \
    X(GetMouseFocus)                                                                               \
    X(GetRendererOutputSize)                                                                       \
    X(GetTicks)                                                                                    \
    X(GetTicks64)                                                                                  \
    X(GetWindowDisplayIndex)                                                                       \
    X(HideWindow)                                                                                  \
    X(Init)                                                                                        \
    X(PollEvent)                                                                                   \
    X(Quit)                                                                                        \
    X(RenderClear)                                                                                 \
    X(RenderCopy)                                                                                  \
    X(RenderPresent)                                                                               \
    X(SetHint)                                                                                     \
    X(SetRenderDrawColor)                                                                          \
    X(SetWindowFullscreen)                                                                         \
    X(SetWindowTitle)                                                                              \
    X(ShowCursor)                                                                                  \
    X(ShowWindow)                                                                                  \
    X(StartTextInput)                                                                              \
    X(UpdateTexture)                                                                               \
    X(WaitEventTimeout)                                                                            \
    X(WarpMouseInWindow)

// SDL_NAME as the member NAME.
struct SdlLibrary {
#define MOVRA_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
    MOVRA_SDL_FUNCTIONS(MOVRA_SDL_MEMBER)
#undef MOVRA_SDL_MEMBER
};

// The library's soname, as the Debian package libsdl2-2.0-0 installs it.
constexpr const char* sdl_library_name = "libSDL2-2.0.so.0";

// Loads libSDL2 on the first call; none (after saying why on standard error)
// when it or one of its functions cannot be found.
const SdlLibrary* sdl_library();

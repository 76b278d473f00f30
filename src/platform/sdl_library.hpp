#pragma once
#include <SDL.h>

// The SDL2 functions the window uses. libSDL2 and the many libraries it
// brings are loaded only when the first window opens: command mode and batch
// rendering never pay for them at start-up.
#define MOVRA_SDL_FUNCTIONS(X)                                                                     \
    X(CreateRGBSurfaceWithFormat)                                                                  \
    X(CreateWindow)                                                                                \
    X(DestroyWindow)                                                                               \
    X(FillRect)                                                                                    \
    X(FreeSurface)                                                                                 \
    X(GetCurrentDisplayMode)                                                                       \
    X(GetCurrentVideoDriver)                                                                       \
    X(GetMouseFocus)                                                                               \
    X(GetTicks)                                                                                    \
    X(GetTicks64)                                                                                  \
    X(GetWindowDisplayIndex)                                                                       \
    X(GetWindowSize)                                                                               \
    X(GetWindowSurface)                                                                            \
    X(HideWindow)                                                                                  \
    X(Init)                                                                                        \
    X(MapRGB)                                                                                      \
    X(PollEvent)                                                                                   \
    X(Quit)                                                                                        \
    X(SetHint)                                                                                     \
    X(SetSurfaceBlendMode)                                                                         \
    X(SetWindowFullscreen)                                                                         \
    X(SetWindowTitle)                                                                              \
    X(ShowCursor)                                                                                  \
    X(ShowWindow)                                                                                  \
    X(StartTextInput)                                                                              \
    X(UpdateWindowSurface)                                                                         \
    X(UpdateWindowSurfaceRects)                                                                    \
    X(UpperBlitScaled)                                                                             \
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

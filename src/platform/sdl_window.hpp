#pragma once
#include "platform/window.hpp"

#include <memory>

// The SDL2 window, or none when no display can be opened.
std::unique_ptr<Window> make_sdl_window(Platform& platform);

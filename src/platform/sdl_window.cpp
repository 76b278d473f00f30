#include "platform/sdl_window.hpp"

std::unique_ptr<Window> make_sdl_window(App&) {
    return nullptr;
}

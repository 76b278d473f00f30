/*
 * Looks up the SDL functions into one static table on the first call and keeps the outcome, null
 * included, for later calls.
 */
#include "platform/sdl_library.hpp"

#include "platform/dynamic_library.hpp"

namespace {

bool load(SdlLibrary& sdl) {
    static DynamicLibrary library(sdl_library_name);
    bool complete = true;
// find stands left of && so that each function is looked up even after one has failed.
#define MOVRA_SDL_FIND(name) complete = library.find(sdl.name, "SDL_" #name) && complete;
    MOVRA_SDL_FUNCTIONS(MOVRA_SDL_FIND)
#undef MOVRA_SDL_FIND
    return complete;
}

} // namespace

const SdlLibrary* sdl_library() {
    static SdlLibrary sdl;
    static const bool loaded = load(sdl);
    return loaded ? &sdl : nullptr;
}

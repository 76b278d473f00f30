/*
 * Resolves SDL's functions by name at run time into one static table that all callers share; the
 * outcome of the first attempt is kept, so a failed load is not retried.
 */
#include "platform/sdl_library.hpp"

#include <cstdio>
#include <dlfcn.h>

namespace {

bool load(SdlLibrary& sdl) {
    void* handle = dlopen(sdl_library_name, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "movra: %s\n", dlerror());
        return false;
    }
    bool complete = true;
    auto find = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
        if (function) return;
        std::fprintf(stderr, "movra: %s has no %s\n", sdl_library_name, name);
        // The search goes on after a miss, so one run reports every missing function.
        complete = false;
    };
#define MOVRA_SDL_FIND(name) find(sdl.name, "SDL_" #name);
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

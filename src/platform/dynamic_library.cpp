/*
 * Loads a shared library and looks up symbols in it, reporting failures on standard error.
 */
#include "platform/dynamic_library.hpp"

#include <cstdio>
#include <dlfcn.h>

// Only soname's pointer is kept, so the string must outlive the object.
DynamicLibrary::DynamicLibrary(const char* soname)
    : soname_(soname), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) std::fprintf(stderr, "movra: %s\n", dlerror());
}

void* DynamicLibrary::address(const char* name) {
    if (!handle_) return nullptr;
    void* found = dlsym(handle_, name);
    if (!found) std::fprintf(stderr, "movra: %s has no %s\n", soname_, name);
    return found;
}

/*
 * Loads the first library that opens from a list of names and looks up its functions. Lookups keep
 * the earliest error, so a failed Open is not hidden by the searches after it.
 */
#include "platform/backend/sdl/SharedLibrary.h"

#include <SDL2/SDL.h>

namespace ostrel {

bool SharedLibrary::Open(std::initializer_list<const char*> fileNames) {
    for (const char* name : fileNames)
        if (!_handle) _handle = SDL_LoadObject(name);
    if (!_handle) _error = std::string(*fileNames.begin()) + " cannot be loaded: " + SDL_GetError();
    return _handle != nullptr;
}

void* SharedLibrary::Address(const char* name) {
    void* address = _handle ? SDL_LoadFunction(_handle, name) : nullptr;
    if (!address && _error.empty())
        _error = std::string("the library has no ") + name + " (too old a version)";
    return address;
}

} // namespace ostrel

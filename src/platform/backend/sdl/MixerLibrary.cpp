#include "platform/backend/sdl/MixerLibrary.h"

#include <SDL2/SDL.h>

namespace ostrel {

namespace {

// The names the library goes by on the platforms the game is built for.
constexpr const char* FILE_NAMES[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer-2.0.dylib", "SDL2_mixer.dll"};

template <typename Function>
bool Find(void* library, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    if (!function && missing.empty()) missing = name;
    return function != nullptr;
}

struct Loaded {
    MixerLibrary functions;
    std::string error; // empty when loaded
};

Loaded Load() {
    Loaded loaded;
    void* library = nullptr;
    for (const char* name : FILE_NAMES)
        if (!library) library = SDL_LoadObject(name);
    if (!library) {
        loaded.error = std::string("SDL2_mixer cannot be loaded: ") + SDL_GetError();
        return loaded;
    }
    // Never unloaded: the mixer's threads may outlive any one owner.
    MixerLibrary& m = loaded.functions;
    std::string missing;
    Find(library, "Mix_OpenAudio", m.OpenAudio, missing);
    Find(library, "Mix_CloseAudio", m.CloseAudio, missing);
    Find(library, "Mix_QuerySpec", m.QuerySpec, missing);
    Find(library, "Mix_AllocateChannels", m.AllocateChannels, missing);
    Find(library, "Mix_LoadWAV_RW", m.LoadWAV_RW, missing);
    Find(library, "Mix_FreeChunk", m.FreeChunk, missing);
    Find(library, "Mix_PlayChannel", m.PlayChannel, missing);
    Find(library, "Mix_HaltChannel", m.HaltChannel, missing);
    Find(library, "Mix_ExpireChannel", m.ExpireChannel, missing);
    Find(library, "Mix_GetChunk", m.GetChunk, missing);
    Find(library, "Mix_Volume", m.Volume, missing);
    Find(library, "Mix_MasterVolume", m.MasterVolume, missing);
    if (!missing.empty()) loaded.error = "SDL2_mixer has no " + missing + " (too old a version)";
    return loaded;
}

} // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    static const Loaded loaded = Load();
    if (!loaded.error.empty()) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}

} // namespace ostrel

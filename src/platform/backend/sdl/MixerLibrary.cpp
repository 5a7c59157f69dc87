/*
 * Fills one table of SDL2_mixer function pointers and hands out that same table to every caller.
 * Desktop builds open the shared library and look the functions up by name, while the browser
 * build takes the addresses of linked functions. An error text kept beside the table decides
 * whether Get returns it or null.
 */
#include "platform/backend/sdl/MixerLibrary.h"

#include "platform/backend/sdl/SharedLibrary.h"

namespace ostrel {

namespace {

struct Loaded {
    MixerLibrary functions;
    std::string error; // empty when loaded
};

#ifdef __EMSCRIPTEN__
// The browser loads no libraries: SDL2_mixer is linked into the program, and its functions are plain calls.
Loaded Load() {
    Loaded loaded;
    // Filled by position, so this order must match the field order in the header.
    loaded.functions = {&Mix_OpenAudio,     &Mix_CloseAudio, &Mix_QuerySpec,   &Mix_AllocateChannels,
                        &Mix_LoadWAV_RW,    &Mix_FreeChunk,  &Mix_PlayChannel, &Mix_HaltChannel,
                        &Mix_ExpireChannel, &Mix_GetChunk,   &Mix_Volume,      &Mix_MasterVolume};
    return loaded;
}
#else
Loaded Load() {
    SharedLibrary library;
    Loaded loaded;
    MixerLibrary& m = loaded.functions;
    if (library.Open({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"})) {
        library.Find("Mix_OpenAudio", m.OpenAudio);
        library.Find("Mix_CloseAudio", m.CloseAudio);
        library.Find("Mix_QuerySpec", m.QuerySpec);
        library.Find("Mix_AllocateChannels", m.AllocateChannels);
        library.Find("Mix_LoadWAV_RW", m.LoadWAV_RW);
        library.Find("Mix_FreeChunk", m.FreeChunk);
        library.Find("Mix_PlayChannel", m.PlayChannel);
        library.Find("Mix_HaltChannel", m.HaltChannel);
        library.Find("Mix_ExpireChannel", m.ExpireChannel);
        library.Find("Mix_GetChunk", m.GetChunk);
        library.Find("Mix_Volume", m.Volume);
        library.Find("Mix_MasterVolume", m.MasterVolume);
    }
    loaded.error = library.error();
    return loaded;
}
#endif

} // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    // The static runs Load once, even with several threads calling. A failure is kept as well:
    // later calls report the same reason without trying again.
    static const Loaded loaded = Load();
    if (!loaded.error.empty()) {
        error = "SDL2_mixer: " + loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}

} // namespace ostrel

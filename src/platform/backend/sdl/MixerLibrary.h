#pragma once
#include <string>

#include <SDL2/SDL_mixer.h>

namespace ostrel {

/// SDL2_mixer, loaded when the first sound device opens rather than with the program: a game started
/// muted, or where no sound device opens, never loads it nor the dozens of codec and sound-server
/// libraries it brings. The functions are SDL2_mixer's own, under the same names less "Mix_".
struct MixerLibrary {
    /// The library, loaded on the first call; null with the reason in `error` when it cannot be.
    static const MixerLibrary* Get(std::string& error);

    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_ExpireChannel) ExpireChannel = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_MasterVolume) MasterVolume = nullptr;
};

} // namespace ostrel

/*
 * A clip becomes 16-bit samples, the samples an in-memory WAV at a pitch-shifted rate, and the
 * mixer decodes that into a chunk for a free channel. Chunks and file reads are cached under the
 * clip's instance id, failures included. _voiceChannels maps a voice to its channel and
 * _channelVoices maps back; later calls on a voice look it up through ChannelOf and do nothing to
 * the mixer when the two disagree.
 */
#include "platform/backend/sdl/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/backend/sdl/MixerLibrary.h"
#include "platform/core/Log.h"

namespace ostrel {

namespace {
// Out-of-range gains are clamped, which also matters because the mixer takes a negative volume as
// a query. A gain of 0.5 gives 64 of 128.
int MixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error,
                                                       std::filesystem::path contentRoot) {
    // SDL counts subsystem starts, so each failure path below gives this one back.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const MixerLibrary* mix = MixerLibrary::Get(error);
    if (!mix) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Built only once the device is open, because the destructor closes it unconditionally.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(*mix));
    backend->_contentRoot = std::move(contentRoot);
    mix->AllocateChannels(CHANNELS);
    // 0 marks a channel without a voice; real ids start at 1.
    backend->_channelVoices.assign(CHANNELS, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Channels stop before their chunks are freed, and the chunks go while the mixer is still
    // open.
    _mix.HaltChannel(-1);
    for (auto& [key, chunk] : _chunks)
        if (chunk) _mix.FreeChunk(chunk);
    _mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlAudioBackend::FileSamples& SdlAudioBackend::FileOf(const AudioClip& clip) {
    auto it = _files.find(clip.GetInstanceID());
    if (it != _files.end()) return it->second;
    FileSamples& read = _files[clip.GetInstanceID()]; // a file that cannot be read is tried once
    std::string error;
    if (!WavFile::Read(_contentRoot / clip.file(), read.pcm, read.rate, error)) {
        Log::Error("AudioClip \"" + clip.GetName() + "\": " + error);
        // Drops anything a failed read left behind, so ChunkFor sees no samples and caches a null
        // chunk.
        read = {};
    }
    return read;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip, float pitch) {
    // Pitch is keyed in thousandths, so 1.0 and 1.0004 share a chunk. The sample count gives a
    // clip whose length has changed a new one.
    ChunkKey key{clip.GetInstanceID(), clip.samples().size(), static_cast<int>(std::lround(pitch * 1000))};
    auto it = _chunks.find(key);
    if (it != _chunks.end()) return it->second;
    std::vector<int16_t> pcm;
    int clipRate = clip.sampleRate();
    if (clip.hasSamples()) {
        pcm = clip.ToPcm16();
    } else {
        const FileSamples& file = FileOf(clip);
        pcm = file.pcm;
        clipRate = file.rate;
    }
    if (pcm.empty() || clipRate <= 0) return _chunks[key] = nullptr;
    // Declaring a faster rate plays the clip higher and shorter; the mixer converts to the device rate.
    int rate = std::max(1, static_cast<int>(std::lround(clipRate * std::max(0.05f, pitch))));
    // Samples at 22050 Hz with pitch 1.5 are declared as 33075 Hz and last two thirds as long.
    std::vector<uint8_t> wav = WavFile::Encode(pcm, rate);
    // The final 1 lets the mixer close the stream. The chunk holds its own decoded audio, so `wav`
    // may go out of scope.
    Mix_Chunk* chunk = _mix.LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    _chunks[key] = chunk; // a clip the mixer refuses stays silent without a retry every time
    return chunk;
}

// A voice that has played out still maps to its channel until it is released or another voice
// takes over. A late gain change then touches an idle channel, whose volume PlayVoice sets again.
int SdlAudioBackend::ChannelOf(AudioVoiceId voice) const {
    auto it = _voiceChannels.find(voice);
    if (it == _voiceChannels.end()) return -1;
    int channel = it->second;
    return _channelVoices[static_cast<size_t>(channel)] == voice ? channel : -1;
}

AudioVoiceId SdlAudioBackend::PlayVoice(const AudioVoiceRequest& request) {
    // An id is handed out even when nothing will sound; later calls with it find no channel.
    AudioVoiceId voice = _nextVoice++;
    if (!request.clip || (!request.clip->hasSamples() && request.clip->file().empty())) return voice;
    Mix_Chunk* chunk = ChunkFor(*request.clip, request.pitch);
    if (!chunk) return voice;
    int channel = _mix.PlayChannel(-1, chunk, request.loop ? -1 : 0);
    if (channel < 0 || channel >= CHANNELS) return voice;
    _mix.Volume(channel, MixerVolume(request.gain));
    // The voice that had this channel before has ended: forget it.
    if (AudioVoiceId old = _channelVoices[static_cast<size_t>(channel)]) _voiceChannels.erase(old);
    _channelVoices[static_cast<size_t>(channel)] = voice;
    _voiceChannels[voice] = channel;
    return voice;
}

void SdlAudioBackend::StopVoice(AudioVoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) _mix.HaltChannel(channel);
    // Comes after the halt, since it erases the mapping that finds the channel.
    ReleaseVoice(voice);
}

// Forgets the voice without halting it, so a one-shot still plays to its end.
void SdlAudioBackend::ReleaseVoice(AudioVoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) _channelVoices[static_cast<size_t>(channel)] = 0;
    _voiceChannels.erase(voice);
}

void SdlAudioBackend::SetVoiceGain(AudioVoiceId voice, float gain) {
    int channel = ChannelOf(voice);
    if (channel >= 0) _mix.Volume(channel, MixerVolume(gain));
}

void SdlAudioBackend::SetVoicePitch(AudioVoiceId, float) {}

void SdlAudioBackend::SetVoiceLoop(AudioVoiceId voice, bool loop) {
    int channel = ChannelOf(voice);
    if (channel < 0 || loop) return;
    // The mixer does not tell where in the chunk a channel is, so a loop switched off plays on for at
    // most one more pass and then ends.
    Mix_Chunk* chunk = _mix.GetChunk(channel);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || !_mix.QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return;
    // The chunk was converted to the device format when loaded, so its length divides by the
    // device's byte rate: at 44100 Hz, 16-bit stereo, 352800 bytes / 176400 gives 2000 ms.
    long bytesPerSecond = static_cast<long>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    int ms = static_cast<int>(static_cast<long>(chunk->alen) * 1000 / std::max(1L, bytesPerSecond));
    // At least 1 ms, because 0 would mean no expiry and the loop would go on.
    _mix.ExpireChannel(channel, std::max(1, ms));
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    _mix.MasterVolume(MixerVolume(volume));
}

} // namespace ostrel

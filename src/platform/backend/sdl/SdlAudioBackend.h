#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace ostrel {

class AudioClip;
struct MixerLibrary;

/// Plays voices through SDL2_mixer (loaded with the first device, see MixerLibrary): one mixer channel per
/// voice, CHANNELS of them so overlapping one-shots never cut each other off, looping voices (music)
/// repeating until stopped. Each clip's samples become a mixer chunk once (per pitch: a pitched voice is the
/// clip played at a shifted rate, fixed when the voice starts; later pitch changes are not heard). A clip
/// that names a WAV file and has no samples of its own is read from the content folder the first time it
/// plays (so nothing is read at load, and a headless run never reads it); a clip with neither plays silence.
/// When every channel is busy a new voice is not heard.
class SdlAudioBackend : public AudioBackend {
public:
    /// Mixer channels, so voices that can sound at once.
    static constexpr int CHANNELS = 32;

    /// Opens the audio device; null with the reason in `error` when there is none. Clips' WAV files
    /// are found under `contentRoot`.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error, std::filesystem::path contentRoot = {});
    ~SdlAudioBackend() override;

    AudioVoiceId PlayVoice(const AudioVoiceRequest& request) override;
    void StopVoice(AudioVoiceId voice) override;
    void ReleaseVoice(AudioVoiceId voice) override;
    void SetVoiceGain(AudioVoiceId voice, float gain) override;
    /// Not heard until the voice is started again (the mixer has no live pitch).
    void SetVoicePitch(AudioVoiceId voice, float pitch) override;
    /// Switching a loop off ends it within one more pass; switching one on takes effect at the next start.
    void SetVoiceLoop(AudioVoiceId voice, bool loop) override;
    void SetMasterVolume(float volume) override;

private:
    explicit SdlAudioBackend(const MixerLibrary& mix) : _mix(mix) {}
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
    /// The channel still playing this voice, or -1.
    int ChannelOf(AudioVoiceId voice) const;

    struct ChunkKey {
        int clip;
        size_t samples;
        int pitchPermille;
        auto operator<=>(const ChunkKey&) const = default;
    };
    /// A clip's WAV file as read the first time it played (empty when it could not be read).
    struct FileSamples {
        std::vector<int16_t> pcm;
        int rate = 0;
    };
    const FileSamples& FileOf(const AudioClip& clip);

    const MixerLibrary& _mix;
    std::filesystem::path _contentRoot;
    std::map<int, FileSamples> _files;
    std::map<ChunkKey, Mix_Chunk*> _chunks;
    std::map<AudioVoiceId, int> _voiceChannels;
    std::vector<AudioVoiceId> _channelVoices;
    AudioVoiceId _nextVoice = 1;
};

} // namespace ostrel

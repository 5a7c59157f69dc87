#pragma once
#include <cstdint>

#include "platform/audio/AudioVoiceRequest.h"

namespace ostrel {

/// Identifies one voice of a backend; 0 is never a voice.
using AudioVoiceId = uint64_t;

/// Where sound goes: the headless recorder in tests and simulations, a mixer on a real device.
/// Sources decide when a voice starts and ends in game time; a backend only makes it heard, so a
/// voice that ends by itself is never stopped explicitly and a backend lets it run out.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts a voice; returns its id (never 0).
    virtual AudioVoiceId PlayVoice(const AudioVoiceRequest& request) = 0;
    /// Silences a voice at once; harmless for a voice that already ran out or is unknown.
    virtual void StopVoice(AudioVoiceId voice) = 0;
    /// The source is done with a voice that ran out by itself; the backend may forget it.
    virtual void ReleaseVoice(AudioVoiceId voice) = 0;
    /// Changes a playing voice's gain (0 mutes it).
    virtual void SetVoiceGain(AudioVoiceId voice, float gain) = 0;
    /// Changes a playing voice's pitch.
    virtual void SetVoicePitch(AudioVoiceId voice, float pitch) = 0;
    /// Changes whether a playing voice loops.
    virtual void SetVoiceLoop(AudioVoiceId voice, bool loop) = 0;
    /// Scales every voice (the listener's volume), 0 to 1.
    virtual void SetMasterVolume(float volume) = 0;
};

} // namespace ostrel

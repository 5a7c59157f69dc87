#pragma once
#include <cstdint>

namespace ostrel {

class AudioClip;

/// What a backend needs to start one voice of a source.
struct AudioVoiceRequest {
    const AudioClip* clip = nullptr; ///< read during the call only; a backend copies what it keeps
    float gain = 1;                  ///< source volume × one-shot scale; 0 while the source is muted
    float pitch = 1;                 ///< playback speed factor (1 = as recorded)
    bool loop = false;               ///< restart at the end until stopped
    bool oneShot = false;            ///< started by PlayOneShot rather than Play
    int sourceId = 0;                ///< instance id of the source, for records and logs
};

} // namespace ostrel

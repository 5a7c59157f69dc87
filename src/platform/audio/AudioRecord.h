#pragma once
#include <string>

#include "platform/audio/AudioBackend.h"

namespace ostrel {

/// What happened to a voice, as the headless backend writes it down.
enum class AudioRecordKind { Play, PlayOneShot, Stop, SetGain, SetPitch, SetLoop };

/// One line of the headless backend's record.
struct AudioRecord {
    AudioRecordKind kind = AudioRecordKind::Play;
    std::string clip;  ///< the clip's name
    float gain = 0;    ///< the voice's gain after this event
    float pitch = 1;   ///< the voice's pitch after this event
    bool loop = false; ///< the voice loops after this event
    double time = 0;   ///< game time of the event
    AudioVoiceId voice = 0;
    int sourceId = 0; ///< instance id of the source that owns the voice
};

} // namespace ostrel

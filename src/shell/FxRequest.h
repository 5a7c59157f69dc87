#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "shell/FxType.h"

namespace ostrel {

/// One accepted effect waiting for the end of the frame: what to play and how loud and fast.
class FxRequest {
public:
    FxRequest(AudioClip* clip, FxType type, float volume, float pitch)
        : _clip(clip), _type(type), _volume(volume), _pitch(pitch) {}

    /// The clip to play (null once the clip is gone).
    AudioClip* clip() const { return _clip.Get(); }
    FxType type() const { return _type; }
    /// Scale of the effects source's volume for this one-shot.
    float volume() const { return _volume; }
    /// Pitch the effects source is set to before this one-shot.
    float pitch() const { return _pitch; }

private:
    Ref<AudioClip> _clip;
    FxType _type;
    float _volume;
    float _pitch;
};

} // namespace ostrel

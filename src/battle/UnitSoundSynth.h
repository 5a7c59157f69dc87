#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace ostrel {

/// Makes the units' attack sounds from a few lines of synthesis each, chosen by the clip's name
/// ("Infantry_Sword_1", "Bomber_Boom_1", ...), so the clips sound under a real mixer without shipping
/// recordings. A sound lasts exactly its clip's content length, so a clip blocks its own restart for
/// the same time with or without samples. Deterministic: the same name always gives the same samples.
class UnitSoundSynth {
public:
    /// Samples per second of every synthesised sound.
    static constexpr int SAMPLE_RATE = 22050;

    /// The sound for a clip name and length as mono samples, starting and ending in silence.
    static std::vector<float> Make(const std::string& clipName, float seconds);
    /// Gives a clip its sound when it has no samples and names no WAV file; true if it did.
    static bool Fill(AudioClip& clip);
};

} // namespace ostrel

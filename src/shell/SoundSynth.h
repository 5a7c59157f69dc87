#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "shell/FxType.h"

namespace ostrel {

/// Makes the sounds of the effects the game plays from a few lines of synthesis each, so the
/// effect clips have samples for a real mixer without shipping recordings. Deterministic: the same
/// effect always gives the same samples.
class SoundSynth {
public:
    /// Samples per second of every synthesised sound.
    static constexpr int SAMPLE_RATE = 22050;

    /// Length in seconds of an effect's sound; 0 for an effect we make no sound for.
    static float Length(FxType type);
    /// The effect's sound as mono samples at SAMPLE_RATE, peaking below full scale and starting and
    /// ending in silence; empty for an effect we make no sound for.
    static std::vector<float> Make(FxType type);
    /// Gives a clip its effect's sound when it has no samples and names no WAV file; true if it did.
    static bool Fill(AudioClip& clip, FxType type);

    /// The battle music: a loop of `seconds` (whole bars at 120 beats a minute) whose end runs into
    /// its start without a seam.
    static std::vector<float> MakeMusic(float seconds);
};

} // namespace ostrel

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "ShellWorld.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/WavFile.h"
#include "shell/SoundSynth.h"
#include "support/ContentDir.h"

namespace ostrel {
namespace {

using test::ShellWorld;
namespace fs = std::filesystem;
using F = FxType;

// The effects the game asks for, with the lengths their sounds were made to.
const std::map<F, float> kPlayed = {
    {F::PurchaseSuccess, 0.5f}, {F::PurchaseFail, 0.4f},    {F::BattleStartHorn, 1.5f},
    {F::VictoryCheering, 2.0f}, {F::VictoryFanfares, 2.5f}, {F::MergeSound, 0.6f},
    {F::UnitFinishSpawn, 0.5f},
};

std::string Name(F type) {
    return std::string(DescribeEnum(type).NameOf(static_cast<int>(type)));
}

// Every sound is clean to play as a one-shot: no click at either end, loud but below full scale.
TEST(SoundSynth, EveryPlayedEffectHasACleanSoundOfItsLength) {
    for (const auto& [type, length] : kPlayed) {
        std::vector<float> s = SoundSynth::Make(type);
        EXPECT_FLOAT_EQ(SoundSynth::Length(type), length) << Name(type);
        ASSERT_EQ(s.size(), static_cast<size_t>(std::lround(length * SoundSynth::SAMPLE_RATE))) << Name(type);
        float peak = 0;
        double sum = 0, energy = 0;
        for (float v : s) {
            ASSERT_TRUE(std::isfinite(v)) << Name(type);
            peak = std::max(peak, std::abs(v));
            sum += v;
            energy += double(v) * v;
        }
        EXPECT_GT(peak, 0.6f) << Name(type);
        EXPECT_LE(peak, 0.81f) << Name(type);
        EXPECT_GT(std::sqrt(energy / s.size()), 0.03) << Name(type) << " is too quiet to hear";
        EXPECT_LT(std::abs(sum / s.size()), 0.01) << Name(type) << " carries a DC offset";
        EXPECT_EQ(s.front(), 0.0f) << Name(type);
        EXPECT_LT(std::abs(s.back()), 0.01f) << Name(type);
        EXPECT_EQ(SoundSynth::Make(type), s) << Name(type) << " is not the same every time";
    }
}

// No two effects share a sound: their samples are far from proportional.
TEST(SoundSynth, EffectsSoundDifferent) {
    std::map<F, std::vector<float>> sounds;
    for (const auto& [type, length] : kPlayed)
        sounds[type] = SoundSynth::Make(type);
    for (const auto& [a, sa] : sounds)
        for (const auto& [b, sb] : sounds) {
            if (a >= b) continue;
            size_t n = std::min(sa.size(), sb.size());
            double ab = 0, aa = 0, bb = 0;
            for (size_t i = 0; i < n; ++i)
                ab += double(sa[i]) * sb[i], aa += double(sa[i]) * sa[i], bb += double(sb[i]) * sb[i];
            EXPECT_LT(std::abs(ab) / std::sqrt(aa * bb), 0.5) << Name(a) << " and " << Name(b);
        }
}

// Effects the game never asks for get no sound, and a clip that has samples or names a WAV file
// keeps what it has.
TEST(SoundSynth, FillsOnlyClipsThatHaveNothingToPlay) {
    ShellWorld shell;
    EXPECT_EQ(SoundSynth::Length(F::WIN), 0.0f);
    EXPECT_TRUE(SoundSynth::Make(F::NONE).empty());
    auto bare = AudioClip::WithLength("WIN", 1);
    EXPECT_FALSE(SoundSynth::Fill(*bare, F::WIN));
    EXPECT_FALSE(bare->hasSamples());

    auto recorded = AudioClip::FromSamples("MergeSound", std::vector<float>(100, 0.25f), 8000);
    EXPECT_FALSE(SoundSynth::Fill(*recorded, F::MergeSound));
    EXPECT_EQ(recorded->sampleRate(), 8000);

    ASSERT_EQ(
        shell.world.LoadContent({{"assets/Sounds/FX/MergeSound",
                                  R"({"type": "AudioClip", "length": 0.6, "file": "sounds/merge.wav"})"}}),
        "");
    EXPECT_FALSE(SoundSynth::Fill(*AudioClips::Find("Sounds/FX/MergeSound"), F::MergeSound));
}

// The shipped clip assets are the played effects, each as long as its synthesised sound and naming
// the WAV file `ostrel make-sounds` wrote; the manager finds them without reading or making samples.
TEST(SoundSynth, ShippedClipsMatchTheirSounds) {
    ShellWorld shell;
    shell.LoadFxClips();
    for (const auto& [name, value] : DescribeEnum(F{}).Entries()) {
        F type = static_cast<F>(value);
        AudioClip* clip = AudioClips::Find(AudioManager::FX_FOLDER + name);
        ASSERT_EQ(clip != nullptr, kPlayed.count(type) == 1) << name;
        if (clip) {
            EXPECT_FLOAT_EQ(clip->length(), SoundSynth::Length(type)) << name << ": asset and sound disagree";
            EXPECT_FALSE(clip->hasSamples());
            std::vector<int16_t> pcm;
            int rate = 0;
            std::string error;
            ASSERT_TRUE(WavFile::Read(test::ContentDir() / clip->file(), pcm, rate, error))
                << name << ": " << error;
            EXPECT_EQ(rate, SoundSynth::SAMPLE_RATE) << name;
            EXPECT_FLOAT_EQ(static_cast<float>(static_cast<double>(pcm.size()) / rate), clip->length())
                << name;
        }
    }
    shell.AddSettings();
    AudioManager* audio = shell.AddAudioManager();
    for (const auto& [type, length] : kPlayed) {
        AudioClip* clip = audio->GetClip(type);
        ASSERT_NE(clip, nullptr) << Name(type);
        EXPECT_FALSE(clip->hasSamples()) << Name(type) << ": nothing is made at load";
        EXPECT_FLOAT_EQ(clip->length(), length) << Name(type);
    }
    EXPECT_EQ(audio->GetClip(F::WIN), nullptr);
}

} // namespace
} // namespace ostrel

namespace ostrel {
namespace {

// The battle music loops without a seam: its last sample runs into its first as smoothly as any two
// neighbours inside it, it is loud enough but below full scale, and it is the same every time.
TEST(SoundSynth, TheMusicLoopJoinsItselfWithoutAClick) {
    std::vector<float> s = SoundSynth::MakeMusic(8.0f);
    ASSERT_EQ(s.size(), static_cast<size_t>(8 * SoundSynth::SAMPLE_RATE));
    float peak = 0, largestStep = 0;
    double energy = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        ASSERT_TRUE(std::isfinite(s[i]));
        peak = std::max(peak, std::abs(s[i]));
        energy += double(s[i]) * s[i];
        if (i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_LE(peak, 0.71f);
    EXPECT_GT(std::sqrt(energy / s.size()), 0.05);
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    EXPECT_LT(std::abs(s.back()), 0.05f);
    EXPECT_EQ(SoundSynth::MakeMusic(8.0f), s);
}

} // namespace
} // namespace ostrel

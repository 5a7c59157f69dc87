#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include <SDL2/SDL_mixer.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/WavFile.h"
#include "platform/backend/sdl/SdlAudioBackend.h"
#include "platform/core/ResourceStore.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// SDL's silent "dummy" device mixes like a real one, so the mixer can be checked without speakers.
class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend = SdlAudioBackend::Open(error);
        if (!backend) GTEST_SKIP() << "no audio device, not even SDL's dummy one: " << error;
        // Two seconds of a tone: long enough that nothing ends by itself during a test.
        std::vector<float> samples(44100);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.3f * std::sin(static_cast<float>(i) * 0.06f);
        clip = AudioClip::FromSamples("Tone", samples, 22050);
    }
    AudioVoiceId Play(float gain = 1, bool loop = false, const AudioClip* what = nullptr) {
        AudioVoiceRequest r;
        r.clip = what ? what : clip.get();
        r.gain = gain;
        r.loop = loop;
        return backend->PlayVoice(r);
    }

    std::unique_ptr<AudioClip> clip; // outlives the engine, whose sources may name it
    test::TestWorld world;
    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudio, OverlappingOneShotsEachGetAChannel) {
    std::set<AudioVoiceId> ids;
    for (int i = 0; i < 5; ++i)
        ids.insert(Play());
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(ids.count(0), 0u) << "0 is never a voice";
    EXPECT_EQ(Mix_Playing(-1), 5);
}

TEST_F(SdlAudio, StoppingSilencesOnlyThatVoice) {
    AudioVoiceId a = Play(), b = Play();
    backend->StopVoice(a);
    EXPECT_EQ(Mix_Playing(-1), 1);
    backend->StopVoice(a);     // again: harmless
    backend->StopVoice(99999); // unknown: harmless
    backend->ReleaseVoice(b);  // forgotten, not stopped: it runs out by itself
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// Past the channel count new voices are dropped, never the ones playing.
TEST_F(SdlAudio, MoreVoicesThanChannelsAreNotHeard) {
    for (int i = 0; i < SdlAudioBackend::CHANNELS + 8; ++i)
        EXPECT_NE(Play(), 0u);
    EXPECT_EQ(Mix_Playing(-1), SdlAudioBackend::CHANNELS);
}

TEST_F(SdlAudio, GainAndSilentClips) {
    AudioVoiceId v = Play(0.5f);
    int channel = -1;
    for (int c = 0; c < SdlAudioBackend::CHANNELS; ++c)
        if (Mix_Playing(c)) channel = c;
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    backend->SetVoiceGain(v, 0);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    auto silent = AudioClip::WithLength("Timing only", 1.0f);
    EXPECT_NE(Play(1, false, silent.get()), 0u) << "a clip without samples still gets a voice";
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlAudio, SourcesPlayThroughTheMixerOnceItIsTheBackend) {
    SdlAudioBackend* mixer = backend.get();
    AudioSystem::Get().SetBackend(std::move(backend));
    EXPECT_EQ(&AudioSystem::Get().backend(), mixer);
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->PlayOneShot(clip.get());
    source->PlayOneShot(clip.get(), 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 2);
}

// A clip that names a WAV file is read from the content folder when it first plays, then kept; a file
// that cannot be read plays silence.
TEST_F(SdlAudio, AClipsFileIsReadWhenItFirstPlays) {
    std::string error;
    backend.reset();
    backend = SdlAudioBackend::Open(error, world.dataDir());
    ASSERT_NE(backend, nullptr) << error;
    RegisterAudioTypes();
    ASSERT_EQ(world.LoadContent(
                  {{"assets/Sounds/Tone", R"({"type": "AudioClip", "length": 1, "file": "tone.wav"})"},
                   {"assets/Sounds/Lost", R"({"type": "AudioClip", "length": 1, "file": "lost.wav"})"}}),
              "");
    AudioClip* tone = Resources::Load<AudioClip>("assets/Sounds/Tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_FALSE(tone->hasSamples()) << "nothing is read at load";
    ASSERT_TRUE(WavFile::WriteClip(world.dataDir() / "tone.wav", *clip, error)) << error;
    Play(1, false, tone);
    EXPECT_EQ(Mix_Playing(-1), 1);
    std::filesystem::remove(world.dataDir() / "tone.wav");
    Play(1, false, tone);
    EXPECT_EQ(Mix_Playing(-1), 2) << "read once, then kept";
    EXPECT_NE(Play(1, false, Resources::Load<AudioClip>("assets/Sounds/Lost")), 0u);
    EXPECT_EQ(Mix_Playing(-1), 2) << "a missing file is silence";
    EXPECT_FALSE(tone->hasSamples()) << "the clip keeps its content length alone";
}

} // namespace
} // namespace ostrel

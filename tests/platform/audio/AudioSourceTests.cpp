/*
 * Drives audio sources through game time and checks both the calls that reach the headless backend
 * and the voices left alive. A source has a main voice, started by Play, and separate one-shot
 * voices from PlayOneShot; isPlaying and time describe the main voice, while voiceCount covers
 * both kinds. Tests set up sources and clips with the fixture's helpers, step the world to move
 * voices along, then read the record. Settings changed before a voice starts travel in its start
 * record, and only changes to a living voice are recorded separately.
 */
#include <gtest/gtest.h>

#include "AudioTestWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace ostrel {
namespace {

using Kind = AudioRecordKind;

class AudioSourceTest : public test::AudioTestWorld {};

TEST_F(AudioSourceTest, PlayIsRecordedWithClipGainAndGameTime) {
    // Moves game time off zero first, so a record whose time was never filled in would fail the
    // comparison below.
    world.StepFrames(10);
    AudioSource* music = Source("Music");
    music->SetClip(Clip("Battle", 30));
    music->SetVolume(0.5f);
    music->SetLoop(true);
    music->Play();

    ASSERT_EQ(record().Count(Kind::Play), 1u);
    const AudioRecord& r = record().records().back();
    EXPECT_EQ(r.clip, "Battle");
    EXPECT_FLOAT_EQ(r.gain, 0.5f);
    EXPECT_TRUE(r.loop);
    EXPECT_DOUBLE_EQ(r.time, Time::timeAsDouble());
    EXPECT_EQ(r.sourceId, music->GetInstanceID());
    EXPECT_TRUE(music->isPlaying());
}

// The one-shot's gain is the source's volume times the scale; a muted source sends silence.
TEST_F(AudioSourceTest, OneShotGainIsVolumeTimesScale) {
    // The rows include limits as well as products: 0.5 * 0.35 = 0.175, a scale of -1 gives 0
    // rather than a negative gain, and a volume of 2 ends up as a gain of 1.
    struct Case {
        float volume, scale;
        bool mute;
        float gain;
    } cases[] = {
        {1, 1, false, 1}, {1, 0.6f, false, 0.6f}, {1, 0.5f, false, 0.5f}, {0.5f, 0.35f, false, 0.175f},
        {1, 0, false, 0}, {1, -1, false, 0},      {0.8f, 1, true, 0},     {2, 1, false, 1},
    };
    AudioClip* coin = Clip("Coin", 0.5f);
    for (const Case& c : cases) {
        AudioSource* fx = Source();
        fx->SetVolume(c.volume);
        fx->SetMute(c.mute);
        record().ClearRecords();
        fx->PlayOneShot(coin, c.scale);
        // A one-shot with zero gain is still started and recorded; silence does not mean the call
        // is dropped.
        ASSERT_EQ(record().Count(Kind::PlayOneShot, "Coin"), 1u);
        EXPECT_FLOAT_EQ(record().records().back().gain, c.gain)
            << c.volume << " x " << c.scale << (c.mute ? " muted" : "");
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
    AudioSource* fx = Source();
    AudioClip* horn = Clip("Horn", 1.0f);
    AudioClip* coin = Clip("Coin", 0.5f);
    // The horn runs from 0 to 1.0 s and both coins from 0.25 to 0.75 s. The later checks fall
    // exactly on those ends, so a voice must already be gone when game time reaches its end.
    fx->PlayOneShot(horn);
    world.StepSeconds(0.25);
    fx->PlayOneShot(coin);
    fx->PlayOneShot(coin, 0.6f); // the same clip twice: two voices
    EXPECT_EQ(fx->voiceCount(), 3);
    EXPECT_FALSE(fx->isPlaying()) << "one-shots are not the main voice";

    world.StepSeconds(0.5); // coins end at 0.75, the horn still sounds
    EXPECT_EQ(fx->voiceCount(), 1);
    world.StepSeconds(0.25);
    EXPECT_EQ(fx->voiceCount(), 0);
    EXPECT_EQ(record().Count(Kind::PlayOneShot), 3u);
    EXPECT_EQ(record().Count(Kind::Stop), 0u) << "voices that run out are not stopped";
}

// A clip of length L started at t plays until t + L of game time, however fast game time runs.
TEST_F(AudioSourceTest, PlayingEndsAfterTheClipLengthInGameTime) {
    // The frame count is 0.5 s * 60 / scale, rounded up: 30, 60 and 15 come out exactly, while
    // scale 4 gives 7.5 and so ends in frame 8.
    struct Case {
        float timeScale;
        int framesUntilEnd; // real frames of 1/60 s
    } cases[] = {{1, 30}, {0.5f, 60}, {2, 15}, {4, 8}};
    AudioClip* clip = Clip("Half", 0.5f);
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        world.StepRealtime(1.0 / 60); // the scale applies from this frame on
        AudioSource* source = Source();
        source->SetClip(clip);
        source->Play();
        // Stops one frame short of the end. At scale 4 that is 7 * 4 / 60 = 0.467 s, still inside
        // the clip; the eighth frame reaches 0.533 s.
        world.StepRealtime(1.0 / 60, c.framesUntilEnd - 1);
        EXPECT_TRUE(source->isPlaying()) << "scale " << c.timeScale;
        EXPECT_NEAR(source->time(), (c.framesUntilEnd - 1) * c.timeScale / 60.0f, 1e-4)
            << "scale " << c.timeScale;
        world.StepRealtime(1.0 / 60);
        EXPECT_FALSE(source->isPlaying()) << "scale " << c.timeScale;
        // Once the main voice has ended, time falls back to 0 instead of staying at the clip
        // length.
        EXPECT_EQ(source->time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, PausedGameTimeHoldsVoices) {
    AudioSource* source = Source();
    source->SetClip(Clip("Short", 0.1f));
    source->Play();
    source->PlayOneShot(source->clip());
    Time::SetTimeScale(0);
    // Two real seconds pass, twenty times the clip's length, yet game time stands still. The zero
    // scale is global; the fixture's destructor puts it back to 1 for the next test.
    world.StepRealtime(1.0 / 60, 120);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->voiceCount(), 2);
}

TEST_F(AudioSourceTest, PitchSpeedsVoicesUpFromWhereTheyAre) {
    AudioSource* source = Source();
    source->SetClip(Clip("Second", 1.0f));
    source->Play();
    world.StepSeconds(0.5);
    source->SetPitch(2); // the remaining half takes a quarter second, for the one-shot too
    source->PlayOneShot(source->clip());
    // The main voice has 0.5 s of clip left, gone after 0.25 s at double speed. The one-shot needs
    // 1.0 / 2 = 0.5 s, so it lasts until the second step.
    world.StepSeconds(0.25);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->voiceCount(), 1) << "the one-shot has 1 s of clip at double speed";
    world.StepSeconds(0.25);
    EXPECT_EQ(source->voiceCount(), 0);
    // The one-shot began after the change and took the new pitch at its start, so it needs no
    // SetPitch of its own.
    EXPECT_EQ(record().Count(Kind::SetPitch), 1u) << "only the voice alive at the change";
}

TEST_F(AudioSourceTest, LoopRepeatsUntilSwitchedOffThenEndsItsPass) {
    AudioSource* source = Source();
    source->SetClip(Clip("Bar", 1.0f));
    source->SetLoop(true);
    source->Play();
    world.StepSeconds(3.25);
    EXPECT_TRUE(source->isPlaying());
    // After 3.25 s the 1 s clip has finished three passes and is 0.25 s into the fourth; time is
    // the position within the pass.
    EXPECT_NEAR(source->time(), 0.25f, 1e-4);

    source->SetLoop(false);
    // Switching the loop on before Play left no record, as no voice was alive yet; this one comes
    // from switching it off.
    EXPECT_EQ(record().Count(Kind::SetLoop), 1u);
    // The current pass ends at 4.0 s: at 3.75 s the voice must still sound, and the next 0.25 s
    // finishes it.
    world.StepSeconds(0.5);
    EXPECT_TRUE(source->isPlaying());
    world.StepSeconds(0.25);
    EXPECT_FALSE(source->isPlaying()) << "ends with the pass it was in";
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEndsEveryVoice) {
    AudioSource* source = Source();
    source->SetClip(Clip("Bar", 1.0f));
    source->Play();
    world.StepSeconds(0.5);
    source->Play();
    EXPECT_EQ(record().Count(Kind::Stop), 1u) << "the old main voice is cut";
    EXPECT_EQ(record().Count(Kind::Play), 2u);
    // Now 1.25 s after the first Play, past that voice's end at 1.0 s, but only 0.75 s into the
    // restarted one.
    world.StepSeconds(0.75);
    EXPECT_TRUE(source->isPlaying()) << "timed from the restart";

    source->PlayOneShot(Clip("Coin", 1.0f));
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->voiceCount(), 0);
    // One stop from the restart, plus two from Stop: the main voice and the coin.
    EXPECT_EQ(record().Count(Kind::Stop), 3u);
    EXPECT_EQ(record().Count(Kind::Stop, "Coin"), 1u);
}

TEST_F(AudioSourceTest, MuteKeepsVoicesRunningSilently) {
    AudioSource* source = Source();
    source->SetClip(Clip("Bar", 1.0f));
    source->SetVolume(0.7f);
    source->SetMute(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(record().records().back().gain, 0.0f);
    world.StepSeconds(0.5);
    source->SetMute(false);
    // Volume and mute were set before Play, so unmuting is the only gain change sent to a living
    // voice, and it restores the full 0.7.
    ASSERT_EQ(record().Count(Kind::SetGain), 1u);
    EXPECT_FLOAT_EQ(record().records().back().gain, 0.7f);
    world.StepSeconds(0.5);
    EXPECT_FALSE(source->isPlaying()) << "muting did not hold the voice back";
}

// A source that is disabled, or whose object (or an ancestor) is inactive, plays nothing at all.
TEST_F(AudioSourceTest, SilentSourcesPlayNothing) {
    enum How { DisabledSource, InactiveObject, InactiveParent };
    AudioClip* clip = Clip("Coin", 0.5f);
    for (How how : {DisabledSource, InactiveObject, InactiveParent}) {
        AudioSource* source = Source();
        source->SetClip(clip);
        if (how == DisabledSource) source->SetEnabled(false);
        if (how == InactiveObject) source->gameObject()->SetActive(false);
        // The source's own object stays active here; it is inactive only through its parent, which
        // a check of the object's own flag would miss.
        if (how == InactiveParent) {
            GameObject* parent = GameObject::Create("Parent");
            source->transform()->SetParent(parent->transform());
            parent->SetActive(false);
        }
        record().ClearRecords();
        source->Play();
        source->PlayOneShot(clip);
        EXPECT_TRUE(record().records().empty()) << "case " << how;
        EXPECT_FALSE(source->isPlaying()) << "case " << how;
        EXPECT_EQ(source->voiceCount(), 0) << "case " << how;
    }
}

TEST_F(AudioSourceTest, DisablingOrDestroyingAPlayingSourceStopsIt) {
    AudioClip* clip = Clip("Bar", 5.0f);
    AudioSource* disabled = Source();
    AudioSource* deactivated = Source();
    AudioSource* destroyed = Source();
    // Two voices per source, so the three ways of silencing them must add up to 3 * 2 = 6 stops.
    for (AudioSource* s : {disabled, deactivated, destroyed}) {
        s->SetClip(clip);
        s->Play();
        s->PlayOneShot(clip);
    }
    disabled->SetEnabled(false);
    deactivated->gameObject()->SetActive(false);
    Destroy(destroyed->gameObject());
    // The stops are counted after a frame so that the destruction has taken effect. `destroyed` is
    // not touched from here on.
    world.StepFrames(1);
    EXPECT_EQ(record().Count(Kind::Stop), 6u);
    EXPECT_FALSE(disabled->isPlaying());
    EXPECT_FALSE(deactivated->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAtEachActivation) {
    GameObject* go = GameObject::Create("Music");
    // The object is put to sleep before the source is added, so the clip can be set before the
    // first activation. Source() is no use here because it turns playOnAwake off.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(Clip("Battle", 10));
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    go->SetActive(false);
    go->SetActive(true);
    // Two activations make two plays: the deactivation in between does not use up playOnAwake.
    EXPECT_EQ(record().Count(Kind::Play), 2u);

    // The effects source has no clip of its own: waking it is silent, not a warning.
    world.ClearLog();
    // Added to an active object, the source wakes at once without a clip. An explicit Play in that
    // state logs a warning; waking must not.
    GameObject::Create("Effects")->AddComponent<AudioSource>();
    EXPECT_TRUE(world.logLines().empty());
}

TEST_F(AudioSourceTest, MisuseIsOneLogLine) {
    AudioSource* source = Source("Speaker");
    source->Play();
    EXPECT_TRUE(world.Logged("warning: AudioSource on \"Speaker\": Play without a clip"));
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(world.Logged("error: AudioSource on \"Speaker\": PlayOneShot without a clip"));
    // Two misuses, two lines: the exact count rules out a further message from either call.
    EXPECT_EQ(world.logLines().size(), 2u);
    EXPECT_TRUE(record().records().empty());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsOnlyTheMainVoice) {
    AudioSource* source = Source();
    source->SetClip(Clip("A", 2));
    source->Play();
    source->PlayOneShot(source->clip());
    source->SetClip(Clip("B", 2));
    EXPECT_FALSE(source->isPlaying());
    // Both voices play "A", so the stop record alone cannot tell which one was cut; the remaining
    // voice together with isPlaying being false shows that it was the main one.
    EXPECT_EQ(source->voiceCount(), 1);
    EXPECT_EQ(record().Count(Kind::Stop, "A"), 1u);
}

} // namespace
} // namespace ostrel

#include <gtest/gtest.h>

#include <map>

#include "ShellWorld.h"
#include "persistence/PlayerPrefs.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace ostrel {
namespace {

using test::ShellWorld;
using Kind = AudioRecordKind;
using Mode = FxPlayMode;

struct Request {
    long long frame;
    FxType type;
    Mode mode;
};

// Runs each request from an Update in its frame and returns what was heard, as "frame:clip".
std::vector<std::string> Heard(ShellWorld& shell, const std::vector<Request>& requests, int frames) {
    AudioManager* audio = shell.AddAudioManager();
    shell.AddCaller()->onUpdate = [&] {
        for (const Request& r : requests)
            if (r.frame == Time::frameCount()) audio->Play(r.type, r.mode, 1, 1);
    };
    shell.world.StepFrames(frames);
    return shell.OneShots();
}

// PurchaseSuccess lasts 0.5 s; frames start at 1/60 s, so frame 40 is well past one length after start.
TEST(AudioManagerRules, FrameAndClipFlagsDecideWhatPlays) {
    using F = FxType;
    struct Case {
        const char* what;
        std::vector<Request> requests;
        std::vector<std::string> heard;
    } cases[] = {
        {"two FRAME requests in one frame play once",
         {{40, F::MergeSound, Mode::FRAME}, {40, F::MergeSound, Mode::FRAME}},
         {"40:MergeSound"}},
        {"the same FRAME request in the next frame plays again",
         {{40, F::MergeSound, Mode::FRAME}, {41, F::MergeSound, Mode::FRAME}},
         {"40:MergeSound", "41:MergeSound"}},
        {"different effects in one frame all play, in the order asked",
         {{40, F::PurchaseFail, Mode::FRAME},
          {40, F::PurchaseSuccess, Mode::FRAME},
          {40, F::MergeSound, Mode::FRAME}},
         {"40:PurchaseFail", "40:PurchaseSuccess", "40:MergeSound"}},
        {"a SINGLE start marks the frame too",
         {{40, F::PurchaseSuccess, Mode::SINGLE}, {40, F::PurchaseSuccess, Mode::FRAME}},
         {"40:PurchaseSuccess"}},
        {"a FRAME start marks the time too",
         {{40, F::PurchaseSuccess, Mode::FRAME}, {41, F::PurchaseSuccess, Mode::SINGLE}},
         {"40:PurchaseSuccess"}},
        {"SINGLE again before the clip has played through is dropped",
         {{40, F::PurchaseSuccess, Mode::SINGLE}, {69, F::PurchaseSuccess, Mode::SINGLE}},
         {"40:PurchaseSuccess"}},
        {"SINGLE again after the clip has played through plays",
         {{40, F::PurchaseSuccess, Mode::SINGLE}, {71, F::PurchaseSuccess, Mode::SINGLE}},
         {"40:PurchaseSuccess", "71:PurchaseSuccess"}},
        {"each effect has its own flags",
         {{40, F::PurchaseSuccess, Mode::SINGLE},
          {40, F::PurchaseFail, Mode::SINGLE},
          {41, F::MergeSound, Mode::SINGLE}},
         {"40:PurchaseSuccess", "40:PurchaseFail", "41:MergeSound"}},
    };
    for (const Case& c : cases) {
        ShellWorld shell;
        shell.LoadFxClips();
        shell.AddSettings();
        EXPECT_EQ(Heard(shell, c.requests, 80), c.heard) << c.what;
    }
}

// With game steps of exactly 0.25 s the times are exact, so the length itself is the boundary.
TEST(AudioManagerRules, SingleWaitsExactlyOneClipLength) {
    struct Case {
        int stepsBetween; // of 0.25 s; PurchaseSuccess lasts 0.5 s
        size_t starts;
    } cases[] = {{1, 1}, {2, 2}, {3, 2}};
    for (const Case& c : cases) {
        ShellWorld shell;
        shell.LoadFxClips();
        shell.AddSettings();
        AudioManager* audio = shell.AddAudioManager();
        shell.world.StepRealtime(0.25, 4);
        audio->Play(FxType::PurchaseSuccess, Mode::SINGLE, 1, 1);
        shell.world.StepRealtime(0.25, c.stepsBetween);
        audio->Play(FxType::PurchaseSuccess, Mode::SINGLE, 1, 1);
        shell.world.StepRealtime(0.25, 1);
        EXPECT_EQ(shell.sound().Count(Kind::PlayOneShot, "PurchaseSuccess"), c.starts) << c.stepsBetween;
    }
}

// Both flag arrays start at 0: the frame number 0 looks like a FRAME start already made, and the
// first clip length of game time looks like a SINGLE start still playing.
TEST(AudioManagerRules, RequestsTooCloseToTheStartAreRefused) {
    struct Case {
        int framesFirst; // frames run before the request (0: made while the frame number is 0)
        Mode mode;
        bool plays;
    } cases[] = {
        {0, Mode::FRAME, false},  {0, Mode::SINGLE, false},  {1, Mode::FRAME, true},
        {1, Mode::SINGLE, false}, {29, Mode::SINGLE, false}, {31, Mode::SINGLE, true},
    };
    for (const Case& c : cases) {
        ShellWorld shell;
        shell.LoadFxClips();
        shell.AddSettings();
        AudioManager* audio = shell.AddAudioManager();
        shell.world.StepFrames(c.framesFirst);
        ASSERT_EQ(Time::frameCount(), c.framesFirst);
        audio->Play(FxType::PurchaseSuccess, c.mode, 1, 1);
        EXPECT_EQ(audio->queuedRequests().size(), c.plays ? 1u : 0u);
        shell.world.StepFrames(2);
        EXPECT_EQ(shell.sound().Count(Kind::PlayOneShot), c.plays ? 1u : 0u)
            << "after " << c.framesFirst << " frames, "
            << DescribeEnum(c.mode).NameOf(static_cast<int>(c.mode));
    }
}

Routine PlayAtEndOfFrame(AudioManager* audio, FxType type) {
    co_await WaitForEndOfFrame{};
    audio->Play(type, Mode::FRAME, 1, 1);
}

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell.LoadFxClips();
        settings = shell.AddSettings();
        shell.world.StepFrames(40);
    }
    ShellWorld shell;
    GameSettings* settings = nullptr;
};

// With a switch off Play neither queues nor marks the effect, so turning it on lets the next request
// play at once, in the same frame for FRAME and at once for SINGLE.
TEST_F(AudioManagerTest, SoundSwitchedOffNeitherQueuesNorMarks) {
    AudioManager* audio = shell.AddAudioManager();
    for (Mode mode : {Mode::FRAME, Mode::SINGLE}) {
        shell.sound().ClearRecords();
        settings->SetSoundEnabled(false);
        audio->Play(FxType::MergeSound, mode, 1, 1);
        EXPECT_TRUE(audio->queuedRequests().empty());
        settings->SetSoundEnabled(true);
        audio->Play(FxType::MergeSound, mode, 1, 1);
        shell.world.StepFrames(1);
        EXPECT_EQ(shell.sound().Count(Kind::PlayOneShot, "MergeSound"), 1u) << static_cast<int>(mode);
        shell.world.StepFrames(60); // past the clip, for the SINGLE round
    }
}

// Either switch silences effects: the settings mirror, or the manager's own stored switch (which also
// leaves the effects source disabled from the start).
TEST(AudioManagerSwitches, EitherSwitchOffSilencesEffects) {
    struct Case {
        bool settingsOn, managerStoredOn, heard;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        ShellWorld shell;
        shell.LoadFxClips();
        shell.AddSettings()->SetSoundEnabled(c.settingsOn);
        PlayerPrefs::SetInt(AudioManager::SOUND_ENABLED_KEY, c.managerStoredOn ? 1 : 0);
        AudioManager* audio = shell.AddAudioManager();
        EXPECT_EQ(audio->fxAudioSource->enabled(), c.managerStoredOn);
        EXPECT_EQ(audio->SoundEnabled(), c.managerStoredOn);
        shell.world.StepFrames(40);
        audio->Play(FxType::BattleStartHorn, Mode::FRAME, 0.6f, 1);
        shell.world.StepFrames(1);
        EXPECT_EQ(shell.sound().Count(Kind::PlayOneShot), c.heard ? 1u : 0u)
            << "settings " << c.settingsOn << ", manager " << c.managerStoredOn;
    }
}

TEST_F(AudioManagerTest, MissingClipIsOneLogLineAndNothingElse) {
    struct Case {
        FxType type;
        const char* line; // null: silently ignored
    } cases[] = {
        {FxType::WIN, "error: Requested clip not found: WIN"},
        {FxType::BOMB_HIT, "error: Requested clip not found: BOMB_HIT"},
        {static_cast<FxType>(99), "error: Requested clip not found: 99"},
        {FxType::NONE, nullptr},
    };
    AudioManager* audio = shell.AddAudioManager();
    for (const Case& c : cases) {
        shell.world.ClearLog();
        audio->Play(c.type, Mode::FRAME, 1, 1);
        EXPECT_TRUE(audio->queuedRequests().empty());
        if (c.line)
            EXPECT_EQ(shell.world.logLines(), std::vector<std::string>{c.line});
        else
            EXPECT_TRUE(shell.world.logLines().empty());
    }
    shell.world.StepFrames(1);
    EXPECT_EQ(shell.sound().Count(Kind::PlayOneShot), 0u);
}

TEST(AudioManagerClips, WithoutContentEveryEffectIsMissing) {
    ShellWorld shell;
    shell.AddSettings();
    AudioManager* audio = shell.AddAudioManager();
    EXPECT_TRUE(shell.world.logLines().empty()) << "missing clips are only reported when asked for";
    shell.world.StepFrames(40);
    audio->Play(FxType::PurchaseSuccess, Mode::FRAME, 1, 1);
    EXPECT_TRUE(shell.world.Logged("Requested clip not found: PurchaseSuccess"));
}

// The volume scales the source's own; the pitch is set on the source, so the last one set wins.
TEST_F(AudioManagerTest, VolumeScalesTheSourceAndPitchIsTheSources) {
    AudioManager* audio = shell.AddAudioManager(0.8f);
    audio->Play(FxType::VictoryCheering, Mode::FRAME, 0.5f, 1.25f);
    audio->Play(FxType::MergeSound, Mode::FRAME, 1, 0.75f);
    shell.world.StepFrames(1);
    std::vector<AudioRecord> shots = shell.sound().RecordsOf(Kind::PlayOneShot);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_FLOAT_EQ(shots[0].gain, 0.4f);
    EXPECT_FLOAT_EQ(shots[0].pitch, 1.25f);
    EXPECT_FLOAT_EQ(shots[1].gain, 0.8f);
    EXPECT_FLOAT_EQ(audio->fxAudioSource->pitch(), 0.75f);
    EXPECT_GE(shell.sound().Count(Kind::SetPitch, "VictoryCheering"), 1u)
        << "the cheer follows the new pitch";
}

// The flush runs after every other LateUpdate, so a request made there still sounds in its frame; one
// made after it (an end-of-frame routine, a destruction hook) sounds at the end of its frame too.
TEST_F(AudioManagerTest, EveryRequestOfAFrameSoundsAtItsEnd) {
    AudioManager* audio = shell.AddAudioManager();
    test::Caller* caller = shell.AddCaller();
    caller->onLateUpdate = [&] {
        if (Time::frameCount() == 41) audio->Play(FxType::MergeSound, Mode::FRAME, 1, 1);
    };
    test::Caller* dying = shell.AddCaller();
    dying->onDestroy = [&] { audio->Play(FxType::VictoryCheering, Mode::FRAME, 1, 1); };
    caller->onUpdate = [&] {
        if (Time::frameCount() != 41) return;
        caller->StartCoroutine(PlayAtEndOfFrame(audio, FxType::PurchaseFail));
        Destroy(dying->gameObject());
    };
    shell.world.StepFrames(1);
    EXPECT_EQ(shell.OneShots(),
              (std::vector<std::string>{"41:MergeSound", "41:PurchaseFail", "41:VictoryCheering"}));
    EXPECT_TRUE(audio->queuedRequests().empty());
    shell.world.StepFrames(1);
    EXPECT_EQ(shell.OneShots().size(), 3u) << "each request played once";
}

TEST_F(AudioManagerTest, FilterFxQueueDropsOneEffectsWaitingRequests) {
    AudioManager* audio = shell.AddAudioManager();
    audio->Play(FxType::MergeSound, Mode::FRAME, 1, 1);
    audio->Play(FxType::PurchaseFail, Mode::FRAME, 1, 1);
    audio->Play(FxType::UnitFinishSpawn, Mode::FRAME, 1, 1);
    audio->FilterFxQueue(FxType::PurchaseFail);
    ASSERT_EQ(audio->queuedRequests().size(), 2u);
    EXPECT_EQ(audio->queuedRequests()[0].type(), FxType::MergeSound);
    EXPECT_EQ(audio->queuedRequests()[1].type(), FxType::UnitFinishSpawn);
    shell.world.StepFrames(1);
    EXPECT_EQ(shell.sound().Count(Kind::PlayOneShot), 2u);
    EXPECT_EQ(shell.sound().Count(Kind::PlayOneShot, "PurchaseFail"), 0u);
}

// The music switch reads 1 when absent; turning it on again plays music from a source that was
// disabled because the switch was off at start.
TEST_F(AudioManagerTest, MusicSwitchIsStoredAndDrivesTheMusicSource) {
    AudioManager* audio = shell.AddAudioManager();
    EXPECT_TRUE(audio->MusicEnabled());
    EXPECT_FALSE(PlayerPrefs::HasKey(AudioManager::MUSIC_ENABLED_KEY));
    EXPECT_TRUE(audio->musicAudioSource->isPlaying()) << "the scene's music starts by itself";
    audio->SetMusicEnabled(false);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::MUSIC_ENABLED_KEY, -1), 0);
    EXPECT_FALSE(audio->musicAudioSource->isPlaying());
    Destroy(audio->gameObject());
    shell.world.StepFrames(1);

    AudioManager* next = shell.AddAudioManager();
    EXPECT_FALSE(next->MusicEnabled());
    EXPECT_FALSE(next->musicAudioSource->enabled());
    EXPECT_FALSE(next->musicAudioSource->isPlaying());
    next->SetMusicEnabled(true);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::MUSIC_ENABLED_KEY, -1), 1);
    EXPECT_TRUE(next->musicAudioSource->isPlaying());
}

// The same for effects: a manager started with its effects switch off is heard once it is turned on.
TEST_F(AudioManagerTest, EffectsSwitchTurnedOnIsHeard) {
    PlayerPrefs::SetInt(AudioManager::SOUND_ENABLED_KEY, 0);
    AudioManager* audio = shell.AddAudioManager();
    audio->SetSoundEnabled(true);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::SOUND_ENABLED_KEY, -1), 1);
    audio->Play(FxType::MergeSound, Mode::FRAME, 1, 1);
    shell.world.StepFrames(1);
    EXPECT_EQ(shell.sound().Count(Kind::PlayOneShot, "MergeSound"), 1u);
}

TEST_F(AudioManagerTest, WithoutGameSettingsRequestsAreDroppedWithALogLine) {
    AudioManager* audio = shell.AddAudioManager();
    Destroy(settings->gameObject());
    shell.world.StepFrames(1);
    audio->Play(FxType::MergeSound, Mode::FRAME, 1, 1);
    EXPECT_TRUE(audio->queuedRequests().empty());
    EXPECT_TRUE(shell.world.Logged("AudioManager: no GameSettings in the scene; dropped MergeSound"));
}

} // namespace
} // namespace ostrel

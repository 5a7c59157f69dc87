#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioRecord.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/storage/StoreDatabase.h"
#include "shell/AudioManager.h"
#include "shell/GameSettings.h"
#include "shell/HeadlessHapticsBackend.h"
#include "support/TestWorld.h"

namespace ostrel::test {

/// Runs test code from inside a frame: in Update, in LateUpdate at the default order, in its destruction
/// hook, and hosts routines.
class Caller : public Component {
public:
    std::function<void()> onUpdate, onLateUpdate, onDestroy;
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy();
    }
};

/// A headless world with a preferences store bound in its own data folder and the shell's classes
/// registered; the store can be closed and reopened as between two runs of the game.
class ShellWorld {
public:
    ShellWorld();
    ~ShellWorld();

    /// Closes the store and opens it again from its file.
    void ReopenStore();
    /// Loads the shipped effect clips (content/assets/Sounds/FX) and nothing else of the content.
    void LoadFxClips();
    /// A new object carrying GameSettings (it reads the stored switches now).
    GameSettings* AddSettings();
    /// A new manager with a looping music source and an effects source of volume `fxVolume`,
    /// set up before its creation hook runs, as a scene would.
    AudioManager* AddAudioManager(float fxVolume = 1.0f);
    /// A new object with a Caller.
    Caller* AddCaller();

    HeadlessAudioBackend& sound();
    HeadlessHapticsBackend& haptics();
    /// The effect one-shots recorded so far as "frame:clip", frames counted at 60 per second.
    std::vector<std::string> OneShots();

    TestWorld world;
    std::unique_ptr<StoreDatabase> db;
};

} // namespace ostrel::test

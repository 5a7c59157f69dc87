#pragma once
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace ostrel::test {

/// A test world with helpers for sources, clips held by the resource store, and the headless record.
class AudioTestWorld : public ::testing::Test {
protected:
    ~AudioTestWorld() override { Time::SetTimeScale(1); }

    /// A clip of `seconds` with no samples, stored under "Sounds/<name>".
    AudioClip* Clip(const std::string& name, float seconds) {
        return AudioClips::Add("Sounds/" + name, AudioClip::WithLength(name, seconds));
    }
    /// A source with no clip and playOnAwake off, on a new active object.
    AudioSource* Source(const std::string& name = "Speaker") {
        GameObject* go = GameObject::Create(name);
        auto* source = go->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        return source;
    }
    HeadlessAudioBackend& record() { return *AudioSystem::Get().headless(); }

    TestWorld world;
};

} // namespace ostrel::test

#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"

namespace ostrel {

class AudioListener;
class HeadlessAudioBackend;

/// The engine's sound service: owns the backend that voices go to (the headless recorder until a
/// real mixer is plugged in) and knows the scene's listener. It runs in no frame phase: sources
/// time their voices against game time when asked, so nothing needs stepping.
class AudioSystem : public EngineService {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    /// The current engine's audio service (made on first use).
    static AudioSystem& Get();
    /// The current engine's audio service, or null when nothing has used sound yet.
    static AudioSystem* Find();

    AudioBackend& backend() { return *_backend; }
    /// Replaces the backend (a real mixer at start-up). Voices started on the old one are cut; their
    /// sources keep timing them in game time but no longer address any backend with them.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    /// The backend when it is the headless recorder (tests read its record), else null.
    HeadlessAudioBackend* headless() const { return _headless; }
    /// Changes with every SetBackend, so a source can tell a voice of an earlier backend.
    uint32_t backendGeneration() const { return _generation; }

    /// Volume of everything heard, 0 to 1 (the listener's volume).
    float masterVolume() const { return _masterVolume; }
    void SetMasterVolume(float volume);

    /// The first enabled listener, or null; sound plays with or without one.
    AudioListener* listener() const { return _listeners.empty() ? nullptr : _listeners.front(); }
    /// Called by listeners as they are enabled and disabled.
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);

private:
    std::unique_ptr<AudioBackend> _backend;
    HeadlessAudioBackend* _headless = nullptr;
    uint32_t _generation = 1;
    float _masterVolume = 1;
    std::vector<AudioListener*> _listeners;
};

} // namespace ostrel

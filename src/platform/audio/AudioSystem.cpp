/*
 * Owns the one backend that sources send voices to, starting with a headless one, and keeps the
 * enabled listeners in order of enabling. Sources store the generation with each voice and compare
 * it later, which is how replacing the backend cuts them off from old ids.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/Log.h"

namespace ostrel {

AudioSystem::AudioSystem(Engine& engine) {
    (void)engine;
    auto headless = std::make_unique<HeadlessAudioBackend>();
    // The typed pointer is taken before the move, because the owning member knows only the base
    // class.
    _headless = headless.get();
    _backend = std::move(headless);
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Get() {
    return Engine::Current().GetService<AudioSystem>();
}

AudioSystem* AudioSystem::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindService<AudioSystem>() : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) {
        Log::Error("AudioSystem::SetBackend: no backend given; keeping the current one");
        return;
    }
    _backend = std::move(backend);
    // Refreshed with the owner so it never points at the destroyed backend; it is null for any
    // other kind.
    _headless = dynamic_cast<HeadlessAudioBackend*>(_backend.get());
    ++_generation;
    // A new backend has not heard the current volume, so it is sent again.
    _backend->SetMasterVolume(_masterVolume);
}

void AudioSystem::SetMasterVolume(float volume) {
    _masterVolume = std::clamp(volume, 0.0f, 1.0f);
    _backend->SetMasterVolume(_masterVolume);
}

void AudioSystem::AddListener(AudioListener* listener) {
    // A listener is held once, so a single removal takes it out and the next in line becomes the
    // front.
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
}

void AudioSystem::RemoveListener(AudioListener* listener) {
    std::erase(_listeners, listener);
}

} // namespace ostrel

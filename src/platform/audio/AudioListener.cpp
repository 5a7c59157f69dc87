/*
 * Enters the audio service's listener list on enable and leaves it on disable.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace ostrel {

void AudioListener::OnEnable() {
    AudioSystem::Get().AddListener(this);
}

void AudioListener::OnDisable() {
    // Find, unlike Get, does not create the service just to leave it.
    if (AudioSystem* system = AudioSystem::Find()) system->RemoveListener(this);
}

} // namespace ostrel

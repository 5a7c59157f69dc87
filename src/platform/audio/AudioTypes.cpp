/*
 * Tells the type registry about the clip asset and the two audio components, which lets content
 * name them.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace ostrel {

void RegisterAudioTypes() {
    TypeRegistry::RegisterAsset<AudioClip>();
    TypeRegistry::RegisterComponent<AudioSource>();
    TypeRegistry::RegisterComponent<AudioListener>();
}

} // namespace ostrel

/*
 * Looks clips up in the current engine's resource store, and hands it clips made in code. Load is
 * Find plus a warning, so both resolve a path the same way.
 */
#include "platform/audio/AudioClips.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ostrel {

AudioClip* AudioClips::Find(const std::string& path) {
    ResourceStore& store = Engine::Current().resources();
    // The path as given wins; the prefixed one is tried only when this finds nothing.
    if (AudioClip* clip = store.Load<AudioClip>(path)) return clip;
    return store.Load<AudioClip>("assets/" + path);
}

AudioClip* AudioClips::Load(const std::string& path) {
    AudioClip* clip = Find(path);
    if (!clip) Log::Warning("Audio clip not found: " + path);
    return clip;
}

AudioClip* AudioClips::Add(const std::string& path, std::unique_ptr<AudioClip> clip) {
    if (!clip) {
        Log::Error("AudioClips::Add(\"" + path + "\"): no clip given");
        return nullptr;
    }
    // Ownership moves to the store, and the caller gets a plain pointer it must not delete.
    return static_cast<AudioClip*>(Engine::Current().resources().AddAsset(path, std::move(clip)));
}

} // namespace ostrel

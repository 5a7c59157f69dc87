#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace ostrel {

/// Clips by path in the current engine's resource store. A path is tried as given and then under
/// "assets/", so "Sounds/FX/Coin" finds the content file assets/Sounds/FX/Coin.json.
class AudioClips {
public:
    /// The clip at `path`, or null with one warning line naming the path.
    static AudioClip* Load(const std::string& path);
    /// The clip at `path`, or null without a word (for callers that report a missing clip themselves).
    static AudioClip* Find(const std::string& path);
    /// Hands a clip made in code to the resource store under `path` (e.g. "Sounds/FX/Coin"); returns it.
    static AudioClip* Add(const std::string& path, std::unique_ptr<AudioClip> clip);
};

} // namespace ostrel

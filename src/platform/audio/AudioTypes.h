#pragma once

namespace ostrel {

/// Registers the audio classes for content by name: AudioSource, AudioListener and the AudioClip asset.
void RegisterAudioTypes();

} // namespace ostrel

#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Routine.h"
#include "shell/SceneSingleton.h"

namespace ostrel {

class UnitData;

/// Plays the units' attack sounds on the shared effects source: a clip picked at random from the
/// acting unit's list, never started again while it still plays (different clips overlap freely).
/// The settings' sound switch silences these sounds as it silences every other effect.
class BattleAudioSystem : public SceneSingleton<BattleAudioSystem> {
public:
    /// Volume scale of every attack sound.
    static constexpr float VOLUME_SCALE = 0.35f;

    /// Registers the single instance (the clips' WAV files are read by the mixer when first played).
    void Awake() override;
    /// Takes the audio manager's effects source.
    void Start() override;

    /// Draws one clip of `clips`; plays it once unless it is still playing. An empty list plays nothing.
    void TryPlayingRandomSound(const std::vector<Ref<AudioClip>>& clips);
    /// The scene's instance tries `clips`; nothing when the scene has none.
    static void TryPlaying(const std::vector<Ref<AudioClip>>& clips);
    /// The scene's instance tries the attack sounds of a kind; nothing for null data.
    static void TryPlaying(const UnitData* data);

    /// The clips started and not yet finished.
    const std::vector<Ref<AudioClip>>& PlayingClips() const { return _playingClips; }

private:
    Routine OnAudioFinished(Ref<AudioClip> clip);

    Ref<AudioSource> _audioSource;
    std::vector<Ref<AudioClip>> _playingClips;
};

} // namespace ostrel

#include "battle/BattleAudioSystem.h"

#include <algorithm>

#include "battle/UnitData.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/ResourceStore.h"
#include "shell/AudioManager.h"
#include "shell/GameSettings.h"

namespace ostrel {

void BattleAudioSystem::Awake() {
    SceneSingleton<BattleAudioSystem>::Awake();
}

void BattleAudioSystem::Start() {
    if (AudioManager* manager = AudioManager::Instance()) _audioSource = manager->fxAudioSource;
}

void BattleAudioSystem::TryPlayingRandomSound(const std::vector<Ref<AudioClip>>& clips) {
    // The content check refuses a kind without sounds; should one slip through, it stays silent.
    if (clips.empty()) return;
    // The draw comes before the sound switch, so a battle takes the same course with sound on or off.
    const Ref<AudioClip>& candidate =
        clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    if (GameSettings* settings = GameSettings::Instance(); settings && !settings->SoundEnabled()) return;
    if (!candidate || std::find(_playingClips.begin(), _playingClips.end(), candidate) != _playingClips.end())
        return;
    _playingClips.push_back(candidate);
    if (AudioSource* source = _audioSource.Get()) source->PlayOneShot(candidate.Get(), VOLUME_SCALE);
    StartCoroutine(OnAudioFinished(candidate));
}

void BattleAudioSystem::TryPlaying(const std::vector<Ref<AudioClip>>& clips) {
    if (BattleAudioSystem* system = Instance()) system->TryPlayingRandomSound(clips);
}

void BattleAudioSystem::TryPlaying(const UnitData* data) {
    if (data) TryPlaying(data->AttackSounds);
}

Routine BattleAudioSystem::OnAudioFinished(Ref<AudioClip> clip) {
    co_await WaitForSeconds{clip ? clip->length() : 0.0f};
    auto it = std::find(_playingClips.begin(), _playingClips.end(), clip);
    if (it != _playingClips.end()) _playingClips.erase(it);
}

} // namespace ostrel

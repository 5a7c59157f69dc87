#include "shell/AudioManager.h"

#include <algorithm>

#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "shell/GameSettings.h"

namespace ostrel {

namespace {

const EnumTable& FxTypes() {
    return DescribeEnum(FxType{});
}

std::string NameOf(FxType type) {
    std::string_view name = FxTypes().NameOf(static_cast<int>(type));
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

} // namespace

bool AudioManager::MusicEnabled() const {
    return PlayerPrefs::GetInt(MUSIC_ENABLED_KEY, 1) == 1;
}

void AudioManager::SetMusicEnabled(bool enabled) {
    _musicEnabled = enabled;
    PlayerPrefs::SetInt(MUSIC_ENABLED_KEY, enabled ? 1 : 0);
    AudioSource* music = musicAudioSource.Get();
    if (!music) return;
    if (enabled) {
        // A music switch that was off at start left the source disabled, and a disabled source
        // plays nothing: turning the music on must wake it first.
        music->SetEnabled(true);
        music->Play();
    } else {
        music->Stop();
    }
}

bool AudioManager::SoundEnabled() const {
    return PlayerPrefs::GetInt(SOUND_ENABLED_KEY, 1) == 1;
}

void AudioManager::SetSoundEnabled(bool enabled) {
    _soundEnabled = enabled;
    PlayerPrefs::SetInt(SOUND_ENABLED_KEY, enabled ? 1 : 0);
    // Same reason as the music: an effects source disabled at start would swallow every effect
    // accepted after the switch is turned back on. Turning it off leaves the source alone, since Play
    // refuses everything anyway and effects already sounding may ring out.
    if (enabled)
        if (AudioSource* fx = fxAudioSource.Get()) fx->SetEnabled(true);
}

void AudioManager::Initialize() {
    _soundEnabled = SoundEnabled();
    _musicEnabled = MusicEnabled();
    if (AudioSource* fx = fxAudioSource.Get()) fx->SetEnabled(_soundEnabled);
    if (AudioSource* music = musicAudioSource.Get()) music->SetEnabled(_musicEnabled);
    // One slot more than there are names, as the flags have always had.
    size_t slots = FxTypes().Entries().size() + 1;
    _inPlayingTimeFlags.assign(slots, 0.0);
    _inPlayingFrameFlags.assign(slots, 0);
}

void AudioManager::Awake() {
    SceneSingleton<AudioManager>::Awake();
    if (!fxAudioSource) Log::Error("AudioManager: no fxAudioSource set; effects will not sound");
    Initialize();
    LoadClips();
    FollowSoundSetting();
    // A second instance has just destroyed itself: only the live one flushes.
    if (Instance() == this && !_frameEndFlush)
        _frameEndFlush = Engine::Current().AddPhaseHandler(FramePhase::FrameEnd, [this] { Flush(); });
}

void AudioManager::OnDestroy() {
    if (_frameEndFlush) Engine::Current().RemovePhaseHandler(_frameEndFlush);
    _frameEndFlush = 0;
}

void AudioManager::FollowSoundSetting() {
    AudioSource* music = musicAudioSource.Get();
    if (!music) return;
    // The mirror when the scene has one (it may wake after this manager), else the stored switch.
    GameSettings* settings = GameSettings::Instance();
    music->SetMute(!(settings ? settings->SoundEnabled() : Storage::SoundEnabled.Value()));
}

void AudioManager::LoadClips() {
    fxAudioClips.clear();
    for (const auto& [name, value] : FxTypes().Entries()) {
        // Find, not Load: a missing clip is only worth a line when somebody asks for it.
        fxAudioClips[value] = AudioClips::Find(FX_FOLDER + name);
    }
}

AudioClip* AudioManager::GetClip(FxType fxType) const {
    auto it = fxAudioClips.find(static_cast<int>(fxType));
    return it == fxAudioClips.end() ? nullptr : it->second.Get();
}

void AudioManager::Play(FxType fxType, FxPlayMode mode, float volume, float pitch) {
    GameSettings* settings = GameSettings::Instance();
    if (!settings) {
        Log::Error("AudioManager: no GameSettings in the scene; dropped " + NameOf(fxType));
        return;
    }
    if (!settings->SoundEnabled() || !_soundEnabled || fxType == FxType::NONE) return;

    AudioClip* clip = GetClip(fxType);
    if (!clip) {
        Log::Error("Requested clip not found: " + NameOf(fxType));
        return;
    }
    // Every value with a clip has a name, so it has a slot in both flag arrays.
    size_t slot = static_cast<size_t>(fxType);
    if (slot >= _inPlayingFrameFlags.size()) return;

    int64_t frame = Time::frameCount();
    double now = Time::timeAsDouble();
    if (mode == FxPlayMode::FRAME && frame == _inPlayingFrameFlags[slot]) return;
    if (mode == FxPlayMode::SINGLE && now - _inPlayingTimeFlags[slot] < clip->length()) return;

    _inPlayingTimeFlags[slot] = now;
    _inPlayingFrameFlags[slot] = frame;
    PlayInQueue(clip, fxType, volume, pitch);
}

void AudioManager::FilterFxQueue(FxType fxType) {
    for (size_t i = fxQueue.size(); i-- > 0;)
        if (fxQueue[i].type() == fxType) fxQueue.erase(fxQueue.begin() + static_cast<std::ptrdiff_t>(i));
}

void AudioManager::PlayInQueue(AudioClip* clip, FxType type, float volume, float pitch) {
    fxQueue.emplace_back(clip, type, volume, pitch);
}

void AudioManager::LateUpdate() {
    Flush();
}

void AudioManager::Flush() {
    if (fxQueue.empty()) return;
    double now = Time::timeAsDouble();
    // Move the queue out first: a one-shot may in principle lead back into Play, which then queues
    // for the next frame instead of growing the list being walked.
    std::vector<FxRequest> due;
    due.swap(fxQueue);
    for (const FxRequest& request : due)
        if (fxMutesIn < now) PlayShort(request.clip(), request.volume(), request.pitch());
}

void AudioManager::PlayShort(AudioClip* clip, float volume, float pitch) {
    AudioSource* fx = fxAudioSource.Get();
    if (!fx || !clip) return;
    // The pitch belongs to the source, so every effect sounding on it follows the last one set.
    fx->SetPitch(pitch);
    fx->PlayOneShot(clip, volume);
}

void AudioManager::Fields(FieldVisitor& v) {
    v("musicAudioSource", musicAudioSource);
    v("fxAudioSource", fxAudioSource);
}

} // namespace ostrel

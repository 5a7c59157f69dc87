#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "shell/FxPlayMode.h"
#include "shell/FxRequest.h"
#include "shell/FxType.h"
#include "shell/SceneSingleton.h"

namespace ostrel {

/// Plays the game's short sound effects and owns the music source. A request names an effect and a
/// play mode; one that would repeat its effect too soon is dropped, the rest wait for the end of the
/// frame and then play, in the order asked, as one-shots on the single effects source.
///
/// "The end of the frame" is this component's LateUpdate, which runs after every other LateUpdate
/// (FLUSH_ORDER), and once more the engine's frame-end phase, after the destruction pass: a request
/// made later than LateUpdate (an end-of-frame routine, a destruction hook) plays at the end of its own
/// frame too.
class AudioManager : public SceneSingleton<AudioManager> {
public:
    /// Preferences key of the manager's own music switch (1 on, 0 off, on when absent).
    static inline const std::string MUSIC_ENABLED_KEY = "PLAYER_MUSIC_ENABLED";
    /// Preferences key of the manager's own effects switch (1 on, 0 off, on when absent).
    static inline const std::string SOUND_ENABLED_KEY = "PLAYER_SOUND_ENABLED";
    /// Asset folder of the effect clips; a clip's path is this followed by the effect's name.
    static inline const std::string FX_FOLDER = "Sounds/FX/";
    /// Execution order of the flush: higher than any other component's LateUpdate.
    static constexpr int FLUSH_ORDER = 1000000;

    /// Plays the music ("musicAudioSource").
    Ref<AudioSource> musicAudioSource;
    /// Plays every effect as a one-shot ("fxAudioSource").
    Ref<AudioSource> fxAudioSource;

    /// The stored music switch.
    bool MusicEnabled() const;
    /// Stores the music switch, then starts the music (enabling its source) when on or stops it when off.
    void SetMusicEnabled(bool enabled);
    /// The stored effects switch.
    bool SoundEnabled() const;
    /// Stores the effects switch; turning it on also enables the effects source, so effects are heard again.
    void SetSoundEnabled(bool enabled);

    /// Reads both stored switches, enables or disables each source to match, and clears the
    /// per-effect flags.
    void Initialize();
    /// The music follows the player's sound switch in the settings too: it is muted, keeping its
    /// place in the loop, while that switch is off (the settings dialog calls this when it changes).
    void FollowSoundSetting();
    /// Asks for an effect at a volume scale and pitch; accepted requests play at the end of the frame.
    /// Dropped when either sound switch is off, for NONE, for a missing clip (one log line), for a
    /// FRAME request already accepted in this frame, and for a SINGLE request less than one clip length
    /// after its last accepted one. Both flags start at 0, so a FRAME request while the frame number is
    /// still 0, or a SINGLE one sooner after start than its clip's length, is dropped too.
    void Play(FxType fxType, FxPlayMode mode, float volume, float pitch);
    /// Removes every waiting request of one effect.
    void FilterFxQueue(FxType fxType);
    /// The requests waiting for this frame's flush, in the order they were accepted.
    const std::vector<FxRequest>& queuedRequests() const { return fxQueue; }
    /// The clip of an effect, or null when its asset is missing.
    AudioClip* GetClip(FxType fxType) const;

    /// Registers the single instance, initialises, then finds every effect's clip (its samples are
    /// read by the mixer when it first plays it; `ostrel make-sounds` writes the files).
    void Awake() override;
    /// Plays and empties the queue.
    void LateUpdate() override;
    /// Stops the frame-end flush.
    void OnDestroy() override;
    int ExecutionOrder() const override { return FLUSH_ORDER; }
    void Fields(FieldVisitor& v) override;

private:
    void LoadClips();
    void Flush();
    void PlayInQueue(AudioClip* clip, FxType type, float volume, float pitch);
    void PlayShort(AudioClip* clip, float volume, float pitch);

    std::map<int, Ref<AudioClip>> fxAudioClips; // every FxType value; empty for a missing asset
    bool _musicEnabled = false;
    bool _soundEnabled = false;
    float fxMutesIn = 0; // game time until which the flush drops requests; nothing moves it yet
    std::vector<double> _inPlayingTimeFlags;   // per value: game time of its last accepted request
    std::vector<int64_t> _inPlayingFrameFlags; // per value: frame number of its last accepted request
    std::vector<FxRequest> fxQueue;
    int _frameEndFlush = 0; // the engine's phase handler id, 0 for none
};

} // namespace ostrel

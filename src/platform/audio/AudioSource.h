#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace ostrel {

/// Plays clips on its object: one main voice (Play, Stop, loop) and any number of overlapping
/// one-shots. Voices are timed in game time: a clip of length L started at t sounds until t + L / pitch
/// (for ever when the main voice loops), so pausing game time pauses them. A disabled source, or one
/// on an inactive object, plays nothing; disabling or deactivating it stops every voice.
class AudioSource : public Component {
public:
    // --- Settings (content fields of the same names) -------------------------------------------------
    /// The clip Play uses ("clip").
    AudioClip* clip() const { return _clip.Get(); }
    /// Sets the clip Play uses; the main voice stops if it was playing another clip.
    void SetClip(AudioClip* clip);
    /// Volume of every voice, 0 to 1 ("volume"); applies to voices already sounding.
    float volume() const { return _volume; }
    void SetVolume(float volume);
    /// Playback speed of every voice, 0 or more ("pitch"); it is a setting of the source, so one-shots
    /// already sounding follow a change too.
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    /// Silences every voice while they keep running ("mute").
    bool mute() const { return _mute; }
    void SetMute(bool mute);
    /// The main voice restarts at its end until stopped ("loop"); one-shots never loop.
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    /// Play the clip each time the source becomes active and enabled ("playOnAwake").
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // --- Playback ------------------------------------------------------------------------------------
    /// Starts the clip from its beginning on the main voice (restarting it if it plays); nothing on a
    /// disabled or inactive source; a warning line when there is no clip.
    void Play();
    /// Stops the main voice and every one-shot.
    void Stop();
    /// The main voice is sounding (one-shots do not count).
    bool isPlaying() const;
    /// Seconds into the clip of the main voice (0 when it is not playing).
    float time() const;
    /// Plays a clip once at volume × volumeScale, overlapping whatever else plays; nothing on a
    /// disabled or inactive source; an error line for a null clip.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    /// Voices sounding now: the main voice and the one-shots still running.
    int voiceCount() const;

    /// Brings content values into range (volume 0 to 1, pitch 0 or more).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    struct Voice {
        AudioVoiceId id = 0;
        uint32_t generation = 0; // backend generation the voice was started on
        double length = 0;       // clip length when started
        double basePosition = 0; // seconds into the clip at baseTime
        double baseTime = 0;     // game time of the last rebase (start or pitch/loop change)
        float scale = 1;         // one-shot volume scale
        bool oneShot = false;
    };

    Voice* MainVoice();
    const Voice* MainVoice() const;
    double Position(const Voice& voice) const;
    bool Sounding(const Voice& voice) const;
    float Gain(const Voice& voice) const;
    void StartVoice(AudioClip& clip, float scale, bool oneShot);
    void Rebase();
    void Prune();
    void StopVoice(const Voice& voice);
    AudioBackend* BackendOf(const Voice& voice) const;

    Ref<AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _mute = false;
    bool _loop = false;
    bool _playOnAwake = true;
    std::vector<Voice> _voices; // the main voice (at most one) and one-shots, in start order
};

} // namespace ostrel

#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioRecord.h"

namespace ostrel {

/// The backend of tests and simulations: nothing is heard, every voice event is written down with
/// its clip, gain and game time. Counts keep going while recording is off.
class HeadlessAudioBackend : public AudioBackend {
public:
    AudioVoiceId PlayVoice(const AudioVoiceRequest& request) override;
    void StopVoice(AudioVoiceId voice) override;
    void ReleaseVoice(AudioVoiceId voice) override { _voices.erase(voice); }
    void SetVoiceGain(AudioVoiceId voice, float gain) override;
    void SetVoicePitch(AudioVoiceId voice, float pitch) override;
    void SetVoiceLoop(AudioVoiceId voice, bool loop) override;
    void SetMasterVolume(float volume) override { _masterVolume = volume; }

    /// Every event since the start or the last ClearRecords, in order.
    const std::vector<AudioRecord>& records() const { return _records; }
    /// Events of one kind (of one clip when `clip` is given) since the start or the last ClearRecords.
    size_t Count(AudioRecordKind kind, const std::string& clip = "") const;
    /// The events of one kind, in order.
    std::vector<AudioRecord> RecordsOf(AudioRecordKind kind) const;
    /// Forgets the record and the counts (voices keep their state).
    void ClearRecords();
    /// Keeps (true, the default) or drops event lines; long simulations switch it off.
    void SetRecording(bool on) { _recording = on; }

    float masterVolume() const { return _masterVolume; }

private:
    struct Voice {
        std::string clip;
        float gain;
        float pitch;
        bool loop;
        int sourceId;
    };
    void Write(AudioRecordKind kind, AudioVoiceId id, const Voice& voice);

    std::map<AudioVoiceId, Voice> _voices; // started, neither stopped nor released
    std::vector<AudioRecord> _records;
    std::map<std::pair<AudioRecordKind, std::string>, size_t> _counts;
    AudioVoiceId _nextVoice = 1;
    float _masterVolume = 1;
    bool _recording = true;
};

} // namespace ostrel

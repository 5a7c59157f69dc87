/*
 * Stands in for a mixer by keeping the state of live voices and writing each change down through
 * Write. Starts, stops and real changes of a setting leave a record; releases and master volume do
 * not. Calls for an id that is not live do nothing.
 */
#include "platform/audio/HeadlessAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

namespace ostrel {

AudioVoiceId HeadlessAudioBackend::PlayVoice(const AudioVoiceRequest& request) {
    // Ids count up from 1 and are not reused after a stop or release, which keeps 0 free to mean
    // no voice.
    AudioVoiceId id = _nextVoice++;
    Voice voice{request.clip ? request.clip->GetName() : std::string(), request.gain, request.pitch,
                request.loop, request.sourceId};
    // Written before the move below, which would leave the voice's clip name unusable.
    Write(request.oneShot ? AudioRecordKind::PlayOneShot : AudioRecordKind::Play, id, voice);
    _voices.emplace(id, std::move(voice));
    return id;
}

void HeadlessAudioBackend::StopVoice(AudioVoiceId id) {
    auto it = _voices.find(id);
    if (it == _voices.end()) return;
    // The record copies the voice's last state, so it must be written before the erase.
    Write(AudioRecordKind::Stop, id, it->second);
    _voices.erase(it);
}

void HeadlessAudioBackend::SetVoiceGain(AudioVoiceId id, float gain) {
    auto it = _voices.find(id);
    // An unchanged gain leaves no record: a volume change on a muted source sends 0 again and adds
    // no line.
    if (it == _voices.end() || it->second.gain == gain) return;
    it->second.gain = gain;
    Write(AudioRecordKind::SetGain, id, it->second);
}

void HeadlessAudioBackend::SetVoicePitch(AudioVoiceId id, float pitch) {
    auto it = _voices.find(id);
    if (it == _voices.end() || it->second.pitch == pitch) return;
    it->second.pitch = pitch;
    Write(AudioRecordKind::SetPitch, id, it->second);
}

void HeadlessAudioBackend::SetVoiceLoop(AudioVoiceId id, bool loop) {
    auto it = _voices.find(id);
    if (it == _voices.end() || it->second.loop == loop) return;
    it->second.loop = loop;
    Write(AudioRecordKind::SetLoop, id, it->second);
}

size_t HeadlessAudioBackend::Count(AudioRecordKind kind, const std::string& clip) const {
    // The empty name is the key of the total over all clips, which is what leaving out the clip
    // asks for.
    auto it = _counts.find({kind, clip});
    return it == _counts.end() ? 0 : it->second;
}

std::vector<AudioRecord> HeadlessAudioBackend::RecordsOf(AudioRecordKind kind) const {
    std::vector<AudioRecord> found;
    for (const AudioRecord& r : _records)
        if (r.kind == kind) found.push_back(r);
    return found;
}

void HeadlessAudioBackend::ClearRecords() {
    _records.clear();
    _counts.clear();
}

void HeadlessAudioBackend::Write(AudioRecordKind kind, AudioVoiceId id, const Voice& voice) {
    // Playing "Coin" raises both the total for Play and the count for Play with "Coin". A nameless
    // voice raises the total alone; without the test below it would be counted twice.
    ++_counts[{kind, std::string()}];
    if (!voice.clip.empty()) ++_counts[{kind, voice.clip}];
    if (_recording)
        _records.push_back({kind, voice.clip, voice.gain, voice.pitch, voice.loop, Time::timeAsDouble(), id,
                            voice.sourceId});
}

} // namespace ostrel

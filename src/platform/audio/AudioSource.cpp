/*
 * Keeps a list of voices timed by game time and mirrors each change to the audio backend. A
 * voice's position is computed on demand from a base position, a base time and the pitch, so
 * nothing is stepped per frame. Ended voices stay listed until the next mutating call prunes them,
 * which is why the const queries test Sounding themselves. Pitch and loop changes must prune and
 * rebase before the new value is stored, because both steps read the old one.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace ostrel {

namespace {
// Game time is a sum of frame steps; a voice whose end falls within this of "now" has ended, so a
// 0.5 s clip started at t is silent in the frame at t + 0.5 whatever the rounding of the sum.
constexpr double END_TOLERANCE = 1e-6;
} // namespace

// --- Settings --------------------------------------------------------------------------------------

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == this->clip()) return;
    // Pruning first releases a main voice that already ran out, so only one still sounding is
    // stopped. One-shots carry on.
    Prune();
    if (const Voice* main = MainVoice()) {
        StopVoice(*main);
        std::erase_if(_voices, [](const Voice& v) { return !v.oneShot; });
    }
    _clip = clip;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    Prune();
    // Each gain is recomputed from the source volume and the voice's own scale: volume 0.5 with
    // scale 0.5 sends 0.25, or 0 while muted.
    for (const Voice& v : _voices)
        if (AudioBackend* backend = BackendOf(v)) backend->SetVoiceGain(v.id, Gain(v));
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    Prune();
    for (const Voice& v : _voices)
        if (AudioBackend* backend = BackendOf(v)) backend->SetVoiceGain(v.id, Gain(v));
}

void AudioSource::SetPitch(float pitch) {
    Prune();
    // Take a 4 s clip played for 1 s at pitch 1, then set to pitch 2. The rebase fixes position 1,
    // so a second later it is at 3; without it the whole 2 s would count double and the clip would
    // be over.
    Rebase(); // positions so far were reached at the old speed
    _pitch = std::max(0.0f, pitch);
    for (const Voice& v : _voices)
        if (AudioBackend* backend = BackendOf(v)) backend->SetVoicePitch(v.id, _pitch);
}

void AudioSource::SetLoop(bool loop) {
    // Must run under the old loop setting: a main voice that already ended would otherwise count
    // as sounding again once looping is switched on.
    Prune();
    // A 1 s clip looped for 2.25 s is folded to 0.25 here and ends 0.75 s later at pitch 1.
    // Unfolded, 2.25 would lie past the length and end it at once.
    Rebase(); // a loop switched off ends at the end of the pass now playing
    _loop = loop;
    if (const Voice* main = MainVoice())
        if (AudioBackend* backend = BackendOf(*main)) backend->SetVoiceLoop(main->id, _loop);
}

// --- Playback --------------------------------------------------------------------------------------

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    AudioClip* c = clip();
    if (!c) {
        Log::Warning("AudioSource on \"" + GetName() + "\": Play without a clip");
        return;
    }
    Prune();
    if (const Voice* main = MainVoice()) {
        StopVoice(*main);
        // The old main voice must go before StartVoice appends a new one, since MainVoice returns
        // the first it finds.
        std::erase_if(_voices, [](const Voice& v) { return !v.oneShot; });
    }
    StartVoice(*c, 1.0f, false);
}

void AudioSource::Stop() {
    Prune();
    for (const Voice& v : _voices)
        StopVoice(v);
    _voices.clear();
}

bool AudioSource::isPlaying() const {
    const Voice* main = MainVoice();
    return main && Sounding(*main);
}

float AudioSource::time() const {
    const Voice* main = MainVoice();
    if (!main || !Sounding(*main)) return 0;
    double position = Position(*main);
    // The fmod cannot divide by zero, because Sounding has already ruled out lengths of 0 or less.
    if (_loop) position = std::fmod(position, main->length);
    return static_cast<float>(position);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    if (!clip) {
        Log::Error("AudioSource on \"" + GetName() + "\": PlayOneShot without a clip");
        return;
    }
    Prune();
    // A negative scale becomes 0, but one above 1 is kept, so a one-shot may be louder than the
    // source volume.
    StartVoice(*clip, std::max(0.0f, volumeScale), true);
}

int AudioSource::voiceCount() const {
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [this](const Voice& v) { return Sounding(v); }));
}

// --- Hooks -----------------------------------------------------------------------------------------

void AudioSource::Awake() {
    // Fields exposes the members directly, past the clamping setters, so their ranges are enforced
    // here.
    _volume = std::clamp(_volume, 0.0f, 1.0f);
    _pitch = std::max(0.0f, _pitch);
}

void AudioSource::OnEnable() {
    // Testing the clip first spares a source without one the warning Play would log at each
    // enable.
    if (_playOnAwake && clip()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Fields(FieldVisitor& v) {
    v("clip", _clip);
    v("volume", _volume);
    v("pitch", _pitch);
    v("mute", _mute);
    v("loop", _loop);
    v("playOnAwake", _playOnAwake);
}

// --- Voices ----------------------------------------------------------------------------------------

AudioSource::Voice* AudioSource::MainVoice() {
    for (Voice& v : _voices)
        if (!v.oneShot) return &v;
    return nullptr;
}

const AudioSource::Voice* AudioSource::MainVoice() const {
    for (const Voice& v : _voices)
        if (!v.oneShot) return &v;
    return nullptr;
}

double AudioSource::Position(const Voice& voice) const {
    // From base 1 s, another 0.5 s at pitch 2 gives 2 s. The result is not folded for loops and
    // can exceed the length.
    return voice.basePosition + (Time::timeAsDouble() - voice.baseTime) * _pitch;
}

bool AudioSource::Sounding(const Voice& voice) const {
    // Tested before the loop case, so an empty clip never sounds, even looped. At pitch 0 the
    // position stands still, and a voice short of its end stays sounding.
    if (voice.length <= 0) return false;
    if (!voice.oneShot && _loop) return true;
    return Position(voice) < voice.length - END_TOLERANCE;
}

float AudioSource::Gain(const Voice& voice) const {
    return _mute ? 0.0f : _volume * voice.scale;
}

void AudioSource::StartVoice(AudioClip& clip, float scale, bool oneShot) {
    AudioSystem& system = AudioSystem::Get();
    Voice voice;
    // The generation is stored with the id because an id means something only to the backend that
    // issued it.
    voice.generation = system.backendGeneration();
    voice.length = clip.length();
    voice.baseTime = Time::timeAsDouble();
    voice.scale = scale;
    voice.oneShot = oneShot;
    AudioVoiceRequest request;
    request.clip = &clip;
    request.gain = Gain(voice);
    request.pitch = _pitch;
    request.loop = !oneShot && _loop;
    request.oneShot = oneShot;
    request.sourceId = GetInstanceID();
    voice.id = system.backend().PlayVoice(request);
    _voices.push_back(voice);
}

void AudioSource::Rebase() {
    double now = Time::timeAsDouble();
    for (Voice& v : _voices) {
        double position = Position(v);
        // A looping voice's position only matters within the pass it is in.
        if (!v.oneShot && _loop && v.length > 0) position = std::fmod(position, v.length);
        v.basePosition = position;
        v.baseTime = now;
    }
}

void AudioSource::Prune() {
    // Sounding depends on the current pitch and loop, so callers prune before changing them.
    // Erasing the voice along with its release means the backend is told once.
    std::erase_if(_voices, [this](const Voice& v) {
        if (Sounding(v)) return false;
        if (AudioBackend* backend = BackendOf(v)) backend->ReleaseVoice(v.id);
        return true;
    });
}

void AudioSource::StopVoice(const Voice& voice) {
    if (AudioBackend* backend = BackendOf(voice)) backend->StopVoice(voice.id);
}

AudioBackend* AudioSource::BackendOf(const Voice& voice) const {
    AudioSystem* system = AudioSystem::Find();
    // A new headless backend numbers from 1 again, so without this test an old voice 1 could stop
    // or change an unrelated new voice 1.
    if (!system || system->backendGeneration() != voice.generation) return nullptr;
    return &system->backend();
}

} // namespace ostrel

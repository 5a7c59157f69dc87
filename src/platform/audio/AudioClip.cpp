/*
 * Builds sound clips from code or content and converts their samples between floats and 16-bit
 * PCM. Each route that brings in samples ends in SetSamples, which sets samples, rate and length
 * together so that they agree. Content gives a length and perhaps a file name; LoadFile reads that
 * file and replaces the length with the measured one.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"

namespace ostrel {

// A refused rate still returns a named clip, not null: it has no samples and length 0.
std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int sampleRate) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    clip->SetSamples(std::move(samples), sampleRate);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromPcm16(std::string name, const std::vector<int16_t>& pcm,
                                                int sampleRate) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    clip->SetPcm16(pcm, sampleRate);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::WithLength(std::string name, float seconds) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    clip->_length = std::max(0.0f, seconds);
    return clip;
}

std::vector<int16_t> AudioClip::ToPcm16() const {
    std::vector<int16_t> pcm(_samples.size());
    std::transform(_samples.begin(), _samples.end(), pcm.begin(), [](float s) {
        // Anything louder than full scale is clipped rather than wrapped.
        float c = std::clamp(s, -1.0f, 1.0f);
        // Each half has its own scale so that both ends land on the type's limits: -1 gives
        // -32768, 1 gives 32767, and 0.5 gives 16383.5, rounded to 16384.
        return static_cast<int16_t>(std::lround(c < 0 ? c * 32768.0f : c * 32767.0f));
    });
    return pcm;
}

bool AudioClip::SetSamples(std::vector<float> samples, int sampleRate) {
    // Checked before any member changes, so a refused call leaves the old samples, rate and length
    // in place.
    if (sampleRate <= 0) {
        Log::Error("AudioClip \"" + GetName() + "\": sample rate must be positive, got " +
                   std::to_string(sampleRate));
        return false;
    }
    _samples = std::move(samples);
    _sampleRate = sampleRate;
    _length = static_cast<float>(static_cast<double>(_samples.size()) / sampleRate);
    return true;
}

bool AudioClip::SetPcm16(const std::vector<int16_t>& pcm, int sampleRate) {
    std::vector<float> samples(pcm.size());
    std::transform(pcm.begin(), pcm.end(), samples.begin(), [](int16_t s) {
        // The negative half of the 16-bit range is one step longer; scaling each half by its own size
        // keeps 16-bit data exact through a round trip.
        return s < 0 ? static_cast<float>(s) / 32768.0f : static_cast<float>(s) / 32767.0f;
    });
    return SetSamples(std::move(samples), sampleRate);
}

bool AudioClip::LoadFile(const std::filesystem::path& contentRoot) {
    // FileInsideContent accepts an empty name because a file is optional, so emptiness needs its
    // own check here.
    if (_file.empty()) {
        Log::Error("AudioClip \"" + GetName() + "\" names no file to load");
        return false;
    }
    // Must come before the join below: joining an absolute path with operator/ would discard
    // contentRoot.
    if (!FileInsideContent(_file)) {
        Log::Error("AudioClip \"" + GetName() + "\": \"" + _file + "\" is not inside the content folder");
        return false;
    }
    std::vector<int16_t> pcm;
    int rate = 0;
    std::string error;
    if (!WavFile::Read(contentRoot / _file, pcm, rate, error)) {
        Log::Error("AudioClip \"" + GetName() + "\": " + error);
        return false;
    }
    return SetPcm16(pcm, rate);
}

bool AudioClip::FileInsideContent(const std::string& file) {
    const std::filesystem::path path(file);
    if (path.has_root_path()) return false;
    // Compares whole components without touching the disk: "a..b.wav" passes, while "sub/../x.wav"
    // is refused although it would resolve inside.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

void AudioClip::Fields(FieldVisitor& v) {
    v.InRange("length", _length, 0, 3600);
    v("file", _file);
    v.Require("file", FileInsideContent(_file),
              "must be a relative path inside the content folder, without \"..\"");
}

} // namespace ostrel

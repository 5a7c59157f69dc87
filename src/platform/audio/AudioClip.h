#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace ostrel {

/// A sound: a name, a length in seconds and, when it has them, mono samples at a sample rate.
/// Content may give only a length (the headless engine never needs samples) or name a WAV file
/// next to the content; code may synthesise a clip straight from samples.
class AudioClip : public Asset {
public:
    AudioClip() = default;

    /// A clip made in code from mono float samples in [-1, 1] (values outside are kept, clipped on output).
    static std::unique_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                  int sampleRate);
    /// A clip made in code from mono 16-bit PCM samples.
    static std::unique_ptr<AudioClip> FromPcm16(std::string name, const std::vector<int16_t>& pcm,
                                                int sampleRate);
    /// A clip with a length and no samples (silence for a real mixer; enough for timing).
    static std::unique_ptr<AudioClip> WithLength(std::string name, float seconds);

    /// Length in seconds: samples / sample rate when the clip has samples, else the content's length.
    float length() const { return _length; }
    bool hasSamples() const { return !_samples.empty(); }
    /// Mono samples in [-1, 1]; empty when the clip has none.
    const std::vector<float>& samples() const { return _samples; }
    /// Samples per second (0 when the clip has no samples).
    int sampleRate() const { return _sampleRate; }
    /// The samples as 16-bit PCM, clipped to the 16-bit range.
    std::vector<int16_t> ToPcm16() const;
    /// Replaces the samples (and so the length); a rate of 0 or less is refused with a log line.
    bool SetSamples(std::vector<float> samples, int sampleRate);
    /// Replaces the samples with 16-bit PCM ones (exact through ToPcm16).
    bool SetPcm16(const std::vector<int16_t>& pcm, int sampleRate);

    /// The WAV file named by content, relative to the content folder, or empty.
    const std::string& file() const { return _file; }
    /// Reads the samples of `file()` under `contentRoot`; false (and one log line) when it cannot.
    bool LoadFile(const std::filesystem::path& contentRoot);

    /// Content fields: "length" (seconds) and "file" (a WAV file, optional).
    void Fields(FieldVisitor& v) override;

    /// Whether `file` is a relative path that stays inside the content folder (no root, no ".."); an
    /// empty one is fine.
    static bool FileInsideContent(const std::string& file);

private:
    float _length = 0;
    std::string _file;
    std::vector<float> _samples;
    int _sampleRate = 0;
};

} // namespace ostrel

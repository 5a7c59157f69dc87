#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ostrel {

class AudioClip;

/// Reads and writes the one WAV form the game ships: 16-bit PCM. Enough for clips synthesised at
/// build time and read back by the mixer; anything else is refused with a clear reason.
class WavFile {
public:
    /// What the mixer plays: mono or stereo at 8 to 192 kHz.
    static constexpr uint16_t MAX_CHANNELS = 2;
    static constexpr uint32_t MIN_SAMPLE_RATE = 8000;
    static constexpr uint32_t MAX_SAMPLE_RATE = 192000;

    /// Decodes a 16-bit PCM WAV image (mono, or several channels averaged to mono); false with the
    /// reason in `error` when it is not one.
    static bool Decode(const std::vector<uint8_t>& bytes, std::vector<int16_t>& pcm, int& sampleRate,
                       std::string& error);
    /// Encodes mono 16-bit samples as a WAV image.
    static std::vector<uint8_t> Encode(const std::vector<int16_t>& pcm, int sampleRate);

    /// Checks that a file is a WAV the game plays (its format and that its chunks fit the file) without
    /// decoding it; false with the reason (naming the path) in `error`.
    static bool Check(const std::filesystem::path& path, std::string& error);
    /// Reads and decodes a file; false with the reason (naming the path) in `error`.
    static bool Read(const std::filesystem::path& path, std::vector<int16_t>& pcm, int& sampleRate,
                     std::string& error);
    /// Encodes and writes a file through a temporary file renamed over the target, so a reader never
    /// sees half a file; false with the reason in `error`.
    static bool Write(const std::filesystem::path& path, const std::vector<int16_t>& pcm, int sampleRate,
                      std::string& error);

    /// Reads a file into a new clip named `name`; null with the reason in `error`.
    static std::unique_ptr<AudioClip> ReadClip(const std::filesystem::path& path, std::string name,
                                               std::string& error);
    /// Writes a clip's samples; a clip without samples is refused.
    static bool WriteClip(const std::filesystem::path& path, const AudioClip& clip, std::string& error);
};

} // namespace ostrel

/*
 * Reads and writes WAV files as 16-bit PCM, mixing stereo down to mono on the way in. Walk checks
 * the format and finds the sample data; Decode runs it on a whole image and Check on just the head
 * of a file, so both apply the same format rules. Read loads a file for Decode, Write saves the
 * bytes of Encode, and ReadClip and WriteClip wrap these two for AudioClip. Failures come back as
 * false or null with the reason in the caller's error string.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/audio/AudioClip.h"
#include "platform/core/FileReader.h"

namespace ostrel {

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// WAV numbers are little-endian: 44 AC 00 00 reads as 44100. The top byte is cast first because
// shifting a value of 128 or more by 24 would overflow a signed int.
uint32_t ReadU32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

} // namespace

namespace {

// Where the samples are and how they are laid out.
struct Layout {
    uint16_t channels = 0;
    uint32_t rate = 0;
    size_t dataAt = 0;
    size_t dataBytes = 0;
};

// Walks the chunks of a WAV image of `size` bytes of which the first `available` are in `b`, checking
// the format; false with the reason.
bool Walk(const uint8_t* b, size_t available, size_t size, Layout& out, std::string& error) {
    if (size == 0) {
        error = "empty file, not a WAV file";
        return false;
    }
    // The length test comes first so that neither comparison reads past the buffer. The size
    // stored at byte 4 is not used; bounds come from `size`.
    if (available < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return false;
    }
    bool haveFormat = false;
    // Chunks are walked one by one: writers put LIST, fact or cue chunks before or after the data.
    for (size_t at = 12; at + 8 <= size;) {
        if (at + 8 > available) {
            error = "the chunks before the sound data are too long";
            return false;
        }
        const uint8_t* chunk = b + at;
        uint32_t length = ReadU32(chunk + 4);
        size_t body = at + 8;
        // The loop condition keeps body within size, so the subtraction cannot wrap, whereas body
        // + length could where size_t has 32 bits.
        if (length > size - body) {
            error = "truncated chunk \"" + std::string(reinterpret_cast<const char*>(chunk), 4) + "\"";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) {
                error = "format chunk too short";
                return false;
            }
            if (body + std::min<size_t>(length, 26) > available) {
                error = "the chunks before the sound data are too long";
                return false;
            }
            uint16_t format = ReadU16(b + body);
            out.channels = ReadU16(b + body + 2);
            out.rate = ReadU32(b + body + 4);
            uint16_t bits = ReadU16(b + body + 14);
            // The extensible form keeps the real format code in the first two bytes of its
            // sub-format, at offset 24. A chunk too short to hold them stays extensible and is
            // refused below.
            if (format == FORMAT_EXTENSIBLE && length >= 26) format = ReadU16(b + body + 24);
            if (format != FORMAT_PCM || bits != 16) {
                error = "unsupported sample format (format " + std::to_string(format) + ", " +
                        std::to_string(bits) + " bits): only 16-bit PCM is read";
                return false;
            }
            if (out.channels < 1 || out.channels > WavFile::MAX_CHANNELS) {
                error = std::to_string(out.channels) + " channels: only mono and stereo are played";
                return false;
            }
            if (out.rate < WavFile::MIN_SAMPLE_RATE || out.rate > WavFile::MAX_SAMPLE_RATE) {
                error = "sample rate " + std::to_string(out.rate) + " Hz: only 8000 to 192000 Hz are played";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return false;
            }
            // The samples need to lie within `size` but not within `available`, which lets Check
            // pass a long file from its head alone.
            out.dataAt = body;
            out.dataBytes = length;
            return true;
        }
        // A chunk at 12 with 5 body bytes has its body at 20 to 24, so the next header is at 26.
        at = body + length + (length & 1); // chunks are padded to an even size
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

} // namespace

bool WavFile::Decode(const std::vector<uint8_t>& bytes, std::vector<int16_t>& pcm, int& sampleRate,
                     std::string& error) {
    Layout layout;
    if (!Walk(bytes.data(), bytes.size(), bytes.size(), layout, error)) return false;
    const uint8_t* b = bytes.data() + layout.dataAt;
    const size_t channels = layout.channels;
    const size_t frameBytes = 2u * channels;
    // Walk has refused zero channels, so this cannot divide by zero. Rounding down drops an
    // incomplete last frame: 10 bytes of stereo give 2 frames.
    const size_t frames = layout.dataBytes / frameBytes;
    pcm.assign(frames, 0);
    for (size_t f = 0; f < frames; ++f) {
        // Channels are averaged in an int, since two full-scale samples add up to more than 16
        // bits hold. The division truncates toward zero: 3 and 4 give 3.
        int sum = 0;
        for (size_t c = 0; c < channels; ++c)
            sum += static_cast<int16_t>(ReadU16(b + f * frameBytes + c * 2));
        pcm[f] = static_cast<int16_t>(sum / static_cast<int>(channels));
    }
    sampleRate = static_cast<int>(layout.rate);
    return true;
}

bool WavFile::Check(const std::filesystem::path& path, std::string& error) {
    // The head of the file is enough: the chunk lengths are checked against the file's size.
    constexpr size_t HEAD_BYTES = 64 * 1024;
    std::string head;
    size_t size = 0;
    Layout layout;
    // ReadHead must succeed first, as it supplies both the head and the full file size that Walk
    // needs.
    if (!FileReader::ReadHead(path, FileReader::MAX_SOUND_BYTES, HEAD_BYTES, head, size, error) ||
        !Walk(reinterpret_cast<const uint8_t*>(head.data()), head.size(), size, layout, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

std::vector<uint8_t> WavFile::Encode(const std::vector<int16_t>& pcm, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the first 8 of the 44 header bytes: 100 samples make 200 data
    // bytes, a size field of 236 and a 244-byte file.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, FORMAT_PCM);
    PutU16(out, 1); // mono
    PutU32(out, static_cast<uint32_t>(sampleRate));
    PutU32(out, static_cast<uint32_t>(sampleRate) * 2); // bytes per second
    PutU16(out, 2);                                     // bytes per frame
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (int16_t s : pcm)
        PutU16(out, static_cast<uint16_t>(s));
    return out;
}

bool WavFile::Read(const std::filesystem::path& path, std::vector<int16_t>& pcm, int& sampleRate,
                   std::string& error) {
    std::string text;
    if (!FileReader::Read(path, FileReader::MAX_SOUND_BYTES, text, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    std::vector<uint8_t> bytes(text.begin(), text.end());
    if (!Decode(bytes, pcm, sampleRate, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

bool WavFile::Write(const std::filesystem::path& path, const std::vector<int16_t>& pcm, int sampleRate,
                    std::string& error) {
    if (sampleRate <= 0) {
        error = path.string() + ": sample rate must be positive";
        return false;
    }
    std::vector<uint8_t> bytes = Encode(pcm, sampleRate);
    // The bytes go to a file beside the target, which is then renamed, so a failed write does not
    // damage an existing file at `path`.
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A stream that failed to open or write stays failed, so this one test covers the earlier
        // steps too. The enclosing block closes the file before the rename, which Windows may
        // refuse for an open one.
        if (!out.flush()) {
            error = temp.string() + ": cannot write";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = path.string() + ": " + ec.message();
        // Runs after the message is taken, because remove overwrites ec.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::unique_ptr<AudioClip> WavFile::ReadClip(const std::filesystem::path& path, std::string name,
                                             std::string& error) {
    std::vector<int16_t> pcm;
    int rate = 0;
    if (!Read(path, pcm, rate, error)) return nullptr;
    return AudioClip::FromPcm16(std::move(name), pcm, rate);
}

bool WavFile::WriteClip(const std::filesystem::path& path, const AudioClip& clip, std::string& error) {
    // A clip made by WithLength also has rate 0; testing for samples first names the clip instead
    // of reporting a bad rate.
    if (!clip.hasSamples()) {
        error = "clip \"" + clip.GetName() + "\" has no samples to write";
        return false;
    }
    return Write(path, clip.ToPcm16(), clip.sampleRate(), error);
}

} // namespace ostrel

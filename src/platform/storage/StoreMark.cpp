/*
 * Keeps one fixed 32-byte record in a file beside a store and tells a sound record from a damaged
 * one. Encode lays out the fields, Write puts them at offset 0 of the descriptor Open obtained,
 * and Read checks the record before returning it. Read uses its own stream and must run before
 * Open, which creates an empty file that Read would report as damaged.
 */
#include "platform/storage/StoreMark.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace ostrel {

namespace {

constexpr size_t NOTE_BYTES = 32;
constexpr uint32_t MAGIC = 0x4F53544D; // "OSTM"
constexpr uint32_t FORMAT = 1;

// Least significant byte first whatever the host's order: 0x4F53544D is stored as 4D 54 53 4F.
void Put(unsigned char* p, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * i));
}
uint32_t Get(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// FNV-1a over the note's fields, so a torn or edited note is told from a real one.
uint32_t Digest(const unsigned char* p, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ p[i]) * 16777619u;
    return hash;
}

std::array<unsigned char, NOTE_BYTES> Encode(const StoreMark::Note& note) {
    std::array<unsigned char, NOTE_BYTES> bytes{};
    Put(&bytes[0], MAGIC);
    Put(&bytes[4], FORMAT);
    Put(&bytes[8], static_cast<uint32_t>(note.state));
    Put(&bytes[12], note.salt1);
    Put(&bytes[16], note.salt2);
    Put(&bytes[20], note.frames);
    // Bytes 24 to 27 stay zero but are hashed too; the digest lies just past the 28 bytes it
    // covers.
    Put(&bytes[28], Digest(bytes.data(), 28));
    return bytes;
}

} // namespace

std::filesystem::path StoreMark::PathFor(const std::filesystem::path& file) {
    std::filesystem::path mark = file;
    mark += "-mark";
    return mark;
}

std::optional<StoreMark::Note> StoreMark::Read(const std::filesystem::path& file, bool& damaged) {
    damaged = false;
    std::ifstream in(PathFor(file), std::ios::binary);
    if (!in) return std::nullopt;
    std::array<unsigned char, NOTE_BYTES> bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    const uint32_t state = Get(&bytes[8]);
    // The bounds 1 and 5 mirror the State enum, so a state added there is refused here until they
    // change.
    if (in.gcount() != static_cast<std::streamsize>(NOTE_BYTES) || Get(&bytes[0]) != MAGIC ||
        Get(&bytes[4]) != FORMAT || Get(&bytes[28]) != Digest(bytes.data(), 28) || state < 1 || state > 5) {
        damaged = true;
        return std::nullopt;
    }
    return Note{static_cast<State>(state), Get(&bytes[12]), Get(&bytes[16]), Get(&bytes[20])};
}

bool StoreMark::Open(const std::filesystem::path& file, std::string& error) {
    // Without O_TRUNC, an earlier note stays in the file until the first Write replaces it.
    _fd = ::open(PathFor(file).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) error = std::strerror(errno);
    return _fd >= 0;
}

StoreMark::~StoreMark() {
    if (_fd >= 0) ::close(_fd);
}

bool StoreMark::Write(const Note& note) {
    if (_fd < 0) return false;
    // A default _last equals a Fresh note with zeros, so without _written the first such note
    // would be skipped.
    if (_written && note == _last) return true;
    const std::array<unsigned char, NOTE_BYTES> bytes = Encode(note);
    if (::pwrite(_fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) return false;
    _last = note;
    _written = true;
    return true;
}

} // namespace ostrel

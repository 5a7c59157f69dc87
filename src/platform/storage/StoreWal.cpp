/*
 * Checks a write-ahead log from its header onwards and reports how far it holds together. Both
 * public readers pass the first 32 bytes to ParseHeader, which yields the salts, page size and
 * checksum state. Inspect carries that state from frame to frame, so frames must be read in file
 * order. A failed read or check ends the work early, leaving partly filled contents or a false
 * result.
 */
#include "platform/storage/StoreWal.h"

#include <array>
#include <fstream>
#include <system_error>
#include <vector>

namespace ostrel {

namespace {

constexpr size_t HEADER_BYTES = 32;
constexpr size_t FRAME_HEADER_BYTES = 24;
constexpr uint32_t MAGIC_LITTLE = 0x377f0682; // checksums over little-endian words
constexpr uint32_t MAGIC_BIG = 0x377f0683;    // checksums over big-endian words

uint32_t BigEndian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint32_t LittleEndian(const unsigned char* p) {
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}

// The log's running checksum over `size` bytes (a multiple of 8), continuing from s[0], s[1].
void Checksum(bool bigEndian, const unsigned char* data, size_t size, uint32_t s[2]) {
    for (size_t i = 0; i + 8 <= size; i += 8) {
        uint32_t x0 = bigEndian ? BigEndian(data + i) : LittleEndian(data + i);
        uint32_t x1 = bigEndian ? BigEndian(data + i + 4) : LittleEndian(data + i + 4);
        // The order matters: the second sum takes in the first one just updated. From 0, 0 the
        // words 1, 2 give 1, 3, and then 3, 4 give 7, 14. Overflow wraps modulo 2^32.
        s[0] += x0 + s[1];
        s[1] += x1 + s[0];
    }
}

struct Header {
    bool valid = false;
    bool bigEndian = false;
    uint32_t pageSize = 0, salt1 = 0, salt2 = 0;
    uint32_t sum[2] = {0, 0};
};

// Needs 32 readable bytes at `h`. A rejected header may already have some fields filled, so
// callers must test `valid` first.
Header ParseHeader(const unsigned char* h) {
    Header header;
    uint32_t magic = BigEndian(h);
    if (magic != MAGIC_LITTLE && magic != MAGIC_BIG) return header;
    header.bigEndian = magic == MAGIC_BIG;
    header.pageSize = BigEndian(h + 8);
    header.salt1 = BigEndian(h + 16);
    header.salt2 = BigEndian(h + 20);
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
    // 992 and is refused.
    if (header.pageSize < 512 || header.pageSize > 65536 || (header.pageSize & (header.pageSize - 1)))
        return header;
    uint32_t sum[2] = {0, 0};
    Checksum(header.bigEndian, h, 24, sum);
    if (sum[0] != BigEndian(h + 24) || sum[1] != BigEndian(h + 28)) return header;
    header.sum[0] = sum[0];
    header.sum[1] = sum[1];
    header.valid = true;
    return header;
}

} // namespace

StoreWal::Contents StoreWal::Inspect(const std::filesystem::path& wal) {
    Contents contents;
    std::error_code ec;
    if (!std::filesystem::exists(wal, ec)) return contents;
    contents.present = true;
    contents.bytes = std::filesystem::file_size(wal, ec);
    // On error file_size returns the largest uintmax_t, which must not pass for a size.
    if (ec) contents.bytes = 0;
    std::ifstream in(wal, std::ios::binary);
    std::array<unsigned char, HEADER_BYTES> raw{};
    if (!in.read(reinterpret_cast<char*>(raw.data()), raw.size())) return contents;
    Header header = ParseHeader(raw.data());
    if (!header.valid) return contents;
    contents.headerValid = true;
    contents.salt1 = header.salt1;
    contents.salt2 = header.salt2;

    // Frames follow while their salts are the header's and their checksums run on; the last one that
    // ends a commit (its database size is set) is where SQLite's recovery stops too.
    std::vector<unsigned char> frame(FRAME_HEADER_BYTES + header.pageSize);
    uint32_t sum[2] = {header.sum[0], header.sum[1]};
    for (uint32_t index = 1;; ++index) {
        if (!in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size())))
            break;
        const unsigned char* f = frame.data();
        if (BigEndian(f) == 0 || BigEndian(f + 8) != header.salt1 || BigEndian(f + 12) != header.salt2) break;
        // Bytes 8 to 23 stay out of the sum: the salts were compared above, and the rest is the
        // stored checksum.
        Checksum(header.bigEndian, f, 8, sum);
        Checksum(header.bigEndian, f + FRAME_HEADER_BYTES, header.pageSize, sum);
        if (sum[0] != BigEndian(f + 16) || sum[1] != BigEndian(f + 20)) break;
        // Frames after the last commit stay uncounted: with commits at 2 and 5 and a valid frame
        // 6, the result is 5.
        if (BigEndian(f + 4) != 0) contents.frames = index;
    }
    return contents;
}

// On false, `salt1` and `salt2` keep the caller's values.
bool StoreWal::ReadSalts(const std::filesystem::path& wal, uint32_t& salt1, uint32_t& salt2) {
    std::ifstream in(wal, std::ios::binary);
    std::array<unsigned char, HEADER_BYTES> raw{};
    if (!in.read(reinterpret_cast<char*>(raw.data()), raw.size())) return false;
    Header header = ParseHeader(raw.data());
    if (!header.valid) return false;
    salt1 = header.salt1;
    salt2 = header.salt2;
    return true;
}

} // namespace ostrel

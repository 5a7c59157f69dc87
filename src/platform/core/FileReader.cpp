/*
 * Opens a path without blocking, checks its kind and size on the open descriptor, then collects
 * its bytes in chunks of up to 64 KB. The whole-file read is the head read with the head as long
 * as the limit, so both go through the same checks. After a failure the byte string is empty and
 * the error text holds the reason.
 */
#include "platform/core/FileReader.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace ostrel {

namespace {

// Whole megabytes, rounded down: 16 << 20 gives "16 MB", while anything under 1 << 20 is printed
// in bytes.
std::string Megabytes(size_t bytes) {
    return bytes >= (size_t{1} << 20) ? std::to_string(bytes >> 20) + " MB"
                                      : std::to_string(bytes) + " bytes";
}

std::string Reason(int error) {
    return std::generic_category().message(error);
}

} // namespace

bool FileReader::Read(const std::filesystem::path& path, size_t maxBytes, std::string& bytes,
                      std::string& error) {
    size_t size = 0;
    return ReadHead(path, maxBytes, maxBytes, bytes, size, error);
}

bool FileReader::ReadHead(const std::filesystem::path& path, size_t maxBytes, size_t headBytes,
                          std::string& bytes, size_t& size, std::string& error) {
    bytes.clear();
    size = 0;
    // Non-blocking, so that opening a FIFO with no writer does not wait; the kind is checked on the open
    // file itself, so nothing can swap it in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    // Each later check needs ok to be still true, so the first failure keeps its message.
    if (!ok) error = Reason(errno);
    if (ok && S_ISDIR(info.st_mode)) {
        error = "is a folder, not a file";
        ok = false;
    } else if (ok && !S_ISREG(info.st_mode)) {
        error = "is not a regular file (a device, a FIFO or a socket)";
        ok = false;
    } else if (ok && static_cast<unsigned long long>(info.st_size) > maxBytes) {
        error = "is larger than " + Megabytes(maxBytes);
        ok = false;
    }
    if (ok) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        size = static_cast<size_t>(info.st_size);
        bytes.reserve(std::min(size, headBytes));
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A signal interrupted the read before any data arrived, so it is simply tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = Reason(errno);
                ok = false;
                break;
            }
            if (n == 0) break;
            // With a head of 100 bytes, a first chunk of 4096 adds 100 - 0 bytes and ends the
            // loop. When the head equals the limit this is skipped, so the loop runs to the end of
            // the file and growth is still noticed below.
            if (headBytes < maxBytes && bytes.size() + static_cast<size_t>(n) >= headBytes) {
                bytes.append(buffer, headBytes - bytes.size());
                break;
            }
            // A file that grows while it is read is held to the same limit.
            if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
                error = "is larger than " + Megabytes(maxBytes);
                ok = false;
                break;
            }
            bytes.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

} // namespace ostrel

/*
 * Converts between plain values and the forms kept in the preferences store, and supplies counter
 * addition that wraps.
 */
#include "persistence/StoredForms.h"

#include <charconv>

#include "persistence/PlayerPrefs.h"

namespace ostrel::PersistenceStorage {

bool StoredForms::ReadBool(std::string_view key, bool defaultValue) {
    // A stored 2 reads as false, and so does any other integer but 1.
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void StoredForms::WriteBool(std::string_view key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

std::optional<int64_t> StoredForms::ParseInt64(std::string_view text) {
    if (text.empty()) return std::nullopt;
    size_t start = text[0] == '-' ? 1 : 0;
    // A lone minus sign has no digits and is refused.
    if (start == text.size()) return std::nullopt;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone do not prove the value fits: 9223372036854775808 is one past the maximum and
    // ends here as nothing.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int32_t StoredForms::WrappingAdd(int32_t a, int32_t b) {
    // Signed overflow is undefined, so the sum is unsigned: 2147483647 + 1 gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int64_t StoredForms::WrappingAdd(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

} // namespace ostrel::PersistenceStorage

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel::PersistenceStorage {

/// The stored forms shared by the property classes.
struct StoredForms {
    /// True exactly when the stored integer is 1.
    static bool ReadBool(std::string_view key, bool defaultValue);
    static void WriteBool(std::string_view key, bool value);
    /// A signed 64-bit decimal: optional minus, digits, nothing else; nothing otherwise.
    static std::optional<int64_t> ParseInt64(std::string_view text);
    /// a + b wrapping around at the type's bounds, as the stored counters always have.
    static int32_t WrappingAdd(int32_t a, int32_t b);
    static int64_t WrappingAdd(int64_t a, int64_t b);
};

} // namespace ostrel::PersistenceStorage

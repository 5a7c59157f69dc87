/*
 * Converts dates between UTC and local time and packs a date with its kind into 64 bits.
 * Conversions look up the zone offset by whole Unix seconds but shift the original ticks, so
 * fractions of a second survive. Local dates are packed as UTC and converted back on reading,
 * using the reader's zone.
 */
#include "platform/core/DateTime.h"

#include <chrono>
#include <ctime>

namespace ostrel {

namespace {

// Offset of local time from UTC, in seconds, at a UTC instant given in Unix seconds.
int64_t LocalOffsetAtUtc(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff);
}

// Offset of local time from UTC at a local wall-clock time: two rounds settle it across changes.
int64_t LocalOffsetAtLocal(int64_t localSeconds) {
    // The first lookup treats local time as UTC and may land on the wrong side of an offset
    // change; the second uses the corrected instant.
    int64_t offset = LocalOffsetAtUtc(localSeconds);
    return LocalOffsetAtUtc(localSeconds - offset);
}

// Integer division truncates toward zero, so this rounds down instead: -7 / 2 gives -4, not -3.
// Half a second before 1970 thus belongs to second -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

DateTime DateTime::UtcNow() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // One tick is 100 nanoseconds.
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return {UnixEpochTicks + ticks, DateTimeKind::Utc};
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
    return {UnixEpochTicks + seconds * TicksPerSecond, kind};
}

DateTime DateTime::ToUniversalTime() const {
    // An unspecified date is taken as already UTC: only its label changes.
    if (kind != DateTimeKind::Local)
        return {ticks, kind == DateTimeKind::Unspecified ? DateTimeKind::Utc : kind};
    int64_t localSeconds = FloorDiv(ticks - UnixEpochTicks, TicksPerSecond);
    return {ticks - LocalOffsetAtLocal(localSeconds) * TicksPerSecond, DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    int64_t utcSeconds = FloorDiv(ticks - UnixEpochTicks, TicksPerSecond);
    return {ticks + LocalOffsetAtUtc(utcSeconds) * TicksPerSecond, DateTimeKind::Local};
}

int64_t DateTime::ToBinary() const {
    int64_t stored = kind == DateTimeKind::Local ? ToUniversalTime().ticks : ticks;
    // Clamped because a negative value would spill into the top two bits, which hold the kind.
    if (stored < 0) stored = 0;
    if (stored > MaxTicks) stored = MaxTicks;
    uint64_t packed = static_cast<uint64_t>(stored) | (static_cast<uint64_t>(kind) << 62);
    return static_cast<int64_t>(packed);
}

std::optional<DateTime> DateTime::FromBinary(int64_t packed) {
    uint64_t bits = static_cast<uint64_t>(packed);
    int64_t ticks = static_cast<int64_t>(bits & ((uint64_t{1} << 62) - 1));
    unsigned kindBits = static_cast<unsigned>(bits >> 62);
    // Two bits can also hold 3, which is rejected, as are ticks beyond the maximum.
    if (kindBits > 2 || ticks > MaxTicks) return std::nullopt;
    DateTimeKind kind = static_cast<DateTimeKind>(kindBits);
    if (kind == DateTimeKind::Local) return DateTime{ticks, DateTimeKind::Utc}.ToLocalTime();
    return DateTime{ticks, kind};
}

} // namespace ostrel

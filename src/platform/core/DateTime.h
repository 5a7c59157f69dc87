#pragma once
#include <cstdint>
#include <optional>

namespace ostrel {

/// Whether a date-time is in UTC, in the device's local time zone, or unspecified.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// A date and time as a tick count (units of 100 ns since 00:00:00 on 1 January of year 1) and a kind.
/// The default value is that very first instant, kind unspecified.
struct DateTime {
    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    bool operator==(const DateTime&) const = default;

    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
    /// The last tick of 31 December 9999.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    static DateTime UtcNow();
    static DateTime Now();
    /// From seconds since the Unix epoch (UTC).
    static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);

    /// The same instant in UTC (a local value is converted with the device's time zone).
    DateTime ToUniversalTime() const;
    /// The same instant in the device's time zone.
    DateTime ToLocalTime() const;

    /// The packed 64-bit form: the low 62 bits hold the ticks, the top two the kind; a local value is
    /// stored as the ticks of the same instant in UTC.
    int64_t ToBinary() const;
    /// The value back from its packed form (a local one in the device's current time zone); nothing
    /// when the ticks are out of range or the kind bits are unknown.
    static std::optional<DateTime> FromBinary(int64_t packed);
};

} // namespace ostrel

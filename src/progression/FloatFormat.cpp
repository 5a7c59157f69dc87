/*
 * Formats a float by picking fixed or exponent notation from its magnitude and letting
 * std::to_chars produce the shortest round-trip digits.
 */
#include "progression/FloatFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ostrel {

std::string FloatFormat::General(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const float magnitude = std::fabs(value);
    // Zero is also below 1e-5, so it is excluded to give "0" instead of "0E+00". These limits keep
    // fixed text short enough for the buffer.
    const bool exponent = magnitude != 0 && (magnitude >= 1e15f || magnitude < 1e-5f);
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                exponent ? std::chars_format::scientific : std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (exponent) std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

} // namespace ostrel

#pragma once
#include <string>

namespace ostrel {

/// Text of a float in the general numeric format the labels use: the shortest digits that read back
/// as the same float, so an integral amount shows as plain digits ("12", not "12.0"). Magnitudes from
/// 1e15 up, or below 1e-5, are written with an exponent ("1E+15", "1E-06").
class FloatFormat {
public:
    /// The text of `value` as described above.
    static std::string General(float value);
};

} // namespace ostrel

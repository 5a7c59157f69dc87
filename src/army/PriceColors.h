#pragma once
#include <cstdint>

namespace ostrel {

class Text;

/// A price label: the price in plain digits, in the constants' CanAffordColor when the money covers
/// it and CannotAffordColor otherwise.
class PriceColors {
public:
    /// Shows `price` on `label` (nothing for a null label).
    static void ShowPrice(Text* label, int32_t price);
};

} // namespace ostrel

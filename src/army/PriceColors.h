#pragma once
#include <cstdint>

#include "platform/core/Color.h"

namespace ostrel {

class Text;

/// The colours of a price label: one the player can pay now, and one out of reach.
class PriceColors {
public:
    /// The colour of a price the player can afford.
    static Color CanAffordColor();
    /// The colour of a price the player cannot afford.
    static Color CannotAffordColor();
    /// Shows `price` in plain digits on `label`, coloured by whether the money covers it.
    static void ShowPrice(Text* label, int32_t price);
};

} // namespace ostrel

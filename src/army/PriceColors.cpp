#include "army/PriceColors.h"

#include <string>

#include "platform/ui/Text.h"
#include "progression/Money.h"

namespace ostrel {

Color PriceColors::CanAffordColor() {
    return Color::White();
}

Color PriceColors::CannotAffordColor() {
    return {1.0f, 77.0f / 255.0f, 77.0f / 255.0f, 1.0f};
}

void PriceColors::ShowPrice(Text* label, int32_t price) {
    if (!label) return;
    label->SetText(std::to_string(price));
    label->SetColor(Money::CanAfford(price) ? CanAffordColor() : CannotAffordColor());
}

} // namespace ostrel

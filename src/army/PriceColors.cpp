/*
 * Writes a price on a label and picks its colour by asking Money::CanAfford at that moment; later
 * money changes need another call.
 */
#include "army/PriceColors.h"

#include <string>

#include "platform/ui/Text.h"
#include "progression/Money.h"
#include "shell/Const.h"

namespace ostrel {

void PriceColors::ShowPrice(Text* label, int32_t price) {
    if (!label) return;
    label->SetText(std::to_string(price));
    const generated::Colors& colors = Const::Colors();
    label->SetColor(Money::CanAfford(price) ? colors.CanAffordColor : colors.CannotAffordColor);
}

} // namespace ostrel

/*
 * Copies the stored main currency into a label whenever Storage raises its change event. OnDestroy
 * removes the same object and method pair that Awake added, so the event does not keep calling a
 * destroyed panel.
 */
#include "progression/CurrencyMainPanel.h"

#include <string>

#include "persistence/Storage.h"
#include "platform/ui/Text.h"

namespace ostrel {

void CurrencyMainPanel::Fields(FieldVisitor& v) {
    v("text", text);
}

void CurrencyMainPanel::Awake() {
    Storage::OnCurrencyMainChanged.Add(this, &CurrencyMainPanel::OnCurrencyMainChanged);
}

void CurrencyMainPanel::OnDestroy() {
    Storage::OnCurrencyMainChanged.Remove(this, &CurrencyMainPanel::OnCurrencyMainChanged);
}

void CurrencyMainPanel::OnCurrencyMainChanged() {
    if (Text* label = text.Get()) label->SetText(std::to_string(Storage::CurrencyMain()));
}

} // namespace ostrel

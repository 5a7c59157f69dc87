/*
 * Copies the stored balance into a label, once on each enable and again on every money event
 * between Awake and OnDestroy. The event carries no amount, so UpdateUI rereads storage.
 */
#include "progression/MoneyView.h"

#include <string>

#include "persistence/Storage.h"
#include "platform/ui/Text.h"
#include "progression/Money.h"

namespace ostrel {

void MoneyView::Fields(FieldVisitor& v) {
    v("MoneyText", MoneyText);
}

void MoneyView::Awake() {
    Money::MoneyChangedEvent.Add(this, &MoneyView::UpdateUI);
}

void MoneyView::OnEnable() {
    UpdateUI();
}

void MoneyView::OnDestroy() {
    Money::MoneyChangedEvent.Remove(this, &MoneyView::UpdateUI);
}

void MoneyView::UpdateUI() {
    if (Text* text = MoneyText.Get()) text->SetText(std::to_string(Storage::Money.Value()));
}

} // namespace ostrel

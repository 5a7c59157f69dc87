/*
 * Redraws the buy button's price when it is enabled and whenever something the display depends on
 * changes. Both events are needed: a click changes the money, while Cost rises only when the
 * purchase is completed.
 */
#include "army/UnitSpawnerView.h"

#include "army/PriceColors.h"
#include "army/UnitSpawner.h"
#include "platform/ui/Text.h"
#include "progression/Money.h"

namespace ostrel {

void UnitSpawnerView::Fields(FieldVisitor& v) {
    v("UnitSpawner", UnitSpawner);
    v("CostText", CostText);
}

void UnitSpawnerView::Awake() {
    Money::MoneyChangedEvent.Add(this, &UnitSpawnerView::UpdateUI);
    if (ostrel::UnitSpawner* spawner = UnitSpawner.Get())
        spawner->UnitPurchaseFinalized.Add(this, &UnitSpawnerView::UpdateUI);
}

void UnitSpawnerView::OnEnable() {
    UpdateUI();
}

void UnitSpawnerView::OnDestroy() {
    Money::MoneyChangedEvent.Remove(this, &UnitSpawnerView::UpdateUI);
    // The spawner may already be gone at teardown, so its Ref is asked again.
    if (ostrel::UnitSpawner* spawner = UnitSpawner.Get())
        spawner->UnitPurchaseFinalized.Remove(this, &UnitSpawnerView::UpdateUI);
}

void UnitSpawnerView::UpdateUI() {
    if (ostrel::UnitSpawner* spawner = UnitSpawner.Get())
        PriceColors::ShowPrice(CostText.Get(), spawner->Cost());
}

} // namespace ostrel

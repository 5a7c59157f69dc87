/*
 * Turns the registry of living units into two counts and an odds value. A registry change tweens
 * the slider to the new odds, while enabling the view sets them at once; both paths share the same
 * count and kill any running tween first.
 */
#include "battle/BattleStatsView.h"

#include <algorithm>
#include <string>

#include "battle/References.h"
#include "battle/UnitController.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ostrel {

void BattleStatsView::Fields(FieldVisitor& v) {
    v("PlayerUnitsCount", PlayerUnitsCount);
    v("EnemyUnitsCount", EnemyUnitsCount);
    v("OddsSlider", OddsSlider);
}

void BattleStatsView::Awake() {
    References::UnitsChangedEvent.Add(this, &BattleStatsView::UpdateUI);
}

// The tween's callbacks hold a raw slider pointer, so it must not run on after the view has gone.
void BattleStatsView::OnDestroy() {
    References::UnitsChangedEvent.Remove(this, &BattleStatsView::UpdateUI);
    if (Slider* slider = OddsSlider.Get()) Tween::Kill(slider);
}

void BattleStatsView::OnEnable() {
    float odds = CountAndShow();
    if (Slider* slider = OddsSlider.Get()) {
        // A tween left running would overwrite the value set on the next line.
        Tween::Kill(slider);
        slider->SetValue(std::clamp(odds, slider->minValue(), slider->maxValue()));
    }
}

void BattleStatsView::UpdateUI(UnitController* unit) {
    (void)unit;
    UpdateSlider(CountAndShow());
}

// With 5 players, 4 enemies give 1 - 0.5 x 4 / 5 = 0.6 and 10 enemies give 0. The test for no
// enemies comes first, so two empty sides give 1 and not 0 / 0.
float BattleStatsView::CountAndShow() {
    int players = 0, enemies = 0;
    for (const Ref<UnitController>& entry : References::AliveUnits())
        if (const UnitController* u = entry.Get()) ++(u->PlayerSide() ? players : enemies);
    if (Text* label = PlayerUnitsCount.Get()) label->SetText(std::to_string(players));
    if (Text* label = EnemyUnitsCount.Get()) label->SetText(std::to_string(enemies));
    // With no player unit and enemies alive this is minus infinity: the slider's range stops it.
    return enemies == 0 ? 1.0f : 1.0f - 0.5f * static_cast<float>(enemies) / static_cast<float>(players);
}

void BattleStatsView::UpdateSlider(float value) {
    Slider* slider = OddsSlider.Get();
    if (!slider) return;
    Tween::Kill(slider);
    // Held within the range here, so the tween never interpolates towards an infinity.
    const float target = std::clamp(value, slider->minValue(), slider->maxValue());
    // The slider is also the tween's target, which is the key Tween::Kill uses to find it.
    Tween::To([slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, target,
              SLIDER_SECONDS)
        .SetTarget(slider);
}

} // namespace ostrel

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ostrel {

class Slider;
class Text;
class UnitController;

/// How many units each side still has, and an odds slider that leans towards the stronger side
/// (0.5 for equal armies, 0 for twice as many enemies, 1 for no enemy), updated whenever a unit enters
/// or leaves the registry.
class BattleStatsView : public Component {
public:
    /// Seconds the slider takes to a new value.
    static constexpr float SLIDER_SECONDS = 0.3f;

    /// Label of the player's unit count.
    Ref<Text> PlayerUnitsCount;
    /// Label of the enemy's unit count.
    Ref<Text> EnemyUnitsCount;
    /// The odds slider.
    Ref<Slider> OddsSlider;

    /// Editor fields of the same names.
    void Fields(FieldVisitor& v) override;
    /// Listens to the registry's changes.
    void Awake() override;
    /// Shows the counts and odds at once: the view sits on the panel shown at the battle button,
    /// after every unit has entered the registry, so no change would tell it before the first death.
    void OnEnable() override;
    /// Stops listening and kills the slider's tween.
    void OnDestroy() override;

    /// Counts both sides, shows the counts and moves the slider to 1 - 0.5 x enemies / players (1 with
    /// no enemy); the argument is not read.
    void UpdateUI(UnitController* unit);
    /// Kills the slider's tween and tweens its value to `value`, held within the slider's range.
    void UpdateSlider(float value);

private:
    float CountAndShow();
};

} // namespace ostrel

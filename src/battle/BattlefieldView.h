#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace ostrel {

class Battlefield;

/// Shows the user-interface panels of the battle's phase: before the battle, during it, and the
/// backpack panel over the bottom buttons.
class BattlefieldView : public Component {
public:
    /// Shown only before the battle.
    Ref<GameObject> BeforeBattleOnlyPanel;
    /// Shown only during the battle.
    Ref<GameObject> DuringBattleOnlyPanel;
    /// The backpack panel (scaled in on its Y axis).
    Ref<GameObject> InventoryPanel;
    /// The bottom button panel (scaled away while the backpack is shown).
    Ref<GameObject> BottomPanel;
    /// Labels and buttons at the top of the screen, hidden while the backpack is shown: its camera
    /// brings the enemy squads up behind them.
    std::vector<Ref<GameObject>> HiddenInInventoryView;

    /// Editor fields: the four panels, "HiddenInInventoryView" and "_battlefield".
    void Fields(FieldVisitor& v) override;
    /// Listens to the battle's load and start and to the camera switcher's backpack events.
    void Awake() override;
    /// Stops listening to all four events.
    void OnDestroy() override;

    /// The before-battle panel on, the during-battle panel off.
    void ShowBeforeBattlePanel();
    /// The during-battle panel on, the before-battle panel off.
    void ShowDuringBattlePanel();
    /// Scales the backpack panel in (0.65 s, OutBack) and the bottom panel away (0.3 s, Linear); hides
    /// the top labels.
    void ShowInventoryPanel();
    /// Scales the backpack panel away (0.3 s, Linear) and the bottom panel back (0.65 s, OutBack); shows
    /// the top labels again.
    void ExitInventoryPanel();

private:
    Ref<Battlefield> _battlefield;
};

} // namespace ostrel

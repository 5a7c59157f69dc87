#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ostrel {

class Battlefield;
class CardsMgr;
class Transform;
class UnitDragDrop;
class UnitSpawner;

/// Leads a first-time player through the core loop in five steps, each showing only the button it
/// needs: the first battle (state 0), the first purchase (1), a merge with the hint panel (2), the
/// second battle (3) and the purchase of the unit just unlocked (4). From state 5 on, or for a
/// negative stored state, the battle, buy and backpack buttons are all shown.
///
/// Order before the first frame: the tutorial sets itself up in its Start, which runs before the
/// battle cycle's (Battlefield's execution order is 10000), so a subscription to the battle's load
/// made there hears the very first load of the run: the state-4 money top-up applies to the first
/// load after a restart.
///
/// A relaunch shows the step as it stood: in state 2 the first load shows the merge hint when the
/// board holds a pair to merge (the bought squad was placed before the restart), else the buy button
/// again, so nobody is stuck; in state 4 the hand and the "buy it" hint come at once when a kind
/// other than the starting one is already unlocked.
class Tutorial : public Component {
public:
    /// Preferences key of the step reached.
    static inline const char* const TUTORIAL_STATE_KEY = "TutorialState";
    /// The state from which the tutorial is done.
    static constexpr int DONE_STATE = 5;
    /// Money the player is given up to when the battle of state 4 has loaded: the price of the second
    /// purchase, by the content's price rule (ArmyRules).
    static int UnlockedPurchaseMoney();
    /// How far below its button the hand starts its tap.
    static constexpr float HAND_DROP = 100.0f;

    /// The step reached, read from and written to the preferences store on every access.
    static int TutorialState();
    static void SetTutorialState(int state);

    Ref<Transform> MergePanel;
    Ref<Transform> Hand;
    Ref<Transform> BuyUnlockedText;
    Ref<Transform> BattleButton;
    Ref<Transform> BuyCardButton;
    Ref<Transform> InventoryButton;

    /// Editor fields "_battlefield", "_unitSpawner", "_dragDrop" and the six objects above.
    void Fields(FieldVisitor& v) override;
    /// The first dispatch (see the class note on the order before the first frame).
    void Start() override;

    /// Hides every object of the tutorial, then starts the step of the stored state.
    void Initialize();

    void ClickBattleStart();
    void ClickBattleEnd();
    void ClickBuyCardStart();
    void ClickBuyCardEnd();
    void MergeStart();
    void ShowMergePanel();
    void MergeEnd();
    void ClickBuyCardAfterUnlockStart();
    void AddPlayerMoney();
    void OnArcherUnitUnlocked();
    void ClickBuyCardAfterUnlockEnd();

private:
    /// The hand taps upwards onto `button` from 100 units below it.
    void PointAt(Transform* button);
    /// At a load in state 2: the merge hint when two squads of the board can merge, else the buy button.
    void CheckMergePartners();
    /// The hand on the buy button and the "buy it" hint (state 4).
    void ShowUnlockHint();
    /// Whether a kind other than the starting one (the first template) is unlocked.
    static bool HasUnlockedNewKind(const CardsMgr& cards);
    static void SetActive(Transform* t, bool active);

    Ref<Battlefield> _battlefield;
    Ref<UnitSpawner> _unitSpawner;
    Ref<UnitDragDrop> _dragDrop;
};

} // namespace ostrel

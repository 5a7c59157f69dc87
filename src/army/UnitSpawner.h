#pragma once
#include <cstdint>
#include <string>

#include "battle/UnitType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ostrel {

class Board;
class GameObject;
class Squad;

/// Buys units with the buy button. The price rises with every completed purchase (ArmyRules: Cost =
/// FirstCost + TimesBought × CostStep); the counter is stored as "UnitSpawnerTimesBought". An accepted click
/// takes the money, picks the kind and shows the unit-bought dialog, whose buttons complete the purchase;
/// completing places a level-0 squad on the first free slot, with the orb flight when animated.
///
/// A purchase whose money is taken is never lost: the money and a pending record of the chosen kind
/// and price ("UnitSpawnerPendingKind", "UnitSpawnerPendingPrice") are written in one store
/// transaction at the click, and completing clears the record in the transaction that places the
/// squad. A record left by an ended process is completed at the next start without the dialog, or
/// refunded when the board has no free slot.
class UnitSpawner : public Component {
public:
    /// Typed save store key of TimesBought.
    static inline const std::string TIMES_BOUGHT_KEY = "UnitSpawnerTimesBought";
    /// Typed save store key of a pending purchase's kind (a UnitType).
    static inline const std::string PENDING_KIND_KEY = "UnitSpawnerPendingKind";
    /// Typed save store key of a pending purchase's price.
    static inline const std::string PENDING_PRICE_KEY = "UnitSpawnerPendingPrice";

    /// Raised at the end of every accepted buy click.
    Event<> UnitPurchasedClicked;
    /// Raised when a purchase is completed, before the squad is placed.
    Event<> UnitPurchaseFinalized;
    /// The player's board.
    Ref<ostrel::Board> Board;
    /// Completed purchases; the stored value replaces the editor's when there is one.
    int32_t TimesBought = 0;

    /// Editor fields "Board", "TimesBought" and "SpawningOrb".
    void Fields(FieldVisitor& v) override;
    /// Reads the stored TimesBought.
    void Awake() override;
    /// Settles a purchase left pending by an ended process, before the first battle load.
    void Start() override;
    /// Stops the orb and finishes the last squad's growth.
    void OnDestroy() override;

    /// The most purchases content or a store may count: far beyond any game, and its price stays well
    /// inside 32 bits. A stored count outside 0 to this is damage, loaded as the nearest bound with a log
    /// line.
    static constexpr int32_t MAX_TIMES_BOUGHT = 1000000;
    /// Price of the next purchase, by the content's price rule (ArmyRules): 10, 40, 70, 100, ...
    int32_t Cost() const;
    /// Price of the purchase after the next: Cost once the pending purchase is completed.
    int32_t NextCost() const;

    /// The buy button: OnBuyUnitClicked(false).
    void OnBuyUnitClicked();
    /// A buy click: true when accepted (money taken, kind chosen, dialog requested or, with
    /// `skipDialog`, the purchase completed at once); else the refusal message and false.
    bool OnBuyUnitClicked(bool skipDialog);
    /// A kind the player holds rarely (at most the largest card-list count minus 2), or null.
    Squad* GetSquadToUnlock() const;
    /// Completes a purchase of `squadPrefab`'s kind: counter raised and stored, record cleared, squad
    /// placed on the first free slot (nothing placed when there is none), the orb when `animate`.
    void FinalizeUnitPurchase(Squad* squadPrefab, bool animate);
    /// The orb's flight from the world origin to the last placed squad, which then grows to full size.
    void PlaySpawningOrbAnimation();
    /// Completes the orb's flight and the squad's growth at once (the battle button).
    void ForceAnimationFinish();
    /// Writes TimesBought.
    void Save();
    /// Reads TimesBought, if stored.
    void Load();

    /// Whether a purchase is pending in the store (money taken, squad not yet placed).
    static bool HasPendingPurchase();
    /// The squad placed by the last completed purchase, or null.
    Squad* LastSpawnedSquad() const;
    /// The orb.
    GameObject* SpawningOrb() const;

private:
    void SettlePendingPurchase();
    void ShowDialog(Squad* squad);

    Ref<GameObject> _spawningOrb;
    Ref<Squad> _lastSpawnedSquad;
    // A purchase paid for whose dialog is still open: its pending record must stay in the store.
    bool _purchaseOpen = false;
    void Resave();
};

} // namespace ostrel

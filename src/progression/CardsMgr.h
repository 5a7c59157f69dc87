#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/UnitType.h"
#include "platform/core/Event.h"
#include "shell/SerializedSceneSingleton.h"

namespace ostrel {

class Squad;
class UnitController;

/// The card collection: every squad template of the game, the kinds a chest can give, the unlocked
/// templates, and the number of cards held per kind, which sets the card level every player unit of
/// the kind fights at. The counts are stored in the typed save store as "CardsMgr_CardsCount {i}",
/// i being the template's index in SquadPrefabs, so that list's order must never change.
class CardsMgr : public SerializedSceneSingleton<CardsMgr> {
public:
    /// Raised after every card granted by UnlockRandomSquad or DebugUnlockSquad.
    Event<> UnitUnlockedEvent;
    /// Every squad template, player and enemy kinds; the first is the kind every game starts with.
    std::vector<Ref<Squad>> SquadPrefabs;
    /// The kinds a chest can give at random.
    std::vector<Ref<Squad>> PlayerSquads;
    /// The templates the player has unlocked (content gives the initial entries).
    std::vector<Ref<Squad>> UnlockedSquads;
    /// Cards held per kind.
    std::map<UnitType, int32_t> CardsCount;
    /// The most cards of a kind a store may count (the top card level needs 17); a stored count outside
    /// 0 to this is damage, loaded as the nearest bound with a log line.
    static constexpr int32_t MAX_CARD_COUNT = 1000000;

    /// Editor fields "SquadPrefabs", "PlayerSquads" and "UnlockedSquads" (the counts come from the store).
    void Fields(FieldVisitor& v) override;
    /// Loads the stored counts, then grants the starting kind its first card if it has none.
    void Awake() override;
    /// Stops resaving the counts.
    void OnDestroy() override;

    /// The first template whose unit is of that kind, or null.
    Squad* GetSquad(UnitType type) const;
    /// The unit template of GetSquad(type), or null.
    UnitController* GetUnit(UnitType type) const;
    /// Cards held of a kind (0 for a kind never counted).
    int32_t GetCount(UnitType type) const;
    /// The card level of a kind: -1 with no card, 0 with 1-2, 1 with 3-4, 2 with 5-8, 3 with 9-16,
    /// and 5 (not 4) with 17 or more.
    int GetLevel(UnitType type) const;
    /// Cards still missing to the next card level; 0 when the count has just reached one; -1 past the last.
    int GetDuplicatesRequired(UnitType type) const;
    /// Grants one card: a random chest kind, replaced by the fixed reward of the stored level (4
    /// Guard, 6 Bomber, 12 FireMage, 18 IceMage, 24 PriestMage) and by Archer while Archer is locked.
    /// Stores every count and returns the template (null, with a log line, when there is none).
    Squad* UnlockRandomSquad();
    /// Grants one card of the given template.
    void DebugUnlockSquad(Squad* squad);
    /// Writes every count.
    void Save();
    /// Reads every count; a template whose kind has cards is appended to UnlockedSquads.
    void Load();

    /// The stored key of the count of SquadPrefabs[index]: "CardsMgr_CardsCount {index}".
    static std::string CountKey(int index);

private:
    void Grant(Squad* squad);
    bool IsUnlocked(const Squad* squad) const;
    static const UnitController* UnitOf(const Squad* squad);
};

} // namespace ostrel

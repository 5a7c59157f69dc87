/*
 * Keeps a count of cards per unit kind and a list of unlocked templates, and moves the counts
 * between memory and the save store. Awake fills both from the store through Load, then makes sure
 * the first template's kind is owned. Both unlock methods end in Grant, which changes the list and
 * the count, saves, and only then raises the event. Levels and missing duplicates are worked out
 * from the count on each call, so there is no stored level to keep in step.
 */
#include "progression/CardsMgr.h"

#include <algorithm>
#include <cstdint>

#include "army/Squad.h"
#include "battle/UnitController.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/SaveStore.h"
#include "progression/ProgressionRules.h"

namespace ostrel {

void CardsMgr::Fields(FieldVisitor& v) {
    v("SquadPrefabs", SquadPrefabs);
    v("PlayerSquads", PlayerSquads);
    v("UnlockedSquads", UnlockedSquads);
}

void CardsMgr::Awake() {
    SerializedSceneSingleton<CardsMgr>::Awake();
    CardsCount.clear();
    Load();
    // Save writes whatever CardsCount holds, so it is hooked up only after Load has filled the
    // map; run earlier, it would store zeros over the player's counts.
    PlayerPrefs::ResaveEvent.Add(this, &CardsMgr::Save);
    if (SquadPrefabs.empty() || !UnitOf(SquadPrefabs.front().Get())) {
        Log::Error("CardsMgr: SquadPrefabs has no starting squad template");
        return;
    }
    // The starting kind is granted once, to a collection that has no card of it. Granting it at every
    // start (and listing it again) would let the card level creep up with each restart.
    Squad* starter = SquadPrefabs.front().Get();
    UnitType kind = UnitOf(starter)->UnitType;
    // This first card is not saved here. It reaches the store with the next Save, and until then a
    // restart grants it again with the same result.
    if (GetCount(kind) == 0) CardsCount[kind] = 1;
    if (!IsUnlocked(starter)) UnlockedSquads.emplace_back(starter);
}

void CardsMgr::OnDestroy() {
    PlayerPrefs::ResaveEvent.Remove(this, &CardsMgr::Save);
}

// Gives null both for a null squad and for a squad without a unit, so callers need just one test
// before they read the kind.
const UnitController* CardsMgr::UnitOf(const Squad* squad) {
    return squad ? squad->UnitPrefab() : nullptr;
}

bool CardsMgr::IsUnlocked(const Squad* squad) const {
    for (const Ref<Squad>& entry : UnlockedSquads)
        if (entry.Get() == squad) return true;
    return false;
}

Squad* CardsMgr::GetSquad(UnitType type) const {
    for (const Ref<Squad>& entry : SquadPrefabs)
        if (const UnitController* unit = UnitOf(entry.Get()); unit && unit->UnitType == type)
            return entry.Get();
    return nullptr;
}

UnitController* CardsMgr::GetUnit(UnitType type) const {
    Squad* squad = GetSquad(type);
    return squad ? squad->UnitPrefab() : nullptr;
}

int32_t CardsMgr::GetCount(UnitType type) const {
    auto it = CardsCount.find(type);
    return it == CardsCount.end() ? 0 : it->second;
}

int CardsMgr::GetLevel(UnitType type) const {
    return ProgressionRules::Get().CardLevelFor(GetCount(type));
}

// The first step at or above the count decides, so CardLevelSteps has to be in ascending order.
// With steps 3, 5 and 9, a count of 4 gives 1, a count of 5 gives 0 and a count of 10 gives -1.
int CardsMgr::GetDuplicatesRequired(UnitType type) const {
    int32_t count = GetCount(type);
    for (int32_t step : ProgressionRules::Get().CardLevelSteps) {
        if (step > count) return static_cast<int>(std::min<int64_t>(int64_t{step} - count, INT32_MAX));
        if (step == count) return 0;
    }
    return -1;
}

// The choices are made from weakest to strongest, each overwriting the one before: random draw,
// fixed reward, first card kind. A fixed reward whose template is missing leaves null rather than
// falling back to the random draw, so unless the first card kind steps in, nothing is granted.
Squad* CardsMgr::UnlockRandomSquad() {
    const int level = Storage::BattlefieldLevel.Value();
    Squad* chosen = nullptr;
    if (PlayerSquads.empty())
        Log::Error("CardsMgr: PlayerSquads is empty");
    else
        chosen =
            PlayerSquads[static_cast<size_t>(Random::Range(0, static_cast<int>(PlayerSquads.size())))].Get();
    const ProgressionRules& rules = ProgressionRules::Get();
    if (const UnitType* fixed = rules.CardRewardAt(level)) chosen = GetSquad(*fixed);
    if (Squad* first = GetSquad(rules.FirstCardKind); first && !IsUnlocked(first)) chosen = first;
    if (!UnitOf(chosen)) {
        Log::Error("CardsMgr.UnlockRandomSquad: no squad template to grant");
        return nullptr;
    }
    Grant(chosen);
    return chosen;
}

void CardsMgr::DebugUnlockSquad(Squad* squad) {
    if (!UnitOf(squad)) {
        Log::Error("CardsMgr.DebugUnlockSquad: no squad template given");
        return;
    }
    Grant(squad);
}

void CardsMgr::Grant(Squad* squad) {
    // The list takes a template once, while the count below rises with every grant, so repeated
    // cards raise the level without listing the squad again.
    if (!IsUnlocked(squad)) UnlockedSquads.emplace_back(squad);
    // A damaged stored count at the top of the range stays there instead of wrapping negative.
    int32_t& count = CardsCount[UnitOf(squad)->UnitType];
    if (count < INT32_MAX) ++count;
    // Saving comes before the event, so listeners that read the store find the new count there.
    Save();
    UnitUnlockedEvent.Invoke();
}

std::string CardsMgr::CountKey(int index) {
    return "CardsMgr_CardsCount " + std::to_string(index);
}

void CardsMgr::Save() {
    SaveStore* store = PlayerPrefs::Saves();
    if (!store) {
        Log::Error("CardsMgr: no save store to write the card counts to");
        return;
    }
    // The index i runs over the entries without a unit too, so a gap in the list does not shift
    // the keys of the templates after it. Load counts the same way.
    for (size_t i = 0; i < SquadPrefabs.size(); ++i)
        if (const UnitController* unit = UnitOf(SquadPrefabs[i].Get()))
            store->SetInt(CountKey(static_cast<int>(i)), GetCount(unit->UnitType));
}

void CardsMgr::Load() {
    SaveStore* store = PlayerPrefs::Saves();
    if (!store) {
        Log::Error("CardsMgr: no save store to read the card counts from");
        return;
    }
    for (size_t i = 0; i < SquadPrefabs.size(); ++i) {
        Squad* squad = SquadPrefabs[i].Get();
        const UnitController* unit = UnitOf(squad);
        if (!unit) {
            Log::Error("CardsMgr: SquadPrefabs entry " + std::to_string(i) + " has no unit template");
            continue;
        }
        const int32_t stored = store->GetInt(CountKey(static_cast<int>(i)), 0);
        // A stored -5 becomes 0 and a stored 2000000 becomes 1000000. Only the value in memory is
        // corrected here; the store keeps the old number until the next Save.
        const int32_t count = std::clamp(stored, 0, MAX_CARD_COUNT);
        if (count != stored)
            Log::Error("CardsMgr: stored " + CountKey(static_cast<int>(i)) + " " + std::to_string(stored) +
                       " is outside 0 to " + std::to_string(MAX_CARD_COUNT) + "; loaded as " +
                       std::to_string(count));
        CardsCount[unit->UnitType] = count;
        if (count > 0) UnlockedSquads.emplace_back(squad);
    }
}

} // namespace ostrel

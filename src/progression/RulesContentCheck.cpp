/*
 * Checks loaded rules, texts and projectile templates for values that parse well but make no sense
 * in play, and returns the findings as text, one line each. Rules makes one Report and passes it
 * through the checks, which go on after a finding, so a single run lists as much as it can. An
 * empty result means nothing was found. Nothing is changed in the content.
 */
#include "progression/RulesContentCheck.h"

#include <algorithm>
#include <set>

#include "army/ArmyRules.h"
#include "army/Squad.h"
#include "army/UnitFormation.h"
#include "battle/BattleRules.h"
#include "battle/FireProjectile.h"
#include "battle/FrostMissile.h"
#include "battle/UnitController.h"
#include "platform/core/ResourceStore.h"
#include "progression/ProgressionRules.h"
#include "shell/GameTexts.h"

namespace ostrel {

namespace {

constexpr int ENEMY_SQUAD_LEVELS = 9; // a formation of nine fills squad levels 0-8

std::string KindName(UnitType kind) {
    return std::string(DescribeEnum(kind).NameOf(static_cast<int>(kind)));
}

// Rests on the order of the UnitType values: player kinds come before EarthGolem and enemy kinds
// from it on. A new kind placed on the wrong side would be judged wrongly by the checks that call
// this.
bool IsEnemyKind(UnitType kind) {
    return kind >= UnitType::EarthGolem;
}

// Collects findings in the order they are made and drops repeated lines. It keeps a reference to
// the store, so it must not outlive it.
class Report {
public:
    explicit Report(const ResourceStore& resources) : _resources(resources) {}
    void Add(const Object* at, const std::string& field, const std::string& what) {
        std::string line;
        // With a known place the line reads file, then path, then message, where the path is the
        // object's own pointer plus the field, such as /EnemyPool/2/Kind. An empty path stands for
        // the whole file and is written as "/". Without a place only the asset's path is given and
        // the field is left out.
        if (const ContentPlace* place = _resources.PlaceOf(at)) {
            std::string pointer = place->pointer + field;
            line = place->file + ": " + (pointer.empty() ? "/" : pointer) + ": " + what + "\n";
        } else {
            line = _resources.PathOf(at) + ": " + what + "\n";
        }
        // The set only remembers what was said; the text keeps the order of the findings, which
        // the sorted set would lose.
        if (_said.insert(line).second) _text += line;
    }
    const std::string& text() const { return _text; }

private:
    const ResourceStore& _resources;
    std::string _text;
    std::set<std::string> _said;
};

template <class T> const T* One(const ResourceStore& resources, const char* what, Report& report) {
    std::vector<T*> all = resources.FindAll<T>();
    if (all.empty()) return nullptr; // the built-in rules serve
    // Starts at 1 because the first asset is the one returned and checked. With three assets, the
    // second and the third are reported.
    for (size_t i = 1; i < all.size(); ++i)
        report.Add(all[i], "", std::string("a second ") + what + " asset; the game reads one");
    return all.front();
}

// Gives the first squad whose unit is of this kind. Null means none was found, and the caller then
// skips its formation check.
const Squad* SquadOf(const ResourceStore& resources, UnitType kind) {
    for (const Squad* squad : resources.FindAll<Squad>())
        if (const UnitController* unit = squad->UnitPrefabOf(false); unit && unit->UnitType == kind)
            return squad;
    return nullptr;
}

void CheckProgression(const ProgressionRules& rules, const ResourceStore& resources, Report& report) {
    for (size_t i = 0; i < rules.EnemyPool.size(); ++i)
        if (!IsEnemyKind(rules.EnemyPool[i].Kind))
            report.Add(&rules, "/EnemyPool/" + std::to_string(i) + "/Kind",
                       KindName(rules.EnemyPool[i].Kind) + " is a player's kind; the pool holds enemy kinds");
    if (!IsEnemyKind(rules.EnemyFallbackKind))
        report.Add(&rules, "/EnemyFallbackKind", KindName(rules.EnemyFallbackKind) + " is a player's kind");
    // Both bounds stay constant after their last step, so checking up to the highest FromLevel of
    // the two tables covers all later levels as well. With the built-in tables that is level 210.
    int last = 0;
    for (const auto& step : rules.SquadLevelMin)
        last = std::max(last, step.FromLevel);
    for (const auto& step : rules.SquadLevelMax)
        last = std::max(last, step.FromLevel);
    for (int level = 0; level <= last; ++level) {
        const int32_t min = ProgressionRules::StepAt(rules.SquadLevelMin, level, 0);
        const int32_t max = ProgressionRules::StepAt(rules.SquadLevelMax, level, 1);
        // The upper bound is exclusive, so equal bounds already leave nothing to draw. At level
        // 210 the built-in bounds are 8 and 9, which leaves level 8 alone. The fallbacks 0 and 1
        // above likewise leave just level 0 when a table is empty.
        if (min >= max) {
            report.Add(&rules, "/SquadLevelMin",
                       "at level " + std::to_string(level) + " no squad level is left to draw (from " +
                           std::to_string(min) + " up to below " + std::to_string(max) + ")");
            // One report is enough, since the same pair of steps would fail again at level after
            // level.
            break;
        }
    }
    // A bound of 9 passes because it is exclusive: the highest level drawn is then 8, the last one
    // a formation of nine fills.
    for (size_t i = 0; i < rules.SquadLevelMax.size(); ++i)
        if (rules.SquadLevelMax[i].Value > ENEMY_SQUAD_LEVELS)
            report.Add(
                &rules, "/SquadLevelMax/" + std::to_string(i) + "/Value",
                "squads are drawn below this bound; a formation of nine fills levels 0 to 8, so at most 9");
    for (size_t a = 0; a < rules.FixedArmies.size(); ++a) {
        const auto& army = rules.FixedArmies[a];
        for (size_t s = 0; s < army.Squads.size(); ++s) {
            const auto& squad = army.Squads[s];
            const std::string at = "/FixedArmies/" + std::to_string(a) + "/Squads/" + std::to_string(s);
            if (!IsEnemyKind(squad.Kind)) {
                report.Add(&rules, at + "/Kind", KindName(squad.Kind) + " is a player's kind");
                // A player's kind is already wrong here, so its formation is not looked at.
                continue;
            }
            const Squad* made = SquadOf(resources, squad.Kind);
            // An empty offset list means the squad would stand on the field without units. A kind
            // with no squad or no formation is passed over without a report.
            if (made && made->Formation && made->Formation->GetOffsets(squad.Level).empty())
                report.Add(&rules, at + "/Level",
                           "the formation of " + KindName(squad.Kind) + " has no units at level " +
                               std::to_string(squad.Level));
        }
    }
    // The test turns round from here on: rewards and the first card go to the player, so enemy
    // kinds are the ones reported.
    for (size_t i = 0; i < rules.CardRewards.size(); ++i)
        if (IsEnemyKind(rules.CardRewards[i].Kind))
            report.Add(&rules, "/CardRewards/" + std::to_string(i) + "/Kind",
                       KindName(rules.CardRewards[i].Kind) +
                           " is an enemy kind; chests give the player's kinds");
    if (IsEnemyKind(rules.FirstCardKind))
        report.Add(&rules, "/FirstCardKind", KindName(rules.FirstCardKind) + " is an enemy kind");
}

// Purchases and the starting kind belong to the player as well, so the same test for enemy kinds
// applies.
void CheckArmy(const ArmyRules& rules, Report& report) {
    for (size_t i = 0; i < rules.FixedPurchases.size(); ++i)
        if (IsEnemyKind(rules.FixedPurchases[i].Kind))
            report.Add(&rules, "/FixedPurchases/" + std::to_string(i) + "/Kind",
                       KindName(rules.FixedPurchases[i].Kind) +
                           " is an enemy kind; the player buys their own");
    if (IsEnemyKind(rules.StartingKind))
        report.Add(&rules, "/StartingKind", KindName(rules.StartingKind) + " is an enemy kind");
}

void CheckTexts(const GameTexts& texts, Report& report) {
    // The name serves as the field's path in the report, so it must match the field name in the
    // content. A new text that shows a number needs its own entry here.
    const std::pair<const char*, const std::string*> numbered[] = {
        {"DuplicateNeedMore", &texts.DuplicateNeedMore},
        {"SquadLevel", &texts.SquadLevel},
        {"BattlefieldLevel", &texts.BattlefieldLevel}};
    for (const auto& [name, text] : numbered)
        if (text->find("{0}") == std::string::npos)
            report.Add(&texts, std::string("/") + name,
                       "the text shows a number: it needs \"{0}\" where it goes");
}

void CheckProjectiles(const ResourceStore& resources, Report& report) {
    // Written as "not above 0" so that NaN is reported too; a test for "0 or less" would let it
    // through.
    for (const FireProjectile* bolt : resources.FindAll<FireProjectile>())
        if (!(bolt->Duration > 0))
            report.Add(bolt, "/Duration",
                       "a fire projectile states its burn time (Duration, seconds above 0): its template is "
                       "the one place it is set");
    for (const FrostMissile* missile : resources.FindAll<FrostMissile>())
        if (!(missile->FreezeTime > 0))
            report.Add(missile, "/FreezeTime",
                       "a frost missile states its freeze time (FreezeTime, seconds above 0): its template "
                       "is the one place it is set");
}

} // namespace

// The single Report is shared by all the checks, so its filter for repeated lines works across
// them. A rules or text asset that is absent skips its own check, while the projectile check runs
// in any case.
std::string RulesContentCheck::Rules(const ResourceStore& resources) {
    Report report(resources);
    if (const auto* rules = One<ProgressionRules>(resources, "ProgressionRules", report))
        CheckProgression(*rules, resources, report);
    if (const auto* rules = One<ArmyRules>(resources, "ArmyRules", report)) CheckArmy(*rules, report);
    // Called only to report a second asset; the values of BattleRules are not checked, so the
    // result is dropped.
    One<BattleRules>(resources, "BattleRules", report);
    if (const auto* texts = One<GameTexts>(resources, "GameTexts", report)) CheckTexts(*texts, report);
    CheckProjectiles(resources, report);
    return report.text();
}

} // namespace ostrel

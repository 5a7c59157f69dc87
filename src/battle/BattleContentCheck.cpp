/*
 * Gathers the content faults that would spoil a battle into one text, a line for each, instead of
 * stopping at the first. One entry point walks the unit and squad templates held by the store, the
 * other the object tree of a scene. Each makes its own Report and hands it by reference through
 * the checks, which only read the content and add lines to it. An empty result therefore means
 * that no check found a fault. Checks go on past a bad reference where they can, so one run shows
 * as much as possible.
 */
#include "battle/BattleContentCheck.h"

#include <map>
#include <set>

#include "army/ArmyRules.h"
#include "army/Board.h"
#include "army/FormationOneToNine.h"
#include "army/FormationSingle.h"
#include "army/Squad.h"
#include "battle/Battlefield.h"
#include "battle/StatVariable.h"
#include "battle/UnitController.h"
#include "battle/UnitData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/LayerNames.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "progression/CardsMgr.h"
#include "progression/EnemyGenerator.h"

namespace ostrel {

namespace {

constexpr int CARD_LEVELS = 6; // the unit cards' levels 0-5

std::string KindName(UnitType kind) {
    return std::string(DescribeEnum(kind).NameOf(static_cast<int>(kind)));
}

// Collects "file: /json/pointer: what is wrong" lines, placing each at the loaded object it is about.
class Report {
public:
    // The store is kept by reference and must outlive the report; both entry points use a Report
    // only within their own call.
    explicit Report(const ResourceStore& resources) : _resources(resources) {}

    /// A fault of `field` (a JSON pointer tail such as "/MaxHealth", or "") of a loaded object.
    /// Said once however many templates share the faulty object (both units of a kind share its tables).
    void Add(const Object* at, const std::string& field, const std::string& what) {
        // The object must not be null: the fallback below calls GetName on it.
        std::string line;
        if (const ContentPlace* place = _resources.PlaceOf(at)) {
            // The field is appended to the object's own pointer, so "/components/2" and
            // "/MaxHealth" give "/components/2/MaxHealth". When both are empty the line shows "/",
            // the root of the file.
            std::string pointer = place->pointer + field;
            line = place->file + ": " + (pointer.empty() ? "/" : pointer) + ": " + what + "\n";
        } else {
            // An object without a recorded place is named by its resource path, a component by
            // that of its game object, and by its plain name when the path is empty. The field is
            // not part of such a line, so the same fault in two fields of one object is said once.
            const auto* component = dynamic_cast<const Component*>(at);
            std::string path = _resources.PathOf(component ? component->gameObject() : at);
            line = (path.empty() ? at->GetName() : path) + ": " + what + "\n";
        }
        // The set only answers whether a line is new; the text keeps the lines in the order they
        // were found, which the sorted set would lose.
        if (_said.insert(line).second) _text += line;
    }
    const std::string& text() const { return _text; }

private:
    const ResourceStore& _resources;
    std::string _text;
    std::set<std::string> _said;
};

// Checks the list of stats shown to the player, then the health and speed tables the unit refers
// to directly. Each table is tested in an else-if chain, so only its first fault is reported: the
// length of a health table is not judged while its type is wrong.
void CheckStats(const UnitController& unit, Report& report) {
    bool hp = false, damage = false;
    for (size_t i = 0; i < unit.Stats.size(); ++i) {
        const StatVariable* stat = unit.Stats[i].Get();
        if (!stat) {
            // The index goes into the pointer, so a gap in third place is reported at "/Stats/2".
            report.Add(&unit, "/Stats/" + std::to_string(i), "a missing stat");
            continue;
        }
        if (stat->Values.empty()) report.Add(stat, "/Values", "the stat " + stat->Name + " has no values");
        hp |= stat->StatType == StatType::HP;
        damage |= stat->StatType == StatType::Damage;
    }
    // The unit-bought dialog shows both.
    if (!hp || !damage) report.Add(&unit, "/Stats", "the stats need an HP and a Damage stat");

    // This relies on the order of the enum: kinds declared before EarthGolem have card levels,
    // EarthGolem and those after it have a single value. CheckSquad splits the kinds at the same
    // point, so a new kind must be declared on the right side of it.
    const size_t levels = unit.UnitType < UnitType::EarthGolem ? CARD_LEVELS : 1;
    if (!unit.MaxHealth)
        report.Add(&unit, "/MaxHealth", "a unit needs a MaxHealth stat");
    else if (unit.MaxHealth->StatType != StatType::HP)
        report.Add(&unit, "/MaxHealth", "MaxHealth names a stat that is not of type HP");
    else if (unit.MaxHealth->Values.size() != levels)
        report.Add(unit.MaxHealth.Get(), "/Values",
                   "the health table of " + KindName(unit.UnitType) + " has " +
                       std::to_string(unit.MaxHealth->Values.size()) + " values, the kind needs " +
                       std::to_string(levels) +
                       (levels == 1 ? " (its cards have no levels)" : " (one per card level 0-5)"));

    // The speed table is applied only when a freeze ends: it must match the agent's own speed.
    const NavMeshAgent* agent = unit.GetComponent<NavMeshAgent>();
    // The fault is placed at the game object's component list, as there is no agent to point at.
    // The speed table is still checked below, except for the comparison with the agent. That
    // comparison has no tolerance: 3.5 in the table against 3.6 on the agent is a fault.
    if (!agent) report.Add(unit.gameObject(), "/components", "a unit needs a NavMeshAgent");
    if (!unit.MovementSpeed)
        report.Add(&unit, "/MovementSpeed", "a unit needs a MovementSpeed stat");
    else if (unit.MovementSpeed->StatType != StatType::Speed)
        report.Add(&unit, "/MovementSpeed", "MovementSpeed names a stat that is not of type Speed");
    else if (agent && unit.MovementSpeed->GetValue(0) != agent->speed())
        report.Add(unit.MovementSpeed.Get(), "/Values/0",
                   "the speed at level 0 differs from the NavMeshAgent's speed " +
                       std::to_string(agent->speed()));
}

// Each early return protects the steps after it, which dereference the animator and then its
// controller. State faults are placed at the controller, so units sharing one controller produce a
// single line.
void CheckAnimator(const UnitController& unit, Report& report) {
    const Animator* animator = unit.GetComponent<Animator>();
    if (!animator) {
        report.Add(unit.gameObject(), "/components", "a unit needs an Animator");
        return;
    }
    if (!animator->controller) {
        report.Add(animator, "/controller", "a unit's Animator needs a controller");
        return;
    }
    const AnimatorController& controller = *animator->controller;
    for (const char* state : {"Idle", "Run", "Attack", "Death", "Victory"})
        if (controller.IndexOf(state) < 0)
            report.Add(&controller, "/states", std::string("no state \"") + state + "\"");
    // The negative index is tested first, because the cast to size_t would turn it into a huge
    // subscript.
    int start = controller.DefaultIndex();
    if (start < 0 || controller.states[static_cast<size_t>(start)].name != "Idle")
        report.Add(&controller, "/defaultState", "a unit starts in the state \"Idle\"");
}

// The price of the first purchase, by the content's price rule.
int32_t FirstCost(const ResourceStore& resources) {
    // The rules are looked up in the store under check, and the first found counts when there are
    // several. ArmyRules::Get() serves only when the store holds none.
    std::vector<ArmyRules*> rules = resources.FindAll<ArmyRules>();
    return rules.empty() ? ArmyRules::Get().FirstCost : rules.front()->FirstCost;
}

// Nothing here returns early, so a unit without UnitData still has its stats and animator checked.
void CheckUnit(const UnitController& unit, int32_t firstCost, Report& report) {
    if (unit.gameObject()->layer != LayerNames::NameToLayer("Unit"))
        report.Add(unit.gameObject(), "/layer", "a unit is on the layer \"Unit\"");
    if (!unit.GetComponent<CapsuleCollider>())
        report.Add(unit.gameObject(), "/components", "a unit needs a CapsuleCollider");
    const ostrel::UnitData* data = unit.UnitData.Get();
    if (!data) {
        report.Add(&unit, "/UnitData", "UnitController has no UnitData");
    } else {
        // Every strike, shot and heal plays one of these: a kind without any would fight in silence.
        if (data->AttackSounds.empty()) report.Add(data, "/AttackSounds", "UnitData has no AttackSounds");
        // An empty list skips this loop and has been reported above; here single entries that
        // resolve to nothing are caught. With a first cost of 100, the test after it reports a
        // Gloom paying 99 and accepts one paying 100.
        for (size_t i = 0; i < data->AttackSounds.size(); ++i)
            if (!data->AttackSounds[i])
                report.Add(data, "/AttackSounds/" + std::to_string(i),
                           "UnitData names an AttackSounds clip that does not exist");
        // The one kind always drawn into enemy armies pays for the first purchase.
        if (unit.UnitType == UnitType::Gloom && data->KillMoney < firstCost)
            report.Add(data, "/KillMoney",
                       "a Gloom must pay at least " + std::to_string(firstCost) +
                           " (the first battle pays for the first purchase)");
    }
    // Power belongs to the controller, not to UnitData, so this is checked even when the data is
    // missing.
    if (unit.UnitType == UnitType::Gloom && unit.Power < 1)
        report.Add(&unit, "/Power", "a Gloom must cost at least 1: it is the one kind always drawable");
    CheckStats(unit, report);
    CheckAnimator(unit, report);
}

// Checks the squad object itself first, then that its two unit templates agree, and last that its
// formation suits the kind.
void CheckSquad(const Squad& squad, Report& report) {
    if (squad.gameObject()->layer != LayerNames::NameToLayer("Squad"))
        report.Add(squad.gameObject(), "/layer", "a squad is on the layer \"Squad\"");
    if (!squad.GetComponent<Collider>())
        report.Add(squad.gameObject(), "/components",
                   "a squad needs its own collider, for dragging and picking");
    const UnitController* player = squad.UnitPrefabOf(true);
    const UnitController* enemy = squad.UnitPrefabOf(false);
    if (!player)
        report.Add(&squad, "/_playerUnitPrefab", "a squad needs a unit template for the player's side");
    if (!enemy) report.Add(&squad, "/_enemyUnitPrefab", "a squad needs a unit template for the enemy's side");
    if (player && enemy && player->UnitType != enemy->UnitType)
        report.Add(&squad, "/_playerUnitPrefab",
                   "the player's unit is a " + KindName(player->UnitType) + " but the enemy's a " +
                       KindName(enemy->UnitType));
    // The formation is dereferenced from here on, so a squad without one ends its check.
    if (!squad.Formation) {
        report.Add(&squad, "/Formation", "a squad needs a formation");
        return;
    }
    // The kind is read from the enemy's template. Without it the level rules cannot be chosen, and
    // its absence has already been reported.
    if (!enemy) return;
    const UnitType kind = enemy->UnitType;
    // An empty result of GetOffsets marks a level the formation does not fill. For a player's
    // kind, MaxLevel 3 passes when level 3 has offsets and level 4 has none.
    const UnitFormation& formation = *squad.Formation;
    if (kind >= UnitType::EarthGolem) {
        // Enemy squads are drawn at levels 0 to 8: only these two formations fill all of them.
        if (!dynamic_cast<const FormationOneToNine*>(&formation) &&
            !dynamic_cast<const FormationSingle*>(&formation))
            report.Add(
                &squad, "/Formation",
                "an enemy kind's squad is drawn at levels 0 to 8: FormationOneToNine or FormationSingle");
        // MaxLevel is not checked for enemy kinds. Their formation is judged by its class alone,
        // so another class that fills levels 0 to 8 has to be added to the test above.
        return;
    }
    // Merging stops at the last level the formation fills.
    if (formation.GetOffsets(squad.MaxLevel()).empty() || !formation.GetOffsets(squad.MaxLevel() + 1).empty())
        report.Add(&squad, "/MaxLevel",
                   "MaxLevel " + std::to_string(squad.MaxLevel()) +
                       " is not the last level the formation fills");
    // The test above accepts MaxLevel 0 with a formation that fills only level 0, so Infantry
    // needs this one as well.
    if (kind == UnitType::Infantry && squad.MaxLevel() < 1)
        report.Add(&squad, "/MaxLevel", "the first merge needs Infantry level 1");
}

// Two squad templates of one kind: a bought squad of the second is stored as its kind and comes back as
// the first.
void CheckDistinctKinds(const ResourceStore& resources, Report& report) {
    std::map<UnitType, const Squad*> first;
    for (const Squad* squad : resources.FindAll<Squad>()) {
        const UnitController* unit = squad->UnitPrefabOf(false);
        if (!unit) continue;
        // emplace leaves an existing entry untouched, so a third template of a kind is also
        // compared with the first.
        auto [at, fresh] = first.emplace(unit->UnitType, squad);
        if (!fresh)
            report.Add(squad, "/_enemyUnitPrefab",
                       "a second squad template of the kind " + KindName(unit->UnitType) +
                           " (the first is \"" + resources.PathOf(at->second->gameObject()) +
                           "\"): squads are stored by kind and would come back as the first");
    }
}

// Appends the matching components of an object, then those of its children, depth first. The
// pointers do not own anything and are valid only while the scene's objects live.
template <class T> void Collect(const GameObject& go, std::vector<const T*>& out) {
    for (const T* c : go.GetComponents<T>())
        out.push_back(c);
    for (size_t i = 0; i < go.childCount(); ++i)
        Collect(*go.GetChild(i), out);
}

template <class T> std::vector<const T*> AllIn(const Scene& scene) {
    std::vector<const T*> out;
    for (size_t i = 0; i < scene.rootCount(); ++i)
        Collect(*scene.GetRoot(i), out);
    return out;
}

// Goes through the listed templates once, noting the kinds met, then compares these with the whole
// enum.
void CheckCatalogue(const CardsMgr& cards, const ResourceStore& resources, Report& report) {
    // Returning here gives one line for an empty catalogue instead of one for every kind.
    if (cards.SquadPrefabs.empty()) {
        report.Add(&cards, "/SquadPrefabs",
                   "the catalogue is empty: it needs a squad template of every kind");
        return;
    }
    // Two maps keep two faults apart: the same template listed again, and a different template of
    // a kind already present. Both hold the index of the first entry for the message.
    std::map<UnitType, size_t> kinds;
    std::map<const Squad*, size_t> listed;
    for (size_t i = 0; i < cards.SquadPrefabs.size(); ++i) {
        const std::string at = "/SquadPrefabs/" + std::to_string(i);
        const Squad* squad = cards.SquadPrefabs[i].Get();
        if (!squad) {
            report.Add(&cards, at, "no squad template");
            continue;
        }
        if (auto [it, fresh] = listed.emplace(squad, i); !fresh) {
            report.Add(&cards, at,
                       "\"" + resources.PathOf(squad->gameObject()) + "\" is listed twice (also at " +
                           std::to_string(it->second) + ")");
            // Skipping the rest keeps a repeated template from being reported a second time as a
            // duplicate of its kind.
            continue;
        }
        const UnitController* unit = squad->UnitPrefabOf(false);
        if (!unit) continue; // the squad's own check says so
        if (auto [it, fresh] = kinds.emplace(unit->UnitType, i); !fresh)
            report.Add(&cards, at,
                       "a second template of the kind " + KindName(unit->UnitType) + " (the first at " +
                           std::to_string(it->second) + ")");
    }
    // The kinds come from the enum's own entries, so a newly added kind is demanded here without a
    // change. A template without an enemy unit records no kind, and that kind is then reported as
    // absent too.
    for (const auto& [name, value] : DescribeEnum(UnitType{}).Entries())
        if (!kinds.count(static_cast<UnitType>(value)))
            report.Add(&cards, "/SquadPrefabs", "no squad template of the kind " + name);
}

} // namespace

std::string BattleContentCheck::UnitTemplates(const ResourceStore& resources) {
    Report report(resources);
    for (const UnitController* unit : resources.FindAll<UnitController>())
        CheckUnit(*unit, FirstCost(resources), report);
    for (const Squad* squad : resources.FindAll<Squad>())
        CheckSquad(*squad, report);
    // This compares the templates with one another, so it runs once over the whole store rather
    // than per squad.
    CheckDistinctKinds(resources, report);
    return report.text();
}

std::string BattleContentCheck::BattleScene(const Scene& scene, const ResourceStore& resources) {
    Report report(resources);
    // Something absent from the scene has no object of its own, so its line is placed at the first
    // root. An empty scene lacks even that and gets its line directly.
    const GameObject* first = scene.GetRoot(0);
    if (!first) return "scene \"" + scene.name() + "\": the scene is empty: it cannot run battles\n";
    auto missing = [&](const std::string& what) { report.Add(first, "", what + " in the scene"); };

    std::vector<const Battlefield*> battlefields = AllIn<Battlefield>(scene);
    if (battlefields.empty()) missing("no Battlefield");
    for (const Battlefield* battlefield : battlefields)
        if (!battlefield->PlayerBoard)
            report.Add(battlefield, "/PlayerBoard", "the Battlefield needs the PlayerBoard");

    std::vector<const EnemyGenerator*> generators = AllIn<EnemyGenerator>(scene);
    if (generators.empty()) missing("no EnemyGenerator");
    // Every generator found is checked, as is every Battlefield above, so a faulty second one does
    // not hide behind a good first.
    for (const EnemyGenerator* generator : generators)
        if (!generator->Board)
            report.Add(generator, "/Board",
                       "the EnemyGenerator needs the enemy's Board, or battles are empty");

    // Maps each id to the first board seen with it, whose name the message gives for every later
    // board with the same id.
    std::map<int32_t, const Board*> ids;
    for (const Board* board : AllIn<Board>(scene))
        if (auto [at, fresh] = ids.emplace(board->BoardId, board); !fresh)
            report.Add(board, "/BoardId",
                       "BoardId " + std::to_string(board->BoardId) + " is also the id of \"" +
                           at->second->gameObject()->GetName() +
                           "\": each board keeps its slots in the store under its own id");

    std::vector<const CardsMgr*> catalogues = AllIn<CardsMgr>(scene);
    if (catalogues.empty()) missing("no CardsMgr");
    for (const CardsMgr* cards : catalogues)
        CheckCatalogue(*cards, resources, report);
    return report.text();
}

} // namespace ostrel

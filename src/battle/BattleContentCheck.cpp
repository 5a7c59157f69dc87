#include "battle/BattleContentCheck.h"

#include "battle/UnitController.h"
#include "platform/core/ResourceStore.h"

namespace ostrel {

std::string BattleContentCheck::UnitTemplates(const ResourceStore& resources) {
    std::string report;
    for (const UnitController* unit : resources.FindAll<UnitController>()) {
        auto problem = [&](const std::string& what) {
            report += resources.PathOf(unit->gameObject()) + ": " + what + "\n";
        };
        const ostrel::UnitData* data = unit->UnitData.Get();
        if (!data) {
            problem("UnitController has no UnitData");
            continue;
        }
        // Every strike, shot and heal plays one of these: a kind without any would fight in silence.
        if (data->AttackSounds.empty()) problem("UnitData has no AttackSounds");
        for (const Ref<AudioClip>& clip : data->AttackSounds)
            if (!clip) problem("UnitData names an AttackSounds clip that does not exist");
    }
    return report;
}

} // namespace ostrel

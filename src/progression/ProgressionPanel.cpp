/*
 * Rebuilds the entry list on waking; clearing it first keeps a repeated Awake from listing entries
 * twice.
 */
#include "progression/ProgressionPanel.h"

#include "progression/ProgressionPanelEntry.h"

namespace ostrel {

void ProgressionPanel::Awake() {
    entries.clear();
    for (ProgressionPanelEntry* entry : GetComponentsInChildren<ProgressionPanelEntry>())
        entries.emplace_back(entry);
}

} // namespace ostrel

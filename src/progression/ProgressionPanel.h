#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace ostrel {

class ProgressionPanelEntry;

/// The strip of level squares. It gathers its entries when it wakes; nothing of the game drives it
/// yet, so it shows what the editor gave it.
class ProgressionPanel : public Component {
public:
    /// Every entry on its own object and its active descendants, in hierarchy order.
    void Awake() override;
    /// Nothing happens at a level load.
    void OnLevelLoaded() {}

    /// The entries gathered.
    const std::vector<Ref<ProgressionPanelEntry>>& Entries() const { return entries; }

private:
    std::vector<Ref<ProgressionPanelEntry>> entries;
};

} // namespace ostrel

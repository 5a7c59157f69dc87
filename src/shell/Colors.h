#pragma once
#include "platform/core/Color.h"
#include "platform/core/Field.h"

namespace ostrel::generated {

/// The game's named colours, set in the constants asset.
struct Colors {
    Color progressionPanelActive;   ///< a level of the progression strip already done
    Color progressionPanelInactive; ///< a level not reached yet
    Color progressionPanelCurrent;  ///< the level being played
    Color CanAffordColor;           ///< a price the player can pay
    Color CannotAffordColor;        ///< a price the player cannot pay

    void Fields(FieldVisitor& v) {
        v("progressionPanelActive", progressionPanelActive);
        v("progressionPanelInactive", progressionPanelInactive);
        v("progressionPanelCurrent", progressionPanelCurrent);
        v("CanAffordColor", CanAffordColor);
        v("CannotAffordColor", CannotAffordColor);
    }
};

} // namespace ostrel::generated

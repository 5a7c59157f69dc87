#pragma once

#include "shell/SingletonAsset.h"

namespace ostrel {

/// The pacing of a battle's end (assets/rules/Battle): how long the victory waits before its dialog,
/// how long a defeat waits before the level reloads, and how often a victory brings a chest. Without a
/// loaded asset the built-in values below serve.
class BattleRules : public SingletonAsset<BattleRules> {
public:
    /// Seconds of game time from a victory to its dialog.
    float VictoryDialogDelay = 1.2f;
    /// Seconds of game time from a defeat to the reload of the same level.
    float DefeatReloadDelay = 1.5f;
    /// A victory that raises the level to a multiple of this brings a chest.
    int32_t ChestEveryLevels = 2;

    /// Editor fields named as the members.
    void Fields(FieldVisitor& v) override;

    /// The loaded rules, or the built-in ones.
    static const BattleRules& Get();
    /// Whether reaching `level` by a victory brings a chest.
    bool ChestAt(int level) const { return level % ChestEveryLevels == 0; }
};

} // namespace ostrel

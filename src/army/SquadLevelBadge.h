#pragma once
#include "platform/core/Component.h"

namespace ostrel {

class CanvasGroup;
class Squad;
class Text;

/// A small label above a player's squad with the level the player sees (Level + 1), so that squads of
/// kinds with different soldier counts can be told apart. It shows between battles only: while the
/// squad's slot shows its markings (they go when a battle starts and come back at the next load), and
/// never on an enemy squad.
class SquadLevelBadge final : public Component {
public:
    void Fields(FieldVisitor& v) override;
    void Update() override;

    /// Whether the badge shows now.
    bool Shown() const;

    Ref<Text> LevelText;
    Ref<CanvasGroup> Group;

private:
    Squad* squad() const;
    int _shownLevel = -1;
};

} // namespace ostrel

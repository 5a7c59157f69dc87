#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace ostrel {

class Board;
class Squad;
class SubtractiveRandom;

/// Fills the enemy board with the army of the stored level. The draws come from a generator seeded
/// with the level, so a lost level reloads with exactly the same army; the levels of the content's fixed
/// armies (ProgressionRules: 4, 24, 48 and 50) have theirs instead. Each army costs at most the level + 1
/// in squad levels plus unit powers; the pool by level and the squad-level bounds are content too.
class EnemyGenerator : public Component {
public:
    /// The enemy board.
    Ref<ostrel::Board> Board;

    /// Editor field "Board".
    void Fields(FieldVisitor& v) override;

    /// Builds the army of the stored level on Board (which should be empty).
    void GenerateEnemies();
    /// The pool of kinds for the stored level whose power is at most `maxPower`, with Gloom last
    /// whatever its power.
    std::vector<Squad*> GetPossibleEnemies(int maxPower) const;
    /// The lowest squad level drawn at the stored level (inclusive).
    int GetMinCount() const;
    /// The bound above the squad levels drawn at the stored level (exclusive).
    int GetMaxCount() const;
    /// Places the fixed army and returns true at the special levels; otherwise places nothing.
    bool CheckSpecialLevel();
    /// Developer preview: generates the army of `level` on an emptied Board, leaving the stored level
    /// as it was.
    void DebugChangeLevel(int level);

private:
    Squad* Template(int kind) const;
};

} // namespace ostrel

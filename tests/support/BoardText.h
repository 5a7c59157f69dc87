#pragma once
// Boards and kinds as text, for the tests' assertions and failure messages.
#include <string>

#include "army/Board.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "battle/UnitController.h"
#include "battle/UnitType.h"

namespace ostrel::test {

/// The kind's name as the content writes it ("Infantry").
inline std::string KindName(UnitType kind) {
    return std::string(DescribeEnum(kind).NameOf(static_cast<int>(kind)));
}

/// "slot:Kind level" of every occupied slot of a board, in slot order.
inline std::string BoardLayout(Board& board) {
    std::string text;
    for (Slot* slot : board.Slots())
        if (Squad* squad = slot->AssignedSquad()) {
            if (!text.empty()) text += ", ";
            text += std::to_string(slot->Id) + ":" + KindName(squad->UnitPrefab()->UnitType) + " " +
                    std::to_string(squad->Level());
        }
    return text;
}

} // namespace ostrel::test

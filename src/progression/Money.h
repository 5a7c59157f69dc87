#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/StaticEvent.h"

namespace ostrel {

/// The player's one currency. The balance is the stored Storage::Money; every change goes through
/// these static operations, which raise the events that keep the views current. A component only so
/// that scenes may carry it: an instance holds nothing.
class Money : public Component {
public:
    /// Raised after every change of the balance.
    static inline StaticEvent<> MoneyChangedEvent;
    /// Raised by AddMoney only, with the amount added, before MoneyChangedEvent.
    static inline StaticEvent<int32_t> MoneyAddedEvent;

    /// Adds `amount` (any sign; one read, one write, wrapping at the 32-bit bounds), then raises
    /// MoneyAddedEvent and MoneyChangedEvent. While a battle's earnings are held, the amount is held
    /// instead of stored and only MoneyAddedEvent is raised (the battle's earnings show at once, the
    /// balance changes at CommitEarnings, which raises MoneyChangedEvent).
    static void AddMoney(int32_t amount);
    /// From a battle's start: money added is held in memory until CommitEarnings, so that a battle's
    /// kill money reaches the store with its result, in one transaction, or not at all (an app killed
    /// in the middle of a battle restarts the level with its army and the money it had before it).
    static void HoldEarnings();
    /// Ends the hold and adds what was held to the stored balance (in the caller's batch); the amount.
    static int32_t CommitEarnings();
    /// True while money added is held.
    static bool HoldingEarnings() { return s_holding; }
    /// True when the balance is at least `amount`.
    static bool CanAfford(int32_t amount);
    /// Takes `amount` off and raises MoneyChangedEvent; false, changing nothing, when the balance is
    /// below it.
    static bool TrySubtractingMoney(int32_t amount);

private:
    static void ResetHold();
    static inline bool s_holding = false;
    static inline int64_t s_held = 0;
    static const bool s_registered;
};

} // namespace ostrel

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
    /// MoneyAddedEvent and MoneyChangedEvent.
    static void AddMoney(int32_t amount);
    /// True when the balance is at least `amount`.
    static bool CanAfford(int32_t amount);
    /// Takes `amount` off and raises MoneyChangedEvent; false, changing nothing, when the balance is
    /// below it.
    static bool TrySubtractingMoney(int32_t amount);
};

} // namespace ostrel

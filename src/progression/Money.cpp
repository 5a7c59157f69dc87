#include "progression/Money.h"

#include "persistence/Storage.h"
#include "persistence/StoredForms.h"
#include "platform/core/StaticState.h"

namespace ostrel {

const bool Money::s_registered = StaticState::Register(&Money::s_held, &Money::ResetHold);

void Money::ResetHold() {
    s_holding = false;
    s_held = 0;
}

void Money::AddMoney(int32_t amount) {
    if (s_holding) {
        // The balance does not change yet; the battle's earnings do.
        s_held += amount;
        MoneyAddedEvent.Invoke(amount);
        return;
    }
    Storage::Money.Increase(amount);
    MoneyAddedEvent.Invoke(amount);
    MoneyChangedEvent.Invoke();
}

void Money::HoldEarnings() {
    if (s_holding) CommitEarnings();
    s_holding = true;
}

int32_t Money::CommitEarnings() {
    if (!s_holding) return 0;
    // Added as the kills would have added it one by one: wrapping at the 32-bit bounds.
    const auto held = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(s_held)));
    ResetHold();
    if (held != 0) {
        Storage::Money.Increase(held);
        MoneyChangedEvent.Invoke();
    }
    return held;
}

bool Money::CanAfford(int32_t amount) {
    return Storage::Money.Value() >= amount;
}

bool Money::TrySubtractingMoney(int32_t amount) {
    int32_t balance = Storage::Money.Value();
    if (balance < amount) return false;
    // With balance >= amount the difference only leaves the 32-bit range for a negative amount; it
    // wraps like every other stored sum rather than being undefined.
    Storage::Money.SetValue(PersistenceStorage::StoredForms::WrappingAdd(
        balance, static_cast<int32_t>(0u - static_cast<uint32_t>(amount))));
    MoneyChangedEvent.Invoke();
    return true;
}

} // namespace ostrel

#include "progression/Money.h"

#include "persistence/Storage.h"
#include "persistence/StoredForms.h"

namespace ostrel {

void Money::AddMoney(int32_t amount) {
    Storage::Money.Increase(amount);
    MoneyAddedEvent.Invoke(amount);
    MoneyChangedEvent.Invoke();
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

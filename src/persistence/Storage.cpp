#include "persistence/Storage.h"

namespace ostrel {

void Storage::SetCurrencyMain(int64_t value) {
    _CurrencyMain.SetValue(value);
    OnCurrencyMainChanged.Invoke();
}

void Storage::SetKeys(int32_t value) {
    _Keys.SetValue(value);
    OnCurrencySecondChanged.Invoke();
}

} // namespace ostrel

#include "progression/OpenChestDialog.h"

#include "army/Squad.h"

namespace ostrel {

void OpenChestDialog::Initialize(Squad* squad) {
    _squad = squad;
}

void OpenChestDialog::DialogMgrShow() {
    BaseDialog::DialogMgrShow();
    OnDialogRequestedEvent.Invoke();
}

Squad* OpenChestDialog::GrantedSquad() const {
    return _squad.Get();
}

} // namespace ostrel

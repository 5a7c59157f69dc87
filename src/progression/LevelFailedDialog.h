#pragma once
#include "shell/BaseDialog.h"

namespace ostrel {

/// The defeat dialog. A lost battle reloads its level by itself, so nothing creates this dialog; it
/// stays in the dialog list for the screens that may want it.
class LevelFailedDialog : public BaseDialog {
public:
    /// Nothing to fill.
    void Initialize() {}
    /// Covers the screen, hides itself 0.4 s later and uncovers the screen 1 s after the press; the
    /// battle on the board is left as it is.
    void ContinueClicked();
};

} // namespace ostrel

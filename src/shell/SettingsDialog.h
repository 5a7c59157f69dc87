#pragma once
#include "shell/BaseDialog.h"

namespace ostrel {

/// The settings dialog: the sound and vibration switches, the studio's pages and the developer
/// tools. Its rows, switches and links come with the settings screen; until then it is a plain dialog.
class SettingsDialog : public BaseDialog {
public:
    /// Fills the dialog from the current switches before it is shown.
    virtual void Initialize() {}
};

} // namespace ostrel

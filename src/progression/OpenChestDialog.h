#pragma once
#include "platform/core/Event.h"
#include "platform/core/StaticEvent.h"
#include "shell/BaseDialog.h"

namespace ostrel {

class Squad;

/// Presents the card that a victory on an even level has just granted.
class OpenChestDialog : public BaseDialog {
public:
    /// Raised when the chest panel's entrance has finished.
    static inline StaticEvent<> OnDialogFullyShownEvent;
    /// Raised each time the manager shows a chest dialog.
    static inline StaticEvent<> OnDialogRequestedEvent;

    /// Remembers the granted card's squad template.
    void Initialize(Squad* squad);
    /// The base showing, then OnDialogRequestedEvent.
    void DialogMgrShow() override;
    /// The close button: hides the dialog.
    void CloseClicked() { Hide(false); }
    /// The granted card's squad template, or null.
    Squad* GrantedSquad() const;

protected:
    float AnimationInTime() const override { return 0.01f; }
    float AnimationOutTime() const override { return 0.01f; }

private:
    Ref<Squad> _squad;
};

} // namespace ostrel

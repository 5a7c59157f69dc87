#pragma once
#include "platform/core/Event.h"
#include "platform/core/StaticEvent.h"
#include "shell/BaseDialog.h"

namespace ostrel {

class Battlefield;
class Text;
class Transform;

/// Closes a won battle: shows the money earned in it and leads on to the next level.
class VictoryDialog : public BaseDialog {
public:
    /// Raised when the dialog's entrance has finished.
    static inline StaticEvent<> OnDialogFullyShownEvent;

    /// Editor fields "_victoryPanel", "_mainPanel" and "_rewardText".
    void Fields(FieldVisitor& v) override;

    /// Remembers the battle cycle and shows the money earned in the battle.
    void Initialize(Battlefield* battlefield);
    /// Loads the next battle, then hides the dialog.
    void ContinueClicked();
    /// The battle cycle given by Initialize, or null.
    Battlefield* GetBattlefield() const;

protected:
    /// The base's end of the entrance, then OnDialogFullyShownEvent.
    void InAnimationEnded() override;

private:
    Ref<Transform> _victoryPanel;
    Ref<Transform> _mainPanel;
    Ref<Text> _rewardText;
    Ref<Battlefield> _battlefield;
};

} // namespace ostrel

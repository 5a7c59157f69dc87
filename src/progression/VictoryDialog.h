#pragma once
#include "platform/core/Event.h"
#include "platform/core/StaticEvent.h"
#include "shell/BaseDialog.h"

namespace ostrel {

class Battlefield;
class Text;
class Transform;

/// Closes a won battle: shows the money earned in it and leads on to the next level, with or
/// without a doubled reward on top ("x2", free: there are no adverts).
class VictoryDialog : public BaseDialog {
public:
    /// Raised when the dialog's panels have popped in.
    static inline StaticEvent<> OnDialogFullyShownEvent;

    /// Editor fields "_victoryPanel", "_mainPanel" and "_rewardText".
    void Fields(FieldVisitor& v) override;

    /// Remembers the battle cycle, pops the header and the reward panel in, shows the money earned
    /// in the battle (set once) and plays the fanfare; runs when the dialog is made, before it shows.
    void Initialize(Battlefield* battlefield);
    /// Loads the next battle, then hides the dialog.
    void ContinueClicked();
    /// The doubled reward: the dialog takes no more input from the press on, and 0.2 s later twice
    /// the battle's earnings are paid, the next battle loads and the dialog hides. Only the first
    /// press counts, and Continue can no longer be pressed in between.
    void MultiplyRewardWithAdClicked();
    /// The battle cycle given by Initialize, or null.
    Battlefield* GetBattlefield() const;

private:
    void StopInput();

    Ref<Transform> _victoryPanel;
    Ref<Transform> _mainPanel;
    Ref<Text> _rewardText;
    Ref<Battlefield> _battlefield;
    bool _rewardTaken = false;
};

} // namespace ostrel

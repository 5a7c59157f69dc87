#pragma once
#include <string>

#include "platform/core/StaticEvent.h"
#include "shell/BaseDialog.h"

namespace ostrel {

class Text;
class UnitSpawner;

/// The defeat dialog: stands over the board that the lost battle's level has been reloaded on, shows
/// the money the battle earned and a hint that fits the board (a merge to make, a unit to buy, or how
/// to place the army). Its continue covers the screen while it closes and loads nothing.
class LevelFailedDialog : public BaseDialog {
public:
    /// What the hint suggests, first match: a merge the board holds, a purchase the money and a free
    /// slot allow, else the placing of the army.
    enum class Hint { Merge, Buy, Arrange };

    /// Raised when the dialog has faded in and takes input.
    static inline StaticEvent<> OnDialogFullyShownEvent;

    /// The hints' texts (content) and the labels "_earnedText" and "_hintText".
    std::string MergeHint;
    std::string BuyHint;
    std::string ArrangeHint;

    /// Editor fields: the three hints and the two labels.
    void Fields(FieldVisitor& v) override;

    /// Shows `earned` (the lost battle's money) and the hint for the board as it stands now.
    void Initialize(float earned);
    /// Covers the screen, hides itself 0.4 s later and uncovers the screen 1 s after the press; the
    /// board is left as it is.
    void ContinueClicked();

    /// The hint for the player's squads on the board, the money and the purchase (may be null).
    static Hint HintFor(const UnitSpawner* spawner);
    /// The text of a hint.
    const std::string& HintText(Hint hint) const;
    /// The hint shown, once initialised.
    Hint ShownHint() const { return _hint; }

protected:
    /// The base step, then OnDialogFullyShownEvent.
    void InAnimationEnded() override;

private:
    Ref<Text> _earnedText;
    Ref<Text> _hintText;
    Hint _hint = Hint::Arrange;
    bool _continued = false;
};

} // namespace ostrel

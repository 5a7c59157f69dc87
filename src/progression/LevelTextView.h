#pragma once
#include "platform/core/Component.h"

namespace ostrel {

class Text;

/// The level label: GameTexts' BattlefieldLevel ("LEVEL {0}") with the stored battlefield level, read each
/// time the label is enabled (it sits inside the phase panels, which are enabled again at every load).
class LevelTextView : public Component {
public:
    /// The label.
    Ref<Text> LevelText;

    /// Editor field "LevelText".
    void Fields(FieldVisitor& v) override;
    /// Shows the stored level.
    void OnEnable() override;

    /// The label's text for a level.
    static std::string TextFor(int level);
};

} // namespace ostrel

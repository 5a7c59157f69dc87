#pragma once
#include "platform/core/Component.h"

namespace ostrel {

class Text;

/// Shows the display-only main currency once it changes; until then the label keeps its content text.
class CurrencyMainPanel : public Component {
public:
    /// The label.
    Ref<Text> text;

    /// Editor field "text".
    void Fields(FieldVisitor& v) override;
    /// Listens to Storage::OnCurrencyMainChanged.
    void Awake() override;
    /// Stops listening.
    void OnDestroy() override;

    /// Writes the stored main currency into the label.
    void OnCurrencyMainChanged();
};

} // namespace ostrel

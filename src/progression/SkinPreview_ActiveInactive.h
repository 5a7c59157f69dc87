#pragma once
#include "persistence/SkinType.h"
#include "platform/core/Component.h"

namespace ostrel {

class Skin;

/// Shows the selected look of a skin family: child i of its object is look i, and only the child of
/// the selected id is active. Follows the stored selection from its first frame and on every change.
class SkinPreview_ActiveInactive : public Component {
public:
    /// The family shown.
    SkinType skinType = SkinType::PLAYER_HELMET;

    /// Editor field "skinType".
    void Fields(FieldVisitor& v) override;
    /// Finds the family and listens to its selection (once, however often it is created).
    void Awake() override;
    /// Shows the stored selection.
    void Start() override;
    /// Stops listening.
    void OnDestroy() override;

    /// Shows the stored selection.
    void OnSelectedSkinChanged();
    /// Shows the stored selection.
    void RefreshSkin();
    /// Activates exactly the child at `index` (none when there is no such child).
    void Select(int index);
    /// Shows look `index` without changing the stored selection.
    void ForceDisplaySkin(int index);

private:
    Skin* _skin = nullptr;
};

} // namespace ostrel

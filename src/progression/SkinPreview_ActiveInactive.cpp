/*
 * Keeps one child of the object active to match a skin family's selection. Awake looks the family
 * up and subscribes, Start shows the first selection, and later changes pass through RefreshSkin
 * to Select.
 */
#include "progression/SkinPreview_ActiveInactive.h"

#include "persistence/Storage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace ostrel {

void SkinPreview_ActiveInactive::Fields(FieldVisitor& v) {
    v("skinType", skinType);
}

void SkinPreview_ActiveInactive::Awake() {
    _skin = &Storage::FindSkinByType(skinType);
    // Removing first makes a repeated Awake harmless: the handler stays subscribed once.
    _skin->OnSelectedSkinChanged.Remove(this, &SkinPreview_ActiveInactive::OnSelectedSkinChanged);
    _skin->OnSelectedSkinChanged.Add(this, &SkinPreview_ActiveInactive::OnSelectedSkinChanged);
}

void SkinPreview_ActiveInactive::Start() {
    RefreshSkin();
}

void SkinPreview_ActiveInactive::OnDestroy() {
    // The pointer is still null if Awake never ran.
    if (_skin) _skin->OnSelectedSkinChanged.Remove(this, &SkinPreview_ActiveInactive::OnSelectedSkinChanged);
}

void SkinPreview_ActiveInactive::OnSelectedSkinChanged() {
    RefreshSkin();
}

void SkinPreview_ActiveInactive::RefreshSkin() {
    if (_skin) Select(_skin->Selected());
}

void SkinPreview_ActiveInactive::Select(int index) {
    Transform* own = transform();
    // An index matching no child, such as -1, switches them all off.
    for (size_t i = 0; i < own->childCount(); ++i)
        own->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) == index);
}

// Lasts only until the next refresh, which brings back the stored selection.
void SkinPreview_ActiveInactive::ForceDisplaySkin(int index) {
    Select(index);
}

} // namespace ostrel

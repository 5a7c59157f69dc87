/*
 * Mirrors the stored key count in a row of icons. The change event and the first display both go
 * through SetKeyCount, which remembers the unclamped count that Animate later uses to find the
 * newest icon.
 */
#include "progression/KeyPanel.h"

#include <algorithm>

#include "persistence/Storage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace ostrel {

namespace {
// The most key icons the panel shows.
constexpr int32_t kShownKeys = 3;
} // namespace

void KeyPanel::Fields(FieldVisitor& v) {
    v("keys", keys);
    v("ps", ps);
    v("shownWithKeys", shownWithKeys);
}

void KeyPanel::Awake() {
    Storage::OnCurrencySecondChanged.Add(this, &KeyPanel::OnKeysChanged);
}

void KeyPanel::Start() {
    // Changes raised before Awake were not heard, so the stored count is read once here.
    SetKeyCount(Storage::Keys());
}

void KeyPanel::OnDestroy() {
    Storage::OnCurrencySecondChanged.Remove(this, &KeyPanel::OnKeysChanged);
}

void KeyPanel::OnKeysChanged() {
    SetKeyCount(Storage::Keys());
}

void KeyPanel::SetKeyCount(int32_t count) {
    _count = count;
    const int32_t shown = std::clamp(count, 0, kShownKeys);
    for (size_t i = 0; i < keys.size(); ++i)
        if (Image* icon = keys[i].Get()) icon->gameObject()->SetActive(static_cast<int32_t>(i) < shown);
    for (const Ref<GameObject>& part : shownWithKeys)
        if (GameObject* object = part.Get()) object->SetActive(shown > 0);
}

void KeyPanel::Animate() {
    if (ParticleSystem* burst = ps.Get()) burst->Emit(50);
    // The count is one-based and the icons zero-based: a count of 2 pops keys[1].
    if (_count < 1 || _count > 4 || static_cast<size_t>(_count) > keys.size()) return;
    if (Image* icon = keys[static_cast<size_t>(_count - 1)].Get()) {
        Transform* t = icon->transform();
        // Starting at zero makes the icon grow from nothing on each call.
        t->SetLocalScale(glm::vec3(0));
        Tween::Scale(t, 1, 1).SetEase(Ease::OutElastic);
    }
}

} // namespace ostrel

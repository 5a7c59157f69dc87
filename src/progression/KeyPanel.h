#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace ostrel {

class Image;
class ParticleSystem;

/// Shows up to three key icons for the stored key count (nothing in the game changes it, so a
/// fresh game shows none). With no key to show, the panel itself (its back and empty slots) is hidden.
class KeyPanel : public Component {
public:
    /// The key icons, in order.
    std::vector<Ref<Image>> keys;
    /// The burst Animate plays.
    Ref<ParticleSystem> ps;
    /// The panel's own look, shown only while there is a key to show.
    std::vector<Ref<GameObject>> shownWithKeys;

    /// Editor fields "keys", "ps" and "shownWithKeys".
    void Fields(FieldVisitor& v) override;
    /// Listens to Storage::OnCurrencySecondChanged.
    void Awake() override;
    /// Shows the stored count.
    void Start() override;
    /// Stops listening.
    void OnDestroy() override;

    /// SetKeyCount(Storage::Keys()).
    void OnKeysChanged();
    /// Remembers the count; icon i shows exactly when i < count clamped to [0, 3], and the panel when
    /// one does.
    void SetKeyCount(int32_t count);
    /// A burst of 50 particles, and the icon of the last key (for a count of 1 to 4) pops in
    /// elastically over 1 s; a count beyond the icons there are pops none.
    void Animate();
    /// The count last given to SetKeyCount.
    int32_t Count() const { return _count; }

private:
    int32_t _count = 0;
};

} // namespace ostrel

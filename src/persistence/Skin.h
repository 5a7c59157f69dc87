#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "persistence/DynamicBoolProperty.h"
#include "persistence/IntProperty.h"
#include "persistence/SkinType.h"
#include "platform/core/EnumTable.h"
#include "platform/core/StaticEvent.h"

namespace ostrel {

/// A family of 15 numbered looks of one kind: which looks are unlocked and which one is selected,
/// both kept in the preferences store, and a callback for the previews when the selection changes.
/// The object holds only its keys and its subscribers.
class Skin {
public:
    /// Looks in every family, ids 0 to LOOK_COUNT - 1.
    static constexpr int32_t LOOK_COUNT = 15;
    /// Prices declared for a shop; nothing in the game charges them.
    static inline const int32_t SKIN_COST_NORMAL = 1000;
    static inline const int32_t SKIN_COST_EPIC = 2500;

    /// A look drawn as a prize: its id and its family.
    struct SkinResult {
        int32_t id = 0;
        Skin* skin = nullptr;
    };

    /// Keys "skin_unlocked_" + the type's name + id, and "skin_selected_" + the type's name.
    explicit Skin(SkinType type);

    SkinType Type() const { return _type; }
    /// The selected look (0 when never set).
    int32_t Selected() const { return _Selected.Value(); }
    /// Stores the selection, then raises OnSelectedSkinChanged.
    void SetSelected(int32_t id);

    /// A locked look drawn uniformly with the shared random source, or none when all are unlocked.
    std::optional<SkinResult> GetRandomSkinToUnlock();
    /// One id of `ids` drawn uniformly with the shared random source (the list must not be empty).
    SkinResult RollSkin(const std::vector<int32_t>& ids);

    /// Unlocked state per look id; false when never written.
    PersistenceStorage::DynamicBoolProperty<int32_t> Unlocked;
    /// Raised after the selection is set. The families live for the program, so their subscriptions are
    /// dropped with the engine's static state.
    StaticEvent<> OnSelectedSkinChanged;

private:
    SkinType _type;
    PersistenceStorage::IntProperty _Selected;
};

} // namespace ostrel

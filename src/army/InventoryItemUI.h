#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"

namespace ostrel {

namespace PersistenceStorage {
class BoolProperty;
class IntProperty;
} // namespace PersistenceStorage

class Image;
class Sprite;
class Inventory;
class Squad;
class Text;

/// One entry of the backpack panel: a stored squad's picture and level, kept in the preferences store
/// as "BackPackEntry_Saved_{n}", "BackPackEntry_Level_{n}" and "BackPackEntry_Type_{n}". An empty
/// entry is hidden; tapping a full one in the backpack view brings its squad back to the board.
class InventoryItemUI : public Component {
public:
    InventoryItemUI();
    ~InventoryItemUI() override;

    /// The entry's index in the backpack, given by Initialize.
    int32_t Id = 0;
    /// Whether the entry holds a squad.
    std::unique_ptr<PersistenceStorage::BoolProperty> Saved;
    /// The stored squad's level, from 0.
    std::unique_ptr<PersistenceStorage::IntProperty> Level;
    /// The stored squad's kind, as the integer value of UnitType.
    std::unique_ptr<PersistenceStorage::IntProperty> Type;
    /// The level caption.
    Ref<Text> LevelText;
    /// The unit's picture.
    Ref<ostrel::Image> Icon;

    /// Editor fields "LevelText" and "Icon".
    void Fields(FieldVisitor& v) override;
    /// Shows the stored state before the entry's first frame.
    void Start() override;

    /// Binds the entry to the backpack and its stored keys.
    void Initialize(Inventory* inventory, int id);
    /// The entry's button: in the backpack view, brings the squad back.
    void OnClicked();
    /// Stores `squad` here and shows it.
    void Save(Squad* squad);
    /// Shows the stored state: the squad's picture and level, or nothing (inactive) when empty.
    void Load();
    /// Empties the entry (the level and kind keys keep their values) and hides it.
    void ResetState();
    /// Whether the entry holds a squad.
    bool IsSaved() const;

private:
    void Show(int level, const Ref<ostrel::Sprite>& sprite);

    Ref<Inventory> _inventory;
};

} // namespace ostrel

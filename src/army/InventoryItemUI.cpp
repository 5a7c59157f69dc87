/*
 * Keeps one backpack entry's stored values and its picture in step. Initialize must run first, as
 * it creates the three stored properties; Start then loads them and either shows the squad or
 * hides the object. Save writes the values before showing them, and ResetState clears only the
 * Saved flag and hides the entry.
 */
#include "army/InventoryItemUI.h"

#include <string>

#include "army/Inventory.h"
#include "army/Squad.h"
#include "battle/References.h"
#include "battle/UnitController.h"
#include "battle/UnitData.h"
#include "persistence/BoolProperty.h"
#include "persistence/IntProperty.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameTexts.h"

namespace ostrel {

InventoryItemUI::InventoryItemUI() = default;
// Defined here, where BoolProperty and IntProperty are complete types; the header only declares
// them, and unique_ptr needs the full type to delete.
InventoryItemUI::~InventoryItemUI() = default;

bool InventoryItemUI::IsSaved() const {
    // Before Initialize there is no property, and the entry counts as empty.
    return Saved && Saved->Value();
}

void InventoryItemUI::Fields(FieldVisitor& v) {
    v("LevelText", LevelText);
    v("Icon", Icon);
}

void InventoryItemUI::Start() {
    Load();
}

void InventoryItemUI::Initialize(Inventory* inventory, int id) {
    _inventory = inventory;
    Id = id;
    std::string n = std::to_string(id);
    Saved = std::make_unique<PersistenceStorage::BoolProperty>("BackPackEntry_Saved_" + n, false);
    Level = std::make_unique<PersistenceStorage::IntProperty>("BackPackEntry_Level_" + n, 0);
    Type = std::make_unique<PersistenceStorage::IntProperty>("BackPackEntry_Type_" + n, 0);
}

void InventoryItemUI::OnClicked() {
    Inventory* inventory = _inventory.Get();
    if (inventory && inventory->IsInventoryShown) inventory->OnItemClicked(this);
}

void InventoryItemUI::Save(Squad* squad) {
    UnitController* unit = squad ? squad->UnitPrefab() : nullptr;
    // Initialize creates all three properties together, so testing Saved covers Level and Type
    // too.
    if (!Saved || !unit) {
        Log::Error("InventoryItemUI.Save: no squad, or the entry is not initialised");
        return;
    }
    Saved->SetValue(true);
    Level->SetValue(squad->Level());
    Type->SetValue(static_cast<int32_t>(unit->UnitType));
    Show(squad->Level(), unit->UnitData ? unit->UnitData->Sprite : Ref<ostrel::Sprite>());
}

void InventoryItemUI::Load() {
    if (!IsSaved()) {
        gameObject()->SetActive(false);
        return;
    }
    Ref<ostrel::Sprite> sprite;
    References* references = References::Instance();
    UnitType kind = static_cast<UnitType>(Type->Value());
    // The picture is the kind's, whichever side's template carries it: the lookup is by kind alone.
    if (references)
        for (const Ref<UnitController>& unit : references->UnitPrefabs)
            if (unit && unit->UnitType == kind) {
                // The search ends at the first template of this kind, even if it has no UnitData;
                // the sprite then stays empty.
                if (unit->UnitData) sprite = unit->UnitData->Sprite;
                break;
            }
    Show(Level->Value(), sprite);
}

void InventoryItemUI::ResetState() {
    if (Saved) Saved->SetValue(false);
    gameObject()->SetActive(false);
}

void InventoryItemUI::Show(int level, const Ref<ostrel::Sprite>& sprite) {
    // Stored levels start at 0 and are shown from 1; widening to 64 bits first keeps the addition
    // from overflowing.
    if (Text* text = LevelText.Get())
        text->SetText(GameTexts::Format(GameTexts::Get().SquadLevel, int64_t{level} + 1));
    if (Image* icon = Icon.Get()) icon->sprite = sprite;
    gameObject()->SetActive(true);
}

} // namespace ostrel

#pragma once
#include <cstdint>

#include "persistence/BoolProperty.h"
#include "persistence/IntProperty.h"
#include "persistence/LongProperty.h"
#include "persistence/Skin.h"
#include "platform/core/Event.h"
#include "platform/core/StaticEvent.h"

namespace ostrel {

/// The catalogue of the game's values kept in the preferences store: keys, stored types and the
/// values a fresh installation reads. Building it reads and writes nothing.
class Storage {
public:
    static inline PersistenceStorage::BoolProperty SoundEnabled{"sound_enabled", true};
    static inline PersistenceStorage::BoolProperty VibrationEnabled{"vibration_enabled", true};

    /// Raised after CurrencyMain is set.
    static inline StaticEvent<> OnCurrencyMainChanged;
    /// Raised after Keys is set.
    static inline StaticEvent<> OnCurrencySecondChanged;

    /// The player's helmet looks, the one skin family.
    static inline Skin SkinHelmet{SkinType::PLAYER_HELMET};
    /// Every skin family, walked by GetRandomSkinToUnlock.
    static inline Skin* const AllSkins[] = {&SkinHelmet};
    /// The family of a skin type: the helmet family whatever the type.
    static Skin& FindSkinByType(SkinType type);
    /// A locked look of a random family (each family draws its own), or none when every look of
    /// every family is unlocked.
    static std::optional<Skin::SkinResult> GetRandomSkinToUnlock();

    /// The highest level a store may hold; anything above it is damage, read as this.
    static constexpr int32_t MAX_LEVEL = 1000000;
    /// The current battlefield level: raised by one on every won battle; a stored level outside 0 to
    /// MAX_LEVEL reads as the nearest bound.
    static inline PersistenceStorage::IntProperty BattlefieldLevel{"BattlefieldLevel", 0, 0, MAX_LEVEL};
    /// 1 from a chest level's victory until its chest's card is granted: a process ended in between
    /// gets the card at the next start.
    static inline PersistenceStorage::IntProperty ChestCardOwed{"ChestCardOwed", 0, 0, 1};
    /// The player's money; a negative stored balance reads as 0.
    static inline PersistenceStorage::IntProperty Money{"Money", 0, 0, INT32_MAX};

    /// The display-only main currency.
    static int64_t CurrencyMain() { return _CurrencyMain.Value(); }
    static void SetCurrencyMain(int64_t value);
    /// The key count shown by the key panel.
    static int32_t Keys() { return _Keys.Value(); }
    static void SetKeys(int32_t value);

private:
    static inline PersistenceStorage::LongProperty _CurrencyMain{"currency_main", 0};
    static inline PersistenceStorage::IntProperty _Keys{"keys", 0};
};

} // namespace ostrel

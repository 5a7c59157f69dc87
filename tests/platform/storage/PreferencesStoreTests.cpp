/*
 * Writes preferences of the three stored types, reads them back and checks that neither value nor
 * type changes, also after the store is closed and opened again. A small table of entries drives
 * this through Write and ExpectStored, which choose the setter and getter from the type an entry
 * holds. The other tests cover the edges: missing keys, a read as the wrong type, keys full of
 * SQL, and deletion that must not reach the save store kept beside the preferences.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>

#include "StoreFixture.h"

namespace ostrel::test {
namespace {

using Value = std::variant<int32_t, float, std::string>;

// The type held by the variant is part of the expectation: it decides which setter and getter are
// used.
struct StoredPreference {
    std::string key;
    Value value;
};

void Write(PreferencesStore& prefs, const StoredPreference& entry) {
    bool written = std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The branch has to be chosen at compile time. The lambda is built once for each type,
            // and an ordinary if would also have to compile SetInt with a string.
            if constexpr (std::is_same_v<T, int32_t>)
                return prefs.SetInt(entry.key, v);
            else if constexpr (std::is_same_v<T, float>)
                return prefs.SetFloat(entry.key, v);
            else
                return prefs.SetString(entry.key, v);
        },
        entry.value);
    EXPECT_TRUE(written) << entry.key;
}

void ExpectStored(const PreferencesStore& prefs, const StoredPreference& entry) {
    SCOPED_TRACE("key \"" + entry.key + "\"");
    EXPECT_TRUE(prefs.HasKey(entry.key));
    if (auto* i = std::get_if<int32_t>(&entry.value)) {
        // The default is a number that no entry uses, so a value that was lost cannot pass for one
        // that was read.
        EXPECT_EQ(prefs.GetInt(entry.key, 12345), *i);
    } else if (auto* f = std::get_if<float>(&entry.value)) {
        float read = prefs.GetFloat(entry.key, 12345.0f);
        // A NaN is unequal even to itself, so it is checked by kind and not by value.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(read));
        } else { // bit-exact, so -0.0 and the smallest denormal survive too
            EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(*f)) << read;
        }
    } else {
        EXPECT_EQ(prefs.GetString(entry.key, "default"), std::get<std::string>(entry.value));
    }
}

// The s suffix keeps the full length of a literal: "a\0b"s has three bytes, where a plain C string
// would end after the first. The currency text is the smallest 64-bit integer, too large for the
// stored int type, and must come back digit for digit.
std::vector<StoredPreference> EveryForm() {
    using namespace std::string_literals;
    return {
        {"zero", int32_t{0}},
        {"Money", int32_t{-1}},
        {"int min", std::numeric_limits<int32_t>::min()},
        {"int max", std::numeric_limits<int32_t>::max()},
        {"float zero", 0.0f},
        {"float minus zero", -0.0f},
        {"float", 1.5f},
        {"float max", std::numeric_limits<float>::max()},
        {"float denormal", std::numeric_limits<float>::denorm_min()},
        {"float inf", std::numeric_limits<float>::infinity()},
        {"float -inf", -std::numeric_limits<float>::infinity()},
        {"float nan", std::numeric_limits<float>::quiet_NaN()},
        {"text empty", ""s},
        {"currency_main", "-9223372036854775808"s},
        {"text leading zeros", "007"s}, // must stay text, not turn into the number 7
        {"text with zero byte", "a\0b"s},
        {"text utf8", "Ritter \xE2\x9A\x94 K\xC3\xB6nig"s},
        {"text not utf8", "\xFF\xFE"s},
        {"text long", std::string(200000, 'x')},
        {"text sql", "'); DROP TABLE preferences; --"s},
    };
}

class PreferencesStoreTest : public StoreFixture {};

TEST_F(PreferencesStoreTest, EveryFormSurvivesClosingAndReopening) {
    const auto entries = EveryForm();
    {
        // The inner scope closes the store before it is opened again. Reading once before that and
        // once after tells a failed write from a value that was not kept.
        auto store = OpenHealthy();
        for (const auto& entry : entries)
            Write(store->Preferences(), entry);
        for (const auto& entry : entries)
            ExpectStored(store->Preferences(), entry);
    }
    auto reopened = OpenHealthy();
    // These values come from disk, since the store that wrote them is gone.
    for (const auto& entry : entries)
        ExpectStored(reopened->Preferences(), entry);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(PreferencesStoreTest, MissingKeysReadTheirDefaults) {
    auto store = OpenHealthy();
    PreferencesStore& prefs = store->Preferences();
    // Without a default given, a missing int reads as 0 and a missing string as an empty one.
    EXPECT_EQ(prefs.GetInt("BattlefieldLevel"), 0);
    EXPECT_EQ(prefs.GetInt("PLAYER_MUSIC_ENABLED", 1), 1);
    EXPECT_EQ(prefs.GetFloat("volume", 0.25f), 0.25f);
    EXPECT_EQ(prefs.GetString("name", "none"), "none");
    EXPECT_EQ(prefs.GetString("name"), "");
    // Reading with a default does not store it.
    EXPECT_FALSE(prefs.HasKey("name"));
}

TEST_F(PreferencesStoreTest, AKeyReadAsAnotherTypeGivesTheDefaultAndAWarning) {
    auto store = OpenHealthy();
    PreferencesStore& prefs = store->Preferences();
    prefs.SetInt("keys", 3);
    EXPECT_EQ(prefs.GetString("keys", "d"), "d");
    // The stored 3 is not converted to 3.0: a type that differs gives the default, even between
    // numbers.
    EXPECT_EQ(prefs.GetFloat("keys", 2.0f), 2.0f);
    EXPECT_EQ(prefs.GetInt("keys", 0), 3);
    // Two reads asked for the wrong type and left a line each; the matching GetInt added none.
    ASSERT_EQ(LogLines().size(), 2u);
    EXPECT_NE(LogLines()[0].find("warning: storage: preference \"keys\""), std::string::npos)
        << LogLines()[0];

    // Writing another type replaces the value and its type.
    prefs.SetString("keys", "three");
    // The key now holds text, so the int read falls back to its default and the old 3 is gone.
    EXPECT_EQ(prefs.GetInt("keys", -1), -1);
    EXPECT_EQ(prefs.GetString("keys"), "three");
}

TEST_F(PreferencesStoreTest, KeysAreDataNeverSql) {
    using namespace std::string_literals;
    // The keys are close neighbours on purpose: empty, quotes, the SQL wildcards % and _, a zero
    // byte, and "a" with a space before or after. Any trimming, cutting or pattern matching would
    // make two of them collide.
    const std::vector<std::string> keys = {
        "",   "'",  "\"", "key'); DROP TABLE preferences; --", "%", "_", "a\0b"s, "a", "Board 0 3 Type",
        " a", "a ",
    };
    auto store = OpenHealthy();
    PreferencesStore& prefs = store->Preferences();
    // Each key stores its own index and all are written before the first is read, so a collision
    // shows as the index of a later key.
    for (size_t i = 0; i < keys.size(); ++i)
        prefs.SetInt(keys[i], static_cast<int32_t>(i));
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(prefs.GetInt(keys[i], -1), static_cast<int32_t>(i)) << "key \"" << keys[i] << "\"";
    // A wildcard or a prefix matches only itself.
    prefs.DeleteKey("%");
    EXPECT_FALSE(prefs.HasKey("%"));
    // Had "%" been taken as a pattern, the deletion would have removed this key as well.
    EXPECT_TRUE(prefs.HasKey("a"));
    // This key has two bytes. Cut off at the zero byte it would be "a", which exists.
    EXPECT_FALSE(prefs.HasKey("a\0"s));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(PreferencesStoreTest, DeleteAllClearsPreferencesButNotTheSaveStore) {
    {
        auto store = OpenHealthy();
        store->Preferences().SetInt("Money", 500);
        store->Preferences().SetString("currency_main", "12");
        store->Saves().SetInt("Money", 7); // the same key in the other store is another value
        store->Saves().SetEnum("Board 0 3 Type", StoredUnit::Archer);
        EXPECT_TRUE(store->Preferences().DeleteAll());
        EXPECT_FALSE(store->Preferences().HasKey("Money"));
        EXPECT_EQ(store->Preferences().GetInt("Money", 0), 0);
    }
    auto reopened = OpenHealthy();
    // Checked after reopening too, so the deletion has reached the disk and the save store came
    // through it untouched.
    EXPECT_FALSE(reopened->Preferences().HasKey("currency_main"));
    EXPECT_EQ(reopened->Saves().GetInt("Money", 0), 7);
    EXPECT_EQ(*reopened->Saves().GetEnum<StoredUnit>("Board 0 3 Type"), StoredUnit::Archer);
}

TEST_F(PreferencesStoreTest, DeleteKeyRemovesOnlyThatKey) {
    auto store = OpenHealthy();
    PreferencesStore& prefs = store->Preferences();
    prefs.SetInt("ResolutionAlreadyTimedOut", 1);
    prefs.SetInt("screenshot_id", 4);
    EXPECT_TRUE(prefs.DeleteKey("ResolutionAlreadyTimedOut"));
    // The result tells whether the deletion worked, not whether there was something to delete.
    EXPECT_TRUE(prefs.DeleteKey("never written"));
    EXPECT_FALSE(prefs.HasKey("ResolutionAlreadyTimedOut"));
    EXPECT_EQ(prefs.GetInt("screenshot_id"), 4);
}

} // namespace
} // namespace ostrel::test

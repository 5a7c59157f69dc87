/*
 * Checks the typed preference properties against a real store: what each one reads when its key is
 * absent or holds something unusable, which number or text it writes, and what is still there
 * after the store is reopened. The fixture binds a StoreDatabase in the test world's data folder
 * to the global PlayerPrefs, so the properties, the Storage catalogue and the direct PlayerPrefs
 * calls all see the same stored values. That is why a test can write through one side and check
 * through the other. The last test runs without the fixture to see what happens when no store is
 * bound.
 */
#include <gtest/gtest.h>

#include <limits>

#include "persistence/BoolProperty.h"
#include "persistence/DateTimeProperty.h"
#include "persistence/DynamicBoolProperty.h"
#include "persistence/DynamicIntProperty.h"
#include "persistence/DynamicStringProperty.h"
#include "persistence/FloatProperty.h"
#include "persistence/IntProperty.h"
#include "persistence/LongProperty.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "persistence/StringProperty.h"
#include "platform/storage/StoreDatabase.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

using namespace PersistenceStorage;

// The enumerator's name becomes part of a key in DynamicKeysAppendTheVariableText, so renaming
// RATIO_9_16 changes the key expected there.
OSTREL_ENUM(AspectRatio, RATIO_9_16, RATIO_5_8, RATIO_3_5)

// A store in the test's own data folder, bound for the game code, reopened on demand.
class PropertyTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    // PlayerPrefs is global and outlives the fixture, so it must let go of the database before the
    // members are destroyed.
    void TearDown() override { PlayerPrefs::Bind(nullptr); }
    // Unbinds first, then closes the old database before opening the same folder again, so
    // PlayerPrefs never points at a destroyed store. Tests call it midway to act out a restart. A
    // failed ASSERT leaves only this function, with PlayerPrefs still unbound.
    void Open() {
        PlayerPrefs::Bind(nullptr);
        db.reset();
        auto result = StoreDatabase::OpenInFolder(world.dataDir());
        ASSERT_TRUE(result.Ok()) << result.error;
        db = std::move(result.database);
        PlayerPrefs::Bind(db.get());
    }
    // Declared before db, so it is destroyed after it: the store closes while the world that
    // supplied its folder still exists.
    test::TestWorld world;
    std::unique_ptr<StoreDatabase> db;
};

TEST_F(PropertyTest, BoolReadsTrueOnlyForOne) {
    BoolProperty p("flag", true);
    EXPECT_TRUE(p.Value());
    EXPECT_FALSE(PlayerPrefs::HasKey("flag")) << "building or reading writes nothing";
    p.SetValue(false);
    // The fallback 9 is neither 0 nor 1, so reading 0 proves that false was really written.
    EXPECT_EQ(PlayerPrefs::GetInt("flag", 9), 0);
    EXPECT_FALSE(p.Value());
    // The property's default is true, so a false here comes from the stored number and not from
    // falling back.
    for (int stored : {2, -1}) {
        PlayerPrefs::SetInt("flag", stored);
        EXPECT_FALSE(p.Value()) << stored;
    }
    PlayerPrefs::SetInt("flag", 1);
    EXPECT_TRUE(p.Value());
}

TEST_F(PropertyTest, LongStoresDecimalTextAndReadsZeroForAnythingElse) {
    LongProperty p("long", 42);
    EXPECT_EQ(p.Value(), 0) << "a missing key parses the text 0, not the default";
    p.SetValue(-5);
    EXPECT_EQ(PlayerPrefs::GetString("long"), "-5");
    // Increase works from the stored text: "-5" plus 7 is written back as "2".
    p.Increase(7);
    EXPECT_EQ(PlayerPrefs::GetString("long"), "2");
    // The parser must accept the whole text or nothing. A lenient one such as strtoll would take
    // "+3" and " 7", and read "1,000" and "1e5" as 1; the row of nines does not fit in 64 bits.
    for (const char* bad : {"", "abc", "1,000", "+3", "99999999999999999999", "-", "1e5", " 7"}) {
        PlayerPrefs::SetString("long", bad);
        EXPECT_EQ(p.Value(), 0) << bad;
    }
    p.SetValue(std::numeric_limits<int64_t>::max());
    p.Increase(1);
    EXPECT_EQ(p.Value(), std::numeric_limits<int64_t>::min()) << "wraps around";
}

TEST_F(PropertyTest, IntAndFloatRoundTripsSurviveReopening) {
    // Two properties share one key but not one default: each answers with its own until a value is
    // stored, after which both see that value.
    IntProperty a("count", 3), b("count", 99);
    FloatProperty f("ratio", 0.5f);
    StringProperty s("name", "none");
    EXPECT_EQ(a.Value(), 3);
    EXPECT_EQ(b.Value(), 99);
    a.SetValue(11);
    EXPECT_EQ(b.Value(), 11) << "same key, seen at once";
    f.SetValue(1.25f);
    s.SetValue("Ada \"Lovelace\"; DROP TABLE");
    // The property objects outlive the database they first wrote to, so they must go through the
    // current binding on each read.
    Open();
    EXPECT_EQ(a.Value(), 11);
    EXPECT_FLOAT_EQ(f.Value(), 1.25f);
    EXPECT_EQ(s.Value(), "Ada \"Lovelace\"; DROP TABLE");
    // 2147483647 + 1 must give -2147483648. Signed overflow is undefined in C++, so this cannot be
    // left to a plain int32_t addition.
    a.SetValue(std::numeric_limits<int32_t>::max());
    a.Increase(1);
    EXPECT_EQ(a.Value(), std::numeric_limits<int32_t>::min());
}

TEST_F(PropertyTest, DateTimePackedFormAndItsFailures) {
    DateTimeProperty p("when");
    EXPECT_EQ(p.Value(), DateTime{});
    PlayerPrefs::SetString("when", "yesterday");
    EXPECT_EQ(p.Value(), DateTime{});
    DateTime utc{DateTime::UnixEpochTicks + 1234567890, DateTimeKind::Utc};
    p.SetValue(utc);
    // The stored number holds the ticks in its low 62 bits and the kind in the top two; Utc sets
    // bit 62.
    EXPECT_EQ(PlayerPrefs::GetString("when"), std::to_string(utc.ticks | (int64_t{1} << 62)));
    EXPECT_EQ(p.Value(), utc);
    DateTime local = utc.ToLocalTime();
    p.SetValue(local);
    DateTime back = p.Value();
    EXPECT_EQ(back.kind, DateTimeKind::Local);
    // Local ticks depend on the machine's time zone, so the comparison is made after converting
    // back to UTC.
    EXPECT_EQ(back.ToUniversalTime().ticks, utc.ticks) << "a local value keeps its instant";
    PlayerPrefs::SetString("when",
                           std::to_string(static_cast<int64_t>(uint64_t{3} << 62))); // unknown kind bits
    EXPECT_EQ(p.Value(), DateTime{});
}

// The variable's text follows the prefix with no separator, so 1 and 11 give "P1" and "P11". A
// prefix that itself ends in a digit could collide: "P1" with 1 is also "P11".
TEST_F(PropertyTest, DynamicKeysAppendTheVariableText) {
    DynamicBoolProperty<int> owned("P", false);
    owned.SetValue(1, true);
    owned.SetValue(11, false);
    owned.SetValue(-1, true);
    EXPECT_TRUE(PlayerPrefs::HasKey("P1"));
    EXPECT_TRUE(PlayerPrefs::HasKey("P11"));
    EXPECT_TRUE(PlayerPrefs::HasKey("P-1"));
    EXPECT_TRUE(owned[1]);
    EXPECT_FALSE(owned[11]);
    DynamicIntProperty<AspectRatio> scale("scale_", 7);
    // The key does not exist yet, so Increase starts from the default: 7 + 3 stores 10, while the
    // other ratio still reads 7.
    scale.Increase(AspectRatio::RATIO_9_16, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("scale_RATIO_9_16"), 10);
    EXPECT_EQ(scale[AspectRatio::RATIO_5_8], 7);
    DynamicStringProperty<std::string> names("n_", "?");
    names.SetValue("x", "y");
    EXPECT_EQ(PlayerPrefs::GetString("n_x"), "y");
}

TEST_F(PropertyTest, CatalogueDefaultsOnAFreshInstallation) {
    EXPECT_TRUE(Storage::SoundEnabled.Value());
    EXPECT_TRUE(Storage::VibrationEnabled.Value());
    EXPECT_EQ(Storage::BattlefieldLevel.Value(), 0);
    EXPECT_EQ(Storage::Money.Value(), 0);
    EXPECT_EQ(Storage::Keys(), 0);
    EXPECT_EQ(Storage::CurrencyMain(), 0);
    // The reads above must leave no trace, or a default would be frozen into the player's store by
    // merely looking at it.
    for (const char* key :
         {"sound_enabled", "vibration_enabled", "BattlefieldLevel", "Money", "keys", "currency_main"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(PropertyTest, SettingAccessorsRaisesTheirEvents) {
    int second = 0, main = 0;
    // The handlers capture local counters by reference, so both must be removed before the test
    // returns; the events belong to Storage and live on.
    SubscriptionId a = Storage::OnCurrencySecondChanged.Add([&] { ++second; });
    SubscriptionId b = Storage::OnCurrencyMainChanged.Add([&] { ++main; });
    Storage::SetKeys(3);
    Storage::SetCurrencyMain(10);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(main, 1);
    EXPECT_EQ(Storage::Keys(), 3);
    Storage::OnCurrencySecondChanged.Remove(a);
    Storage::OnCurrencyMainChanged.Remove(b);
    Storage::SetKeys(4); // no subscriber: only writes
    EXPECT_EQ(Storage::Keys(), 4);
}

TEST_F(PropertyTest, DeletingAllPreferencesReturnsDefaults) {
    Storage::Money.SetValue(500);
    Storage::SoundEnabled.SetValue(false);
    // Removing the keys is enough to bring back 0 and true, because the properties keep no value
    // of their own.
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(Storage::Money.Value(), 0);
    EXPECT_TRUE(Storage::SoundEnabled.Value());
}

TEST(PlayerPrefsUnbound, ReadsDefaultsAndLogsInsteadOfCrashing) {
    test::TestWorld world;
    // Unbinds explicitly, so the result does not depend on what ran before. Reads then give the
    // default, and the write must return normally and leave a log line.
    PlayerPrefs::Bind(nullptr);
    EXPECT_EQ(Storage::Money.Value(), 0);
    Storage::Money.SetValue(5);
    EXPECT_TRUE(world.Logged("No store is open"));
}

} // namespace
} // namespace ostrel

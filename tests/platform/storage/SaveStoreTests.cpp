/*
 * Saves integers and enumerations under text keys and checks what a load gives back: the value, or
 * a result that says why there is none. An enumeration is stored along with the name of its type,
 * so a read must ask for the type that was written. There are two styles of reading, and the tests
 * keep them apart: without a default the caller gets a SaveResult and nothing is logged, with one
 * the caller gets a plain value and a wrong type goes to the log.
 */
#include <cstdint>
#include <limits>
#include <string>

#include "StoreFixture.h"

namespace ostrel::test {
namespace {

class SaveStoreTest : public StoreFixture {};

TEST_F(SaveStoreTest, IntsAndEnumsSurviveClosingAndReopening) {
    const int32_t values[] = {0, -1, std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max()};
    {
        auto store = OpenHealthy();
        SaveStore& save = store->Saves();
        // The value is part of the key, so the four extremes are kept side by side and none
        // overwrites another.
        for (int32_t v : values)
            EXPECT_TRUE(save.SetInt("CardsMgr_CardsCount " + std::to_string(v), v));
        EXPECT_TRUE(save.SetEnum("Board 0 2 Type", StoredUnit::Cavalry));
        EXPECT_TRUE(save.SetInt("Board 0 2 Level", 3));
        // The type can also be given as text, for an enumeration that has no C++ type here. The
        // name then has to be repeated on loading.
        EXPECT_TRUE(save.SetEnumValue("Board 1 0 Type", "LegacyKind", 42));
    }
    auto reopened = OpenHealthy();
    SaveStore& save = reopened->Saves();
    for (int32_t v : values) {
        SaveResult<int32_t> loaded = save.GetInt("CardsMgr_CardsCount " + std::to_string(v));
        // The check comes before the dereference: a result without a value has nothing to give,
        // and ASSERT ends the test with the store's own message.
        ASSERT_TRUE(loaded) << loaded.Message();
        EXPECT_EQ(*loaded, v);
    }
    SaveResult<StoredUnit> unit = save.GetEnum<StoredUnit>("Board 0 2 Type");
    ASSERT_TRUE(unit) << unit.Message();
    EXPECT_EQ(*unit, StoredUnit::Cavalry);
    // The default selects the other overload, which returns a plain int and needs no check.
    EXPECT_EQ(save.GetInt("Board 0 2 Level", 0), 3);
    EXPECT_EQ(*save.GetEnumValue("Board 1 0 Type", "LegacyKind"), 42);
    EXPECT_TRUE(LogLines().empty());
}

// Every way a load can fail says so in its result, naming the key and both types where they differ.
TEST_F(SaveStoreTest, LoadFailuresAreResultsNotExceptions) {
    auto store = OpenHealthy();
    SaveStore& save = store->Saves();
    save.SetInt("UnitSpawnerTimesBought", 5);
    save.SetEnum("Board 0 0 Type", StoredUnit::Archer);

    // The results are fetched while the table is built, and the loop then checks them against the
    // same four expectations.
    struct Case {
        const char* name;
        SaveResult<int32_t> result;
        SaveError error;
        const char* message;
    };
    const Case cases[] = {
        {"missing int", save.GetInt("CardsMgr_CardsCount 3"), SaveError::Missing,
         "nothing saved under \"CardsMgr_CardsCount 3\""},
        {"enum read as int", save.GetInt("Board 0 0 Type"), SaveError::WrongType,
         "\"Board 0 0 Type\" holds a StoredUnit, not an integer"},
        {"int read as enum", save.GetEnumValue("UnitSpawnerTimesBought", "StoredUnit"), SaveError::WrongType,
         "\"UnitSpawnerTimesBought\" holds an integer, not a StoredUnit"},
        {"enum read as another enum", save.GetEnumValue("Board 0 0 Type", "StoredColour"),
         SaveError::WrongType, "\"Board 0 0 Type\" holds a StoredUnit, not a StoredColour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.result);
        EXPECT_EQ(c.result.Error(), c.error);
        EXPECT_EQ(c.result.Message(), c.message);
        // The fallback is handed back for a missing key and for a wrong type alike.
        EXPECT_EQ(c.result.ValueOr(-9), -9);
    }
    // The typed read takes its name from the C++ type and fails as the read by name does.
    SaveResult<StoredColour> colour = save.GetEnum<StoredColour>("Board 0 0 Type");
    EXPECT_EQ(colour.Error(), SaveError::WrongType);
    EXPECT_EQ(save.GetEnum<StoredUnit>("Board 9 9 Type").Error(), SaveError::Missing);
    EXPECT_TRUE(LogLines().empty()); // a result is enough; only the defaulting read below logs
}

TEST_F(SaveStoreTest, ReadWithDefaultCoversMissingAndLogsAWrongType) {
    auto store = OpenHealthy();
    SaveStore& save = store->Saves();
    // A missing key is normal on a first start, so the default is returned without a log line. A
    // wrong type, below, means that the saved data and the code disagree, and is logged as an
    // error.
    EXPECT_EQ(save.GetInt("CardsMgr_CardsCount 0", 0), 0);
    EXPECT_TRUE(LogLines().empty());
    save.SetEnum("Board 0 0 Type", StoredUnit::Archer);
    // The number behind the stored Archer is not passed off as an integer; the caller gets its
    // default, 4.
    EXPECT_EQ(save.GetInt("Board 0 0 Type", 4), 4);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(LogLines()[0], "error: storage: \"Board 0 0 Type\" holds a StoredUnit, not an integer");
}

TEST_F(SaveStoreTest, SavingAgainReplacesValueAndType) {
    auto store = OpenHealthy();
    SaveStore& save = store->Saves();
    save.SetInt("slot", 1);
    // A key has one entry, so saving an enumeration over an integer replaces the type too. The old
    // 1 can no longer be read as an integer.
    save.SetEnum("slot", StoredColour::Green);
    EXPECT_EQ(save.GetInt("slot").Error(), SaveError::WrongType);
    EXPECT_EQ(*save.GetEnum<StoredColour>("slot"), StoredColour::Green);
    save.SetInt("slot", 2);
    EXPECT_EQ(*save.GetInt("slot"), 2);
}

TEST_F(SaveStoreTest, KeyExistsAndDeleteKey) {
    auto store = OpenHealthy();
    SaveStore& save = store->Saves();
    save.SetEnum("Board 0 3 Type", StoredUnit::Infantry);
    save.SetInt("Board 0 3 Level", 0);
    EXPECT_TRUE(save.KeyExists("Board 0 3 Type"));
    // This is the start of two saved keys, and a key matches only as a whole.
    EXPECT_FALSE(save.KeyExists("Board 0 3"));
    EXPECT_TRUE(save.DeleteKey("Board 0 3 Type"));
    EXPECT_TRUE(save.DeleteKey("Board 0 3 Type")); // deleting nothing is not an error
    EXPECT_FALSE(save.KeyExists("Board 0 3 Type"));
    EXPECT_TRUE(save.KeyExists("Board 0 3 Level"));
    // The two stores share a database but not their keys.
    EXPECT_FALSE(store->Preferences().HasKey("Board 0 3 Level"));
}

TEST_F(SaveStoreTest, KeysAreDataNeverSql) {
    auto store = OpenHealthy();
    SaveStore& save = store->Saves();
    // Pasted into a statement, the quote would end the text and the rest would run as SQL. The
    // entry "kept" is there to show that no such deletion ran.
    const std::string hostile = "x'); DELETE FROM saves; --";
    save.SetInt("kept", 1);
    save.SetInt(hostile, 2);
    // The type name is free text as well, so it gets the same treatment as a key and must come
    // back unchanged for the read to match.
    save.SetEnumValue("typed", "T'); DROP TABLE saves; --", 3);
    EXPECT_EQ(*save.GetInt(hostile), 2);
    EXPECT_EQ(*save.GetInt("kept"), 1);
    EXPECT_EQ(*save.GetEnumValue("typed", "T'); DROP TABLE saves; --"), 3);
}

TEST_F(SaveStoreTest, AnIntTypeNameIsNotAnEnumeration) {
    auto store = OpenHealthy();
    // An enumeration under the name "int", or under no name, could not be told from a plain
    // integer when loaded. Both are turned down with a false result and a log line each, and
    // nothing is stored.
    EXPECT_FALSE(store->Saves().SetEnumValue("k", "int", 1));
    EXPECT_FALSE(store->Saves().SetEnumValue("k", "", 1));
    EXPECT_FALSE(store->Saves().KeyExists("k"));
    EXPECT_EQ(LogLines().size(), 2u);
}

} // namespace
} // namespace ostrel::test

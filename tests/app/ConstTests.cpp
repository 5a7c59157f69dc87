// The constants asset and the studio's links as the shipped content sets them, and what the game
// gets when a content folder has none.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/GameContent.h"
#include "platform/core/Engine.h"
#include "progression/VictoryDialog.h"
#include "shell/Const.h"
#include "shell/OstrelConstants.h"
#include "shell/ScriptableReferences.h"
#include "shell/SettingsDialog.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// Loads the shipped content without a scene. A fatal failure in SetUp makes the test framework
// skip the test's body, so the tests can rely on the content being there.
class ConstTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game's types are registered before loading, because content names its components by
        // type and an unknown name is an error.
        RegisterGameTypes();
        ASSERT_EQ(world.LoadShippedContent(), "");
    }
    test::TestWorld world;
};

TEST_F(ConstTest, DialogTemplatesAreFoundByClassAndByClassName) {
    const auto& dialogs = Const::Dialogs();
    VictoryDialog* victory = dialogs.Get<VictoryDialog>();
    ASSERT_NE(victory, nullptr);
    // Get accepts a template of a derived class and returns the first that fits, so asking for the
    // base class gives the front of the list. Find compares the name of the template's own class.
    EXPECT_EQ(dialogs.Get<BaseDialog>(), dialogs.dialogs.front().Get()) << "the base class finds the first";
    EXPECT_EQ(dialogs.Find("VictoryDialog"), victory);
    EXPECT_EQ(dialogs.Find("BaseDialog"), nullptr) << "by name only the template's own class counts";
    EXPECT_EQ(dialogs.Find("NoSuchDialog"), nullptr);
    // Every template listed is there and is the only one of its class.
    std::set<std::string> classes;
    for (const auto& d : dialogs.dialogs) {
        // A null entry has to stop the test here, since the next line dereferences it to learn its
        // real class.
        ASSERT_TRUE(d);
        // The insert reports false when the class name is already in the set, which is how a
        // second template of a class shows up.
        EXPECT_TRUE(classes.insert(ReadableTypeName(typeid(*d.Get()))).second)
            << "twice: " << d->gameObject()->GetName();
    }
    EXPECT_FALSE(world.Logged("error"));
}

// The dialog manager makes its dialogs from this list: a dialog template left out of it would never show.
TEST_F(ConstTest, EveryDialogTemplateOfTheContentIsListed) {
    const auto& listed = Const::Dialogs().dialogs;
    for (BaseDialog* dialog : Resources::FindObjectsOfTypeAll<BaseDialog>()) {
        // Compares addresses, so a different template of the same class in the list doesn't count
        // as this one.
        const bool found = std::any_of(listed.begin(), listed.end(),
                                       [&](const Ref<BaseDialog>& d) { return d.Get() == dialog; });
        EXPECT_TRUE(found) << dialog->gameObject()->GetName() << " is missing from the constants' dialogs";
    }
}

TEST_F(ConstTest, GroupsHoldTheirContent) {
    EXPECT_EQ(Const::Colors().CanAffordColor, Color(1, 1, 1, 1));
    // The tolerance of 0.001 is smaller than one step of a colour byte, 1/255 or about 0.004, so a
    // channel that is off by one fails. 0x4D is 77, which makes about 0.302.
    EXPECT_NEAR(Const::Colors().CannotAffordColor.r, 1.0f, 1e-3);
    EXPECT_NEAR(Const::Colors().CannotAffordColor.g, 0x4D / 255.0f, 1e-3);
    EXPECT_NEAR(Const::Colors().progressionPanelCurrent.g, 0xD2 / 255.0f, 1e-3);

    // The warp wobbles round 0 and comes back to it, so a looping relative scale tween never drifts.
    const auto& curves = Const::Curves();
    // The two axes are sampled at different moments, a quarter and three quarters of the way
    // through.
    EXPECT_NEAR(curves.warpX.Evaluate(0.25f), 0.06f, 1e-5);
    EXPECT_NEAR(curves.warpY.Evaluate(0.75f), 0.06f, 1e-5);
    EXPECT_FLOAT_EQ(curves.warpX.Evaluate(1), 0);
    EXPECT_FLOAT_EQ(curves.linear.Evaluate(0.5f), 0.5f);

    EXPECT_EQ(Const::Sprites().skinsHelmet.size(), 15u);
    for (const auto& sprite : Const::Sprites().skinsHelmet)
        EXPECT_TRUE(sprite);
    EXPECT_TRUE(Const::Sprites().flags.empty());
    EXPECT_TRUE(Const::Materials().cube.empty());

    const auto& nicknames = Const::FixedValues().nicknames;
    ASSERT_EQ(nicknames.size(), 100u);
    EXPECT_EQ(nicknames.front(), "Adam Archer");
    EXPECT_EQ(nicknames.back(), "Zane Archer");
    // A set drops repeats, so a size of 100 means that no nickname occurs twice.
    EXPECT_EQ(std::set<std::string>(nicknames.begin(), nicknames.end()).size(), 100u);
    // Exactly one space means a nickname is two words with no stray space at either end.
    for (const std::string& name : nicknames)
        EXPECT_EQ(std::count(name.begin(), name.end(), ' '), 1) << name;

    EXPECT_FLOAT_EQ(Const::WFS::POINT_THREE_SECOND.seconds, 0.3f);
    EXPECT_FLOAT_EQ(Const::WFS::SECOND.seconds, 1.0f);

    EXPECT_EQ(OstrelConstants::OSTREL_PRIVACY_POLICY_URL(), "https://www.example.com/privacy");
    EXPECT_EQ(OstrelConstants::OSTREL_IG_PAGE_URL(), "https://www.example.com/instagram");
    EXPECT_FALSE(world.Logged("error"));
}

TEST_F(ConstTest, TheMainSceneKeepsTheConstantsReferenced) {
    ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
    EXPECT_NE(world.engine().FindObjectOfType<ScriptableReferences>(), nullptr);
}

// Uses no fixture, so no content is loaded. The groups must still be usable: they come back empty
// and Get returns null, so callers have to check for that. This also requires that constants from
// an earlier test's world don't linger.
TEST(ConstWithoutContent, EveryGroupIsEmptyWithALogLine) {
    test::TestWorld world;
    EXPECT_TRUE(Const::Dialogs().dialogs.empty());
    EXPECT_EQ(Const::Dialogs().Get<VictoryDialog>(), nullptr);
    EXPECT_TRUE(Const::Curves().warpX.keys().empty());
    EXPECT_TRUE(world.Logged("no constants asset is loaded"));
    EXPECT_EQ(OstrelConstants::OSTREL_FB_PAGE_URL(), "");
}

} // namespace
} // namespace ostrel

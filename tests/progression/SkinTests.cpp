/*
 * Checks the helmet looks: which are unlocked, which one is selected, and which child object a
 * preview shows. Looks are numbered from 0, and a preview turns on the child at the selected
 * number and turns off the others. Selecting a look stores its number and updates previews already
 * in the scene, whereas forcing a look changes only the preview. Random unlocking picks among the
 * locked looks and gives an empty result when none is left.
 */
#include <gtest/gtest.h>

#include <set>

#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "progression/SkinPreview_ActiveInactive.h"
#include "support/GameFixture.h"

namespace ostrel {
namespace {

using test::GameTest;

class SkinTest : public GameTest {
protected:
    /// A scene with one preview of `looks` child objects, run for its first frame.
    SkinPreview_ActiveInactive& Preview(int looks) {
        // The position in this array becomes the child index, and so the number of the look.
        nlohmann::json children = nlohmann::json::array();
        for (int i = 0; i < looks; ++i)
            children.push_back({{"name", "Look" + std::to_string(i)}});
        nlohmann::json scene = {
            {"objects",
             {{{"name", "Preview"},
               {"components", {{{"type", "SkinPreview_ActiveInactive"}, {"skinType", "PLAYER_HELMET"}}}},
               {"children", children}}}}};
        EXPECT_EQ(world.LoadContent({{"scenes/Skins", scene.dump()}}), "");
        EXPECT_TRUE(world.LoadScene("Skins"));
        world.StepFrames(1);
        // The reference points into the loaded scene, so it must not be used after another scene
        // replaces it.
        return *world.engine().FindObjectOfType<SkinPreview_ActiveInactive>();
    }
    // Reads each child's own active flag in child order, so entry i tells whether look i is
    // switched on.
    static std::vector<bool> Shown(SkinPreview_ActiveInactive& preview) {
        std::vector<bool> shown;
        for (size_t i = 0; i < preview.transform()->childCount(); ++i)
            shown.push_back(preview.transform()->GetChild(i)->gameObject()->activeSelf());
        return shown;
    }
};

TEST_F(SkinTest, AFreshInstallationHasEveryLookLockedAndShowsLookZero) {
    for (int id = 0; id < Skin::LOOK_COUNT; ++id)
        EXPECT_FALSE(Storage::SkinHelmet.Unlocked[id]);
    EXPECT_EQ(Storage::SkinHelmet.Selected(), 0);
    EXPECT_EQ(Storage::SkinHelmet.Unlocked.KeyFor(14), "skin_unlocked_PLAYER_HELMET14");
    std::set<int> drawn;
    // With 15 looks drawn evenly, 200 draws miss a given one about once in a million runs, so both
    // ends, 0 and 14, can be expected in the set.
    for (int i = 0; i < 200; ++i) {
        auto result = Storage::GetRandomSkinToUnlock();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->skin, &Storage::SkinHelmet);
        drawn.insert(result->id);
    }
    EXPECT_EQ(*drawn.begin(), 0);
    EXPECT_EQ(*drawn.rbegin(), 14);
    EXPECT_EQ(Shown(Preview(3)), (std::vector<bool>{true, false, false}));
}

TEST_F(SkinTest, OnlyLockedLooksAreDrawnAndNoneOnceAllAreUnlocked) {
    // Leaves 9 as the only locked look, so each of the 20 draws below has a single possible
    // answer.
    for (int id = 0; id < Skin::LOOK_COUNT; ++id)
        if (id != 9) Storage::SkinHelmet.Unlocked.SetValue(id, true);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Storage::SkinHelmet.GetRandomSkinToUnlock()->id, 9);
    Storage::SkinHelmet.Unlocked.SetValue(9, true);
    EXPECT_FALSE(Storage::SkinHelmet.GetRandomSkinToUnlock());
    EXPECT_FALSE(Storage::GetRandomSkinToUnlock());
}

TEST_F(SkinTest, SelectingALookStoresItAndEveryPreviewFollows) {
    // Created before the selection is made, so the change has to reach a preview that is already
    // running.
    SkinPreview_ActiveInactive& preview = Preview(5);
    Storage::FindSkinByType(SkinType::PLAYER_HELMET).SetSelected(3);
    EXPECT_EQ(PlayerPrefs::GetInt("skin_selected_PLAYER_HELMET", -1), 3);
    EXPECT_EQ(Shown(preview), (std::vector<bool>{false, false, false, true, false}));
    // A preview with fewer looks than the selected id shows none of them.
    Storage::SkinHelmet.SetSelected(7);
    EXPECT_EQ(Shown(preview), (std::vector<bool>(5, false)));
    preview.ForceDisplaySkin(1);
    EXPECT_EQ(Shown(preview), (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(Storage::SkinHelmet.Selected(), 7) << "a forced look changes nothing stored";
}

} // namespace
} // namespace ostrel

// The main screen's labels that show numbers and messages stay inside their boxes at the longest value
// they can show, measured with the game's own font on the smallest screen it is drawn at.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "app/ArmyScene.h"
#include "army/UnitBoughtDialog.h"
#include "platform/backend/sdl/FontFinder.h"
#include "platform/backend/sdl/TextCache.h"
#include "platform/device/Screen.h"
#include "platform/ui/Text.h"

namespace ostrel {
namespace {

class LabelFitTest : public test::ArmySceneTest {
protected:
    void SetUp() override {
        ArmySceneTest::SetUp();
        std::string error;
        if (!fonts.Init(FontFinder::Find("", FontFinder::SearchFolders()), error))
            GTEST_SKIP() << "no font to measure with: " << error;
        Screen::SetSize(540, 960);
        StartScene();
    }
    void TearDown() override {
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
        ArmySceneTest::TearDown();
    }
    Text* Label(const std::string& path) {
        for (GameObject* root : world.engine().activeScene().GetRootGameObjects()) {
            const std::string name = root->GetName();
            if (path.rfind(name + "/", 0) == 0)
                if (Transform* found = root->transform()->Find(path.substr(name.size() + 1)))
                    return found->gameObject()->GetComponent<Text>();
        }
        return nullptr;
    }
    /// Widest line of `text` as drawn: at the smallest size best fit may shrink it to, or its own size.
    int Widest(const Text& text, const std::string& value) {
        const int size =
            text.resizeTextForBestFit ? std::min(text.resizeTextMinSize, text.fontSize) : text.fontSize;
        Text copy;
        copy.SetText(value);
        int widest = 0;
        for (std::string_view line : copy.Lines())
            widest = std::max(widest, fonts.Width(text.font, size, line));
        return widest;
    }
    void ExpectFits(Text* text, const std::string& what, const std::string& value) {
        ASSERT_NE(text, nullptr) << what;
        const float width = text->rectTransform()->rect().width();
        EXPECT_LE(static_cast<float>(Widest(*text, value)), width) << what << " showing \"" << value << "\"";
    }
    TextCache fonts;
};

TEST_F(LabelFitTest, NumbersAndMessagesFitTheirBoxesAtTheirLongest) {
    const std::string most = std::to_string(INT_MAX); // money and prices are 32-bit counts
    struct Case {
        const char* path;
        std::string value; ///< empty: the label's own text, as the scene gives it
    };
    const Case cases[] = {
        {"MainCanvas/TopBar/MoneyView/MoneyText", most},
        {"MainCanvas/BeforeBattleOnlyPanel/BottomPanel/BuyButton/Visual/CostText", most},
        {"MainCanvas/DuringBattleOnlyPanel/MoneyEarnedThisBattleView/MoneyEarnedText", most},
        {"MainCanvas/BeforeBattleOnlyPanel/LevelTextView/LevelText", "LEVEL " + most},
        {"MainCanvas/DuringBattleOnlyPanel/LevelTextView/LevelText", "LEVEL " + most},
        {"MainCanvas/BeforeBattleOnlyPanel/MergePanel/Text", ""},
        {"MainCanvas/BeforeBattleOnlyPanel/BuyUnlockedText/Text", ""},
        {"NoticeCanvas/SaveNotice/Visual/Message", ""},
    };
    for (const Case& c : cases) {
        Text* text = Label(c.path);
        ExpectFits(text, c.path, c.value.empty() && text ? text->text() : c.value);
    }

    UnitBoughtDialog* dialog = dialogs().Create<UnitBoughtDialog>();
    ASSERT_NE(dialog, nullptr);
    Transform* price = dialog->transform()->Find("OpenAnotherOneButton/Visual/AnotherUnitCostText");
    ASSERT_NE(price, nullptr);
    ExpectFits(price->gameObject()->GetComponent<Text>(), "the unit-bought dialog's price", most);
}

} // namespace
} // namespace ostrel

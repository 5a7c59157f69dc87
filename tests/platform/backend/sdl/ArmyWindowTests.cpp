// The army between battles played in the window from an input script: two purchases through the card
// dialog, a merge by dragging, a squad stored in the backpack and brought back, and a won battle. A
// headless replica of the main scene plays every gesture first and says where it must land; the window
// then replays the script, and its pictures and its save store are checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "WindowSmoke.h"
#include "app/GameSession.h"
#include "army/Board.h"
#include "army/Inventory.h"
#include "army/InventoryItemUI.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "army/Tutorial.h"
#include "army/UnitSpawner.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/StoreDatabase.h"
#include "platform/ui/Image.h"
#include "progression/VictoryDialog.h"
#include "support/ContentDir.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;
using test::HEIGHT;
using test::Rgb;
using test::WindowSmoke;

/// Mouse gestures played on the replica and written down as script lines at the replica's frames.
class ScriptedMouse {
public:
    explicit ScriptedMouse(HeadlessRunner& runner) : _runner(runner) {}
    void Wait(int frames) {
        _runner.StepFrames(frames);
        _frame += frames;
    }
    void WaitSeconds(double seconds) { Wait(static_cast<int>(seconds * 60 + 0.5)); }
    void Down(glm::vec2 at) {
        Line("down", at);
        Input::QueueMouseMove(at);
        Input::QueueMouseButton(0, true);
    }
    void Move(glm::vec2 at) {
        Line("move", at);
        Input::QueueMouseMove(at);
    }
    void Up(glm::vec2 at) {
        Line("up", at);
        Input::QueueMouseMove(at);
        Input::QueueMouseButton(0, false);
    }
    /// A press and a release a frame later, then a frame for the game to answer.
    void Tap(glm::vec2 at) {
        Down(at);
        Wait(1);
        Up(at);
        Wait(1);
    }
    /// A press at `from` and moves towards `to` over a few frames; released there when `release`.
    void Drag(glm::vec2 from, glm::vec2 to, bool release) {
        Down(from);
        Wait(1);
        for (int i = 1; i <= 6; ++i) {
            Move(from + (to - from) * (static_cast<float>(i) / 6));
            Wait(2);
        }
        if (release) {
            Up(to);
            Wait(1);
        }
    }
    int frame() const { return _frame; }
    std::string text() const { return _lines.str(); }

private:
    void Line(const char* type, glm::vec2 at) {
        // Scripts count rows from the top, the engine from the bottom.
        _lines << R"({"frame": )" << _frame << R"(, "type": ")" << type << R"(", "x": )" << at.x
               << R"(, "y": )" << static_cast<float>(HEIGHT) - at.y << "}\n";
    }

    HeadlessRunner& _runner;
    int _frame = 0;
    std::ostringstream _lines;
};

glm::vec2 CentreOf(const RectTransform& rect) {
    glm::vec3 c[4];
    rect.GetWorldCorners(c);
    return (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
}

/// The shown user-interface element named `name`, or null.
RectTransform* Shown(const std::string& name) {
    for (RectTransform* rect : FindObjectsOfType<RectTransform>())
        if (rect->gameObject()->GetName() == name && rect->gameObject()->activeInHierarchy()) return rect;
    return nullptr;
}

/// The colour a button shows: its visual's (the part that shrinks while held), else its own image's.
Color FaceColour(const RectTransform& button) {
    const Transform* visual = button.Find("Visual");
    return (visual ? visual->GetComponent<Image>() : button.GetComponent<Image>())->color();
}

glm::vec2 ScreenOf(const glm::vec3& world) {
    glm::vec3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Board* PlayerBoard() {
    for (Board* board : FindObjectsOfType<Board>())
        if (board->PlayerSide) return board;
    return nullptr;
}

/// "slot:kind level" of the stored player board, kinds as their numbers.
std::string Layout(SaveStore& store) {
    std::string text;
    for (int slot = 0; slot < 15; ++slot) {
        std::string key = "Board 0 " + std::to_string(slot) + " ";
        SaveResult<UnitType> kind = store.GetEnum<UnitType>(key + "Type");
        if (!kind) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(slot) + ":" + std::to_string(static_cast<int>(*kind)) + " " +
                std::to_string(store.GetInt(key + "Level", -1));
    }
    return text;
}

bool Yellowish(Rgb c) {
    return c.r > 170 && c.g > 140 && c.b < c.g - 60;
}

TEST_F(WindowSmoke, TheArmyIsBoughtMergedStoredAndWinsWithTheMouse) {
    const fs::path content = test::ContentDir();

    // A returning player's store, the tutorial done, with 50 coins: the purchases at 10 and 40.
    const fs::path seed = dir / "seed";
    fs::create_directories(seed);
    {
        StoreDatabase::OpenResult opened = StoreDatabase::OpenInFolder(seed);
        ASSERT_TRUE(opened.Ok()) << opened.error;
        PlayerPrefs::Bind(opened.database.get());
        Storage::Money.SetValue(50);
        Tutorial::SetTutorialState(Tutorial::DONE_STATE);
        PlayerPrefs::Bind(nullptr);
    }

    // The replica plays every gesture and writes the script.
    GameSession game;
    Random::InitState(12345);
    Screen::SetSize(test::WIDTH, HEIGHT);
    ASSERT_EQ(game.Open(content, "Ostrel_MainScene", seed), "");
    ScriptedMouse mouse(game.runner());
    mouse.Wait(20); // a button drops the clicks of the game's first 0.2 s
    Board* board = PlayerBoard();
    ASSERT_NE(board, nullptr);
    auto slotAt = [&](int id) {
        return ScreenOf(board->Slots()[static_cast<size_t>(id)]->transform()->position());
    };
    auto press = [&](const std::string& name) {
        RectTransform* rect = Shown(name);
        ASSERT_NE(rect, nullptr) << name << " is not shown";
        mouse.Tap(CentreOf(*rect));
    };
    UnitSpawner* spawner = FindObjectOfType<UnitSpawner>();
    ASSERT_NE(spawner, nullptr);

    // The first purchase; the window's first picture is the card.
    press("BuyButton");
    mouse.WaitSeconds(1.4);
    const int cardShown = mouse.frame();
    RectTransform* okButton = Shown("OkButton");
    ASSERT_NE(okButton, nullptr);
    glm::vec2 okLo, okHi;
    ScreenRect(*okButton, okLo, okHi);
    const Color okColour = FaceColour(*okButton);
    press("OkButton");
    mouse.WaitSeconds(1.6);
    ASSERT_EQ(board->Slots()[1]->AssignedSquad() != nullptr, true) << "the bought squad stands on slot 1";

    // The merge: the second picture holds the squad over its lit partner.
    mouse.Drag(slotAt(1), slotAt(0), false);
    const int holding = mouse.frame();
    ASSERT_TRUE(board->Slots()[0]->Highlight->activeSelf());
    const glm::vec3 partner = board->Slots()[0]->transform()->position();
    const glm::vec2 litCorners[] = {ScreenOf(partner + glm::vec3(-0.95f, 0, -0.95f)),
                                    ScreenOf(partner + glm::vec3(0.95f, 0, -0.95f))};
    mouse.Up(slotAt(0));
    mouse.WaitSeconds(1);
    ASSERT_EQ(board->Slots()[0]->AssignedSquad()->Level(), 1);

    // The second purchase (an archer), the backpack there and back, the battle.
    press("BuyButton");
    mouse.WaitSeconds(1.4);
    press("OkButton");
    mouse.WaitSeconds(1.6);
    press("BackpackButton");
    mouse.WaitSeconds(1.3);
    mouse.Tap(slotAt(1));
    mouse.WaitSeconds(0.5);
    Inventory* backpack = FindObjectOfType<Inventory>();
    ASSERT_TRUE(backpack && backpack->Items[0]->IsSaved()) << "the archer is stored";
    mouse.Tap(CentreOf(*backpack->Items[0]->GetComponent<RectTransform>()));
    mouse.WaitSeconds(0.5);
    press("BackpackButton");
    mouse.WaitSeconds(1.3);
    press("BattleButton");
    int battleFrames = 0;
    while (!FindObjectOfType<VictoryDialog>() && battleFrames < 60 * 30) {
        mouse.Wait(1);
        ++battleFrames;
    }
    ASSERT_NE(FindObjectOfType<VictoryDialog>(), nullptr) << "the replica won";
    // The window's frames last at least as long as the replica's: a second more is plenty.
    mouse.WaitSeconds(1);
    const int end = mouse.frame();
    EXPECT_EQ(spawner->TimesBought, 2);

    const fs::path script = dir / "army.input";
    std::ofstream(script) << mouse.text();
    // One run of the whole script: the card and the held squad pictured on the way, the victory last.
    const fs::path cardShot = dir / "card.png", heldShot = dir / "held.png";
    fs::copy(seed, dir / "data", fs::copy_options::recursive);
    PixelImage last;
    std::ostringstream options;
    // The last frame of a pictured gesture comes before the click or release queued at its end.
    options << "--scene Ostrel_MainScene --input '" << script.string() << "' --screenshot-at "
            << cardShown - 1 << ":'" << cardShot.string() << "' --screenshot-at " << holding - 1 << ":'"
            << heldShot.string() << "'";
    if (!Play(content, options.str(), last, end)) {
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        return;
    }
    PixelImage card, held;
    std::string error;
    ASSERT_TRUE(PngFile::Read(cardShot, card, error)) << error;
    ASSERT_TRUE(PngFile::Read(heldShot, held, error)) << error;
    EXPECT_GT(ShareNear(card, okLo, okHi, Of(okColour), 40), 0.4f) << "the card's OK button is shown";
    for (glm::vec2 corner : litCorners) {
        Rgb c = At(held, corner);
        EXPECT_TRUE(Yellowish(c)) << "the partner's slot is lit at " << corner.x << "," << corner.y << ": "
                                  << c.r << "," << c.g << "," << c.b;
    }
    RectTransform* continueButton = Shown("ContinueButton");
    ASSERT_NE(continueButton, nullptr);
    glm::vec2 lo, hi;
    ScreenRect(*continueButton, lo, hi);
    EXPECT_GT(ShareNear(last, lo, hi, Of(FaceColour(*continueButton)), 40), 0.4f)
        << "the victory dialog is shown";

    StoreDatabase::OpenResult played = StoreDatabase::OpenInFolder(dir / "data");
    ASSERT_TRUE(played.Ok()) << played.error;
    SaveStore& saves = played.database->Saves();
    EXPECT_EQ(Layout(saves), "0:0 1, 1:1 0") << "an infantry of level 1 and an archer (kinds 0 and 1)";
    EXPECT_EQ(saves.GetInt(UnitSpawner::TIMES_BOUGHT_KEY, -1), 2);
    EXPECT_EQ(played.database->Preferences().GetInt("BattlefieldLevel", -1), 1) << "the battle was won";
}

} // namespace
} // namespace ostrel

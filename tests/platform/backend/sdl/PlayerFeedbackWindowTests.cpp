// What a player sees in the window, played from input scripts at the fixed step: the tutorial's step
// after a relaunch in each state, the defeat dialog over the reloaded level, the "can't merge" nudge,
// and the settings dialog (its plain off state, closed by the back key). A headless replica of the
// same store plays the same frames and says where each element is; the window's pictures are checked
// there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "WindowSmoke.h"
#include "app/GameSession.h"
#include "army/Board.h"
#include "army/Slot.h"
#include "army/Tutorial.h"
#include "battle/Battlefield.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/StoreDatabase.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/CardsMgr.h"
#include "progression/LevelFailedDialog.h"
#include "shell/SettingsDialog.h"
#include "support/ContentDir.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;
using test::HEIGHT;
using test::Rgb;
using test::WindowSmoke;

/// One squad of the stored board: player slot, kind, level.
struct Stored {
    int slot;
    UnitType kind;
    int level;
};

/// A screen rect (from the bottom-left corner) and whether the replica shows it.
struct Seen {
    glm::vec2 lo{0}, hi{0};
    bool shown = false;
    glm::vec2 centre() const { return (lo + hi) * 0.5f; }
};

class PlayerWindow : public WindowSmoke {
protected:
    /// A store for a returning player: the tutorial state, the money, the board and the cards.
    void Seed(int tutorialState, int level, int money, const std::vector<Stored>& board,
              const std::vector<UnitType>& cards = {}) {
        seed = dir / "seed";
        fs::create_directories(seed);
        StoreDatabase::OpenResult opened = StoreDatabase::OpenInFolder(seed);
        ASSERT_TRUE(opened.Ok()) << opened.error;
        PlayerPrefs::Bind(opened.database.get());
        Tutorial::SetTutorialState(tutorialState);
        Storage::BattlefieldLevel.SetValue(level);
        Storage::Money.SetValue(money);
        SaveStore& saves = opened.database->Saves();
        for (const Stored& s : board) {
            saves.SetEnum("Board 0 " + std::to_string(s.slot) + " Type", s.kind);
            saves.SetInt("Board 0 " + std::to_string(s.slot) + " Level", s.level);
        }
        // The card counts are kept by the templates' places in the card collection's list.
        const std::vector<UnitType> order = {UnitType::Infantry, UnitType::Archer};
        saves.SetInt("CardsMgr_CardsCount 0", 1);
        for (UnitType kind : cards)
            for (size_t i = 0; i < order.size(); ++i)
                if (order[i] == kind) saves.SetInt("CardsMgr_CardsCount " + std::to_string(i), 1);
        PlayerPrefs::Bind(nullptr);
    }

    /// The headless replica on a copy of the seeded store, for `frames` frames; `look` asks it.
    void Replica(int frames, const std::function<void(HeadlessRunner&)>& look) {
        GameSession game;
        Random::InitState(12345);
        Screen::SetSize(test::WIDTH, HEIGHT);
        ASSERT_EQ(game.Open(test::ContentDir(), "Ostrel_MainScene", seed), "");
        game.runner().StepFrames(frames);
        look(game.runner());
    }

    /// Runs the window on a copy of the seeded store with the script's lines, `frames` frames, with
    /// pictures at the given frames; false when the window could not run (skipped).
    bool Window(const std::string& script, int frames, const std::vector<std::pair<int, std::string>>& shots,
                PixelImage& last) {
        const fs::path file = dir / "player.input";
        std::ofstream(file) << script;
        fs::remove_all(dir / "data");
        fs::copy(seed, dir / "data", fs::copy_options::recursive);
        std::ostringstream options;
        options << "--scene Ostrel_MainScene --msaa 0 --input '" << file.string() << "'";
        for (const auto& [frame, name] : shots)
            options << " --screenshot-at " << frame << ":'" << (dir / name).string() << "'";
        return Play(test::ContentDir(), options.str(), last, frames);
    }

    PixelImage Picture(const std::string& name) {
        PixelImage picture;
        std::string error;
        EXPECT_TRUE(PngFile::Read(dir / name, picture, error)) << error;
        return picture;
    }

    /// The shown element named `name` (or the first of that name when none is shown).
    static Seen Element(const std::string& name) {
        Seen seen;
        for (RectTransform* rect : FindObjectsOfType<RectTransform>(true)) {
            if (rect->gameObject()->GetName() != name) continue;
            ScreenRect(*rect, seen.lo, seen.hi);
            seen.shown = rect->gameObject()->activeInHierarchy();
            if (seen.shown) break;
        }
        return seen;
    }
    static Rgb FaceOf(const std::string& name) {
        for (RectTransform* rect : FindObjectsOfType<RectTransform>(true))
            if (rect->gameObject()->GetName() == name) {
                const Transform* visual = rect->Find("Visual");
                const Image* image = visual ? visual->GetComponent<Image>() : rect->GetComponent<Image>();
                if (image) return Of(image->color());
            }
        return {0, 0, 0};
    }
    /// A script line; scripts count rows from the top.
    static std::string Line(int frame, const char* type, glm::vec2 at) {
        std::ostringstream line;
        line << R"({"frame": )" << frame << R"(, "type": ")" << type << R"(", "x": )" << at.x << R"(, "y": )"
             << static_cast<float>(HEIGHT) - at.y << "}\n";
        return line.str();
    }
    static std::string Tap(int frame, glm::vec2 at) { return Line(frame, "tap", at); }

    /// Keeps a picture under OSTREL_WINDOW_SHOTS when it is set, for a person to look at.
    static void Keep(const PixelImage& picture, const std::string& name) {
        const char* folder = std::getenv("OSTREL_WINDOW_SHOTS");
        if (!folder) return;
        std::string error;
        fs::create_directories(folder);
        EXPECT_TRUE(PngFile::Write(fs::path(folder) / name, picture, error)) << error;
    }

    fs::path seed;
};

#define PLAY_OR_SKIP(call)                                                                                   \
    if (!(call)) {                                                                                           \
        if (!skipped.empty()) GTEST_SKIP() << skipped;                                                       \
        return;                                                                                              \
    }

// A relaunch in every tutorial state shows that step as the first time did: its only button, the
// hand on it, and its hint (the merge hint over a pair, "Buy it!" once the new unit is unlocked).
TEST_F(PlayerWindow, ARelaunchInEveryTutorialStateShowsItsStep) {
    struct Case {
        int state;
        bool pair, archer;
        bool battle, buy, hand, merge, unlock;
    };
    const Case cases[] = {
        {0, false, false, true, false, true, false, false},
        {1, false, false, false, true, true, false, false},
        {2, true, false, false, false, false, true, false},
        {3, false, false, true, false, true, false, false},
        {4, false, true, false, true, true, false, true},
        {5, false, true, true, true, false, false, false},
    };
    constexpr int FRAMES = 75; // into the hand's first tap
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        fs::remove_all(dir / "seed");
        std::vector<Stored> board = {{0, UnitType::Infantry, 0}};
        if (c.pair) board.push_back({1, UnitType::Infantry, 0});
        Seed(c.state,
             c.state >= 4   ? 2
             : c.state >= 1 ? 1
                            : 0,
             20, board, c.archer ? std::vector<UnitType>{UnitType::Archer} : std::vector<UnitType>{});
        Seen battle, buy, hand, merge, unlock;
        Rgb battleFace{}, buyFace{}, handColour{};
        Replica(FRAMES, [&](HeadlessRunner&) {
            battle = Element("BattleButton");
            buy = Element("BuyButton");
            hand = Element("Hand");
            merge = Element("MergePanel");
            unlock = Element("BuyUnlockedText");
            battleFace = FaceOf("BattleButton");
            buyFace = FaceOf("BuyButton");
            handColour = FaceOf("Hand");
        });
        EXPECT_EQ(battle.shown, c.battle);
        EXPECT_EQ(buy.shown, c.buy);
        EXPECT_EQ(hand.shown, c.hand);
        EXPECT_EQ(merge.shown, c.merge);
        EXPECT_EQ(unlock.shown, c.unlock);
        PixelImage last;
        PLAY_OR_SKIP(Window("", FRAMES, {}, last));
        Keep(last, "tutorial-" + std::to_string(c.state) + ".png");
        EXPECT_EQ(ShareNear(last, battle.lo, battle.hi, battleFace, 40) > 0.3f, c.battle)
            << "the battle button";
        EXPECT_EQ(ShareNear(last, buy.lo, buy.hi, buyFace, 40) > 0.3f, c.buy) << "the buy button";
        if (c.hand) {
            EXPECT_GT(ShareNear(last, hand.lo, hand.hi, handColour, 40), 0.15f) << "the hand";
        }
        // The hints are white or yellow words on a dark band.
        EXPECT_EQ(ShareNear(last, merge.lo, merge.hi, Rgb{255, 255, 255}, 60) > 0.03f, c.merge)
            << "merge hint";
        EXPECT_EQ(ShareNear(last, unlock.lo, unlock.hi, Rgb{0xFF, 0xD6, 0x0A}, 60) > 0.03f, c.unlock)
            << "the unlock hint";
    }
}

// A lost battle: after the pause the level is loaded again, and the defeat dialog stands over it with
// the earnings and a hint; its continue covers the screen a moment and leaves the board to play.
TEST_F(PlayerWindow, ADefeatIsToldOverTheReloadedLevel) {
    Seed(Tutorial::DONE_STATE, 20, 0, {{0, UnitType::Infantry, 0}});
    int shown = -1; // the frame of the reload, when the dialog is made
    Seen ribbon, hint, button;
    Rgb ribbonColour{}, buttonFace{};
    std::string hintText;
    glm::vec2 battle{0};
    Seen battleButton;
    Rgb battleFace{};
    Replica(30, [&](HeadlessRunner& runner) {
        battleButton = Element("BattleButton");
        battleFace = FaceOf("BattleButton");
        battle = battleButton.centre();
        Input::QueueMouseMove(battle);
        Input::QueueMouseButton(0, true);
        runner.StepFrames(1);
        Input::QueueMouseMove(battle);
        Input::QueueMouseButton(0, false);
        for (int frame = 31; frame < 60 * 60 && shown < 0; ++frame) {
            runner.StepFrames(1);
            if (FindObjectOfType<LevelFailedDialog>()) shown = frame + 1;
        }
        ASSERT_GT(shown, 0) << "the replica lost";
        runner.StepFrames(40);
        ribbon = Element("Ribbon");
        auto* hintRect = dynamic_cast<RectTransform*>(
            FindObjectOfType<LevelFailedDialog>()->transform()->Find("Main/Hint"));
        ASSERT_NE(hintRect, nullptr);
        ScreenRect(*hintRect, hint.lo, hint.hi);
        button = Element("ContinueButton");
        ribbonColour = FaceOf("Ribbon");
        buttonFace = FaceOf("ContinueButton");
        hintText = FindObjectOfType<LevelFailedDialog>()
                       ->transform()
                       ->Find("Main/Hint")
                       ->GetComponent<Text>()
                       ->text();
    });
    ASSERT_GT(shown, 0);
    EXPECT_FALSE(hintText.empty());
    // The window's battle may end a few frames off the replica's: the dialog waits for its button.
    const std::string script = Tap(30, battle) + Tap(shown + 90, button.centre());
    PixelImage last;
    // Pictures of the frames around the replica's reload: the window's may come a few frames off.
    std::vector<std::pair<int, std::string>> shots = {{shown + 40, "defeat.png"}};
    for (int frame = shown - 8; frame <= shown + 4; ++frame)
        shots.push_back({frame, "frame-" + std::to_string(frame) + ".png"});
    PLAY_OR_SKIP(Window(script, shown + 200, shots, last));
    // The first frame of the reloaded board (its battle button back) shows no old unit: no health bar,
    // which only fighting units carry, is drawn over the field.
    int reload = -1;
    for (int frame = shown - 8; frame <= shown + 4 && reload < 0; ++frame) {
        PixelImage picture = Picture("frame-" + std::to_string(frame) + ".png");
        if (ShareNear(picture, battleButton.lo, battleButton.hi, battleFace, 40) < 0.3f) continue;
        reload = frame;
        Keep(picture, "defeat-reload.png");
        int bars = 0;
        for (int y = 300; y < 800; ++y)
            for (int x = 40; x < test::WIDTH - 40; ++x) {
                const uint8_t* px = picture.At(x, y);
                bars += px[0] > 220 && px[1] < 90 && px[2] < 90;
            }
        EXPECT_LT(bars, 200) << "health bars of the old army in the reload frame " << frame;
    }
    EXPECT_GE(reload, 0) << "the reload came within a few frames of the replica's";
    PixelImage defeat = Picture("defeat.png");
    Keep(defeat, "defeat-dialog.png");
    Keep(last, "defeat-continued.png");
    EXPECT_GT(ShareNear(defeat, ribbon.lo, ribbon.hi, ribbonColour, 40), 0.5f) << "LEVEL FAILED";
    EXPECT_GT(ShareNear(defeat, button.lo, button.hi, buttonFace, 40), 0.3f) << "its continue";
    EXPECT_GT(ShareNear(defeat, hint.lo, hint.hi, Rgb{255, 255, 255}, 60), 0.02f) << "the hint: " << hintText;
    EXPECT_LT(ShareNear(last, ribbon.lo, ribbon.hi, ribbonColour, 40), 0.05f) << "closed";
    StoreDatabase::OpenResult played = StoreDatabase::OpenInFolder(dir / "data");
    ASSERT_TRUE(played.Ok()) << played.error;
    EXPECT_EQ(played.database->Preferences().GetInt("BattlefieldLevel", -1), 20) << "the same level";
}

// A squad dropped on one it cannot merge with wags "no" over it, then goes home; nothing is stored.
TEST_F(PlayerWindow, ADropOnASquadOfAnotherKindNudgesAndGoesHome) {
    Seed(Tutorial::DONE_STATE, 1, 0, {{0, UnitType::Infantry, 0}, {1, UnitType::Archer, 0}},
         {UnitType::Archer});
    glm::vec2 target{0}, home{0};
    Replica(30, [&](HeadlessRunner&) {
        for (Board* board : FindObjectsOfType<Board>())
            if (board->PlayerSide) {
                target = Project(board->Slots()[0]->transform()->position());
                home = Project(board->Slots()[1]->transform()->position());
            }
    });
    std::string script = Line(30, "down", home);
    for (int i = 1; i <= 6; ++i)
        script += Line(30 + 2 * i, "move", home + (target - home) * (static_cast<float>(i) / 6));
    script += Line(44, "up", target);
    PixelImage last;
    PLAY_OR_SKIP(Window(script, 110, {{29, "start.png"}, {50, "nudge.png"}}, last));
    PixelImage start = Picture("start.png"), nudge = Picture("nudge.png");
    Keep(start, "nudge-start.png");
    Keep(nudge, "nudge-mid.png");
    Keep(last, "nudge-end.png");
    // The player's blue squads: two over the partner's slot mid-nudge, one on each slot at the end.
    auto blue = [](const PixelImage& p, glm::vec2 at) {
        int n = 0;
        for (int dy = -40; dy <= 40; dy += 2)
            for (int dx = -30; dx <= 30; dx += 2) {
                const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
                if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
                const uint8_t* px = p.At(x, y);
                n += test::Bluish({px[0], px[1], px[2]});
            }
        return n;
    };
    EXPECT_GT(blue(start, home), 10) << "the archer on its slot";
    EXPECT_LT(blue(nudge, home), blue(start, home) / 3) << "mid-nudge it is over the partner, not home";
    EXPECT_GT(blue(nudge, target), blue(start, target)) << "two squads over the partner's slot";
    EXPECT_GT(blue(last, home), blue(start, home) / 2) << "home again";
    StoreDatabase::OpenResult played = StoreDatabase::OpenInFolder(dir / "data");
    ASSERT_TRUE(played.Ok()) << played.error;
    SaveStore& saves = played.database->Saves();
    EXPECT_EQ(saves.GetEnum<UnitType>("Board 0 0 Type").ValueOr(UnitType::Guard), UnitType::Infantry);
    EXPECT_EQ(saves.GetEnum<UnitType>("Board 0 1 Type").ValueOr(UnitType::Guard), UnitType::Archer);
    EXPECT_EQ(saves.GetInt("Board 0 0 Level", -1), 0) << "no merge";
}

// The settings: a switch that is off says so beside its dimmed icon, the version is the game's, and
// the back key closes the dialog.
TEST_F(PlayerWindow, TheSettingsShowAPlainOffStateAndTheBackKeyClosesThem) {
    Seed(Tutorial::DONE_STATE, 1, 0, {{0, UnitType::Infantry, 0}});
    {
        StoreDatabase::OpenResult opened = StoreDatabase::OpenInFolder(seed);
        ASSERT_TRUE(opened.Ok()) << opened.error;
        PlayerPrefs::Bind(opened.database.get());
        Storage::SoundEnabled.SetValue(false);
        PlayerPrefs::Bind(nullptr);
    }
    glm::vec2 gear{0};
    Seen state, panel, sound;
    Rgb offColour{}, panelColour{};
    std::string version;
    Replica(30, [&](HeadlessRunner& runner) {
        gear = Element("SettingsButton").centre();
        Input::QueueMouseMove(gear);
        Input::QueueMouseButton(0, true);
        runner.StepFrames(1);
        Input::QueueMouseMove(gear);
        Input::QueueMouseButton(0, false);
        runner.StepFrames(59);
        SettingsDialog* dialog = FindObjectOfType<SettingsDialog>();
        ASSERT_NE(dialog, nullptr);
        auto* rect = dynamic_cast<RectTransform*>(dialog->transform()->Find("Panel/SoundRow/Visual/State"));
        ASSERT_NE(rect, nullptr);
        ScreenRect(*rect, state.lo, state.hi);
        EXPECT_EQ(rect->GetComponent<Text>()->text(), dialog->OffText);
        offColour = Of(dialog->OffColor);
        panel = Element("Panel");
        panelColour = FaceOf("Panel");
        version = dialog->transform()->Find("Panel/Version")->GetComponent<Text>()->text();
    });
    EXPECT_EQ(version, "Version 0.1.0") << "the number `ostrel --version` prints";
    const std::string script = Tap(30, gear) + R"({"frame": 100, "type": "key", "key": "Escape"})" + "\n";
    PixelImage last;
    PLAY_OR_SKIP(Window(script, 140, {{90, "settings.png"}}, last));
    PixelImage open = Picture("settings.png");
    Keep(open, "settings-open.png");
    Keep(last, "settings-closed.png");
    EXPECT_GT(ShareNear(open, state.lo, state.hi, offColour, 40), 0.05f) << "OFF, in its colour";
    EXPECT_GT(ShareNear(open, panel.lo, panel.hi, panelColour, 30), 0.3f) << "the dialog is open";
    EXPECT_LT(ShareNear(last, panel.lo, panel.hi, panelColour, 30), 0.1f) << "the back key closed it";
}

} // namespace
} // namespace ostrel

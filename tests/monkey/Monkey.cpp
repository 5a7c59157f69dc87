/*
 * Plays the shipped game with seeded random taps, drags and key presses, and looks for broken
 * rules in its state. Open must succeed before any gesture or check, because it loads the scene,
 * subscribes to the game's events and records the starting money and purchase count. Gesture
 * chooses an action, and all time passes through Frames, which also notes when a battle starts.
 * The event handlers keep an account beside the game's own, and Check compares the two.
 */
#include "monkey/Monkey.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/GameContent.h"
#include "army/ArmyTypes.h"
#include "army/Board.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "army/Tutorial.h"
#include "army/UnitSpawner.h"
#include "battle/BattleTypes.h"
#include "battle/Battlefield.h"
#include "battle/References.h"
#include "battle/UnitController.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/camera/Camera.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/device/Browser.h"
#include "platform/device/PublisherSdk.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "progression/Money.h"
#include "progression/ProgressionTypes.h"
#include "shell/BaseDialog.h"
#include "shell/DialogMgr.h"

namespace ostrel::test {

namespace {

// The longest a battle may take in game time before the monkey calls it stuck.
constexpr double kLongestBattle = 300;

void ResetStatics() {
    StaticState::ResetAll();
}

} // namespace

// The one seed feeds both the gesture choices and the world. Statics are reset before the world
// exists, so nothing left by an earlier run reaches it.
Monkey::Monkey(uint32_t seed) : _random(seed) {
    RegisterGameTypes();
    ResetStatics();
    _world = std::make_unique<TestWorld>(seed);
}

// PlayerPrefs is unbound first because it points into _store, a member that is destroyed only
// after this body. The world goes before the statics are reset, so its objects are torn down while
// the static state is still in place.
Monkey::~Monkey() {
    PlayerPrefs::Bind(nullptr);
    PublisherSdk::SetDataFolder({});
    Browser::SetLauncher({});
    _world.reset();
    ResetStatics();
}

// Returns an empty string on success, otherwise the first reason the game could not be opened. The
// store is bound and the tutorial marked done before the content and scene load, so the scene
// starts with both in place.
std::string Monkey::Open() {
    _store = StoreDatabase::OpenInFolder(_world->dataDir());
    if (!_store.Ok()) return "store: " + _store.error;
    PlayerPrefs::Bind(_store.database.get());
    PublisherSdk::SetDataFolder(_world->dataDir());
    // A player past the tutorial, with every button to press.
    Tutorial::SetTutorialState(Tutorial::DONE_STATE);
    // The settings dialog's links are pressed too: they open no browser here.
    Browser::SetLauncher([](const std::vector<std::string>&) { return true; });
    if (std::string report = _world->LoadShippedContent(); !report.empty()) return report;
    if (!_world->LoadScene("Ostrel_MainScene")) return "the main scene did not load";
    Battlefield* field = _world->engine().FindObjectOfType<Battlefield>();
    if (!field) return "the main scene has no battlefield";
    // The building phase runs from the end of a load to the battle button.
    field->BattlefieldLoadedEvent.Add([this] { _building = true; }, field);
    Battlefield::BattleButtonPressedEvent.Add([this] { _building = false; });
    // Money changes only through Money's operations: additions (earnings, rewards, refunds) and the
    // price of a purchase taken off.
    _money = Storage::Money.Value();
    // A battle's kill money is held and reaches the balance with the battle's result, in one change.
    Money::MoneyAddedEvent.Add([this](int32_t amount) {
        // Held amounts add up until the battle's result, while an ordinary addition is remembered
        // alone for the change that follows it. OnMoneyChanged can pair them only if the amount is
        // announced before the balance change.
        if (Money::HoldingEarnings())
            _heldEarnings += amount;
        else
            _adding = amount;
    });
    Money::MoneyChangedEvent.Add([this] { OnMoneyChanged(); });
    if (UnitSpawner* spawner = _world->engine().FindObjectOfType<UnitSpawner>()) {
        // The counter is compared as a difference from this value, so it need not start at zero.
        _timesBoughtAtOpen = spawner->TimesBought;
        spawner->UnitPurchaseFinalized.Add([this] { ++_purchases; }, spawner);
    }
    Frames(2);
    return {};
}

// Explains each balance change by an announced addition, by released battle earnings, or else by a
// purchase. With 100 in hand, an addition of 25 must bring 125; if nothing was announced and the
// balance falls to 90, the spawner's cost must be 10. Mismatches are stored for Check to report.
void Monkey::OnMoneyChanged() {
    const int32_t now = Storage::Money.Value();
    // Widened first, since the difference of two 32-bit balances may not fit in 32 bits.
    const int64_t delta = int64_t{now} - _money;
    if (_adding) {
        if (delta != *_adding)
            _moneyFaults.push_back("an addition of " + std::to_string(*_adding) + " changed the money by " +
                                   std::to_string(delta));
    } else if (_heldEarnings != 0 && !Money::HoldingEarnings()) {
        // Kills worth 5 and 7 held during a battle must arrive as a single change of 12.
        if (delta != _heldEarnings)
            _moneyFaults.push_back("a battle's earnings of " + std::to_string(_heldEarnings) +
                                   " changed the money by " + std::to_string(delta));
        _heldEarnings = 0;
    } else {
        // The cost is read while the event is running, so this holds only if the spawner still
        // gives the price just paid at that moment.
        UnitSpawner* spawner = _world->engine().FindObjectOfType<UnitSpawner>();
        if (!spawner || -delta != spawner->Cost())
            _moneyFaults.push_back("money changed by " + std::to_string(delta) +
                                   ", not by a purchase's price " +
                                   (spawner ? std::to_string(spawner->Cost()) : std::string("(no spawner)")));
    }
    // Done on every path, so one mismatch is reported once and the next change is measured from
    // the real balance.
    _adding.reset();
    _money = now;
}

glm::vec2 Monkey::RandomPoint() {
    std::uniform_real_distribution<float> x(0, static_cast<float>(Screen::width()));
    std::uniform_real_distribution<float> y(0, static_cast<float>(Screen::height()));
    return {x(_random), y(_random)};
}

// Where each slot of one side shows on the screen.
std::vector<glm::vec2> Monkey::SlotPoints(bool playerSide) const {
    std::vector<glm::vec2> points;
    Camera* camera = Camera::main();
    if (!camera) return points;
    for (const Ref<Slot>& entry : References::ExistingSlots()) {
        Slot* slot = entry.Get();
        if (!slot || !slot->gameObject()->activeInHierarchy()) continue;
        Board* board = slot->GetComponentInParent<Board>();
        if (!board || board->PlayerSide != playerSide) continue;
        glm::vec3 screen = camera->WorldToScreenPoint(slot->transform()->position());
        // Points with no positive depth are not in front of the camera and would give a
        // meaningless place to press. Points beyond the screen's edges are kept.
        if (screen.z > 0) points.emplace_back(screen.x, screen.y);
    }
    return points;
}

// The centre of every UI element that takes pointers and shows now.
std::vector<glm::vec2> Monkey::ButtonPoints() const {
    std::vector<glm::vec2> points;
    for (RectTransform* rect : _world->engine().FindObjectsOfType<RectTransform>()) {
        if (rect->gameObject()->GetComponents<PointerHandler>().empty()) continue;
        glm::vec3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 are diagonal, so their midpoint is the centre: (10, 20) and (110, 60)
        // give (60, 40). The result is compared with the screen size directly, which treats the
        // corners as pixels.
        glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        if (centre.x >= 0 && centre.y >= 0 && centre.x <= static_cast<float>(Screen::width()) &&
            centre.y <= static_cast<float>(Screen::height()))
            points.push_back(centre);
    }
    return points;
}

// Every gesture passes time through here, one frame at a time, so a battle that starts in the
// middle of a long wait is still noticed.
void Monkey::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        _world->StepFrames(1);
        Battlefield* field = _world->engine().FindObjectOfType<Battlefield>();
        const bool inBattle = field && field->BattleInProgress;
        // Only the change from no battle to battle counts. The start time then stays fixed, which
        // the time limit in Check depends on.
        if (inBattle && !_wasInBattle) {
            ++_battlesStarted;
            _battleStartedAt = Time::timeAsDouble();
        }
        _wasInBattle = inBattle;
    }
}

// Press and release fall in separate frames, so the game sees the button held for one frame.
void Monkey::Tap(glm::vec2 at) {
    Input::QueueMouseMove(at);
    Input::QueueMouseButton(0, true);
    Frames(1);
    Input::QueueMouseButton(0, false);
    Frames(1);
}

void Monkey::Drag(glm::vec2 from, glm::vec2 to) {
    Input::QueueMouseMove(from);
    Input::QueueMouseButton(0, true);
    Frames(1);
    std::uniform_int_distribution<int> steps(2, 12);
    const int n = steps(_random);
    for (int i = 1; i <= n; ++i) {
        // The last step has i equal to n and lands exactly on the end point. With n = 4 the
        // pointer moves in quarters of the way.
        Input::QueueMouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
        Frames(1);
    }
    Input::QueueMouseButton(0, false);
    Frames(1);
}

void Monkey::Key(int key) {
    Input::QueueKey(static_cast<KeyCode>(key), true);
    Frames(1);
    Input::QueueKey(static_cast<KeyCode>(key), false);
    Frames(1);
}

// A draw from 0 to 99 sets the weights: 20 tap, 25 slot to slot, 10 off the board, 30 button, 5
// back key, 10 wait. A branch without the points it needs falls through to a later one, so a draw
// of 30 with a single slot drags it off the board, and 60 with no buttons presses the back key.
void Monkey::Gesture() {
    std::uniform_int_distribution<int> kind(0, 99);
    const int k = kind(_random);
    // Needs a non-empty list, because size() - 1 would wrap round at zero. The branches below
    // check this before they call it.
    auto pick = [&](const std::vector<glm::vec2>& points) {
        std::uniform_int_distribution<size_t> at(0, points.size() - 1);
        return points[at(_random)];
    };
    std::vector<glm::vec2> slots = SlotPoints(true);
    std::vector<glm::vec2> buttons = ButtonPoints();
    if (k < 20) {
        _history.push_back("tap anywhere");
        Tap(RandomPoint());
    } else if (k < 45 && slots.size() >= 2) {
        _history.push_back("drag slot to slot");
        // Both picks may give the same slot, which makes a press and release in place.
        Drag(pick(slots), pick(slots));
    } else if (k < 55 && !slots.empty()) {
        _history.push_back("drag slot off the board");
        Drag(pick(slots), RandomPoint());
    } else if (k < 85 && !buttons.empty()) {
        _history.push_back("press a button");
        Tap(pick(buttons));
    } else if (k < 90) {
        _history.push_back("back key");
        Key(static_cast<int>(KeyCode::Escape));
    } else {
        _history.push_back("wait");
    }
    // Let animations, flights and battles move on between gestures; sometimes only a little.
    std::uniform_int_distribution<int> wait(1, 90);
    Frames(wait(_random));
    if (_history.size() > 40) _history.erase(_history.begin());
}

// Writes each stored squad as slot:type/level, for example "3:1/2 ". BoardInMemory must use the
// same format and slot order, since Check compares the two as plain text. Without a store or a
// player board the result is "?", which never equals a board in memory and so shows up as a
// difference.
std::string Monkey::StoredBoard() const {
    std::string text;
    SaveStore* store = PlayerPrefs::Saves();
    Board* board = nullptr;
    for (Board* b : _world->engine().FindObjectsOfType<Board>())
        if (b->PlayerSide) board = b;
    if (!store || !board) return "?";
    for (size_t i = 0; i < board->Slots().size(); ++i) {
        const std::string key = "Board " + std::to_string(board->BoardId) + " " + std::to_string(i) + " ";
        SaveResult<UnitType> kind = store->GetEnum<UnitType>(key + "Type");
        SaveResult<int32_t> level = store->GetInt(key + "Level");
        // A slot counts as filled only when both values can be read.
        if (kind && level)
            text += std::to_string(i) + ":" + std::to_string(static_cast<int>(*kind)) + "/" +
                    std::to_string(*level) + " ";
    }
    return text;
}

// Covers the player's side only, as StoredBoard does. A squad already marked destroyed is left out
// even if its slot still refers to it.
std::string Monkey::BoardInMemory() const {
    std::string text;
    for (Board* board : _world->engine().FindObjectsOfType<Board>()) {
        if (!board->PlayerSide) continue;
        std::vector<Slot*> slots = board->Slots();
        for (size_t i = 0; i < slots.size(); ++i)
            if (Squad* squad = slots[i]->AssignedSquad(); squad && !squad->gameObject()->IsDestroyed())
                text += std::to_string(i) + ":" +
                        std::to_string(static_cast<int>(squad->UnitPrefab()->UnitType)) + "/" +
                        std::to_string(squad->Level()) + " ";
    }
    return text;
}

// Returns one message for each broken rule, or an empty list. It changes nothing in the game, but
// hands over the collected money faults and clears them, so each of those is reported once.
std::vector<std::string> Monkey::Check() {
    std::vector<std::string> broken;
    // Every squad stands on exactly one slot of its own side, and no slot holds two.
    std::map<const Slot*, int> holders;
    for (const Ref<Squad>& entry : References::AliveSquads()) {
        Squad* squad = entry.Get();
        if (!squad || squad->gameObject()->IsDestroyed()) continue;
        Slot* slot = squad->Slot();
        if (!slot) {
            broken.push_back("a squad stands on no slot");
            continue;
        }
        Board* board = slot->GetComponentInParent<Board>();
        if (board && board->PlayerSide != squad->PlayerSide())
            broken.push_back("a squad stands on the other side");
        // The link must hold both ways: the squad names the slot and the slot names the squad.
        if (slot->AssignedSquad() != squad) broken.push_back("a squad's slot holds another squad");
        if (++holders[slot] > 1) broken.push_back("a slot holds two squads");
    }
    Battlefield* field = _world->engine().FindObjectOfType<Battlefield>();
    const bool inBattle = field && field->BattleInProgress;
    // Between battles the board in memory is the stored board.
    if (_building) {
        const std::string memory = BoardInMemory(), stored = StoredBoard();
        if (memory != stored)
            broken.push_back("board in memory [" + memory + "] differs from the stored [" + stored + "]");
    }
    broken.insert(broken.end(), _moneyFaults.begin(), _moneyFaults.end());
    _moneyFaults.clear();
    // _money follows only announced changes, so a difference here means the balance moved without
    // MoneyChangedEvent. It is reported again at each check until the next announced change brings
    // _money up to date.
    if (Storage::Money.Value() != _money)
        broken.push_back("money changed from " + std::to_string(_money) + " to " +
                         std::to_string(Storage::Money.Value()) + " outside Money's operations");
    if (UnitSpawner* spawner = _world->engine().FindObjectOfType<UnitSpawner>()) {
        // Opened at 3 and with 2 purchases finalised since, the counter must read 5.
        if (spawner->TimesBought != _timesBoughtAtOpen + _purchases)
            broken.push_back("the purchase counter is " + std::to_string(spawner->TimesBought) + " after " +
                             std::to_string(_purchases) + " purchases from " +
                             std::to_string(_timesBoughtAtOpen));
        if (_building && PlayerPrefs::Saves() &&
            PlayerPrefs::Saves()->GetInt(UnitSpawner::TIMES_BOUGHT_KEY, 0) != spawner->TimesBought)
            broken.push_back("the stored purchase counter differs from the spawner's");
    }
    if (Storage::Money.Value() < 0)
        broken.push_back("money below zero: " + std::to_string(Storage::Money.Value()));
    // At most one dialog shows, and the manager is never left waiting with no dialog.
    int showing = 0;
    for (BaseDialog* dialog : _world->engine().FindObjectsOfType<BaseDialog>())
        if (!dialog->gameObject()->IsDestroyed()) ++showing;
    if (showing > 1) broken.push_back(std::to_string(showing) + " dialogs show at once");
    // A set flag is fine while a dialog shows, waits in the queue or is current. Only when all
    // three are absent would nothing be left to clear the wait.
    if (DialogMgr* dialogs = DialogMgr::Instance())
        if (dialogs->AreThereActiveDialogs && showing == 0 && dialogs->Queue().empty() &&
            !dialogs->currentDialog.Get())
            broken.push_back("the dialog manager waits with no dialog");
    // Both times are game time, so the limit does not depend on how fast the test machine runs.
    if (inBattle && Time::timeAsDouble() - _battleStartedAt > kLongestBattle)
        broken.push_back("a battle has lasted over " + std::to_string(static_cast<int>(kLongestBattle)) +
                         " s");
    return broken;
}

// Picks the log lines that begin with a warning or error prefix; the words further along a line do
// not count. The log is not cleared, so a later call returns the same lines again.
std::vector<std::string> Monkey::Problems() const {
    std::vector<std::string> lines;
    for (const std::string& line : _world->logLines())
        if (line.rfind("warning:", 0) == 0 || line.rfind("error:", 0) == 0) lines.push_back(line);
    return lines;
}

} // namespace ostrel::test

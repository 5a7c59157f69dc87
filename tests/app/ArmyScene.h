// The shipped main scene for the army's tests: the whole content folder, a store of its own in the
// test's data folder, and helpers that act as a player would, through the input layer's queue.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/GameContent.h"
#include "app/ShippedGameTest.h"
#include "army/ArmyTypes.h"
#include "army/Board.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "army/Tutorial.h"
#include "army/UnitDragDrop.h"
#include "army/UnitSpawner.h"
#include "battle/BattleTypes.h"
#include "battle/Battlefield.h"
#include "battle/References.h"
#include "battle/UnitController.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/PublisherSdk.h"
#include "platform/input/Input.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/StoreDatabase.h"
#include "platform/ui/RectTransform.h"
#include "progression/CardsMgr.h"
#include "progression/ProgressionTypes.h"
#include "shell/DialogMgr.h"
#include "support/BoardText.h"
#include "support/TestWorld.h"

namespace ostrel::test {

class ArmySceneTest : public ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        // These tests play an army whose owner finished the tutorial: every button is shown.
        Tutorial::SetTutorialState(Tutorial::DONE_STATE);
    }

    /// Loads the main scene and runs its first frame, in which the first battle loads.
    void StartScene() {
        ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
        world.StepFrames(1);
    }
    /// A restart: the store closed and opened again, the scene loaded anew.
    void Restart() {
        world.StepFrames(1);
        StaticState::ResetAll();
        OpenStore();
        StartScene();
    }

    /// Every error and warning logged so far.
    std::vector<std::string> Problems() const {
        std::vector<std::string> lines;
        for (const std::string& line : world.logLines())
            if (line.rfind("error:", 0) == 0 || line.rfind("warning:", 0) == 0) lines.push_back(line);
        return lines;
    }

    // --- The scene's parts -------------------------------------------------------------------------
    Battlefield& battlefield() { return *world.engine().FindObjectOfType<Battlefield>(); }
    UnitSpawner& spawner() { return *world.engine().FindObjectOfType<UnitSpawner>(); }
    UnitDragDrop& dragDrop() { return *world.engine().FindObjectOfType<UnitDragDrop>(true); }
    DialogMgr& dialogs() { return *DialogMgr::Instance(); }
    CardsMgr& cards() { return *CardsMgr::Instance(); }
    SaveStore& saves() { return *PlayerPrefs::Saves(); }
    Board& board(bool player) {
        for (Board* b : world.engine().FindObjectsOfType<Board>())
            if (b->PlayerSide == player) return *b;
        return *world.engine().FindObjectsOfType<Board>().front();
    }
    Board& playerBoard() { return board(true); }
    Slot* PlayerSlot(int id) { return playerBoard().Slots()[static_cast<size_t>(id)]; }
    Slot* EnemySlot(int id) { return board(false).Slots()[static_cast<size_t>(id)]; }

    static std::string Layout(Board& b) { return BoardLayout(b); }
    static std::string Kind(const Squad* squad) {
        UnitType kind = squad->UnitPrefab()->UnitType;
        return std::string(DescribeEnum(kind).NameOf(static_cast<int>(kind)));
    }
    /// What the store holds for a player slot: "Kind level" or "empty".
    std::string Stored(int slot) {
        SaveResult<UnitType> kind = saves().GetEnum<UnitType>(playerBoard().TypeKey(slot));
        SaveResult<int32_t> level = saves().GetInt(playerBoard().LevelKey(slot));
        if (!kind && !level) return "empty";
        return (kind ? std::string(DescribeEnum(*kind).NameOf(static_cast<int>(*kind))) : "?") + " " +
               (level ? std::to_string(*level) : "?");
    }

    // --- A player's hands --------------------------------------------------------------------------
    /// Where a world point shows on the screen, in pixels.
    static glm::vec2 ScreenOf(const glm::vec3& world) {
        glm::vec3 p = Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    static glm::vec2 ScreenOf(Slot* slot) { return ScreenOf(slot->transform()->position()); }
    /// The centre of a user-interface element on the screen, in pixels.
    static glm::vec2 CentreOf(const Component* element) {
        glm::vec3 corners[4];
        element->GetComponent<RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    /// The centre of the shown user-interface element named `name`, in pixels.
    glm::vec2 CentreOf(const std::string& name) {
        for (RectTransform* rect : world.engine().FindObjectsOfType<RectTransform>())
            if (rect->gameObject()->GetName() == name && rect->gameObject()->activeInHierarchy())
                return CentreOf(rect);
        ADD_FAILURE() << "no user-interface element " << name << " is shown";
        return {-1, -1};
    }
    glm::vec2 BuyButton() { return CentreOf("BuyButton"); }
    glm::vec2 BattleButton() { return CentreOf("BattleButton"); }
    glm::vec2 BagButton() { return CentreOf("BackpackButton"); }
    glm::vec2 OkButton() { return CentreOf("OkButton"); }
    glm::vec2 OneMoreButton() { return CentreOf("OpenAnotherOneButton"); }
    /// A mouse click at a screen point, over one frame (after the game's first 0.2 s, whose clicks a
    /// button drops).
    void Click(glm::vec2 at) {
        while (Time::timeAsDouble() < 0.25)
            world.StepFrames(1);
        Input::QueueMouseMove(at);
        Input::QueueMouseButton(0, true);
        Input::QueueMouseButton(0, false);
        world.StepFrames(1);
    }
    /// A press at `from`, a few frames of moving towards `to`, and a release there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 5) {
        Input::QueueMouseMove(from);
        Input::QueueMouseButton(0, true);
        world.StepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::QueueMouseMove(from + (to - from) * (static_cast<float>(i) / steps));
            world.StepFrames(1);
        }
        Input::QueueMouseButton(0, false);
        world.StepFrames(1);
    }
    /// Drags the squad on player slot `from` to player slot `to`.
    void DragSlot(int from, int to) { Drag(ScreenOf(PlayerSlot(from)), ScreenOf(PlayerSlot(to))); }
};

} // namespace ostrel::test

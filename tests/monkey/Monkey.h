#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/storage/StoreDatabase.h"
#include "support/TestWorld.h"

namespace ostrel::test {

/// Plays the main scene from a fresh store with seeded random gestures, sent through the input queue as
/// a player's would be (taps anywhere, drags between slots and off the board, presses on every button,
/// the back key), and checks after every gesture that the game's state still holds together.
class Monkey {
public:
    explicit Monkey(uint32_t seed);
    ~Monkey();

    /// Loads the content and the main scene; empty on success, else why not.
    std::string Open();
    /// Plays one random gesture and lets the game run on for a moment.
    void Gesture();
    /// Every broken rule of the game's state, one line each (empty when all hold).
    std::vector<std::string> Check();
    /// Gestures played so far, with their kinds, for a failure message.
    const std::vector<std::string>& History() const { return _history; }
    /// Battles started by the gestures so far.
    int BattlesStarted() const { return _battlesStarted; }
    /// Purchases completed by the gestures so far.
    int Purchases() const { return _purchases; }
    /// Lines logged at warning or error level so far.
    std::vector<std::string> Problems() const;

private:
    glm::vec2 RandomPoint();
    std::vector<glm::vec2> SlotPoints(bool playerSide) const;
    std::vector<glm::vec2> ButtonPoints() const;
    void Tap(glm::vec2 at);
    void Drag(glm::vec2 from, glm::vec2 to);
    void Key(int key);
    void Frames(int n);
    std::string StoredBoard() const;
    std::string BoardInMemory() const;
    void OnMoneyChanged();

    std::mt19937 _random;
    std::unique_ptr<TestWorld> _world;
    StoreDatabase::OpenResult _store;
    std::vector<std::string> _history;
    int _battlesStarted = 0;
    bool _wasInBattle = false;
    bool _building = false;
    double _battleStartedAt = 0;
    // Money: the balance last announced, an addition under way, changes that broke the rules.
    int32_t _money = 0;
    std::optional<int32_t> _adding;
    int64_t _heldEarnings = 0; // kill money of the battle under way, not yet in the balance
    std::vector<std::string> _moneyFaults;
    // Purchases: the counter when the scene loaded and the purchases completed since.
    int32_t _timesBoughtAtOpen = 0;
    int _purchases = 0;
};

} // namespace ostrel::test

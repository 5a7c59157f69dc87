/*
 * Plays a scripted battle for one squad: run to the front, attack for FIGHT_SECONDS, then cheer or
 * stand. SetBattle resets the clock and Update picks the state from distance and time.
 */
#include "app/DemoSquad.h"

#include <cstring>

#include <glm/geometric.hpp>

#include "battle/UnitController.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace ostrel {

namespace {
constexpr float RUN_SPEED = 2.6f;     // metres a second
constexpr float FIGHT_SECONDS = 7.0f; // then the player's side has won
} // namespace

void DemoSquad::SetBattle(bool battle) {
    _battle = battle;
    _fighting = 0;
    if (!battle) {
        transform()->SetPosition(home);
        Show("Idle");
    }
}

void DemoSquad::Update() {
    if (!_battle) return;
    glm::vec3 here = transform()->position();
    glm::vec3 to = front - here;
    float distance = glm::length(to);
    if (distance > 0.05f) {
        float step = RUN_SPEED * Time::deltaTime();
        // A step that would pass the front lands exactly on it, so the squad does not swing back
        // and forth around it.
        transform()->SetPosition(step >= distance ? front : here + to / distance * step);
        Show("Run");
        return;
    }
    _fighting += Time::deltaTime();
    Show(_fighting < FIGHT_SECONDS ? "Attack" : playerSide ? "Victory" : "Idle");
}

void DemoSquad::Show(const char* state) {
    // Update asks for a state every frame; without this test the cross-fade would restart each
    // time.
    if (std::strcmp(state, _shown) == 0) return;
    _shown = state;
    for (const Ref<Animator>& unit : units)
        if (Animator* a = unit.Get()) a->CrossFade(state, UnitController::CROSS_FADE);
}

} // namespace ostrel

#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ostrel {

/// A squad of the built-in demo scene: stands on its slot breathing; in battle it runs to the front
/// line, fights there, and cheers when the fight has gone on long enough.
class DemoSquad : public Component {
public:
    /// The squad's units' animators.
    std::vector<Ref<Animator>> units;
    /// Where the squad stands between battles.
    glm::vec3 home{0, 0, 0};
    /// Where it fights.
    glm::vec3 front{0, 0, 0};
    /// The player's side cheers at the end; the enemy just stands.
    bool playerSide = true;

    /// Starts (true) or ends (false) the battle for this squad.
    void SetBattle(bool battle);
    /// Moves towards the front in battle and picks the animation that fits.
    void Update() override;

private:
    void Show(const char* state);

    bool _battle = false;
    float _fighting = 0;
    const char* _shown = "Idle";
};

} // namespace ostrel

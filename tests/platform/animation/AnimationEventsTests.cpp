/*
 * Checks which components hear a timeline event, and what happens when a handler changes its own
 * object while events are still being fired. Handlers are registered per component class under an
 * event name; the tests spawn an object through the animation kit, play a looping state and count
 * the calls. The parameterised test makes one step long enough for three events to fall due, lets
 * the first handler destroy, deactivate or disable something, and checks that the later events are
 * dropped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AnimationTestKit.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace ostrel::test {
namespace {

// A small family of unit behaviours: the base strikes, the archer has its own handler of the same
// name, the sniper inherits the archer's.
class Striker : public Component {
public:
    int strikes = 0;
    void AnimOnHit() { ++strikes; }
};
// Registers nothing of its own, so its strikes can only come from the handler registered for
// Striker.
class Swordsman : public Striker {};
// Registered under the same event name with a different method, so the counter that moves shows
// which handler was chosen.
class Archer : public Striker {
public:
    int shots = 0;
    void Shoot() { ++shots; }
};
// Inherits two registrations, Archer's and Striker's; the nearer one has to win.
class Sniper : public Archer {};
class Medic : public Component {
public:
    int heals = 0;
};
// Has no handler for the event and must simply be passed over.
class Bystander : public Component {};

// Kept outside the component because the object may already be gone when the count is read.
// ReactionTest sets it back to 0 before each case.
int g_witnessed = 0;
// Hears "Hit" after the Listener on the same object.
class Witness : public Component {};

class EventsTest : public AnimationTest {
protected:
    // Runs for every test in the process, so registering the same class and name again must not
    // add a second call; the counts below would go up.
    EventsTest() {
        AnimationEvents::Register<Striker>("AnimOnHit", &Striker::AnimOnHit);
        AnimationEvents::Register<Archer>("AnimOnHit", &Archer::Shoot);
        AnimationEvents::Register<Medic>("AnimOnHit", [](Medic& m) { ++m.heals; });
        AnimationEvents::Register<Witness>("Hit", [](Witness&) { ++g_witnessed; });
    }
    // An object with an animator looping a 1 s "Attack" that fires AnimOnHit at 0.26 (frame 16, 76...).
    Animator* Striking() { return Spawn(AddController({State("Attack", 1, true, {{0.26f, "AnimOnHit"}})})); }
};

TEST_F(EventsTest, EveryComponentWithAHandlerOfTheNameHearsItOnce) {
    Animator* animator = Striking();
    GameObject* go = animator->gameObject();
    auto* swordsman = go->AddComponent<Swordsman>();
    auto* archer = go->AddComponent<Archer>();
    auto* sniper = go->AddComponent<Sniper>();
    auto* medic = go->AddComponent<Medic>();
    go->AddComponent<Bystander>();
    animator->Play("Attack");
    // 80 frames are about 1.33 s, so the event fires in frames 16 and 76 and each expected count
    // is 2.
    world.StepFrames(80); // two passes

    EXPECT_EQ(swordsman->strikes, 2) << "a handler registered on a base class reaches the derived component";
    EXPECT_EQ(archer->shots, 2) << "its own class's handler wins";
    EXPECT_EQ(archer->strikes, 0) << "and the base's does not run as well";
    EXPECT_EQ(sniper->shots, 2) << "the nearest registration it inherits";
    EXPECT_EQ(sniper->strikes, 0);
    EXPECT_EQ(medic->heals, 2) << "a callable handler";
}

TEST_F(EventsTest, OnlyTheAnimatedObjectHearsItsEvents) {
    Animator* animator = Striking();
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(animator->transform());
    auto* inChild = child->AddComponent<Striker>();
    auto* elsewhere = GameObject::Create("Other")->AddComponent<Striker>();
    animator->Play("Attack");
    // 20 frames pass the event in frame 16, so the zero counts mean it went neither down to the
    // child nor out to other objects.
    world.StepFrames(20);
    EXPECT_EQ(inChild->strikes, 0);
    EXPECT_EQ(elsewhere->strikes, 0);
}

// What a handler does to its own object, and what still hears the event.
struct ReactionCase {
    const char* what;
    std::function<void(Listener&)> react;
    bool restHearThisEvent; // the Witness after the Listener
    // Whether the Animator can still be reached through a Ref once the step is over.
    bool objectSurvives;
};
// GoogleTest finds this by argument-dependent lookup and uses it to name the case in failure
// messages, in place of its raw bytes.
void PrintTo(const ReactionCase& c, std::ostream* os) {
    *os << c.what;
}

class ReactionTest : public EventsTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(ReactionTest, AHandlerThatStopsItsObjectEndsTheAdvanceSafely) {
    const ReactionCase& c = GetParam();
    // Gives the case that destroys its parent something to destroy; the other cases leave it
    // alone.
    GameObject* parent = GameObject::Create("Squad");
    // A long step fires Hit at 0.2, 1.2 and 2.2; the first reaction must end it.
    Animator* animator = Spawn(AddController({State("Attack", 1, true, {{0.2f, "Hit"}})}));
    animator->transform()->SetParent(parent->transform());
    animator->gameObject()->AddComponent<Witness>();
    // Counted outside the components: a destroyed object is freed at the end of the frame.
    int reacted = 0;
    g_witnessed = 0;
    listener->react = [&](Listener& l, const std::string&) {
        ++reacted;
        c.react(l);
    };
    // A raw pointer would dangle once the object is destroyed, while the Ref then tests false.
    Ref<Animator> ref = animator;
    animator->Play("Attack");

    // One frame of 2.3 s makes all three hits due at once, so a count of 1 shows that the two
    // later ones were dropped.
    world.StepRealtime(2.3, 1);
    EXPECT_EQ(reacted, 1) << c.what;
    // Disabling only the animator lets the current event finish its round, so the Witness still
    // hears it. Destroying or deactivating the object cuts the round short.
    EXPECT_EQ(g_witnessed, c.restHearThisEvent ? 1 : 0) << c.what;
    EXPECT_EQ(static_cast<bool>(ref), c.objectSurvives) << c.what;
    world.StepFrames(120); // nothing stale is advanced or called
    EXPECT_EQ(reacted, 1) << c.what;
    if (!c.objectSurvives) {
        // The system must forget a destroyed animator, or later frames would advance a freed one.
        EXPECT_EQ(world.engine().GetService<AnimationSystem>().count(), 0u) << c.what;
    }
}

// The names come from the index because GoogleTest allows no spaces in them, and the case
// descriptions contain some.
INSTANTIATE_TEST_SUITE_P(
    Reactions, ReactionTest,
    ::testing::Values(
        ReactionCase{"destroys its object", [](Listener& l) { Destroy(l.gameObject()); }, false, false},
        ReactionCase{"destroys its parent",
                     [](Listener& l) { Destroy(l.transform()->parent()->gameObject()); }, false, false},
        ReactionCase{"deactivates its object", [](Listener& l) { l.gameObject()->SetActive(false); }, false,
                     true},
        ReactionCase{"disables the animator",
                     [](Listener& l) { l.GetComponent<Animator>()->SetEnabled(false); }, true, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(AnimationTest, AHandlerThatChangesStateEndsTheOldTimeline) {
    Animator* animator = Spawn(AddController(
        {State("Attack", 1, true, {{0.2f, "A"}, {0.7f, "B"}}), State("Idle", 1, true, {{0.5f, "B"}})}));
    // Switches state in the middle of the step, at 0.2 s of 2.3 s. Attack's B at 0.7 must no
    // longer fire, and the 2.1 s left over must not run into Idle, whose own B would then be
    // heard.
    listener->react = [](Listener& l, const std::string&) {
        l.GetComponent<Animator>()->CrossFade("Idle", 0.1f);
    };
    animator->Play("Attack");
    world.StepRealtime(2.3, 1);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].handler, "A");
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_DOUBLE_EQ(animator->normalizedTime(), 0) << "the new state moves from the next frame";
}

TEST_F(AnimationTest, AnEventNobodyHandlesIsReportedOnce) {
    Animator* animator = Spawn(AddController({State("Attack", 0.5f, true, {{0.5f, "AnimNobodyHears"}})}));
    animator->Play("Attack");
    // 100 frames are about 1.67 s, over three passes of a 0.5 s state. The event comes up three
    // times, yet only one line may be logged.
    world.StepFrames(100);
    int lines = 0;
    for (const std::string& line : world.logLines())
        lines += line.find("AnimNobodyHears") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

} // namespace
} // namespace ostrel::test

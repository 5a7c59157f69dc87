/*
 * Checks when the physics step reports that two colliders began to touch, to whom, and in what
 * order. Tests place objects, advance the world by whole frames and compare the shared log, where
 * "a<b" means that a heard about b. The log grows through a test unless it is cleared, so later
 * expectations repeat the earlier lines. Parameterised suites cover the trigger rule, the ways a
 * party can drop out and come back, and the changes that must renew a collider's volume.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsTestObjects.h"

namespace ostrel::test {
namespace {

using Lines = std::vector<std::string>;

class ContactTest : public PhysicsTest {};

// The balls have radius 0.5, so they touch while their centres are less than 1 apart: 0.8, 0.5 and
// 0.9 overlap, 3 does not. Both sides get a line, but the pair counts as one contact.
TEST_F(ContactTest, BeginsOnceOnBothPartiesAndAgainAfterSeparating) {
    GameObject* a = Ball("a", {0, 0, 0});
    GameObject* b = Ball("b", {0.8f, 0, 0});
    world.StepFrames(1);
    EXPECT_EQ(Log(), (Lines{"a<b", "b<a"}));
    EXPECT_EQ(Physics().ContactCount(), 1u);

    b->transform()->SetPosition({0.5f, 0, 0}); // still overlapping, only deeper
    world.StepFrames(3);
    // A contact that goes on is not reported again: three more steps leave the two lines from the
    // beginning.
    EXPECT_EQ(Log().size(), 2u);

    b->transform()->SetPosition({3, 0, 0});
    world.StepFrames(1);
    // Separating ends the contact without adding a line, which is why the final log holds just the
    // two beginnings.
    EXPECT_EQ(Physics().ContactCount(), 0u);
    b->transform()->SetPosition({0.9f, 0, 0});
    world.StepFrames(1);
    EXPECT_EQ(Log(), (Lines{"a<b", "b<a", "a<b", "b<a"}));
    (void)a;
}

struct TriggerCase {
    // Also becomes part of the generated test name, where GoogleTest accepts no spaces and
    // requires each name to be unique.
    const char* name;
    bool firstTrigger;
    bool secondTrigger;
    bool contact;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name in place of the
// raw bytes, so it must stay in the namespace of its type.
void PrintTo(const TriggerCase& c, std::ostream* os) {
    *os << c.name;
}

// PhysicsTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TriggerRuleTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerRuleTest, APairNeedsATrigger) {
    const TriggerCase& c = GetParam();
    Ball("a", {0, 0, 0}, 0.5f, c.firstTrigger);
    Ball("b", {0.5f, 0, 0}, 0.5f, c.secondTrigger);
    // The second step would show a contact that is reported twice or arrives late.
    world.StepFrames(2);
    EXPECT_EQ(Log(), (c.contact ? Lines{"a<b", "b<a"} : Lines{}));
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerRuleTest,
                         ::testing::Values(TriggerCase{"TwoTriggers", true, true, true},
                                           TriggerCase{"TriggerAndSolid", true, false, true},
                                           TriggerCase{"SolidAndTrigger", false, true, true},
                                           TriggerCase{"TwoSolids", false, false, false}),
                         [](const ::testing::TestParamInfo<TriggerCase>& info) { return info.param.name; });

// Each case takes "b" out of the contacts and returns a function that puts it back.
struct AbsenceCase {
    const char* name;
    // The returned function holds raw pointers, so the objects it captures must still be alive
    // when it is called.
    std::function<std::function<void()>(GameObject* b)> takeOut;
};
void PrintTo(const AbsenceCase& c, std::ostream* os) {
    *os << c.name;
}

class AbsenceTest : public PhysicsTest, public ::testing::WithParamInterface<AbsenceCase> {};

TEST_P(AbsenceTest, AbsentPartiesGetNothingAndBeginAnewWhenBack) {
    Ball("a", {0, 0, 0});
    GameObject* b = Ball("b", {0.5f, 0, 0});
    world.StepFrames(1);
    // Drops the lines of the first contact, so that what follows shows the absence and the return
    // alone.
    Log().clear();

    std::function<void()> putBack = GetParam().takeOut(b);
    world.StepFrames(2);
    EXPECT_EQ(Log(), Lines{});
    putBack();
    // A full pair of new lines shows that the old contact was forgotten during the absence; had it
    // been kept, the return would look like a contact going on and log nothing.
    world.StepFrames(2);
    EXPECT_EQ(Log(), (Lines{"a<b", "b<a"}));
}

INSTANTIATE_TEST_SUITE_P(Physics, AbsenceTest,
                         ::testing::Values(AbsenceCase{"DisabledCollider",
                                                       [](GameObject* b) {
                                                           b->GetComponent<Collider>()->SetEnabled(false);
                                                           return [b] {
                                                               b->GetComponent<Collider>()->SetEnabled(true);
                                                           };
                                                       }},
                                           AbsenceCase{"InactiveObject",
                                                       [](GameObject* b) {
                                                           b->SetActive(false);
                                                           return [b] { b->SetActive(true); };
                                                       }},
                                           AbsenceCase{"InactiveParent",
                                                       [](GameObject* b) {
                                                           // Only the parent is switched off and on again,
                                                           // while b's own active flag is left alone:
                                                           // inactivity inherited from above must count as
                                                           // well.
                                                           GameObject* parent = GameObject::Create("parent");
                                                           b->transform()->SetParent(parent->transform());
                                                           parent->SetActive(false);
                                                           return [parent] { parent->SetActive(true); };
                                                       }}),
                         [](const ::testing::TestParamInfo<AbsenceCase>& info) { return info.param.name; });

TEST_F(ContactTest, EveryComponentOfBothObjectsHearsInComponentOrderEvenDisabledOnes) {
    GameObject* a = Ball("a", {0, 0, 0});
    // A second recorder beside the one Ball adds, hence "a<b" twice. Being disabled does not
    // silence it.
    a->AddComponent<ContactRecorder>()->SetEnabled(false);
    GameObject* child = GameObject::Create("child"); // no collider of its own: not a party
    child->AddComponent<ContactRecorder>();
    child->transform()->SetParent(a->transform(), false);
    Ball("b", {0.5f, 0, 0});
    world.StepFrames(1);
    EXPECT_EQ(Log(), (Lines{"a<b", "a<b", "b<a"}));
}

// All three overlap, the farthest two being 0.6 apart. The names are out of alphabetical order on
// purpose of the check: pairs come as (c, a), (c, b), (a, b), by age, and within a pair the older
// side hears first.
TEST_F(ContactTest, PairsArriveInCreationOrderOlderColliderFirst) {
    Ball("c", {0, 0, 0}); // created first: the oldest
    Ball("a", {0.3f, 0, 0});
    Ball("b", {0.6f, 0, 0});
    world.StepFrames(1);
    EXPECT_EQ(Log(), (Lines{"c<a", "a<c", "c<b", "b<c", "a<b", "b<a"}));
}

// Logs its first Start, contact and Update, to show where contacts sit in the frame.
class Sequencer : public Component {
public:
    void Start() override { ContactLog().push_back("Start"); }
    void OnTriggerEnter(Collider&) override { ContactLog().push_back("Trigger"); }
    void Update() override {
        // Update runs every frame, so the flag keeps the second frame of the test from adding
        // another line.
        if (!_updated) ContactLog().push_back("Update");
        _updated = true;
    }

private:
    bool _updated = false;
};

TEST_F(ContactTest, ArriveAfterStartAndBeforeUpdate) {
    GameObject* a = Ball("a", {0, 0, 0});
    a->AddComponent<Sequencer>();
    Ball("b", {0.5f, 0, 0});
    world.StepFrames(2);
    // "Trigger" follows "a<b" because Ball added its recorder to a before the Sequencer. All of
    // a's components hear before b does.
    EXPECT_EQ(Log(), (Lines{"Start", "a<b", "Trigger", "b<a", "Update"}));
}

TEST_F(ContactTest, ParentAndChildTouchButTwoCollidersOfOneObjectDoNot) {
    GameObject* squad = GameObject::Create("squad");
    auto* box = squad->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {3, 1, 3};
    // Shares its centre with the box, so the two overlap, yet no "squad<squad" line may appear:
    // colliders of one object do not pair up.
    squad->AddComponent<SphereCollider>()->isTrigger = true;
    squad->AddComponent<ContactRecorder>();
    GameObject* unit = Ball("unit", {0, 0, 0});
    unit->transform()->SetParent(squad->transform());
    world.StepFrames(1);
    // One contact per collider pair: the unit touches both of the squad's colliders.
    EXPECT_EQ(Log(), (Lines{"squad<unit", "unit<squad", "squad<unit", "unit<squad"}));
}

// At first the centres are 3 apart with radii adding up to 1. Scaling the holder along X alone
// enlarges the whole sphere, as the largest scale counts, and 0.5 + 3 exceeds 3. At 10 apart they
// separate again.
TEST_F(ContactTest, CollidersFollowTheirTransformsWithScale) {
    Ball("a", {0, 0, 0});
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({3, 0, 0});
    GameObject* b = Ball("b", {0, 0, 0});
    b->transform()->SetParent(holder->transform(), false);
    world.StepFrames(1);
    EXPECT_EQ(Log(), Lines{});

    holder->transform()->SetLocalScale({6, 1, 1}); // b's world radius becomes 3
    world.StepFrames(1);
    EXPECT_EQ(Log(), (Lines{"a<b", "b<a"}));

    holder->transform()->SetPosition({10, 0, 0});
    world.StepFrames(1);
    EXPECT_EQ(Physics().ContactCount(), 0u);
}

// A step keeps the volumes of colliders that did not move: every change that moves or resizes one must
// still reach the next step. Each case turns a ball far from "a" into one touching it.
struct ChangeCase {
    const char* name;
    std::function<void(GameObject* b, GameObject* grandparent)> change;
};
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class KeptVolumeTest : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(KeptVolumeTest, EveryChangeReachesTheNextStep) {
    Ball("a", {0, 0, 0});
    GameObject* grandparent = GameObject::Create("grandparent");
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetParent(grandparent->transform(), false);
    parent->transform()->SetLocalPosition({2.5f, 0, 0});
    GameObject* b = Ball("b", {0, 0, 0});
    b->transform()->SetParent(parent->transform(), false);
    b->transform()->SetLocalPosition({0.5f, 0, 0});   // 3 from "a"
    b->AddComponent<BoxCollider>()->isTrigger = true; // a second collider on the same object
    // The first step works out the volumes and the second runs with nothing moved, so a kept
    // volume is in place before the change.
    world.StepFrames(2);
    // If b already touched a here, the check after the change would prove nothing.
    ASSERT_EQ(Log(), Lines{});

    GetParam().change(b, grandparent);
    world.StepFrames(1);
    // The exact lines differ by case, since b has two colliders and a change may bring one or both
    // into contact, so any line will do.
    EXPECT_FALSE(Log().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Physics, KeptVolumeTest,
    ::testing::Values(
        ChangeCase{"OwnMove",
                   [](GameObject* b, GameObject*) {
                       // Local -2 under a parent at 2.5 puts b at world 0.5, within reach of a.
                       b->transform()->SetLocalPosition({-2, 0, 0});
                   }},
        ChangeCase{"GrandparentMove",
                   [](GameObject*, GameObject* g) {
                       g->transform()->SetPosition({-2.5f, 0, 0});
                   }},
        ChangeCase{"GrandparentScale",
                   [](GameObject*, GameObject* g) {
                       // The scale shrinks the offset as well as the ball: b lands at 0.3 with
                       // radius 0.05, and 0.3 is less than 0.5 + 0.05.
                       g->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
                   }},
        ChangeCase{"Radius",
                   [](GameObject* b, GameObject*) { b->GetComponent<SphereCollider>()->radius = 3; }},
        ChangeCase{"Center",
                   [](GameObject* b, GameObject*) {
                       b->GetComponent<SphereCollider>()->center = {-2.5f, 0, 0};
                   }},
        ChangeCase{"BoxSize",
                   [](GameObject* b, GameObject*) {
                       // Half of 6 reaches from x = 3 back to x = 0, the centre of a; the sphere
                       // on b stays out of reach.
                       b->GetComponent<BoxCollider>()->size = {6, 1, 1};
                   }},
        ChangeCase{"ReparentedWithoutKeepingThePose",
                   [](GameObject* b, GameObject*) { b->transform()->SetParent(nullptr, false); }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST_F(ContactTest, AnObjectMadeWhereADestroyedOneStoodBeginsItsOwnContact) {
    Ball("a", {0, 0, 0});
    GameObject* b = Ball("b", {0.5f, 0, 0});
    world.StepFrames(1);
    Destroy(b);
    // This step runs without b, so its collider and its contact are gone before c takes the same
    // place. The pair (a, c) must then count as new, not as (a, b) going on.
    world.StepFrames(1);
    EXPECT_EQ(Physics().ColliderCount(), 1u);
    Ball("c", {0.5f, 0, 0});
    world.StepFrames(1);
    EXPECT_EQ(Log(), (Lines{"a<b", "b<a", "a<c", "c<a"}));
}

} // namespace
} // namespace ostrel::test

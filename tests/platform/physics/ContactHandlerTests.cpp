#include <string>
#include <vector>

#include "PhysicsTestObjects.h"

namespace ostrel::test {
namespace {

using Lines = std::vector<std::string>;

// Destroys the object on the other side of its first contact.
class DestroyOther : public Component {
public:
    void OnTriggerEnter(Collider& other) override { Destroy(other.gameObject()); }
};

// Destroys its own object on its first contact.
class DestroySelf : public Component {
public:
    void OnTriggerEnter(Collider&) override { Destroy(gameObject()); }
};

// Switches off the collider on the other side.
class DisableOther : public Component {
public:
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

// A unit's health, as the arrow sees it.
class Health : public Component {
public:
    int hits = 0;
};

// An arrow: damages the first object with Health it touches, then is gone.
class Arrow : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        Health* health = other.gameObject()->GetComponent<Health>();
        if (!health) return;
        ++health->hits;
        Destroy(gameObject());
    }
};

class ContactHandlerTest : public PhysicsTest {};

TEST_F(ContactHandlerTest, DestroyingTheOtherObjectStopsDeliveriesToIt) {
    GameObject* a = Ball("a", {0, 0, 0});
    a->AddComponent<DestroyOther>();
    a->AddComponent<ContactRecorder>(); // a goes on hearing: only the destroyed side falls silent
    Ball("b", {0.9f, 0, 0});
    Ball("c", {1.8f, 0, 0}); // touches b only
    world.StepFrames(1);
    EXPECT_EQ(Log(), (Lines{"a<b", "a<b", "c<b"}));
}

TEST_F(ContactHandlerTest, DestroyingItsOwnObjectSilencesItsLaterComponentsAndPairs) {
    GameObject* a = Ball("a", {0, 0, 0});
    // Ball put a recorder first; this one comes after the destroyer and hears nothing.
    a->AddComponent<DestroySelf>();
    a->AddComponent<ContactRecorder>();
    Ball("b", {0.5f, 0, 0});
    Ball("c", {-0.6f, 0, 0});
    world.StepFrames(1);
    // a hears b once (its first recorder), then is marked: b still hears a, and the (a, c) pair
    // reaches only c.
    EXPECT_EQ(Log(), (Lines{"a<b", "b<a", "c<a"}));
}

TEST_F(ContactHandlerTest, ArrowTouchingTwoEnemiesInOneStepHitsOnlyTheFirst) {
    GameObject* first = Ball("enemy1", {-0.3f, 0, 0});
    GameObject* second = Ball("enemy2", {0.3f, 0, 0});
    auto* h1 = first->AddComponent<Health>();
    auto* h2 = second->AddComponent<Health>();
    GameObject* arrow = GameObject::Create("arrow");
    auto* body = arrow->AddComponent<CapsuleCollider>();
    body->isTrigger = true;
    body->radius = 0.05f;
    body->height = 0.8f;
    body->direction = CapsuleDirection::X;
    arrow->AddComponent<Arrow>();
    Ref<GameObject> arrowRef = arrow;

    world.StepFrames(1);
    EXPECT_EQ(h1->hits, 1);
    EXPECT_EQ(h2->hits, 0);
    EXPECT_FALSE(arrowRef);
}

TEST_F(ContactHandlerTest, SwitchingAColliderOffMidStepCancelsItsRemainingContacts) {
    GameObject* a = Ball("a", {0, 0, 0});
    GameObject* b = Ball("b", {0.9f, 0, 0});
    b->AddComponent<DisableOther>();
    Ball("c", {-0.9f, 0, 0});
    world.StepFrames(1);
    // (a, b) first: a hears b, then b switches a's collider off while hearing it; (a, c) never arrives.
    EXPECT_EQ(Log(), (Lines{"a<b", "b<a"}));
    EXPECT_FALSE(a->GetComponent<Collider>()->IsRegistered());

    Destroy(b->GetComponent<DisableOther>());
    world.StepFrames(1);
    a->GetComponent<Collider>()->SetEnabled(true);
    world.StepFrames(1);
    EXPECT_EQ(Log(), (Lines{"a<b", "b<a", "a<b", "b<a", "a<c", "c<a"}));
}

TEST_F(ContactHandlerTest, AHandlerMakingCollidersDuringTheStepSeesThemNextStep) {
    // Spawns a ball on its first contact, as a unit might drop an effect with a trigger.
    class Spawner : public Component {
    public:
        void OnTriggerEnter(Collider&) override {
            if (!_spawned) PhysicsTest::Ball("spawned", {0, 0.2f, 0});
            _spawned = true;
        }

    private:
        bool _spawned = false;
    };
    GameObject* a = Ball("a", {0, 0, 0});
    a->AddComponent<Spawner>();
    Ball("b", {0.5f, 0, 0});
    world.StepFrames(1);
    EXPECT_EQ(Log(), (Lines{"a<b", "b<a"}));
    world.StepFrames(1);
    EXPECT_EQ(Log(), (Lines{"a<b", "b<a", "a<spawned", "spawned<a", "b<spawned", "spawned<b"}));
}

} // namespace
} // namespace ostrel::test

#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace ostrel::test {

/// Every contact heard in the current test, as "receiver<other" by object names.
inline std::vector<std::string>& ContactLog() {
    static std::vector<std::string> log;
    return log;
}

/// Writes each contact its object hears to the contact log.
class ContactRecorder : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        ContactLog().push_back(gameObject()->GetName() + "<" + other.gameObject()->GetName());
    }
};

/// A fresh world and an empty contact log, with helpers that place collider objects.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { ContactLog().clear(); }

    /// An object with a sphere collider and a contact recorder.
    static GameObject* Ball(const std::string& name, const glm::vec3& position, float radius = 0.5f,
                            bool trigger = true) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->radius = radius;
        sphere->isTrigger = trigger;
        go->AddComponent<ContactRecorder>();
        return go;
    }

    static std::vector<std::string>& Log() { return ContactLog(); }
    static PhysicsWorld& Physics() { return PhysicsWorld::Current(); }

    TestWorld world;
};

} // namespace ostrel::test

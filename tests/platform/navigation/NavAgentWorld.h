#pragma once
#include <cmath>
#include <string>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/NavigationTypes.h"
#include "support/TestWorld.h"

namespace ostrel::navtest {

inline float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A headless world whose content knows the navigation components, with helpers that make a field and
// units in code.
class NavAgentWorld : public ::testing::Test {
protected:
    NavAgentWorld() { RegisterNavigationTypes(); }

    NavigationSystem& Navigation() { return world.engine().GetService<NavigationSystem>(); }
    int CrowdSize() {
        NavCrowd* crowd = Navigation().crowd();
        return crowd ? crowd->AgentCount() : 0;
    }

    // The flat 14 × 32 m battlefield, centred on the origin.
    NavMeshSurface* MakeField(const std::string& name = "Battlefield") {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false); // so that Awake builds with the fields set below
        auto* surface = go->AddComponent<NavMeshSurface>();
        surface->size = {14.0f, 32.0f};
        go->SetActive(true);
        return surface;
    }

    // A unit standing at `position`, its agent enabled (and so placed, when there is a field).
    NavMeshAgent* MakeUnit(const glm::vec3& position, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("Unit");
        if (parent) go->transform()->SetParent(parent);
        go->transform()->SetPosition(position);
        return go->AddComponent<NavMeshAgent>();
    }

    // A unit whose agent has been disabled since before it woke, as the unit's creation hook leaves it.
    NavMeshAgent* MakeDormantUnit(const glm::vec3& position) {
        GameObject* go = GameObject::Create("Unit");
        go->transform()->SetPosition(position);
        go->SetActive(false);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->SetEnabled(false);
        go->SetActive(true);
        return agent;
    }

    test::TestWorld world;
};

} // namespace ostrel::navtest

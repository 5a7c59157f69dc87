#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "support/TestWorld.h"

namespace ostrel::test {

/// One handler call as a listener heard it.
struct Heard {
    std::string handler;
    long long frame = 0;
    bool operator==(const Heard&) const = default;
};

/// Hears the handlers "A", "B" and "Hit"; `react` runs after each is noted, for handlers that act.
class Listener : public Component {
public:
    std::vector<Heard> heard;
    std::function<void(Listener&, const std::string&)> react;

    void A() { Note("A"); }
    void B() { Note("B"); }
    void Hit() { Note("Hit"); }
    /// The frames in which `handler` was heard.
    std::vector<long long> FramesOf(const std::string& handler) const {
        std::vector<long long> frames;
        for (const Heard& h : heard)
            if (h.handler == handler) frames.push_back(h.frame);
        return frames;
    }

private:
    void Note(const std::string& handler) {
        heard.push_back({handler, Time::frameCount()});
        if (react) react(*this, handler);
    }
};

/// A state of a controller, written compactly.
inline AnimatorState State(std::string name, float length, bool loop,
                           std::vector<AnimationEvent> events = {}) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    s.events = std::move(events);
    return s;
}

/// A world with the animation classes registered and an animated object ready to be made.
class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        RegisterAnimationTypes();
        TypeRegistry::RegisterComponent<Listener>();
        AnimationEvents::Register<Listener>("A", &Listener::A);
        AnimationEvents::Register<Listener>("B", &Listener::B);
        AnimationEvents::Register<Listener>("Hit", &Listener::Hit);
    }

    /// Adds a controller asset under a fresh path.
    AnimatorController* AddController(std::vector<AnimatorState> states, std::string defaultState = "") {
        auto c = std::make_unique<AnimatorController>();
        c->states = std::move(states);
        c->defaultState = std::move(defaultState);
        std::string name = "Controller" + std::to_string(++_controllers);
        c->SetName(name);
        return static_cast<AnimatorController*>(
            world.engine().resources().AddAsset("assets/anim/" + name, std::move(c)));
    }

    /// Makes a live object with a Listener and an Animator playing `controller`.
    Animator* Spawn(AnimatorController* controller, const std::string& name = "Unit") {
        GameObject* go = GameObject::Create(name);
        listener = go->AddComponent<Listener>();
        Animator* animator = go->AddComponent<Animator>();
        animator->controller = controller;
        return animator;
    }

    TestWorld world;
    Listener* listener = nullptr; ///< the last spawned object's listener

private:
    int _controllers = 0;
};

} // namespace ostrel::test

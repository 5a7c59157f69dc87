/*
 * Forwards a component's name and transform to its game object, and lets hooks and new routines
 * run only while that object is active. Before attachment, the name is kept locally and the
 * transform is null.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace ostrel {

Component::~Component() = default;

Transform* Component::transform() const {
    return _gameObject ? _gameObject->transform() : nullptr;
}

const std::string& Component::GetName() const {
    return _gameObject ? _gameObject->GetName() : _name;
}

void Component::SetName(std::string name) {
    if (_gameObject)
        _gameObject->SetName(std::move(name));
    else
        _name = std::move(name);
}

bool Component::IsMarkedForDestroy() const {
    return _markedForDestroy || _tornDown || (_gameObject && _gameObject->IsMarkedForDestroy());
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is already stored, so a change made on an inactive object is remembered although no
    // hook runs.
    if (_tornDown || !_gameObject || !_gameObject->activeInHierarchy()) return;
    if (enabled) {
        Engine::Current().ActivateComponent(this);
    } else if (_enabledState) {
        // Cleared before the hook, so code called from OnDisable already finds the component
        // switched off.
        _enabledState = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (_tornDown || !_gameObject || !_gameObject->activeInHierarchy()) {
        // Starting a routine on an inactive or destroyed object does nothing: it could never run.
        return {};
    }
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    // Without a current engine, stopping does nothing, whereas starting a routine on an active
    // object requires one.
    if (Engine* engine = Engine::TryCurrent()) engine->routines().Stop(handle, this);
}

void Component::StopAllCoroutines() {
    if (Engine* engine = Engine::TryCurrent()) engine->routines().StopAll(GetHandle());
}

} // namespace ostrel

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ComponentType.h"
#include "platform/core/Field.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineHandle.h"

namespace ostrel {

class GameObject;
class Transform;
class Collider;
class Routine;

/// A piece of behaviour or data on a game object. Subclasses override the hooks they need; the engine
/// calls them on its single thread in the order documented on each hook. A component class must be
/// default-constructible and declare its editor fields in `Fields`.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // --- Hooks -------------------------------------------------------------------------------------
    /// Once, when the object is first active in the scene (inside Instantiate, at scene load, or at the
    /// first activation); at scene load every component's Awake runs before any OnEnable.
    virtual void Awake() {}
    /// After Awake, and again on every later enable or activation.
    virtual void OnEnable() {}
    /// On disable, on deactivation, and before OnDestroy.
    virtual void OnDisable() {}
    /// Once, before the first Update, at the start of the first frame in which the component is active
    /// and enabled; never inside the call that created it.
    virtual void Start() {}
    /// Every frame while active and enabled, after trigger contacts and before timed routines resume.
    virtual void Update() {}
    /// Every frame while active and enabled, after animation and tweens.
    virtual void LateUpdate() {}
    /// At the fixed step rate (no game component relies on it).
    virtual void FixedUpdate() {}
    /// In the end-of-frame destruction pass (or when the scene unloads), only if Awake ran. Other
    /// objects destroyed in the same pass are still readable here.
    virtual void OnDestroy() {}
    /// A trigger contact began between a collider of this object and `other`.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }

    /// The editor fields of this component (see FieldVisitor). The enabled flag is handled by the
    /// engine itself, so subclasses list only their own fields.
    virtual void Fields(FieldVisitor& v) { (void)v; }

    // --- State -------------------------------------------------------------------------------------
    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& GetName() const override;
    void SetName(std::string name) override;

    bool enabled() const { return _enabled; }
    /// Enables or disables the component; runs OnEnable/OnDisable when the object is active.
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the scene.
    bool isActiveAndEnabled() const;
    /// Sets the enabled flag without running hooks; for loaders, before the component is awake.
    void InitEnabled(bool enabled) { _enabled = enabled; }

    /// Components with a lower order run their Start, Update and LateUpdate first; ties run in
    /// creation order. Input readers' sources (touch flags) use a negative order.
    virtual int ExecutionOrder() const { return 0; }

    /// The class description of this component.
    const ComponentType& Type() const { return *_type; }
    /// Creation order, unique per run.
    uint64_t Sequence() const { return _sequence; }
    bool IsAwake() const { return _awake; }
    bool IsBeingDestroyed() const { return _tornDown; }
    /// Marked by Destroy (itself or through its object) and waiting for the end-of-frame pass.
    bool IsMarkedForDestroy() const;

    // --- Lookups on the same object -------------------------------------------------------------------
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // --- Timed routines ------------------------------------------------------------------------------
    /// Starts a routine owned by this component; its first segment runs before this call returns.
    /// It ends with the component's object (destroyed or deactivated) or through StopCoroutine.
    RoutineHandle StartCoroutine(Routine routine);
    /// Ends a routine; harmless when it already ended or belongs to another component.
    void StopCoroutine(RoutineHandle handle);
    /// Ends every routine this component owns.
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class Engine;
    friend class Cloner;
    template <class T> friend const ComponentType& ComponentTypeOf();

    GameObject* _gameObject = nullptr;
    const ComponentType* _type = nullptr;
    uint64_t _sequence = 0;
    bool _enabled = true;
    bool _awake = false;        // Awake ran
    bool _enabledState = false; // the last of OnEnable/OnDisable to run was OnEnable
    bool _started = false;
    bool _tornDown = false; // OnDestroy ran or the component is past its destruction pass
    bool _markedForDestroy = false;
};

template <class T> const ComponentType& ComponentTypeOf() {
    static_assert(std::is_base_of_v<Component, T>, "not a component class");
    static const ComponentType type = [] {
        ComponentType t;
        t.name = ReadableTypeName(typeid(T));
        t.info = &typeid(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            t.create = []() -> Component* { return new T(); };
        uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) hooks |= HookStart;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= HookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            hooks |= HookLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            hooks |= HookFixedUpdate;
        t.hooks = hooks;
        t.transform = std::is_base_of_v<Transform, T>;
        if constexpr (requires { T::ONE_PER_OBJECT; }) t.onePerObject = T::ONE_PER_OBJECT;
        return t;
    }();
    return type;
}

} // namespace ostrel

// The lookup templates need the whole GameObject; it defines them.
#include "platform/core/GameObject.h"

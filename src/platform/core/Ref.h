#pragma once
#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"

namespace ostrel {

/// Untyped part of a `Ref`: the handle, and the check that a loader or copier uses before storing one.
class RefBase {
public:
    /// The referenced object, or null when the reference is empty or its target was torn down.
    Object* GetObject() const { return Object::Resolve(_handle); }
    /// True while the target exists (until the end-of-frame destruction pass that destroys it).
    explicit operator bool() const { return GetObject() != nullptr; }
    Handle GetHandle() const { return _handle; }

protected:
    RefBase() = default;
    explicit RefBase(const Object* object) : _handle(object ? object->GetHandle() : Handle{}) {}
    [[noreturn]] static void ReportEmpty(const char* typeName);
    Handle _handle;
};

/// A weak, generation-checked reference to an engine object of type T (a component, a game object,
/// an asset, or an interface that components implement). It never dangles: once its target is torn
/// down it reads as empty. Dereferencing an empty reference is a checked programming error: use
/// `Get()` or test the reference first where the target may be gone.
template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(ToObject(target)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    /// The target, or null. Only objects that are a T are ever stored, so no cast check is needed here.
    T* Get() const {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(GetObject());
        else
            return dynamic_cast<T*>(GetObject());
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    /// Makes the reference empty.
    void Reset() { _handle = Handle{}; }

    /// Stores `object` if it is a T (true) or leaves the reference unchanged (false).
    bool Assign(Object* object) {
        if (object && !FromObject(object)) return false;
        _handle = object ? object->GetHandle() : Handle{};
        return true;
    }

    /// Two references are equal when both are empty or both point at the same live object, so a
    /// reference to a destroyed object compares equal to an empty one.
    friend bool operator==(const Ref& a, const Ref& b) { return a.GetObject() == b.GetObject(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.GetObject() == nullptr; }

    /// Converts an object to a T, or null; used by loaders to type-check references.
    static T* FromObject(Object* object) { return object ? dynamic_cast<T*>(object) : nullptr; }

private:
    static Object* ToObject(T* target) {
        if constexpr (std::is_base_of_v<Object, T>)
            return target;
        else
            return dynamic_cast<Object*>(target);
    }
    T* Checked() const {
        T* target = Get();
        if (!target) ReportEmpty(typeid(T).name());
        return target;
    }
};

} // namespace ostrel

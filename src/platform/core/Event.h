#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace ostrel {

/// Names one subscription made with a plain function object, for removing it later.
struct SubscriptionId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SubscriptionId&) const = default;
};

/// A multicast callback. Raising calls every subscriber synchronously in subscription order, over a
/// snapshot taken when the raise began: a subscriber removed during the raise still runs in it, one
/// added during it does not. Duplicates are allowed; removal takes out the last matching one. A
/// member-function subscriber on an engine object is tied to that object's lifetime: once the object
/// is destroyed it is never called again (and its entry is dropped).
template <class... Args> class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) : Event() {} // subscriptions belong to one event; a copy starts empty
    Event& operator=(const Event&) { return *this; }

    /// Subscribes `object->method`.
    template <class C, class M> void Add(C* object, M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        Entry e;
        e.key = MakeKey(object, method);
        if constexpr (std::is_base_of_v<Object, C>) {
            e.owner = object->GetHandle();
            e.tied = true;
        }
        e.fn = [object, method](Args... args) { (object->*method)(args...); };
        Mutable().push_back(std::move(e));
    }
    /// Removes the last subscription of `object->method`; nothing when there is none.
    template <class C, class M> void Remove(C* object, M method) { RemoveKey(MakeKey(object, method)); }
    /// Subscribes a plain function.
    void Add(void (*function)(Args...)) {
        Entry e;
        e.key = MakeKey(nullptr, function);
        e.fn = function;
        Mutable().push_back(std::move(e));
    }
    void Remove(void (*function)(Args...)) { RemoveKey(MakeKey(nullptr, function)); }
    /// Subscribes any function object; keep the id to remove it. With `owner` the subscription is
    /// tied to that object's lifetime.
    SubscriptionId Add(Function function, const Object* owner = nullptr) {
        Entry e;
        e.key.token = ++s_nextToken;
        e.fn = std::move(function);
        if (owner) {
            e.owner = owner->GetHandle();
            e.tied = true;
        }
        Mutable().push_back(std::move(e));
        return SubscriptionId{e.key.token};
    }
    void Remove(SubscriptionId id) {
        Key k;
        k.token = id.value;
        if (id) RemoveKey(k);
    }
    /// Drops every subscription.
    void Clear() { _entries.reset(); }

    /// Calls the subscribers (if it has any) with `args`.
    void Invoke(Args... args) const {
        std::shared_ptr<std::vector<Entry>> snapshot = _entries;
        if (!snapshot) return;
        bool sawDead = false;
        for (const Entry& e : *snapshot) {
            if (e.tied) {
                Object* owner = Object::Resolve(e.owner);
                if (!owner || owner->IsDestroyed()) {
                    sawDead = true;
                    continue;
                }
            }
            e.fn(args...);
        }
        if (sawDead) const_cast<Event*>(this)->DropDead();
    }
    void operator()(Args... args) const { Invoke(args...); }

    /// Number of subscriptions whose subscriber still lives.
    size_t Count() const {
        size_t n = 0;
        if (_entries)
            for (const Entry& e : *_entries)
                if (!e.tied || Alive(e)) ++n;
        return n;
    }
    bool HasSubscribers() const { return Count() > 0; }

private:
    struct Key {
        const void* object = nullptr;
        std::array<unsigned char, 16> method{};
        uint64_t token = 0;
        bool operator==(const Key& o) const {
            return object == o.object && token == o.token && method == o.method;
        }
    };
    struct Entry {
        Key key;
        Handle owner;
        bool tied = false;
        Function fn;
    };

    template <class P> static Key MakeKey(const void* object, P pointer) {
        static_assert(sizeof(P) <= 16, "unexpected pointer size");
        Key k;
        k.object = object;
        std::memcpy(k.method.data(), &pointer, sizeof(P));
        return k;
    }
    static bool Alive(const Entry& e) {
        Object* owner = Object::Resolve(e.owner);
        return owner && !owner->IsDestroyed();
    }
    // Copy on write: a raise in progress keeps iterating its own snapshot.
    std::vector<Entry>& Mutable() {
        if (!_entries)
            _entries = std::make_shared<std::vector<Entry>>();
        else if (_entries.use_count() > 1)
            _entries = std::make_shared<std::vector<Entry>>(*_entries);
        return *_entries;
    }
    void RemoveKey(const Key& key) {
        if (!_entries) return;
        for (size_t i = _entries->size(); i-- > 0;) {
            if ((*_entries)[i].key == key) {
                std::vector<Entry>& entries = Mutable();
                entries.erase(entries.begin() + static_cast<long>(i));
                return;
            }
        }
    }
    void DropDead() {
        if (!_entries) return;
        std::vector<Entry>& entries = Mutable();
        std::erase_if(entries, [](const Entry& e) { return e.tied && !Alive(e); });
    }

    std::shared_ptr<std::vector<Entry>> _entries;
    static inline uint64_t s_nextToken = 0;
};

} // namespace ostrel

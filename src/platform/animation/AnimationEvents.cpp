#include "platform/animation/AnimationEvents.h"

#include "platform/core/GameObject.h"

namespace ostrel {

AnimationEvents::Table& AnimationEvents::Handlers() {
    static Table table;
    return table;
}

void AnimationEvents::Add(const std::string& name, Entry entry) {
    std::vector<Entry>& list = Handlers()[name];
    for (Entry& existing : list) {
        if (existing.type == entry.type) {
            existing = std::move(entry);
            return;
        }
    }
    list.push_back(std::move(entry));
}

bool AnimationEvents::Has(std::string_view name) {
    return Handlers().find(name) != Handlers().end();
}

bool AnimationEvents::Receiving(const GameObject& target) {
    if (!target.activeInHierarchy()) return false;
    for (const GameObject* go = &target; go; go = go->parent())
        if (go->IsMarkedForDestroy()) return false;
    return true;
}

int AnimationEvents::Dispatch(GameObject& target, std::string_view name) {
    auto found = Handlers().find(name);
    if (found == Handlers().end()) return 0;
    const std::vector<Entry>& entries = found->second;

    // A handler may add components to its object; the ones there when the event began are the ones
    // that hear it. Components are freed only in the destruction pass, so these pointers stay valid.
    std::vector<Component*> receivers;
    receivers.reserve(target.Components().size());
    for (const auto& c : target.Components())
        receivers.push_back(c.get());

    int called = 0;
    for (Component* c : receivers) {
        if (!Receiving(target)) break;
        if (c->IsBeingDestroyed()) continue;
        const std::type_index own(typeid(*c));
        const Entry* chosen = nullptr;
        void* as = nullptr;
        for (const Entry& e : entries) {
            void* cast = e.cast(c);
            if (!cast) continue;
            if (!chosen || e.type == own || chosen->type != own) {
                chosen = &e;
                as = cast;
            }
        }
        if (!chosen) continue;
        // The handler may register further handlers and move the table's vectors: call a copy.
        std::function<void(void*)> call = chosen->call;
        call(as);
        ++called;
    }
    return called;
}

} // namespace ostrel

#pragma once
#include "platform/core/Component.h"

namespace ostrel {

/// Base of every pooled template: how many copies the pool makes in advance, and the hooks the pool
/// calls when a copy is handed out and when it comes back.
class PoolableObject : public Component {
public:
    int poolCount = 5;
    /// In the game pool: whether an idle copy is deactivated (true) or parked far away (false).
    bool poolDeactivation = true;
    bool IsDeactivated = false; // kept for the editor; unused
    bool awakeCalled = false;   // kept for the editor; unused

    void Fields(FieldVisitor& v) override {
        // Every copy is made at start: a pool of millions would never finish loading.
        v.InRange("poolCount", poolCount, 0, 1000);
        v("poolDeactivation", poolDeactivation);
    }

    /// Each time a copy is handed out (it is active by then).
    virtual void OnSpawned() {}
    /// Each time a copy goes back (it is active at that moment).
    virtual void OnDespawned() {}
};

} // namespace ostrel

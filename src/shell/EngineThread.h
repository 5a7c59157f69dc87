#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace ostrel {

/// Runs work handed over from other threads on the engine's thread: at the next update, late update
/// or fixed step. Each of the three queues has its own lock, held only while an action is appended
/// or while the queue is moved into the frame's working copy; the actions run outside it, in the
/// order they were queued, and actions queued while they run wait for the next frame. Nothing of the
/// game uses it: it is there for services whose callbacks arrive on threads of their own.
class EngineThread : public Component {
public:
    using Action = std::function<void()>;

    /// Makes the object "MainThreadExecuter" that survives scene loads and carries the instance;
    /// nothing when there is one already or no engine is running. (Without an editor, `visible` has
    /// nothing to hide the object from.)
    static void initEngineThread(bool visible = false);
    /// The component that runs the queues, or null.
    static EngineThread* instance() { return s_instance.load(std::memory_order_acquire); }

    /// Queue an action for the engine's next update, late update or fixed step. Safe from any thread.
    static void executeInUpdate(Action action);
    static void executeInLateUpdate(Action action);
    static void executeInFixedUpdate(Action action);
    /// Starts `routine` on the instance at the next update; nothing without an instance.
    static void executeRoutine(std::function<Routine()> routine);

    /// Survives scene loads.
    void Awake() override;
    /// No longer the instance.
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    /// Empties every queue (tests; the queues outlive scenes).
    static void ResetQueues();

private:
    struct Queue {
        std::mutex lock;
        std::vector<Action> actions;
        std::atomic<bool> noActionQueueToExecute{true};
    };
    static void Append(Queue& queue, Action action);
    static void Run(Queue& queue, std::vector<Action>& copy);

    // Read from any thread (executeRoutine), set and cleared on the engine's.
    static inline std::atomic<EngineThread*> s_instance{nullptr};
    static Queue actionQueuesUpdateFunc;
    static Queue actionQueuesLateUpdateFunc;
    static Queue actionQueuesFixedUpdateFunc;

    std::vector<Action> actionCopiedQueueUpdateFunc;
    std::vector<Action> actionCopiedQueueLateUpdateFunc;
    std::vector<Action> actionCopiedQueueFixedUpdateFunc;
};

} // namespace ostrel

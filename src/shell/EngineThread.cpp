/*
 * Callers append actions to one of three static queues, and the component's matching engine
 * callback drains that queue through Run. The queues are static, so work queued before an instance
 * exists stays there until one runs. Append and Run share each queue's lock and its empty flag,
 * which must change together under that lock.
 */
#include "shell/EngineThread.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace ostrel {

EngineThread::Queue EngineThread::actionQueuesUpdateFunc;
EngineThread::Queue EngineThread::actionQueuesLateUpdateFunc;
EngineThread::Queue EngineThread::actionQueuesFixedUpdateFunc;

void EngineThread::initEngineThread(bool visible) {
    (void)visible;
    if (instance() || !Engine::TryCurrent()) return;
    GameObject* object = GameObject::Create("MainThreadExecuter");
    DontDestroyOnLoad(object);
    s_instance.store(object->AddComponent<EngineThread>(), std::memory_order_release);
}

void EngineThread::executeInUpdate(Action action) {
    Append(actionQueuesUpdateFunc, std::move(action));
}

void EngineThread::executeInLateUpdate(Action action) {
    Append(actionQueuesLateUpdateFunc, std::move(action));
}

void EngineThread::executeInFixedUpdate(Action action) {
    Append(actionQueuesFixedUpdateFunc, std::move(action));
}

void EngineThread::executeRoutine(std::function<Routine()> routine) {
    // Without an instance the routine is dropped here, not kept for later. The instance is looked
    // up again when the action runs, since it may have gone by then.
    if (!instance() || !routine) return;
    executeInUpdate([routine = std::move(routine)] {
        if (EngineThread* self = instance()) self->StartCoroutine(routine());
    });
}

void EngineThread::Awake() {
    if (gameObject()->transform()->parent() == nullptr) DontDestroyOnLoad(gameObject());
}

void EngineThread::OnDisable() {
    EngineThread* self = this;
    // Clears the pointer only if it still names this component, so disabling another copy leaves
    // the instance in place.
    s_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

void EngineThread::Update() {
    Run(actionQueuesUpdateFunc, actionCopiedQueueUpdateFunc);
}

void EngineThread::LateUpdate() {
    Run(actionQueuesLateUpdateFunc, actionCopiedQueueLateUpdateFunc);
}

void EngineThread::FixedUpdate() {
    Run(actionQueuesFixedUpdateFunc, actionCopiedQueueFixedUpdateFunc);
}

void EngineThread::ResetQueues() {
    for (Queue* queue :
         {&actionQueuesUpdateFunc, &actionQueuesLateUpdateFunc, &actionQueuesFixedUpdateFunc}) {
        std::lock_guard<std::mutex> hold(queue->lock);
        queue->actions.clear();
        queue->noActionQueueToExecute = true;
    }
}

void EngineThread::Append(Queue& queue, Action action) {
    std::lock_guard<std::mutex> hold(queue.lock);
    queue.actions.push_back(std::move(action));
    queue.noActionQueueToExecute = false;
}

void EngineThread::Run(Queue& queue, std::vector<Action>& copy) {
    // An action appended just after this look stays queued for the next call.
    if (queue.noActionQueueToExecute) return; // the quick look, without the lock
    copy.clear();
    {
        std::lock_guard<std::mutex> hold(queue.lock);
        // The swap leaves the queue with the emptied vector. With A and B queued, both move to the
        // copy; if A queues C, C lands in the queue and runs next time.
        copy.swap(queue.actions);
        queue.noActionQueueToExecute = true;
    }
    // The lock is released by now, because an action that queues another would otherwise deadlock
    // on the non-recursive mutex.
    for (Action& action : copy)
        if (action) action();
}

} // namespace ostrel

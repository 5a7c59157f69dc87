/*
 * Keeps the owned backend and a typed alias to it, set together in the constructor and in
 * SetBackend.
 */
#include "shell/HapticsSystem.h"

#include "platform/core/Log.h"
#include "shell/HeadlessHapticsBackend.h"

namespace ostrel {

HapticsSystem::HapticsSystem(Engine& engine) {
    (void)engine;
    auto headless = std::make_unique<HeadlessHapticsBackend>();
    // The alias is taken before the move empties the local pointer.
    _headless = headless.get();
    _backend = std::move(headless);
}

HapticsSystem::~HapticsSystem() = default;

HapticsSystem& HapticsSystem::Get() {
    return Engine::Current().GetService<HapticsSystem>();
}

void HapticsSystem::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    if (!backend) {
        Log::Error("HapticsSystem::SetBackend: no backend given; keeping the current one");
        return;
    }
    _backend = std::move(backend);
    // The previous backend is gone by now, so the alias is worked out again; other kinds give
    // null.
    _headless = dynamic_cast<HeadlessHapticsBackend*>(_backend.get());
}

} // namespace ostrel

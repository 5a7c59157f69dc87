#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "shell/HapticsBackend.h"

namespace ostrel {

class HeadlessHapticsBackend;

/// The engine's door to the device's haptics: owns the backend requests go to (the headless
/// recorder until a device backend is plugged in). It runs in no frame phase.
class HapticsSystem : public EngineService {
public:
    explicit HapticsSystem(Engine& engine);
    ~HapticsSystem() override;

    /// The current engine's haptics service (made on first use).
    static HapticsSystem& Get();

    HapticsBackend& backend() { return *_backend; }
    /// Replaces the backend (the device's haptics at start-up); null is refused with a log line.
    void SetBackend(std::unique_ptr<HapticsBackend> backend);
    /// The backend when it is the headless recorder (tests read its record), else null.
    HeadlessHapticsBackend* headless() const { return _headless; }

private:
    std::unique_ptr<HapticsBackend> _backend;
    HeadlessHapticsBackend* _headless = nullptr;
};

} // namespace ostrel

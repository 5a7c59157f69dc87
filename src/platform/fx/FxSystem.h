#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/fx/FxRecord.h"

namespace ostrel {

class ParticleSystem;

/// The effects service: steps every enabled particle system in the Animation phase (after
/// navigation has moved the units the effects follow, before tweens), against game time, so
/// particles age with the time scale and stand still while game time is paused. Headless nothing is
/// drawn; every Play, Stop, Clear and Emit is written down for tests.
class FxSystem : public EngineService {
public:
    explicit FxSystem(Engine& engine);
    ~FxSystem() override;

    /// The current engine's effects service (made on first use).
    static FxSystem& Get();
    /// The current engine's effects service, or null when no effect has been enabled yet.
    static FxSystem* Find();

    /// Called by particle systems as they are enabled and disabled.
    void Register(ParticleSystem* system);
    void Unregister(ParticleSystem* system);
    /// Enabled particle systems on active objects.
    size_t systemCount() const { return _systems.size(); }
    /// The enabled particle systems on active objects, in enabling order (for a renderer).
    const std::vector<ParticleSystem*>& systems() const { return _systems; }

    /// Writes one line of the record (particle systems call it).
    void Record(FxRecordKind kind, const ParticleSystem& system, int count);
    /// Every line since the start or the last ClearRecords, in order.
    const std::vector<FxRecord>& records() const { return _records; }
    /// Lines of one kind (of one object's name when `object` is given).
    size_t Count(FxRecordKind kind, const std::string& object = "") const;
    /// Forgets the record and the counts.
    void ClearRecords();
    /// Keeps (true, the default) or drops record lines; counts go on. Long simulations switch it off.
    void SetRecording(bool on) { _recording = on; }

private:
    void Step();

    Engine& _engine;
    int _phaseId = 0;
    std::vector<ParticleSystem*> _systems;
    std::vector<FxRecord> _records;
    std::map<std::pair<FxRecordKind, std::string>, size_t> _counts;
    bool _recording = true;
};

} // namespace ostrel

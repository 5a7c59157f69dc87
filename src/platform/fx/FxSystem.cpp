/*
 * Holds the registered particle systems, steps them in the Animation phase with one shared time,
 * and keeps both a log of their actions and running counts.
 */
#include "platform/fx/FxSystem.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/fx/ParticleSystem.h"

namespace ostrel {

FxSystem::FxSystem(Engine& engine) : _engine(engine) {
    _phaseId = _engine.AddPhaseHandler(FramePhase::Animation, [this] { Step(); });
}

FxSystem::~FxSystem() {
    _engine.RemovePhaseHandler(_phaseId);
}

FxSystem& FxSystem::Get() {
    return Engine::Current().GetService<FxSystem>();
}

FxSystem* FxSystem::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindService<FxSystem>() : nullptr;
}

void FxSystem::Register(ParticleSystem* system) {
    // Registering twice must not add a second entry, or the system would be stepped twice per
    // phase.
    if (std::find(_systems.begin(), _systems.end(), system) == _systems.end()) _systems.push_back(system);
}

void FxSystem::Unregister(ParticleSystem* system) {
    std::erase(_systems, system);
}

void FxSystem::Step() {
    // Stepping calls no game code, so the list cannot change under the loop.
    double now = Time::timeAsDouble();
    for (ParticleSystem* system : _systems)
        system->Step(now);
}

void FxSystem::Record(FxRecordKind kind, const ParticleSystem& system, int count) {
    // The empty name keys the total for the kind, so a nameless system adds only here and is not
    // counted twice. One Play by "a" makes Count(Play) and Count(Play, "a") both 1.
    ++_counts[{kind, std::string()}];
    if (!system.GetName().empty()) ++_counts[{kind, system.GetName()}];
    if (_recording)
        _records.push_back({kind, system.GetName(), system.GetInstanceID(), count, Time::timeAsDouble()});
}

size_t FxSystem::Count(FxRecordKind kind, const std::string& object) const {
    auto it = _counts.find({kind, object});
    return it == _counts.end() ? 0 : it->second;
}

void FxSystem::ClearRecords() {
    _records.clear();
    _counts.clear();
}

} // namespace ostrel

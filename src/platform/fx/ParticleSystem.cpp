/*
 * Keeps a particle effect as counts and times rather than as a frame-by-frame simulation.
 * ClockCount works out how many particles a play calls for after a given number of seconds, and
 * EmitByClock adds the difference from what was called for before, so that number does not depend
 * on frame length. Stored particles are never moved: each keeps its birth, death, origin and
 * number, and GetParticles computes its position from those on request. Step emits first, then
 * drops the dead, and only then decides whether the play is over.
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/fx/FxSystem.h"

namespace ostrel {

namespace {
// Game time is a sum of frame steps, so clock readings are off by rounding; this much slack makes a
// particle of lifetime 1 s die in the frame at exactly 1 s and a rate of 10/s give 10 particles at 1 s.
constexpr double CLOCK_TOLERANCE = 1e-6;
// The duration field may be 0, and time() and ClockCount divide by the pass length; this floor
// keeps the divisor above zero.
constexpr float MIN_DURATION = 0.05f;
} // namespace

// --- Operations ------------------------------------------------------------------------------------

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren))
        ps->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* ps : Targets(withChildren))
        ps->StopSelf(clear, true);
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren)) {
        // The clock's count is left as it is, so a playing effect does not emit the cleared
        // particles again.
        int removed = ps->ClearSelf();
        FxSystem::Get().Record(FxRecordKind::Clear, *ps, removed);
    }
}

void ParticleSystem::Emit(int count) {
    if (!isActiveAndEnabled() || count <= 0) return;
    // The record takes the number asked for, even when maxParticles lets fewer through.
    FxSystem::Get().Record(FxRecordKind::Emit, *this, count);
    AddParticles(count, Time::timeAsDouble());
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren) return _playing || !_particles.empty();
    for (const ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>())
        if (ps->_playing || !ps->_particles.empty()) return true;
    return false;
}

float ParticleSystem::time() const {
    if (!_playing) return 0;
    double t = Time::timeAsDouble() - _playStart;
    double pass = PassDuration();
    // With a 5 s pass, 12 s after the play began reads 2 when looping, and stays at 5 when not.
    return static_cast<float>(loop ? std::fmod(t, pass) : std::min(t, pass));
}

void ParticleSystem::Step(double now) {
    // Particles due to die in this step still take up room under maxParticles here, since they are
    // removed afterwards.
    if (_playing && _emitting) EmitByClock(now);
    std::erase_if(_particles, [now](const Particle& p) { return p.death <= now + CLOCK_TOLERANCE; });
    // A pass that does not loop ends its play when its last particle dies.
    if (_playing && !_emitting && _particles.empty()) _playing = false;
}

// --- Hooks -----------------------------------------------------------------------------------------

void ParticleSystem::OnEnable() {
    FxSystem::Get().Register(this);
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    StopSelf(true, false);
    // Find rather than Get, so that disabling an effect does not make the service.
    if (FxSystem* fx = FxSystem::Find()) fx->Unregister(this);
}

void ParticleSystem::Fields(FieldVisitor& v) {
    v.InRange("duration", duration, 0, 3600);
    v("loop", loop);
    v.InRange("startLifetime", startLifetime, 0, 3600);
    v.InRange("emissionRate", emissionRate, 0, 10000);
    v("bursts", bursts);
    v.InRange("startSize", startSize, 0, 10000);
    v("startColor", startColor);
    v.InRange("maxParticles", maxParticles, 0, 10000);
    v("playOnAwake", playOnAwake);
    v.InRange("startSpeed", startSpeed, -10000, 10000);
    v.InRange("gravityModifier", gravityModifier, -1000, 1000);
}

void ParticleSystem::GetParticles(double now, std::vector<ParticleState>& out) const {
    // Directions from a two-number Kronecker sequence over the sphere: any run of successive particles
    // spreads over every direction, without a random draw.
    constexpr double TURN_STEP = 0.38196601125;   // the golden angle, in turns
    constexpr double HEIGHT_STEP = 0.41421356237; // the fraction of the square root of two
    for (const Particle& p : _particles) {
        float age = static_cast<float>(std::max(0.0, now - p.birth));
        float life = static_cast<float>(p.death - p.birth);
        // For particle 0, n is 0.5: y is 1 - 2 * 0.207 = 0.586, the angle is 0.191 turns (1.2 rad)
        // and r is 0.81. Heights spread evenly over -1 to 1 cover the sphere evenly by area.
        double n = static_cast<double>(p.number) + 0.5;
        float y = static_cast<float>(1 - 2 * (n * HEIGHT_STEP - std::floor(n * HEIGHT_STEP)));
        float a = static_cast<float>(6.283185307 * (n * TURN_STEP - std::floor(n * TURN_STEP)));
        float r = std::sqrt(std::max(0.0f, 1 - y * y));
        glm::vec3 dir(r * std::cos(a), y, r * std::sin(a));
        ParticleState state;
        // 4.905 is half of 9.81, from the fall distance g * t² / 2: with gravityModifier 1, a
        // particle aged 2 s has dropped 19.62 m. Speed and gravity are read now, so changing them
        // shifts living particles too.
        state.position =
            p.origin + dir * (startSpeed * age) + glm::vec3(0, -4.905f * gravityModifier * age * age, 0);
        state.age = life > 0 ? std::min(1.0f, age / life) : 1.0f;
        out.push_back(state);
    }
}

// --- Internals -------------------------------------------------------------------------------------

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) const {
    std::vector<ParticleSystem*> found;
    if (withChildren) {
        found = GetComponentsInChildren<ParticleSystem>();
    } else {
        found.push_back(const_cast<ParticleSystem*>(this));
    }
    std::erase_if(found, [](const ParticleSystem* ps) { return !ps->isActiveAndEnabled(); });
    return found;
}

void ParticleSystem::PlaySelf() {
    // A pass that has finished emitting still counts as playing until its last particle dies, so
    // Play does nothing in that time.
    if (!isActiveAndEnabled() || _playing) return;
    _playing = true;
    _emitting = true;
    _playStart = Time::timeAsDouble();
    // ClockCount counts from the start of this play, so its counterpart restarts too;
    // _emittedCount runs on, and so do the particle numbers.
    _clockEmitted = 0;
    ++_playCount;
    FxSystem::Get().Record(FxRecordKind::Play, *this, 0);
    EmitByClock(_playStart); // bursts at the start of the pass
}

void ParticleSystem::StopSelf(bool clear, bool record) {
    _playing = false;
    _emitting = false;
    int removed = clear ? ClearSelf() : 0;
    if (record) FxSystem::Get().Record(FxRecordKind::Stop, *this, removed);
}

int ParticleSystem::ClearSelf() {
    int removed = static_cast<int>(_particles.size());
    _particles.clear();
    return removed;
}

double ParticleSystem::PassDuration() const {
    return std::max(duration, MIN_DURATION);
}

// Total called for in the first t seconds of a play. Looping 5 s passes at 10 a second with a
// burst of 10 at time 0 give, at t = 12, two whole passes of 60 plus 20 + 10 for the 2 s begun:
// 150.
int64_t ParticleSystem::ClockCount(double t) const {
    const double pass = PassDuration();
    const double rate = std::max(0.0f, emissionRate);
    auto inPass = [&](double within, bool wholePass) {
        int64_t n = static_cast<int64_t>(std::floor(within * rate + CLOCK_TOLERANCE));
        for (const ParticleBurst& b : bursts) {
            // A looping pass has no room for a burst at its very end: that moment is the next pass's start.
            bool inRange = b.time >= 0 && (!loop || b.time < pass);
            bool fired = inRange && (wholePass || b.time <= within + CLOCK_TOLERANCE);
            if (fired) n += std::max(0, b.count);
        }
        return n;
    };
    // Time past the end of a single pass adds nothing. A burst at exactly the end still fires; one
    // set at 6 s in a 5 s pass does not.
    if (!loop) return inPass(std::min(t, pass), false);
    int64_t passes = static_cast<int64_t>(std::floor((t + CLOCK_TOLERANCE) / pass));
    // The tolerance can count a pass as complete just before its end, which would leave a tiny
    // negative remainder.
    double within = std::max(0.0, t - static_cast<double>(passes) * pass);
    return passes * inPass(pass, true) + inPass(within, false);
}

void ParticleSystem::EmitByClock(double now) {
    double t = now - _playStart;
    int64_t target = ClockCount(t);
    if (target > _clockEmitted) AddParticles(target - _clockEmitted, now);
    // Set to the full target even when maxParticles cut the number added, so refused particles are
    // not made up for later.
    _clockEmitted = target;
    if (!loop && t >= PassDuration() - CLOCK_TOLERANCE) _emitting = false;
}

void ParticleSystem::AddParticles(int64_t count, double now) {
    // maxParticles can be lowered below the number alive, so the room is held at 0 or more.
    int64_t room = std::max<int64_t>(0, maxParticles - static_cast<int64_t>(_particles.size()));
    int64_t added = std::min(count, room);
    // The lifetime is fixed at birth; a later change of startLifetime affects new particles only.
    double death = now + std::max(0.0f, startLifetime);
    glm::vec3 origin = transform()->position();
    for (int64_t i = 0; i < added; ++i)
        _particles.push_back({now, death, origin, static_cast<uint32_t>(_emittedCount + i)});
    _emittedCount += added;
}

} // namespace ostrel

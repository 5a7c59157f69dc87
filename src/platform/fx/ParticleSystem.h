#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/fx/ParticleBurst.h"

namespace ostrel {

/// A particle effect. Nothing is drawn headless: the effect keeps its particles' ages (in game time)
/// and counts, which is all the game and its tests look at; the look fields are for a renderer. Each
/// particle starts where the effect's object stands at its birth and flies off in a direction of its
/// own (spread evenly over the sphere, from its emission number, so no game randomness is spent).
/// A play runs passes of `duration` seconds (repeating when `loop`), emitting `emissionRate`
/// particles a second plus its bursts; each particle lives `startLifetime` seconds. The operations
/// with `withChildren` act on the effects of the object and its active descendants, as the pooled
/// effects expect. An effect on an inactive object, or a disabled one, does nothing; deactivating
/// it stops it and clears its particles. The effects service ages particles in the Animation phase.
class ParticleSystem final : public Component {
public:
    // --- Content fields (same names) -----------------------------------------------------------------
    float duration = 5;                ///< seconds of one pass (at least 0.05)
    bool loop = true;                  ///< passes repeat until Stop
    float startLifetime = 5;           ///< seconds each particle lives
    float emissionRate = 10;           ///< particles per second while emitting
    std::vector<ParticleBurst> bursts; ///< extra particles at set times of each pass
    float startSize = 1;               ///< for the renderer
    Color startColor = Color::White(); ///< for the renderer
    int32_t maxParticles = 1000;       ///< particles beyond this are not emitted
    bool playOnAwake = true;           ///< play on every activation (so also inside AddComponent)
    float startSpeed = 1;              ///< metres a second each particle flies at (for the renderer)
    float gravityModifier = 0;         ///< times 9.81 m/s² pulling particles down (negative rises)

    /// Where one live particle is, for a renderer.
    struct ParticleState {
        glm::vec3 position{0, 0, 0}; ///< world position
        float age = 0;               ///< fraction of its lifetime gone, 0 to 1
    };

    // --- Operations ----------------------------------------------------------------------------------
    /// Starts playing from the start of a pass (bursts at time 0 come at once); an effect already
    /// playing goes on undisturbed.
    void Play(bool withChildren = true);
    /// Stops emitting; the particles alive live out their lifetime unless `clear` removes them.
    void Stop(bool withChildren = true, bool clear = false);
    /// Removes every particle; a playing effect goes on emitting.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now (up to maxParticles), playing or not; this effect only.
    void Emit(int count);

    /// Between a Play and a Stop, or the death of the last particle of a pass that does not loop.
    bool isPlaying() const { return _playing; }
    /// Playing and still within its passes (a finished pass that does not loop no longer emits).
    bool isEmitting() const { return _playing && _emitting; }
    /// Particles alive now.
    int particleCount() const { return static_cast<int>(_particles.size()); }
    /// Playing or with particles alive, on this effect or (by default) its active descendants' effects.
    bool IsAlive(bool withChildren = true) const;
    /// Seconds into the current pass (0 when not playing).
    float time() const;
    /// Plays started on this effect since it was made.
    int playCount() const { return _playCount; }
    /// Particles emitted by this effect since it was made (emission, bursts and Emit).
    int64_t emittedCount() const { return _emittedCount; }

    /// Appends the live particles as they are at game time `now`.
    void GetParticles(double now, std::vector<ParticleState>& out) const;

    /// Emits what the clock calls for and ends particles past their lifetime; run by the effects service.
    void Step(double now);

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    struct Particle {
        double birth;
        double death;
        glm::vec3 origin;
        uint32_t number; // emission number: picks the direction
    };
    std::vector<ParticleSystem*> Targets(bool withChildren) const;
    void PlaySelf();
    void StopSelf(bool clear, bool record);
    int ClearSelf();
    void EmitByClock(double now);
    int64_t ClockCount(double systemTime) const;
    void AddParticles(int64_t count, double now);
    double PassDuration() const;

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    double _playStart = 0;     // game time of the play
    int64_t _clockEmitted = 0; // particles the clock has called for in this play
    int _playCount = 0;
    int64_t _emittedCount = 0;
};

} // namespace ostrel

#pragma once

namespace ostrel {

/// What a projectile or a strike can hurt. The unit controller is the one implementer.
class IDamagable {
public:
    virtual ~IDamagable() = default;
    /// Takes `amount` off the health.
    virtual void ReceiveDamage(float amount) = 0;
    /// Starts a burn that deals `damage` every second for `amount` seconds.
    virtual void SetOnFire(float damage, float amount) = 0;
    /// Freezes for `duration` seconds, counted from now.
    virtual void Freeze(float duration) = 0;
    /// True for the player's side.
    virtual bool PlayerSide() const = 0;
};

} // namespace ostrel

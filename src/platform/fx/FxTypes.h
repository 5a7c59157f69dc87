#pragma once

namespace ostrel {

/// Registers the effect classes for content by name: ParticleSystem.
void RegisterFxTypes();

} // namespace ostrel

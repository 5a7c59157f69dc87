#pragma once

namespace ostrel {

/// How crowd agents keep out of each other's way.
enum class NavAvoidance {
    /// Agents push apart (separation plus overlap resolution) but do not steer around each other: the
    /// cheapest, and right for armies that mean to walk into each other.
    Separation,
    /// Separation plus Detour's velocity-sampling avoidance on a coarse sample grid.
    AvoidanceLow,
    /// Velocity sampling refined one level deeper.
    AvoidanceMedium,
    /// Velocity sampling on the finest grid: the smoothest and the dearest.
    AvoidanceHigh,
};

/// Capacity and steering of a `NavCrowd`. The defaults come from bench_navigation (two armies of 150
/// fighting on the 14 × 32 m field): separation over three radii with standing agents holding their
/// ground keeps bodies apart for about 2 µs per agent per frame; velocity sampling costs more and its
/// flickering velocities look no better in a melee.
struct NavCrowdSettings {
    /// Most agents the crowd holds at once.
    int maxAgents = 512;
    /// How agents avoid each other.
    NavAvoidance avoidance = NavAvoidance::Separation;
    /// Neighbours are avoided and pushed away from within this many of an agent's own radii.
    float neighbourRadii = 3.0f;
    /// Strength of the push away from neighbours.
    float separationWeight = 2.0f;
    /// Standing agents (stopped, frozen, or arrived and at rest) are not shoved by walkers, which are
    /// pushed round them instead; without this an attacking unit slides under the units pressing behind.
    bool standingHoldGround = true;
    /// The common agent radius, which sizes Detour's neighbour grid (cells of three radii). Keep it
    /// small even when some agents are larger: Detour examines at most 32 agents from the cells around
    /// an agent, so in a packed melee coarse cells hide the nearest bodies and agents stack up.
    float gridAgentRadius = 0.3f;
    /// How far from the mesh an agent's start or a destination may lie and still be snapped onto it.
    float snapDistance = 1.0f;
    /// Agents straighten their paths as they walk (Detour's visibility and topology optimisation). A
    /// surface without obstacles turns it off: there every path is already the straight line.
    bool optimizePaths = true;
};

} // namespace ostrel

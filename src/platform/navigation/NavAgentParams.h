#pragma once

namespace ostrel {

/// Movement settings of one crowd agent; lengths in metres, times in seconds.
struct NavAgentParams {
    /// Body radius used for separation and collision between agents.
    float radius = 0.3f;
    /// Body height.
    float height = 1.6f;
    /// Top speed; 0 makes the agent stand still (a frozen unit) while keeping its destination.
    float speed = 3.0f;
    /// How quickly the agent changes velocity, in m/s².
    float acceleration = 20.0f;
    /// The agent stops once it is this close to its destination (straight line on the ground plane).
    float stoppingDistance = 0.0f;
};

} // namespace ostrel

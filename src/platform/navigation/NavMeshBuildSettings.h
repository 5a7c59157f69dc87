#pragma once

namespace ostrel {

/// How Recast voxelises and simplifies the ground. Every length is in metres and every angle in degrees;
/// the defaults suit the flat 14 × 32 m battlefield walked by units of radius 0.3-0.7 m.
struct NavMeshBuildSettings {
    /// Horizontal voxel size: 0.1 m keeps the eroded border within a few centimetres of the agent radius.
    float cellSize = 0.1f;
    /// Vertical voxel size.
    float cellHeight = 0.05f;
    /// Clearance an agent needs under any overhang.
    float agentHeight = 1.6f;
    /// Distance kept from walls and drops; the mesh is built for the common unit radius, so a larger
    /// unit (the golem) may brush walls by the difference.
    float agentRadius = 0.3f;
    /// Highest step an agent walks up.
    float agentMaxClimb = 0.4f;
    /// Steepest walkable slope.
    float agentMaxSlope = 45.0f;
    /// Islands smaller than this side length (as a square) are dropped.
    float regionMinSize = 0.8f;
    /// Regions smaller than this side length (as a square) merge into a neighbour.
    float regionMergeSize = 2.0f;
    /// Longest polygon edge along a border (0 = no limit).
    float edgeMaxLength = 12.0f;
    /// How far a simplified border may stray from the voxel outline; half a cell keeps bodies a full
    /// radius off obstacle corners.
    float edgeMaxError = 0.05f;
    /// Maximum vertices per polygon (3..6).
    int vertsPerPoly = 6;
    /// Spacing of the height samples of the detail mesh (0 = no detail samples).
    float detailSampleDistance = 0.6f;
    /// Largest height error the detail mesh may keep.
    float detailSampleMaxError = 0.05f;
    /// A* node pool of the mesh's own queries.
    int maxQueryNodes = 2048;
};

} // namespace ostrel

#pragma once
#include <vector>

#include "platform/render/Model.h"

namespace ostrel {

/// The game's low-poly figures, each facing +Z with its feet on y = 0, in model space: "unit/<Kind>"
/// for the fifteen unit kinds (Infantry, Archer, Bomber, Guard, FireMage, IceMage, PriestMage,
/// EarthGolem, DogBowwow, SkeletonMage, Ghost, Gloom, VampireBat, Toadstool, Phantom), each with a
/// silhouette of its own and its clothes taking the renderer's tint; "projectile/<Name>" for the
/// shots (Arrow, Bomb, FireBolt, FrostMissile, GhostBolt, SporeBomb, SkeletonFireBolt), lying along
/// +Z; "prop/Coin" and "prop/Orb". The Earth Golem stands twice as tall as a soldier.
class BuiltinModels {
public:
    /// Every built-in model (not yet prepared: see Model::Prepare).
    static std::vector<Model> All();
};

} // namespace ostrel

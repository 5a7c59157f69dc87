/*
 * Builds a fixed set of models (units, projectiles and props) in code, out of coloured primitives.
 * Each maker function fills a local Figure part by part and moves the finished Model out with
 * Take; Body, Robe and Staff add the groups of parts that several units share. A part carries a
 * role and a pivot, so parts meant to move together are given the same pair. All runs every maker
 * afresh on each call and returns the models by value, so nothing is shared between calls.
 */
#include "platform/render/BuiltinModels.h"

#include <utility>

namespace ostrel {

namespace {

// --- Palette --------------------------------------------------------------------------------------------
constexpr Color SKIN{0.96f, 0.78f, 0.62f, 1};
constexpr Color METAL{0.74f, 0.77f, 0.82f, 1};
constexpr Color DARK_METAL{0.36f, 0.38f, 0.44f, 1};
constexpr Color WOOD{0.55f, 0.36f, 0.18f, 1};
constexpr Color LEATHER{0.46f, 0.30f, 0.18f, 1};
constexpr Color TROUSERS{0.28f, 0.25f, 0.24f, 1};
// Serves both tinted cloth (tint 1 on the infantry shield) and parts left untinted (tint 0 on the
// toadstool's spots), so the tint argument, not this colour, tells the two apart.
constexpr Color WHITE{0.96f, 0.96f, 0.94f, 1};
constexpr Color GOLD{1.0f, 0.80f, 0.22f, 1};
constexpr Color BONE{0.92f, 0.90f, 0.80f, 1};
constexpr Color STONE{0.56f, 0.50f, 0.44f, 1};
constexpr Color BLACK{0.10f, 0.10f, 0.12f, 1};
constexpr Color FIRE{1.0f, 0.55f, 0.12f, 1};
constexpr Color EMBER{1.0f, 0.85f, 0.30f, 1};
constexpr Color FROST{0.62f, 0.88f, 1.0f, 1};
constexpr Color SPECTRAL{0.86f, 0.92f, 1.0f, 1};
constexpr Color DARK_FIRE{0.72f, 0.30f, 1.0f, 1};
constexpr Color SPORE{0.55f, 0.85f, 0.30f, 1};
constexpr Color CREAM{0.95f, 0.90f, 0.76f, 1};

// A small builder so that each figure reads as a list of parts.
class Figure {
public:
    // Taken by value and moved in, so a caller can pass a literal or hand over a string it owns,
    // as Bolt does. The names carry a group prefix: unit/, projectile/ or prop/.
    explicit Figure(std::string name) { _model.name = std::move(name); }

    // Appends one part and returns a reference into the parts vector. The next Add may reallocate
    // that vector, so use the reference at once, as IceMage does, and don't keep it. Rotation
    // comes last: a caller that needs it must spell out tint, role and pivot too, as the arrow's
    // head does with an empty pivot.
    ModelPart& Add(Primitive shape, glm::vec3 position, glm::vec3 scale, Color color, float tint = 0,
                   PartRole role = PartRole::Fixed, glm::vec3 pivot = {0, 0, 0},
                   glm::vec3 rotation = {0, 0, 0}) {
        // Starts from ModelPart's own defaults; lit is not set here, which is why Glow has to
        // change it afterwards.
        ModelPart p;
        p.shape = shape;
        p.position = position;
        p.scale = scale;
        p.color = color;
        p.tint = tint;
        p.role = role;
        p.pivot = pivot;
        p.rotation = rotation;
        _model.parts.push_back(p);
        // Returns the stored copy, not the local p, so that later writes by the caller reach the
        // model.
        return _model.parts.back();
    }
    /// A glowing part: drawn at its own colour whatever the light.
    ModelPart& Glow(Primitive shape, glm::vec3 position, glm::vec3 scale, Color color,
                    PartRole role = PartRole::Fixed, glm::vec3 pivot = {0, 0, 0}) {
        // Tint is fixed at 0 so the part keeps its own colour. There is no rotation parameter
        // either; callers that need one assign it through the returned reference.
        ModelPart& p = Add(shape, position, scale, color, 0, role, pivot);
        p.lit = false;
        return p;
    }
    Figure& Floats() {
        _model.floats = true;
        // Returning the figure lets a maker end with Floats().Take() in one expression.
        return *this;
    }
    /// Grows every part (and joint) about the feet.
    Figure& Scaled(float factor) {
        // Touches only the parts added so far and multiplies again on a second call, so call it
        // once, after the last Add. Rotations stay as they are, because uniform scaling changes no
        // angles.
        for (ModelPart& p : _model.parts) {
            p.position *= factor;
            p.scale *= factor;
            // Joints must grow with the parts or limbs would turn about points off the body: the
            // golem's hip at 0.5 goes to 1.0, where the top of its doubled leg now lies.
            p.pivot *= factor;
        }
        return *this;
    }
    // Empties the builder by moving the model out, so it has to be the last call on a figure.
    Model Take() { return std::move(_model); }

private:
    Model _model;
};

// Joints of the standard 1.6 m figure.
constexpr glm::vec3 HIP_L{-0.12f, 0.70f, 0}, HIP_R{0.12f, 0.70f, 0};
// The x of 0.31 equals the arm position Body computes for its default torso width (0.46 / 2 +
// 0.08). With another width Body's arms use their own pivots, while held items still name these.
constexpr glm::vec3 SHOULDER_L{-0.31f, 1.22f, 0}, SHOULDER_R{0.31f, 1.22f, 0};
constexpr glm::vec3 WAIST{0, 0.70f, 0}, NECK{0, 1.26f, 0};
constexpr glm::vec3 HAND_R{0.31f, 0.72f, 0.04f}, HAND_L{-0.31f, 0.72f, 0.04f};

// Legs, torso, head and arms of a soldier: the tinted parts are the clothes.
void Body(Figure& f, float torsoWidth = 0.46f, Color torso = WHITE, float torsoTint = 1) {
    // Centre 0.35 and height 0.70 put the foot at 0 and the top at 0.70, exactly the hip joint, so
    // the leg turns from its upper end.
    f.Add(Primitive::Cube, {-0.12f, 0.35f, 0}, {0.15f, 0.70f, 0.17f}, TROUSERS, 0.25f, PartRole::LegL, HIP_L);
    f.Add(Primitive::Cube, {0.12f, 0.35f, 0}, {0.15f, 0.70f, 0.17f}, TROUSERS, 0.25f, PartRole::LegR, HIP_R);
    f.Add(Primitive::Cube, {0, 0.98f, 0}, {torsoWidth, 0.56f, 0.28f}, torso, torsoTint, PartRole::Torso,
          WAIST);
    f.Add(Primitive::Sphere, {0, 1.43f, 0}, {0.34f, 0.34f, 0.34f}, SKIN, 0, PartRole::Head, NECK);
    // Keeps the arms clear of any torso width: the arm is 0.12 wide, so a gap of 0.02 remains
    // beside the body. Width 0.46 gives 0.31, the archer's 0.40 gives 0.28 and the guard's 0.58
    // gives 0.37.
    float armX = torsoWidth * 0.5f + 0.08f;
    // The arms ignore the torso colour and tint passed in, so the guard's sleeves stay tinted
    // white beside a metal chest. The pivot follows armX, with its y just below the arm's top of
    // 1.25.
    f.Add(Primitive::Cube, {armX, 0.98f, 0}, {0.12f, 0.54f, 0.14f}, WHITE, 0.8f, PartRole::ArmR,
          {armX, 1.22f, 0});
    f.Add(Primitive::Cube, {-armX, 0.98f, 0}, {0.12f, 0.54f, 0.14f}, WHITE, 0.8f, PartRole::ArmL,
          {-armX, 1.22f, 0});
}

// A long robe over the legs, a slim upper body, head and arms: the mages' outline.
void Robe(Figure& f, Color robe = WHITE, float tint = 1, float skirt = 0.72f) {
    // The cone runs from the ground to 1.10 and takes the place of legs; being Fixed, it has no
    // joint. The upper body starts at 0.84, inside the cone, so no gap shows between them.
    f.Add(Primitive::Cone, {0, 0.55f, 0}, {skirt, 1.10f, skirt}, robe, tint, PartRole::Fixed);
    f.Add(Primitive::Cube, {0, 1.05f, 0}, {0.38f, 0.42f, 0.26f}, robe, tint, PartRole::Torso, WAIST);
    f.Add(Primitive::Sphere, {0, 1.42f, 0}, {0.32f, 0.32f, 0.32f}, SKIN, 0, PartRole::Head, NECK);
    f.Add(Primitive::Cube, {0.27f, 1.0f, 0}, {0.11f, 0.48f, 0.13f}, robe, tint, PartRole::ArmR, SHOULDER_R);
    f.Add(Primitive::Cube, {-0.27f, 1.0f, 0}, {0.11f, 0.48f, 0.13f}, robe, tint, PartRole::ArmL, SHOULDER_L);
}

// A staff held upright in the right hand.
void Staff(Figure& f, float top = 1.6f) {
    // Centre and length are derived so that the foot stays at 0.1 whatever the top: 1.6 gives
    // centre 0.85 and length 1.5, and 1.95 gives 1.025 and 1.85. Whatever crowns the staff is
    // placed by the caller and must be moved by hand if top changes.
    f.Add(Primitive::Cylinder, {0.30f, (top + 0.1f) * 0.5f, 0.12f}, {0.05f, top - 0.1f, 0.05f}, WOOD, 0,
          PartRole::ArmR, SHOULDER_R);
}

Model Infantry() {
    Figure f("unit/Infantry");
    Body(f);
    // Slightly wider than the head (0.37 against 0.34) and set higher, so it covers the crown and
    // leaves the lower face visible. Sharing the head's role and pivot keeps the two together.
    f.Add(Primitive::Sphere, {0, 1.52f, 0}, {0.37f, 0.24f, 0.37f}, METAL, 0, PartRole::Head, NECK);
    // The blade reaches forward from z 0 to 0.72 at hand height; the crosspiece below sits near
    // its rear end. Both take the right arm's role, so they follow the hand.
    f.Add(Primitive::Cube, {0.31f, 0.70f, 0.36f}, {0.06f, 0.04f, 0.72f}, METAL, 0, PartRole::ArmR,
          SHOULDER_R);
    f.Add(Primitive::Cube, {0.31f, 0.70f, 0.06f}, {0.20f, 0.05f, 0.05f}, GOLD, 0, PartRole::ArmR, SHOULDER_R);
    // The quarter turn about x points the thin disc's axis along z, so the shield shows its round
    // face to the front.
    f.Add(Primitive::Cylinder, {-0.38f, 0.95f, 0.12f}, {0.44f, 0.06f, 0.44f}, WHITE, 1, PartRole::ArmL,
          SHOULDER_L, {90, 0, 0});
    return f.Take();
}

Model Archer() {
    Figure f("unit/Archer");
    Body(f, 0.40f);
    f.Add(Primitive::Cone, {0, 1.58f, -0.02f}, {0.40f, 0.42f, 0.40f}, WHITE, 1, PartRole::Head, NECK);
    f.Add(Primitive::Cube, {-0.30f, 1.0f, 0.26f}, {0.05f, 0.95f, 0.05f}, WOOD, 0, PartRole::ArmL, SHOULDER_L);
    // A thin strip 0.06 behind the stave stands for the bowstring; it needs the same role and
    // pivot as the stave to stay in line with it.
    f.Add(Primitive::Cube, {-0.30f, 1.0f, 0.20f}, {0.015f, 0.92f, 0.015f}, WHITE, 0, PartRole::ArmL,
          SHOULDER_L);
    // Reaches from z -0.275 to -0.125 while the torso's back is at -0.14, so the quiver is sunk
    // slightly into the back. It belongs to the torso, not to an arm.
    f.Add(Primitive::Cylinder, {0.10f, 1.08f, -0.20f}, {0.15f, 0.52f, 0.15f}, LEATHER, 0, PartRole::Torso,
          WAIST, {0, 0, -20});
    return f.Take();
}

Model Bomber() {
    Figure f("unit/Bomber");
    Body(f, 0.50f);
    // A belly wider and deeper than the 0.50 by 0.28 torso box, which it swallows around the
    // middle; only the box's corners still show.
    f.Add(Primitive::Sphere, {0, 0.98f, 0.02f}, {0.62f, 0.62f, 0.46f}, WHITE, 1, PartRole::Torso, WAIST);
    f.Add(Primitive::Cylinder, {0, 1.58f, 0}, {0.30f, 0.12f, 0.30f}, LEATHER, 0, PartRole::Head, NECK);
    f.Add(Primitive::Sphere, {0.36f, 0.66f, 0.14f}, {0.30f, 0.30f, 0.30f}, BLACK, 0, PartRole::ArmR,
          SHOULDER_R);
    // The spark spans 0.80 to 0.88 and the bomb's top is at 0.81, so they touch. Move both
    // together.
    f.Glow(Primitive::Sphere, {0.36f, 0.84f, 0.14f}, {0.08f, 0.08f, 0.08f}, FIRE, PartRole::ArmR, SHOULDER_R);
    return f.Take();
}

Model Guard() {
    Figure f("unit/Guard");
    Body(f, 0.58f, METAL, 0.45f);
    f.Add(Primitive::Cube, {0, 1.45f, 0}, {0.36f, 0.38f, 0.36f}, METAL, 0, PartRole::Head, NECK);
    f.Add(Primitive::Cube, {0, 1.72f, -0.02f}, {0.06f, 0.20f, 0.30f}, WHITE, 1, PartRole::Head, NECK);
    f.Add(Primitive::Cube, {-0.22f, 0.92f, 0.30f}, {0.58f, 0.86f, 0.08f}, WHITE, 1, PartRole::ArmL,
          SHOULDER_L);
    // The boss spans z 0.33 to 0.37 and the shield's front face is at 0.34, so it stands out by
    // 0.03 and the two front faces don't coincide.
    f.Add(Primitive::Cube, {-0.22f, 0.92f, 0.35f}, {0.14f, 0.14f, 0.04f}, GOLD, 0, PartRole::ArmL,
          SHOULDER_L);
    f.Add(Primitive::Cylinder, {0.40f, 1.05f, 0.14f}, {0.05f, 1.80f, 0.05f}, WOOD, 0, PartRole::ArmR,
          SHOULDER_R);
    // The tip begins at 1.94, just under the shaft's end at 1.95, so the spear shows no gap.
    f.Add(Primitive::Cone, {0.40f, 2.05f, 0.14f}, {0.10f, 0.22f, 0.10f}, METAL, 0, PartRole::ArmR,
          SHOULDER_R);
    return f.Take();
}

Model FireMage() {
    Figure f("unit/FireMage");
    Robe(f);
    f.Add(Primitive::Cone, {0, 1.78f, 0}, {0.48f, 0.62f, 0.48f}, DARK_METAL, 0.7f, PartRole::Head, NECK);
    f.Add(Primitive::Cylinder, {0, 1.50f, 0}, {0.60f, 0.04f, 0.60f}, DARK_METAL, 0.7f, PartRole::Head, NECK);
    Staff(f);
    // Centred above the default staff's top of 1.6, with its underside at 1.57, so the wood ends
    // inside the glowing ball.
    f.Glow(Primitive::Sphere, {0.30f, 1.68f, 0.12f}, {0.22f, 0.22f, 0.22f}, FIRE, PartRole::ArmR, SHOULDER_R);
    return f.Take();
}

// Hooded, with frozen spikes on the shoulders and a tall staff crowned by a crystal.
Model IceMage() {
    Figure f("unit/IceMage");
    Robe(f);
    f.Add(Primitive::Sphere, {0, 1.47f, -0.03f}, {0.42f, 0.44f, 0.42f}, WHITE, 0.6f, PartRole::Head, NECK);
    // The spikes lean outwards: a negative turn about z tips the one at +x to the right, and the
    // positive turn below mirrors it on the other side.
    f.Glow(Primitive::Diamond, {0.28f, 1.36f, 0}, {0.13f, 0.40f, 0.13f}, FROST, PartRole::Torso, WAIST)
        .rotation = {0, 0, -30};
    f.Glow(Primitive::Diamond, {-0.28f, 1.36f, 0}, {0.13f, 0.40f, 0.13f}, FROST, PartRole::Torso, WAIST)
        .rotation = {0, 0, 30};
    Staff(f, 1.95f);
    // Spans 1.91 to 2.33, so its lower point overlaps the staff's top at 1.95.
    f.Glow(Primitive::Diamond, {0.30f, 2.12f, 0.12f}, {0.22f, 0.42f, 0.22f}, FROST, PartRole::ArmR,
           SHOULDER_R);
    return f.Take();
}

// A wide bell of a robe, bare-headed under a halo, a book in one hand and a cross in the other.
Model PriestMage() {
    Figure f("unit/PriestMage");
    // The weaker tint keeps the robe closer to its own white, and the skirt is 1.0 wide instead of
    // the usual 0.72.
    Robe(f, WHITE, 0.35f, 1.0f);
    f.Glow(Primitive::Torus, {0, 1.70f, 0}, {0.40f, 0.30f, 0.40f}, GOLD, PartRole::Head, NECK);
    f.Add(Primitive::Cube, {-0.30f, 0.92f, 0.20f}, {0.26f, 0.32f, 0.08f}, LEATHER, 0, PartRole::ArmL,
          SHOULDER_L);
    f.Add(Primitive::Cube, {0.30f, 0.95f, 0.12f}, {0.06f, 0.95f, 0.06f}, GOLD, 0, PartRole::ArmR, SHOULDER_R);
    f.Add(Primitive::Cube, {0.30f, 1.25f, 0.12f}, {0.30f, 0.06f, 0.06f}, GOLD, 0, PartRole::ArmR, SHOULDER_R);
    return f.Take();
}

// Short and broad, then doubled: a walking rock half again as wide as it is deep.
Model EarthGolem() {
    Figure f("unit/EarthGolem");
    // Body isn't used here because the proportions differ: the hips are at 0.5 rather than 0.70,
    // so each part gives its own joint. All numbers are at half the final size.
    f.Add(Primitive::Cube, {-0.22f, 0.25f, 0}, {0.26f, 0.50f, 0.30f}, STONE, 0.2f, PartRole::LegL,
          {-0.22f, 0.5f, 0});
    f.Add(Primitive::Cube, {0.22f, 0.25f, 0}, {0.26f, 0.50f, 0.30f}, STONE, 0.2f, PartRole::LegR,
          {0.22f, 0.5f, 0});
    f.Add(Primitive::Cube, {0, 0.92f, 0}, {0.80f, 0.78f, 0.52f}, STONE, 0.35f, PartRole::Torso, {0, 0.5f, 0});
    f.Add(Primitive::Sphere, {-0.42f, 1.25f, 0}, {0.36f, 0.30f, 0.36f}, STONE, 0.15f, PartRole::Torso,
          {0, 0.5f, 0});
    f.Add(Primitive::Sphere, {0.42f, 1.25f, 0}, {0.36f, 0.30f, 0.36f}, STONE, 0.15f, PartRole::Torso,
          {0, 0.5f, 0});
    f.Add(Primitive::Cube, {0, 1.46f, 0.08f}, {0.34f, 0.28f, 0.32f}, STONE, 0.2f, PartRole::Head,
          {0, 1.3f, 0});
    // The head's front face lies at z 0.24 and the eyes reach from 0.24 to 0.26, so they stand
    // just proud of it; any further back they would vanish inside the head.
    f.Glow(Primitive::Cube, {-0.08f, 1.50f, 0.25f}, {0.07f, 0.05f, 0.02f}, EMBER, PartRole::Head,
           {0, 1.3f, 0});
    f.Glow(Primitive::Cube, {0.08f, 1.50f, 0.25f}, {0.07f, 0.05f, 0.02f}, EMBER, PartRole::Head,
           {0, 1.3f, 0});
    f.Add(Primitive::Cube, {0.56f, 0.82f, 0.04f}, {0.26f, 0.78f, 0.30f}, STONE, 0.2f, PartRole::ArmR,
          {0.56f, 1.2f, 0});
    f.Add(Primitive::Cube, {-0.56f, 0.82f, 0.04f}, {0.26f, 0.78f, 0.30f}, STONE, 0.2f, PartRole::ArmL,
          {-0.56f, 1.2f, 0});
    // Has to follow every Add, since parts added later would keep half size. The head's top at
    // 1.60 ends up at 3.20.
    f.Scaled(2.0f);
    return f.Take();
}

// On four legs, long rather than tall.
Model DogBowwow() {
    Figure f("unit/DogBowwow");
    f.Add(Primitive::Cube, {0, 0.56f, -0.05f}, {0.40f, 0.36f, 0.90f}, WHITE, 0.85f, PartRole::Torso,
          {0, 0.56f, 0});
    f.Add(Primitive::Cube, {0, 0.80f, 0.50f}, {0.34f, 0.32f, 0.36f}, WHITE, 0.85f, PartRole::Head,
          {0, 0.7f, 0.38f});
    f.Add(Primitive::Cube, {0, 0.72f, 0.74f}, {0.18f, 0.14f, 0.20f}, TROUSERS, 0, PartRole::Head,
          {0, 0.7f, 0.38f});
    f.Add(Primitive::Cone, {-0.11f, 1.02f, 0.46f}, {0.10f, 0.18f, 0.08f}, TROUSERS, 0.3f, PartRole::Head,
          {0, 0.7f, 0.38f});
    f.Add(Primitive::Cone, {0.11f, 1.02f, 0.46f}, {0.10f, 0.18f, 0.08f}, TROUSERS, 0.3f, PartRole::Head,
          {0, 0.7f, 0.38f});
    // Diagonal pairs step together.
    f.Add(Primitive::Cube, {-0.14f, 0.20f, 0.30f}, {0.11f, 0.40f, 0.11f}, TROUSERS, 0.4f, PartRole::LegL,
          {-0.14f, 0.4f, 0.30f});
    // Here LegL and LegR name the two stepping groups, not sides: this rear leg is on the right
    // but shares LegL with the left front one. Each leg still has its own pivot at its top.
    f.Add(Primitive::Cube, {0.14f, 0.20f, -0.40f}, {0.11f, 0.40f, 0.11f}, TROUSERS, 0.4f, PartRole::LegL,
          {0.14f, 0.4f, -0.40f});
    f.Add(Primitive::Cube, {0.14f, 0.20f, 0.30f}, {0.11f, 0.40f, 0.11f}, TROUSERS, 0.4f, PartRole::LegR,
          {0.14f, 0.4f, 0.30f});
    f.Add(Primitive::Cube, {-0.14f, 0.20f, -0.40f}, {0.11f, 0.40f, 0.11f}, TROUSERS, 0.4f, PartRole::LegR,
          {-0.14f, 0.4f, -0.40f});
    f.Add(Primitive::Cube, {0, 0.78f, -0.56f}, {0.07f, 0.07f, 0.34f}, WHITE, 0.85f, PartRole::Torso,
          {0, 0.56f, 0}, {-35, 0, 0});
    return f.Take();
}

Model SkeletonMage() {
    Figure f("unit/SkeletonMage");
    f.Add(Primitive::Cube, {-0.10f, 0.35f, 0}, {0.07f, 0.70f, 0.07f}, BONE, 0, PartRole::LegL, HIP_L);
    f.Add(Primitive::Cube, {0.10f, 0.35f, 0}, {0.07f, 0.70f, 0.07f}, BONE, 0, PartRole::LegR, HIP_R);
    f.Add(Primitive::Cone, {0, 0.62f, 0}, {0.46f, 0.40f, 0.46f}, WHITE, 1, PartRole::Torso, WAIST);
    f.Add(Primitive::Cube, {0, 1.02f, 0}, {0.34f, 0.44f, 0.18f}, BONE, 0, PartRole::Torso, WAIST);
    f.Add(Primitive::Sphere, {0, 1.44f, 0.02f}, {0.32f, 0.34f, 0.32f}, BONE, 0, PartRole::Head, NECK);
    // The eye sockets are ordinary lit parts with no tint, so they stay dark, unlike the glowing
    // eyes of the golem, gloom, bat and phantom.
    f.Add(Primitive::Cube, {-0.07f, 1.46f, 0.16f}, {0.08f, 0.08f, 0.04f}, BLACK, 0, PartRole::Head, NECK);
    f.Add(Primitive::Cube, {0.07f, 1.46f, 0.16f}, {0.08f, 0.08f, 0.04f}, BLACK, 0, PartRole::Head, NECK);
    f.Add(Primitive::Cube, {0.24f, 0.98f, 0}, {0.06f, 0.52f, 0.06f}, BONE, 0, PartRole::ArmR, SHOULDER_R);
    f.Add(Primitive::Cube, {-0.24f, 0.98f, 0}, {0.06f, 0.52f, 0.06f}, BONE, 0, PartRole::ArmL, SHOULDER_L);
    Staff(f, 1.7f);
    f.Glow(Primitive::Sphere, {0.30f, 1.78f, 0.12f}, {0.20f, 0.20f, 0.20f}, DARK_FIRE, PartRole::ArmR,
           SHOULDER_R);
    return f.Take();
}

// A sheet with a head, hovering: no legs.
Model Ghost() {
    Figure f("unit/Ghost");
    // The sheet's lower edge is at 0.30, so the gap above the ground is built into the parts and
    // doesn't depend on the floats flag.
    f.Add(Primitive::Cone, {0, 0.80f, 0}, {0.74f, 1.0f, 0.74f}, SPECTRAL, 0.35f, PartRole::Torso,
          {0, 0.4f, 0});
    f.Add(Primitive::Sphere, {0, 1.32f, 0}, {0.50f, 0.50f, 0.50f}, SPECTRAL, 0.35f, PartRole::Head,
          {0, 1.1f, 0});
    f.Add(Primitive::Sphere, {-0.10f, 1.36f, 0.22f}, {0.09f, 0.12f, 0.06f}, BLACK, 0, PartRole::Head,
          {0, 1.1f, 0});
    f.Add(Primitive::Sphere, {0.10f, 1.36f, 0.22f}, {0.09f, 0.12f, 0.06f}, BLACK, 0, PartRole::Head,
          {0, 1.1f, 0});
    f.Add(Primitive::Sphere, {0.34f, 1.0f, 0.08f}, {0.16f, 0.16f, 0.16f}, SPECTRAL, 0.35f, PartRole::ArmR,
          {0.3f, 1.1f, 0});
    f.Add(Primitive::Sphere, {-0.34f, 1.0f, 0.08f}, {0.16f, 0.16f, 0.16f}, SPECTRAL, 0.35f, PartRole::ArmL,
          {-0.3f, 1.1f, 0});
    return f.Floats().Take();
}

// A low blob with glowing eyes and a crest of spikes.
Model Gloom() {
    Figure f("unit/Gloom");
    Color body{0.30f, 0.22f, 0.40f, 1};
    // The body, eyes and spikes all take the Torso role with a pivot at ground level, so they move
    // as one lump; a part with another pivot would drift off it.
    f.Add(Primitive::Sphere, {0, 0.40f, 0}, {0.92f, 0.76f, 0.92f}, body, 0.45f, PartRole::Torso, {0, 0, 0});
    f.Glow(Primitive::Sphere, {-0.16f, 0.52f, 0.38f}, {0.13f, 0.13f, 0.08f}, EMBER, PartRole::Torso,
           {0, 0, 0});
    f.Glow(Primitive::Sphere, {0.16f, 0.52f, 0.38f}, {0.13f, 0.13f, 0.08f}, EMBER, PartRole::Torso,
           {0, 0, 0});
    f.Add(Primitive::Cone, {0, 0.86f, -0.05f}, {0.16f, 0.30f, 0.16f}, body, 0.3f, PartRole::Torso, {0, 0, 0});
    // Opposite angles fan the side spikes outwards: +25 tips the left one to the left, -25 the
    // right one to the right.
    f.Add(Primitive::Cone, {-0.22f, 0.80f, -0.10f}, {0.13f, 0.24f, 0.13f}, body, 0.3f, PartRole::Torso,
          {0, 0, 0}, {0, 0, 25});
    f.Add(Primitive::Cone, {0.22f, 0.80f, -0.10f}, {0.13f, 0.24f, 0.13f}, body, 0.3f, PartRole::Torso,
          {0, 0, 0}, {0, 0, -25});
    f.Add(Primitive::Sphere, {0.36f, 0.30f, 0.16f}, {0.22f, 0.18f, 0.22f}, body, 0.45f, PartRole::ArmR,
          {0.3f, 0.4f, 0});
    f.Add(Primitive::Sphere, {-0.36f, 0.30f, 0.16f}, {0.22f, 0.18f, 0.22f}, body, 0.45f, PartRole::ArmL,
          {-0.3f, 0.4f, 0});
    return f.Take();
}

// A small body between wide wings, flying at head height.
Model VampireBat() {
    Figure f("unit/VampireBat");
    Color fur{0.26f, 0.20f, 0.24f, 1};
    f.Add(Primitive::Sphere, {0, 1.20f, 0}, {0.34f, 0.40f, 0.32f}, fur, 0.5f, PartRole::Torso, {0, 1.2f, 0});
    f.Add(Primitive::Sphere, {0, 1.48f, 0.04f}, {0.26f, 0.24f, 0.24f}, fur, 0.5f, PartRole::Head,
          {0, 1.35f, 0});
    f.Add(Primitive::Cone, {-0.08f, 1.64f, 0.02f}, {0.08f, 0.16f, 0.06f}, fur, 0.5f, PartRole::Head,
          {0, 1.35f, 0});
    f.Add(Primitive::Cone, {0.08f, 1.64f, 0.02f}, {0.08f, 0.16f, 0.06f}, fur, 0.5f, PartRole::Head,
          {0, 1.35f, 0});
    f.Glow(Primitive::Sphere, {-0.06f, 1.50f, 0.15f}, {0.05f, 0.05f, 0.03f}, Color{1, 0.2f, 0.2f, 1},
           PartRole::Head, {0, 1.35f, 0});
    f.Glow(Primitive::Sphere, {0.06f, 1.50f, 0.15f}, {0.05f, 0.05f, 0.03f}, Color{1, 0.2f, 0.2f, 1},
           PartRole::Head, {0, 1.35f, 0});
    // The wing runs from x -0.84 to -0.12 and its pivot is at that inner edge, so it beats from
    // the body instead of turning about its own middle.
    f.Add(Primitive::Cube, {-0.48f, 1.28f, -0.02f}, {0.72f, 0.04f, 0.42f}, fur, 0.65f, PartRole::WingL,
          {-0.12f, 1.28f, 0});
    f.Add(Primitive::Cube, {0.48f, 1.28f, -0.02f}, {0.72f, 0.04f, 0.42f}, fur, 0.65f, PartRole::WingR,
          {0.12f, 1.28f, 0});
    return f.Floats().Take();
}

// A mushroom: pale stem, a broad spotted cap.
Model Toadstool() {
    Figure f("unit/Toadstool");
    f.Add(Primitive::Cylinder, {0, 0.36f, 0}, {0.40f, 0.72f, 0.40f}, CREAM, 0, PartRole::Torso, {0, 0, 0});
    // The cap belongs to the head and overlaps the stem (0.60 against the stem's top at 0.72), so
    // no gap shows at the join. The spots repeat its role and pivot to stay on it, while the eyes
    // belong to the stem.
    f.Add(Primitive::Sphere, {0, 0.88f, 0}, {1.10f, 0.56f, 1.10f}, Color{0.85f, 0.22f, 0.16f, 1}, 0.8f,
          PartRole::Head, {0, 0.7f, 0});
    f.Add(Primitive::Sphere, {0.24f, 1.06f, 0.24f}, {0.16f, 0.10f, 0.16f}, WHITE, 0, PartRole::Head,
          {0, 0.7f, 0});
    f.Add(Primitive::Sphere, {-0.28f, 1.04f, 0.10f}, {0.14f, 0.10f, 0.14f}, WHITE, 0, PartRole::Head,
          {0, 0.7f, 0});
    f.Add(Primitive::Sphere, {0.02f, 1.12f, -0.26f}, {0.15f, 0.10f, 0.15f}, WHITE, 0, PartRole::Head,
          {0, 0.7f, 0});
    f.Add(Primitive::Sphere, {-0.08f, 0.50f, 0.19f}, {0.07f, 0.09f, 0.05f}, BLACK, 0, PartRole::Torso,
          {0, 0, 0});
    f.Add(Primitive::Sphere, {0.08f, 0.50f, 0.19f}, {0.07f, 0.09f, 0.05f}, BLACK, 0, PartRole::Torso,
          {0, 0, 0});
    return f.Take();
}

// Tall and hooded with a glowing blade.
Model Phantom() {
    Figure f("unit/Phantom");
    Color cloth{0.26f, 0.23f, 0.36f, 1};
    f.Add(Primitive::Cone, {0, 0.78f, 0}, {0.80f, 1.56f, 0.80f}, cloth, 0.5f, PartRole::Torso, {0, 0.4f, 0});
    f.Add(Primitive::Sphere, {0, 1.66f, -0.02f}, {0.44f, 0.48f, 0.44f}, cloth, 0.5f, PartRole::Head,
          {0, 1.5f, 0});
    // A black ball pushed through the front of the hood, to z 0.24 against the hood's 0.20, makes
    // the empty face. The eyes must lie in front of it to be seen.
    f.Add(Primitive::Sphere, {0, 1.64f, 0.12f}, {0.28f, 0.30f, 0.24f}, BLACK, 0, PartRole::Head,
          {0, 1.5f, 0});
    f.Glow(Primitive::Cube, {-0.06f, 1.67f, 0.24f}, {0.06f, 0.03f, 0.02f}, FROST, PartRole::Head,
           {0, 1.5f, 0});
    f.Glow(Primitive::Cube, {0.06f, 1.67f, 0.24f}, {0.06f, 0.03f, 0.02f}, FROST, PartRole::Head,
           {0, 1.5f, 0});
    f.Add(Primitive::Cube, {0.32f, 1.12f, 0}, {0.12f, 0.56f, 0.14f}, cloth, 0.5f, PartRole::ArmR,
          {0.32f, 1.38f, 0});
    f.Add(Primitive::Cube, {-0.32f, 1.12f, 0}, {0.12f, 0.56f, 0.14f}, cloth, 0.5f, PartRole::ArmL,
          {-0.32f, 1.38f, 0});
    // Points straight ahead from about z 0.03 to 0.98, level with the arm's lower end, and shares
    // the arm's joint so that it swings with it.
    f.Glow(Primitive::Cube, {0.32f, 0.86f, 0.50f}, {0.05f, 0.05f, 0.95f}, SPECTRAL, PartRole::ArmR,
           {0.32f, 1.38f, 0});
    return f.Take();
}

// --- Shots: centred on their middle, flying along +Z -------------------------------------------------------

Model Arrow() {
    Figure f("projectile/Arrow");
    f.Add(Primitive::Cube, {0, 0, 0}, {0.035f, 0.035f, 0.72f}, WOOD);
    // Turning +90 about x brings the cone's tip from +Y to +Z, the direction of flight. Its base
    // at 0.34 overlaps the shaft's end at 0.36.
    f.Add(Primitive::Cone, {0, 0, 0.40f}, {0.08f, 0.12f, 0.08f}, METAL, 0, PartRole::Fixed, {}, {90, 0, 0});
    // Two flat vanes at the same spot, one lying and one standing, form a cross so the feathers
    // show from the side as well as from above.
    f.Add(Primitive::Cube, {0, 0, -0.32f}, {0.16f, 0.01f, 0.12f}, WHITE, 0.5f);
    f.Add(Primitive::Cube, {0, 0, -0.32f}, {0.01f, 0.16f, 0.12f}, WHITE, 0.5f);
    return f.Take();
}

Model Bomb() {
    Figure f("projectile/Bomb");
    f.Add(Primitive::Sphere, {0, 0, 0}, {0.34f, 0.34f, 0.34f}, BLACK);
    f.Add(Primitive::Cylinder, {0, 0.19f, 0}, {0.08f, 0.06f, 0.08f}, DARK_METAL);
    f.Glow(Primitive::Sphere, {0, 0.25f, 0}, {0.07f, 0.07f, 0.07f}, FIRE);
    return f.Take();
}

Model Bolt(std::string name, Color core, Color trail) {
    Figure f(std::move(name));
    f.Glow(Primitive::Sphere, {0, 0, 0.05f}, {0.30f, 0.30f, 0.30f}, core);
    // The opposite turn to the arrow's head: the tip trails behind at z -0.45. The cone's base, at
    // 0.01, is hidden inside the core ball, so only the tail shows.
    f.Glow(Primitive::Cone, {0, 0, -0.22f}, {0.22f, 0.46f, 0.22f}, trail).rotation = {-90, 0, 0};
    return f.Take();
}

Model FrostMissile() {
    Figure f("projectile/FrostMissile");
    // Length comes from the z scale, so no rotation is needed; the smaller crystal overlaps the
    // rear end and trails to -0.33.
    f.Glow(Primitive::Diamond, {0, 0, 0}, {0.20f, 0.20f, 0.50f}, FROST);
    f.Glow(Primitive::Diamond, {0, 0, -0.22f}, {0.10f, 0.10f, 0.22f}, WHITE);
    return f.Take();
}

Model SporeBomb() {
    Figure f("projectile/SporeBomb");
    f.Add(Primitive::Sphere, {0, 0, 0}, {0.32f, 0.32f, 0.32f}, SPORE);
    // Lies about 0.16 from the centre, which is the ball's radius, so half of the spot shows above
    // the surface. A larger ball would swallow it.
    f.Add(Primitive::Sphere, {0.10f, 0.10f, 0.08f}, {0.08f, 0.06f, 0.08f}, CREAM);
    f.Add(Primitive::Sphere, {-0.10f, 0.08f, -0.08f}, {0.08f, 0.06f, 0.08f}, CREAM);
    return f.Take();
}

// --- Props
// -----------------------------------------------------------------------------------------------------

Model Coin() {
    Figure f("prop/Coin");
    // Without the turn the coin would lie flat; with it the round face looks along z.
    f.Add(Primitive::Cylinder, {0, 0, 0}, {0.40f, 0.06f, 0.40f}, GOLD, 0, PartRole::Fixed, {}, {90, 0, 0});
    return f.Take();
}

Model Orb() {
    Figure f("prop/Orb");
    f.Glow(Primitive::Sphere, {0, 0, 0}, {0.6f, 0.6f, 0.6f}, SPECTRAL);
    f.Glow(Primitive::Torus, {0, 0, 0}, {0.9f, 0.5f, 0.9f}, FROST);
    return f.Take();
}

} // namespace

std::vector<Model> BuiltinModels::All() {
    std::vector<Model> all;
    // A table of functions without arguments, each called once, in this order. A new maker must be
    // added here, or its model never reaches the result.
    for (Model (*make)() :
         {Infantry,   Archer,    Bomber,       Guard,        FireMage,  IceMage,    PriestMage,
          EarthGolem, DogBowwow, SkeletonMage, Ghost,        Gloom,     VampireBat, Toadstool,
          Phantom,    Arrow,     Bomb,         FrostMissile, SporeBomb, Coin,       Orb})
        all.push_back(make());
    // Bolt takes arguments and so can't stand in the table above; its three variants share one
    // shape and differ only in name and colours. They come last, after the 21 models from the
    // table.
    all.push_back(Bolt("projectile/FireBolt", FIRE, EMBER));
    all.push_back(Bolt("projectile/GhostBolt", SPECTRAL, FROST));
    all.push_back(Bolt("projectile/SkeletonFireBolt", DARK_FIRE, Color{0.95f, 0.6f, 1.0f, 1}));
    return all;
}

} // namespace ostrel

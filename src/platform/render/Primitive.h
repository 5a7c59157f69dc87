#pragma once
#include <optional>
#include <string_view>

namespace ostrel {

/// The shapes every procedural model is built from, each of unit size centred on its origin (the
/// plane lies in XZ facing +Y; the cone's point is at +Y).
enum class Primitive { Cube, Sphere, Cylinder, Cone, Plane, Torus, Diamond, Count };

/// Number of primitive shapes.
inline constexpr int PRIMITIVE_COUNT = static_cast<int>(Primitive::Count);

/// The primitive's lower-case name as models and content spell it ("cube", "sphere", ...).
const char* PrimitiveName(Primitive primitive);
/// The primitive of that name (any letter case), if there is one.
std::optional<Primitive> PrimitiveByName(std::string_view name);

} // namespace ostrel

/*
 * Tints one renderer, once, in Awake: the one set in r, else the MeshRenderer found on this
 * object.
 */
#include "presentation/MaterialTilingOffset.h"

namespace ostrel {

void MaterialTilingOffset::Fields(FieldVisitor& v) {
    v("xOffset", xOffset);
    v("yOffset", yOffset);
    v("color", color);
    v("r", r);
}

void MaterialTilingOffset::Awake() {
    if (!r) r = GetComponent<MeshRenderer>();
    if (MeshRenderer* renderer = r.Get()) renderer->color = color;
}

} // namespace ostrel

/*
 * Draws small white or grey pictures from formulas. One table pairs each bare name with a function
 * that turns a point of the unit square into coverage and brightness. Apart from a plain fill and
 * a few radial fades, the shapes are signed distances: a minimum joins two of them, a maximum cuts
 * or clips, and a last step turns the result into soft-edged alpha. A request drops the optional
 * prefix, looks up the name and, if it is found, runs the function once per pixel.
 */
#include "platform/render/BuiltinSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace ostrel {

namespace {

// A shape as coverage and shade at a point of the unit square (0..1 on both axes, y up).
struct Ink {
    float alpha = 0; ///< coverage, 0 to 1
    float shade = 1; ///< brightness of the white, 0 to 1
};
using Shape = std::function<Ink(float x, float y)>;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Coverage of a signed distance (negative inside), anti-aliased over about one pixel.
float Cover(float distance) {
    // Scaling by SIZE turns the distance into pixels: alpha is 0.5 on the edge, 1 from half a
    // pixel inside (-1/128) and 0 from half a pixel outside.
    return Clamp01(0.5f - distance * BuiltinSprites::SIZE);
}

float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}
// Signed distance to a box given by its centre and half sizes. The radius first shrinks the core
// and is then taken off the distance, so rounding trims the corners but the box still reaches hw
// and hh. Keep the radius no larger than either.
float Box(float x, float y, float cx, float cy, float hw, float hh, float radius = 0) {
    float dx = std::fabs(x - cx) - hw + radius, dy = std::fabs(y - cy) - hh + radius;
    float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    // Inside the core the first term is 0 and the larger, negative axis distance takes over;
    // outlines and cuts need that negative value.
    return outside + std::min(std::max(dx, dy), 0.0f) - radius;
}
// Joins two shapes, as the smaller distance wins. Cutting b out of a is written as max(a, -b) in
// the shapes below.
float Union(float a, float b) {
    return std::min(a, b);
}

// Built on the first call and not changed afterwards, so pointers to its entries stay valid while
// the program runs. Its order is also the order Names returns.
const std::vector<std::pair<std::string, Shape>>& Shapes() {
    static const std::vector<std::pair<std::string, Shape>> shapes = {
        {"white",
         [](float, float) {
             return Ink{1, 1};
         }},
        {"rounded",
         [](float x, float y) {
             // The box fills the whole picture. Border pixel centres lie half a pixel inside it,
             // so they are fully opaque except near the rounded corners.
             return Ink{Cover(Box(x, y, 0.5f, 0.5f, 0.5f, 0.5f, 0.22f)), 1};
         }},
        {"circle",
         [](float x, float y) {
             return Ink{Cover(Circle(x, y, 0.5f, 0.5f, 0.48f)), 1};
         }},
        {"ring",
         [](float x, float y) {
             // The absolute distance to the circle line, less 0.07, leaves a band from radius 0.33
             // to 0.47.
             return Ink{Cover(std::fabs(Circle(x, y, 0.5f, 0.5f, 0.40f)) - 0.07f), 1};
         }},
        {"plus",
         [](float x, float y) {
             float d = Union(Box(x, y, 0.5f, 0.5f, 0.34f, 0.09f, 0.05f),
                             Box(x, y, 0.5f, 0.5f, 0.09f, 0.34f, 0.05f));
             return Ink{Cover(d), 1};
         }},
        {"glow",
         [](float x, float y) {
             // r is 0 in the middle and 1 where the sides are nearest, so the light is gone by the
             // border. Squaring steepens the fade: at r = 0.5 alpha is 0.25.
             float r = std::hypot(x - 0.5f, y - 0.5f) * 2;
             return Ink{Clamp01(1 - r) * Clamp01(1 - r), 1};
         }},
        {"soft",
         [](float x, float y) {
             float r = std::hypot(x - 0.5f, y - 0.5f) * 2;
             // The factor 1.4 overshoots and is clamped, which gives a solid core out to about r =
             // 0.53 before the fade.
             return Ink{Clamp01(1.4f * (1 - r * r)), 1};
         }},
        {"shadow",
         [](float x, float y) {
             float r = std::hypot(x - 0.5f, y - 0.5f) * 2;
             // Shade 0 makes this picture black, so a multiplying tint cannot colour it.
             return Ink{Clamp01(1 - r * r) * 0.9f, 0};
         }},
        {"tile",
         [](float x, float y) {
             float d = Box(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.12f);
             // The rim peaks 0.035 inside the edge and fades out about 0.033 to either side,
             // leaving the middle at alpha 0.55 and shade 0.8.
             float rim = Clamp01(1 - std::fabs(d + 0.035f) * 30);
             return Ink{Cover(d) * (0.55f + 0.45f * rim), 0.8f + 0.2f * rim};
         }},
        {"coin",
         [](float x, float y) {
             // A minted coin: a dark edge, a raised rim, a bright face and a star struck in its middle.
             float d = Circle(x, y, 0.5f, 0.5f, 0.46f);
             float face = Circle(x, y, 0.5f, 0.5f, 0.34f);
             float angle = std::atan2(y - 0.5f, x - 0.5f), r = std::hypot(x - 0.5f, y - 0.5f);
             // The star's outline swings between radius 0.06 and 0.20 five times a turn;
             // subtracting a quarter turn (1.5708) points one tip straight up.
             float star = r - (0.13f + 0.07f * std::cos(5 * (angle - 1.5708f)));
             // The tests run from the outside in, so their order matters: edge, then rim, then a
             // thin line along the star, and the bright face for what is left.
             float shade = d > -0.035f ? 0.62f : face > 0 ? 0.8f : std::fabs(star) < 0.02f ? 0.7f : 1.0f;
             return Ink{Cover(d), shade};
         }},
        {"heart",
         [](float x, float y) {
             float lobes = Union(Circle(x, y, 0.33f, 0.62f, 0.2f), Circle(x, y, 0.67f, 0.62f, 0.2f));
             // The point: inside both slanted edges below the lobes.
             float v = std::max(std::fabs(x - 0.5f) * 1.1f + (0.16f - y) * 0.9f, y - 0.62f);
             return Ink{Cover(Union(lobes, v - 0.28f)), 1};
         }},
        {"sword",
         [](float x, float y) {
             // A 45 degree turn keeps lengths, so Box still measures true distances. u grows from
             // 0 at the lower left corner to about 1.414 at the upper right; v runs across.
             float u = (x + y) * 0.7071f, v = (x - y) * 0.7071f; // along the diagonal
             float blade = Box(u, v, 0.80f, 0, 0.36f, 0.05f);
             float guard = Box(u, v, 0.40f, 0, 0.04f, 0.16f);
             float grip = Box(u, v, 0.28f, 0, 0.10f, 0.035f);
             return Ink{Cover(Union(blade, Union(guard, grip))), 1};
         }},
        {"boot",
         [](float x, float y) {
             float shaft = Box(x, y, 0.42f, 0.58f, 0.16f, 0.30f, 0.04f);
             float foot = Box(x, y, 0.55f, 0.2f, 0.30f, 0.12f, 0.08f);
             return Ink{Cover(Union(shaft, foot)), 1};
         }},
        {"cross",
         [](float x, float y) {
             return Ink{Cover(Union(Box(x, y, 0.5f, 0.5f, 0.1f, 0.42f), Box(x, y, 0.5f, 0.62f, 0.32f, 0.1f))),
                        1};
         }},
        {"flame",
         [](float x, float y) {
             float body = Circle(x, y, 0.5f, 0.36f, 0.28f);
             float tip = std::fabs(x - 0.5f) * 2.2f + (y - 0.95f) * -0.6f - 0.55f;
             float d = y > 0.36f ? std::max(tip, -body - 1) : body;
             return Ink{Cover(std::min(d, body)), 1};
         }},
        {"key",
         [](float x, float y) {
             float bow = std::fabs(Circle(x, y, 0.3f, 0.62f, 0.17f)) - 0.06f;
             float shaft = Box(x, y, 0.62f, 0.62f, 0.2f, 0.05f);
             float bit = Box(x, y, 0.76f, 0.52f, 0.05f, 0.08f);
             return Ink{Cover(Union(bow, Union(shaft, bit))), 1};
         }},
        {"skull",
         [](float x, float y) {
             float head =
                 Union(Circle(x, y, 0.5f, 0.58f, 0.32f), Box(x, y, 0.5f, 0.28f, 0.18f, 0.12f, 0.04f));
             float eyes = Union(Circle(x, y, 0.38f, 0.55f, 0.08f), Circle(x, y, 0.62f, 0.55f, 0.08f));
             // Within an eye, -eyes is positive, and the maximum moves that point outside the
             // head.
             return Ink{Cover(std::max(head, -eyes)), 1};
         }},
        {"hand",
         [](float x, float y) {
             float palm = Box(x, y, 0.5f, 0.32f, 0.2f, 0.2f, 0.08f);
             float finger = Box(x, y, 0.42f, 0.66f, 0.06f, 0.24f, 0.06f);
             float thumb = Box(x, y, 0.74f, 0.40f, 0.12f, 0.05f, 0.05f);
             return Ink{Cover(Union(palm, Union(finger, thumb))), 1};
         }},
        {"speaker",
         [](float x, float y) {
             float body = Box(x, y, 0.27f, 0.5f, 0.09f, 0.12f, 0.02f);
             // The half height is 0.12 at x = 0.36, matching the body, and 0.30 at x = 0.56, where
             // the cone ends.
             float half = 0.12f + (x - 0.36f) * 0.9f; // the cone widens to the right
             float cone = std::max(std::fabs(y - 0.5f) - half, std::max(0.36f - x, x - 0.56f));
             float wave = std::min(std::fabs(Circle(x, y, 0.5f, 0.5f, 0.2f)) - 0.035f,
                                   std::fabs(Circle(x, y, 0.5f, 0.5f, 0.32f)) - 0.035f);
             // Trims both full rings to arcs right of x = 0.62, inside a wedge opening from the
             // centre.
             wave = std::max(wave, std::max(0.62f - x, std::fabs(y - 0.5f) - (x - 0.5f) * 1.1f));
             return Ink{Cover(Union(Union(body, cone), wave)), 1};
         }},
        {"vibrate",
         [](float x, float y) {
             float phone = std::fabs(Box(x, y, 0.5f, 0.5f, 0.15f, 0.28f, 0.05f)) - 0.03f;
             float inner = Union(Box(x, y, 0.2f, 0.5f, 0.025f, 0.13f, 0.02f),
                                 Box(x, y, 0.8f, 0.5f, 0.025f, 0.13f, 0.02f));
             float outer = Union(Box(x, y, 0.09f, 0.5f, 0.025f, 0.07f, 0.02f),
                                 Box(x, y, 0.91f, 0.5f, 0.025f, 0.07f, 0.02f));
             return Ink{Cover(Union(phone, Union(inner, outer))), 1};
         }},
        {"gear",
         [](float x, float y) {
             float angle = std::atan2(y - 0.5f, x - 0.5f), r = std::hypot(x - 0.5f, y - 0.5f);
             // The cosine peaks eight times a turn, giving eight teeth out to 0.44 with gaps at
             // 0.34. The threshold 0.2 makes the teeth slightly narrower than the gaps.
             float teeth = std::cos(8 * angle) > 0.2f ? 0.44f : 0.34f;
             float wheel = r - teeth;
             float hole = 0.13f - r;
             return Ink{Cover(std::max(wheel, hole)), 1};
         }},
        {"barracks",
         [](float x, float y) {
             // A small fort: a wall with a gate, two towers with battlements, a flag on the left one.
             float wall = Box(x, y, 0.5f, 0.32f, 0.3f, 0.18f);
             float towers = Union(Box(x, y, 0.2f, 0.42f, 0.1f, 0.3f), Box(x, y, 0.8f, 0.42f, 0.1f, 0.3f));
             // A distance of 1 counts as outside, so the starting value adds no ink of its own.
             float merlons = 1;
             for (float cx : {0.14f, 0.26f, 0.74f, 0.86f})
                 merlons = Union(merlons, Box(x, y, cx, 0.76f, 0.035f, 0.05f));
             float gate = Union(Box(x, y, 0.5f, 0.22f, 0.09f, 0.1f), Circle(x, y, 0.5f, 0.32f, 0.09f));
             float flag = Union(Box(x, y, 0.2f, 0.86f, 0.012f, 0.1f), Box(x, y, 0.27f, 0.92f, 0.06f, 0.035f));
             float body = Union(Union(wall, towers), Union(merlons, flag));
             return Ink{Cover(std::max(body, -gate)), 1};
         }},
        {"camera",
         [](float x, float y) {
             float frame = std::fabs(Box(x, y, 0.5f, 0.5f, 0.38f, 0.38f, 0.12f)) - 0.045f;
             float lens = std::fabs(Circle(x, y, 0.5f, 0.5f, 0.17f)) - 0.045f;
             float dot = Circle(x, y, 0.71f, 0.71f, 0.045f);
             return Ink{Cover(Union(frame, Union(lens, dot))), 1};
         }},
    };
    return shapes;
}

// Exact, case-sensitive match by a linear walk; null means the name is unknown.
const Shape* FindShape(std::string_view bare) {
    for (const auto& [name, shape] : Shapes())
        if (name == bare) return &shape;
    return nullptr;
}

} // namespace

// The result views the caller's text and must not outlive it. A name shorter than the prefix is
// fine, since substr clamps the length.
std::string_view BuiltinSprites::Strip(std::string_view name) {
    return name.substr(0, PREFIX.size()) == PREFIX ? name.substr(PREFIX.size()) : std::string_view();
}

bool BuiltinSprites::Has(std::string_view name) {
    std::string_view bare = Strip(name);
    // An empty result from Strip means the whole text is tried instead: "coin" and "builtin/coin"
    // both match, while "builtin/" alone does not.
    return FindShape(bare.empty() ? name : bare) != nullptr;
}

// Nothing is cached: each successful call runs the shape 64 * 64 = 4096 times, so keep the result
// if it is needed often.
PixelImage BuiltinSprites::Make(std::string_view name) {
    std::string_view bare = Strip(name);
    const Shape* shape = FindShape(bare.empty() ? name : bare);
    PixelImage image;
    if (!shape) return image;
    image.width = image.height = SIZE;
    image.rgba.resize(static_cast<size_t>(SIZE) * SIZE * 4);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Samples at pixel centres, so column 0 reads x = 0.5 / 64. The shape's y runs up,
            // which makes row 0 its bottom.
            Ink ink = (*shape)((static_cast<float>(x) + 0.5f) / SIZE, (static_cast<float>(y) + 0.5f) / SIZE);
            uint8_t* px = image.At(x, y);
            auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); };
            // The shade is not multiplied by alpha, so blending has to treat the alpha as
            // straight.
            px[0] = px[1] = px[2] = byte(ink.shade);
            px[3] = byte(ink.alpha);
        }
    }
    return image;
}

std::vector<std::string> BuiltinSprites::Names() {
    std::vector<std::string> names;
    for (const auto& [name, shape] : Shapes())
        names.push_back(name);
    return names;
}

} // namespace ostrel

/*
 * Walks a canvas's object tree depth first and queues its images, texts and particles as textured
 * quads and triangles in a shared batch. The walk carries the canvas groups' state down by value
 * and hands each graphic its final opacity. Images and texts are laid out in their rect's own
 * units and then taken through its matrix, and texts on a screen canvas are also moved onto whole
 * pixels. The order of queueing is the order of painting, so whatever must lie on top has to be
 * queued later.
 */
#include "platform/backend/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ostrel {

namespace {

// Opacity at or below this is not drawn: 255/512 is about 0.498, which rounds to 0 in an 8-bit
// channel.
constexpr float INVISIBLE = 1.0f / 512;

glm::vec3 ToWorld(const glm::mat4& m, float x, float y) {
    return glm::vec3(m * glm::vec4(x, y, 0, 1));
}

// Replaces the colour's own alpha, so callers pass one that already includes it.
glm::vec4 Rgba(const Color& c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

} // namespace

// The root's own enabled flag is not tested here, since the walk checks that only on nested
// canvases.
void UiRenderer::DrawCanvas(const Canvas& root, bool screenSpace) {
    Walk(root.gameObject(), CanvasGroup::State{}, true, screenSpace);
}

// `state` is a copy, so a group's changes reach this object and its descendants but not its
// siblings.
void UiRenderer::Walk(const GameObject* go, CanvasGroup::State state, bool isRoot, bool screenSpace) {
    if (!go->activeSelf()) return;
    if (!isRoot)
        if (const Canvas* nested = go->GetComponent<Canvas>(); nested && !nested->enabled()) return;
    // Groups are applied before the components are drawn, so a group also fades the graphics on
    // its own object.
    for (const CanvasGroup* group : go->GetComponents<CanvasGroup>())
        group->ApplyTo(state);
    // Only this object's graphics are skipped when faded out; the children are still visited and
    // apply their own groups.
    if (state.alpha > INVISIBLE) {
        for (const auto& component : go->Components()) {
            if (!component->enabled()) continue;
            if (const auto* image = ComponentAs<const Image>(component.get()))
                DrawImage(*image, image->color().a * state.alpha);
            else if (const auto* text = ComponentAs<const Text>(component.get()))
                DrawText(*text, text->color().a * state.alpha, screenSpace);
            else if (const auto* ps = ComponentAs<const ParticleSystem>(component.get()))
                DrawParticles(*ps, state.alpha);
        }
    }
    for (size_t i = 0; i < go->childCount(); ++i)
        Walk(go->GetChild(i), state, false, screenSpace);
}

// A particle effect inside a canvas (a tap's burst) is drawn with the UI, in its place among the
// elements, its particles facing the screen; its sizes and speeds are in the canvas's units.
void UiRenderer::DrawParticles(const ParticleSystem& ps, float alpha) {
    if (ps.particleCount() == 0) return;
    // The buffer is a member so that its storage is reused from one effect to the next.
    _particles.clear();
    ps.GetParticles(Time::timeAsDouble(), _particles);
    const GLuint texture = _textures.Texture("builtin/soft").id();
    const Color& c = ps.startColor;
    for (const ParticleSystem::ParticleState& p : _particles) {
        // A particle grows as it fades: with startSize 10 it is 7 units wide at age 0 and 13 at
        // age 1, where its alpha reaches 0.
        const float half = ps.startSize * 0.5f * (0.7f + 0.6f * p.age);
        // Positions go to the batch without a matrix, unlike those of images and texts. Corners
        // run lower-left, upper-left, upper-right, lower-right, the order used for each quad here.
        const glm::vec3 corners[4] = {
            p.position + glm::vec3(-half, -half, 0), p.position + glm::vec3(-half, half, 0),
            p.position + glm::vec3(half, half, 0), p.position + glm::vec3(half, -half, 0)};
        _batch.Quad(texture, corners, {0, 0, 1, 1}, {c.r, c.g, c.b, c.a * alpha * (1 - p.age)});
        ++_drawn;
    }
}

void UiRenderer::DrawImage(const Image& image, float alpha) {
    const RectTransform* rt = image.rectTransform();
    if (!rt || alpha <= INVISIBLE) return;
    UIRect r = rt->rect();
    // RadialFill divides by the rect's size, so it relies on empty rects being turned away here.
    if (r.width() <= 0 || r.height() <= 0) return;
    const glm::mat4 m = rt->localToWorldMatrix();
    TextureRegion region = _textures.ForSprite(image.sprite.Get());
    glm::vec4 color = Rgba(image.color(), alpha);
    ++_drawn;

    glm::vec2 lo = r.min, hi = r.max();
    glm::vec4 uv = region.uv;
    // A sliced image without a sprite has no border to slice by and falls through to the plain
    // quad at the end.
    if (const Sprite* sprite = image.sprite.Get(); image.type == ImageType::Sliced && sprite) {
        for (const Image::Slice& slice :
             Image::Slices(r, uv, sprite->size(), sprite->border, image.pixelsPerUnitMultiplier)) {
            const glm::vec2 a = slice.rect.min, b = slice.rect.max();
            const glm::vec3 corners[4] = {ToWorld(m, a.x, a.y), ToWorld(m, a.x, b.y), ToWorld(m, b.x, b.y),
                                          ToWorld(m, b.x, a.y)};
            _batch.Quad(region.texture, corners, slice.uv, color);
        }
        return;
    }
    if (image.type == ImageType::Filled) {
        const float f = image.fillAmount();
        if (f <= 0) return;
        const bool fromEnd = image.fillOrigin == 1;
        if (image.fillMethod == FillMethod::Radial360) {
            RadialFill(image, m, region, color);
            return;
        }
        // `uv` holds u0, v0, u1, v1, so `axis` indexes the low edge and `axis + 2` the high edge
        // of the same direction.
        const int axis = image.fillMethod == FillMethod::Horizontal ? 0 : 1;
        float size = hi[axis] - lo[axis];
        float uvSize = uv[axis + 2] - uv[axis];
        // Rect and uv are cut by the same share, so the picture is uncovered rather than squeezed.
        // With x from 0 to 200, u from 0 to 1 and a fill of 0.25, the quad spans x 0 to 50 and u 0
        // to 0.25, or from the far end x 150 to 200 and u 0.75 to 1.
        if (fromEnd) {
            lo[axis] = hi[axis] - size * f;
            uv[axis] = uv[axis + 2] - uvSize * f;
        } else {
            hi[axis] = lo[axis] + size * f;
            uv[axis + 2] = uv[axis] + uvSize * f;
        }
    }
    const glm::vec3 corners[4] = {ToWorld(m, lo.x, lo.y), ToWorld(m, lo.x, hi.y), ToWorld(m, hi.x, hi.y),
                                  ToWorld(m, hi.x, lo.y)};
    _batch.Quad(region.texture, corners, uv, color);
}

// A clock-hand wipe: from the top (origin 0) or the bottom (origin 1), clockwise, over the fill's share
// of a turn. The fan's outer points run along the rect's border through its corners, so a full fill
// covers the rect exactly.
void UiRenderer::RadialFill(const Image& image, const glm::mat4& m, const TextureRegion& region,
                            const glm::vec4& color) {
    constexpr float TURN = 6.2831853f;
    constexpr int STEPS = 48;
    const UIRect r = image.rectTransform()->rect();
    const glm::vec2 c = r.center(), half = r.size * 0.5f;
    const float start = image.fillOrigin == 1 ? TURN * 0.5f : 0.0f;
    const float sweep = image.fillAmount() * TURN;

    std::vector<float> angles;
    // A full turn gets 48 steps and a quarter 12; at least one is kept so that a tiny fill still
    // forms a triangle.
    const int steps = std::max(1, static_cast<int>(std::ceil(STEPS * image.fillAmount())));
    for (int i = 0; i <= steps; ++i)
        angles.push_back(sweep * static_cast<float>(i) / static_cast<float>(steps));
    const float cornerAngle = std::atan2(half.x, half.y); // clockwise from the top to the upper-right corner
    // Without an outer point at each corner, the straight edge between two neighbouring points
    // would cut the corner off. In a square the corners stand at 45, 135, 225 and 315 degrees.
    for (float corner :
         {cornerAngle, TURN * 0.5f - cornerAngle, TURN * 0.5f + cornerAngle, TURN - cornerAngle}) {
        // Makes the angle relative to the start; the added turn keeps fmod's argument from going
        // negative. Starting at the bottom, the corner at 45 degrees becomes 45 - 180 + 360 = 225.
        float a = std::fmod(corner - start + TURN, TURN);
        if (a > 0 && a < sweep) angles.push_back(a);
    }
    // Neighbouring entries become the two edges of one triangle, so the corners must be sorted in
    // among the steps. A corner equal to a step only adds a triangle without area.
    std::sort(angles.begin(), angles.end());

    auto vertex = [&](glm::vec2 p) {
        glm::vec2 f = (p - r.min) / r.size;
        glm::vec2 uv{region.uv.x + (region.uv.z - region.uv.x) * f.x,
                     region.uv.y + (region.uv.w - region.uv.y) * f.y};
        return QuadBatch::Vertex{ToWorld(m, p.x, p.y), uv, color};
    };
    // Finds where a ray from the centre meets the rect: the nearer of the vertical and horizontal
    // sides wins, and a side parallel to the ray counts as out of reach. With half extents 100 and
    // 50, a ray at 45 degrees meets the top side at (50, 50) from the centre.
    auto border = [&](float a) {
        glm::vec2 d(std::sin(start + a), std::cos(start + a));
        float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f;
        float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f;
        return c + d * std::min(tx, ty);
    };
    std::vector<QuadBatch::Vertex> fan;
    fan.reserve(angles.size() * 3);
    for (size_t i = 1; i < angles.size(); ++i) {
        fan.push_back(vertex(c));
        fan.push_back(vertex(border(angles[i - 1])));
        fan.push_back(vertex(border(angles[i])));
    }
    _batch.Triangles(region.texture, fan.data(), fan.size());
}

int UiRenderer::FitSize(const Text& text, const std::vector<std::string_view>& lines, float width) {
    // Sizes set in code are held to what content may give, so no font is opened at an absurd size.
    const int largest = std::clamp(text.fontSize, 1, Text::MAX_FONT_SIZE);
    // Limited by `largest`, so a minimum above the text's own size cannot enlarge it.
    const int smallest = std::clamp(text.resizeTextMinSize, 1, largest);
    auto widest = [&](int size) {
        int w = 0;
        for (std::string_view line : lines)
            w = std::max(w, _texts.Width(text.font, size, line));
        return static_cast<float>(w);
    };
    const float first = widest(largest);
    // A widest line of 0 has nothing to shrink, and returning here also keeps it out of the
    // division below.
    if (first <= width || first <= 0) return largest;
    // Glyph widths scale almost linearly: the proportional size is the first guess; below it the largest
    // size that fits is found by halving (widths grow with the size), in about ten measurements.
    const int guess = std::max(smallest, static_cast<int>(static_cast<float>(largest) * width / first));
    // For size 40, a widest line of 300 and a width of 200 the guess is 26, taken at once if it
    // fits. The smallest size is returned unmeasured, so text may still overflow at it.
    if (guess <= smallest || widest(guess) <= width) return guess;
    // `tooWide` has been measured as too wide throughout, while `fits` is either the smallest size
    // or one measured as fitting; the loop ends when they are neighbours.
    int fits = smallest, tooWide = guess;
    while (tooWide - fits > 1) {
        const int mid = fits + (tooWide - fits) / 2;
        (widest(mid) <= width ? fits : tooWide) = mid;
    }
    return fits;
}

void UiRenderer::DrawText(const Text& text, float alpha, bool screenSpace) {
    const RectTransform* rt = text.rectTransform();
    if (!rt || alpha <= INVISIBLE || text.text().empty()) return;
    const UIRect r = rt->rect();
    const glm::mat4 m = rt->localToWorldMatrix();
    const glm::vec4 color = Rgba(text.color(), alpha);
    const auto lines = text.Lines();
    const int fitted = text.resizeTextForBestFit ? FitSize(text, lines, r.width())
                                                 : std::clamp(text.fontSize, 1, Text::MAX_FONT_SIZE);
    // On a scaled screen canvas the glyphs are made at the pixel size they show at, and their sizes
    // taken back into the canvas's units: sharp text at every scale.
    const float pixelsPerUnit = screenSpace ? glm::length(glm::vec3(m[0])) : 1.0f;
    // A canvas scaled to zero falls back to 1 instead of dividing by zero.
    const float unitsPerPixel = pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : 1.0f;
    // A fitted size of 24 on a canvas scaled by 1.5 is rasterised at 36 pixels; `unitsPerPixel`
    // then brings its measures back to the canvas's units.
    const int size = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(fitted) * (screenSpace ? pixelsPerUnit : 1))));
    const float skip =
        static_cast<float>(_texts.LineSkip(text.font, size)) * text.lineSpacing * unitsPerPixel;
    // The height is asked for through an empty line, which needs no texture.
    const float lineHeight = static_cast<float>(_texts.Get(text.font, size, "").height) * unitsPerPixel;
    // The last line adds its height, not a skip: three lines with a skip of 30 and a height of 28
    // take 88 units.
    const float block = skip * static_cast<float>(lines.size() - 1) + lineHeight;

    const int anchor = static_cast<int>(text.alignment);
    const int column = anchor % 3, row = anchor / 3; // left/centre/right; upper/middle/lower
    // y grows upwards, so the block hangs down from `top` in all three rows.
    float top = row == 0 ? r.max().y : row == 1 ? r.center().y + block * 0.5f : r.min.y + block;
    ++_drawn;
    // The outline is the same glyphs in the outline colour, drawn first at eight offsets around.
    const bool outlined = text.outlineWidth > 0 && text.outlineColor.a * alpha > INVISIBLE;
    const glm::vec4 outlineColor = Rgba(text.outlineColor, text.outlineColor.a * alpha);
    const float o = text.outlineWidth;
    const glm::vec2 OFFSETS[] = {{-o, 0}, {o, 0}, {0, -o}, {0, o}, {-o, -o}, {-o, o}, {o, -o}, {o, o}};
    // Pass 0 queues the outlines of all lines before pass 1 queues the glyphs, so an outline
    // cannot cover a neighbouring line's letters.
    for (int pass = outlined ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < lines.size(); ++i) {
            TextCache::Line line = _texts.Get(text.font, size, lines[i]);
            // A blank line draws nothing but still takes up its place, since y depends on the
            // line's index.
            if (!line.texture) continue;
            float w = static_cast<float>(line.width) * unitsPerPixel,
                  h = static_cast<float>(line.height) * unitsPerPixel;
            // Each line is aligned by its own width, not by that of the widest.
            float x = column == 0 ? r.min.x : column == 1 ? r.center().x - w * 0.5f : r.max().x - w;
            float y = top - skip * static_cast<float>(i) - h;
            glm::vec3 corners[4] = {ToWorld(m, x, y), ToWorld(m, x, y + h), ToWorld(m, x + w, y + h),
                                    ToWorld(m, x + w, y)};
            if (screenSpace) {
                // Glyphs are sharp only on whole pixels: move the line, keeping its size.
                glm::vec3 shift = glm::round(corners[0]) - corners[0];
                // Only x and y are snapped; the depth stays as the matrix gave it.
                shift.z = 0;
                for (glm::vec3& corner : corners)
                    corner += shift;
            }
            if (pass == 1) {
                _batch.Quad(line.texture->id(), corners, {0, 0, 1, 1}, color);
                continue;
            }
            for (const glm::vec2& offset : OFFSETS) {
                // Subtracting the transformed origin removes the matrix's translation and leaves
                // the offset's direction and scale. It is added to corners already snapped, so the
                // outline stays centred on the glyphs.
                const glm::vec3 d = ToWorld(m, offset.x, offset.y) - ToWorld(m, 0, 0);
                glm::vec3 moved[4];
                for (int c = 0; c < 4; ++c)
                    moved[c] = corners[c] + d;
                _batch.Quad(line.texture->id(), moved, {0, 0, 1, 1}, outlineColor);
            }
        }
    }
}

} // namespace ostrel

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/backend/sdl/MeshBatch.h"

namespace ostrel {

/// Pictures of models, for card icons: a texture named "model/<model name>", optionally followed by
/// "#RRGGBB" for the tint (white otherwise), e.g. "model/unit/Archer#3D7BFF", shows that model at rest,
/// seen from the front and a little above, on a transparent background. A picture is asked for while
/// a frame is being drawn and painted at the start of the next one, so it is see-through for one frame.
class ModelPictures {
public:
    /// Prefix of a model picture's texture name.
    static constexpr std::string_view PREFIX = "model/";
    /// Side of a picture in pixels.
    static constexpr int SIZE = 192;

    /// Paints with `meshes`, which must outlive it.
    explicit ModelPictures(MeshBatch& meshes) : _meshes(meshes) {}

    /// True if a texture name asks for a model picture.
    static bool IsPictureName(std::string_view name) { return name.substr(0, PREFIX.size()) == PREFIX; }
    /// Queues a picture to paint into `texture` (a SIZE × SIZE texture).
    void Request(const std::string& name, GLuint texture) { _pending.push_back({name, texture}); }
    /// Paints the queued pictures (call before the frame's own drawing: it leaves the default framebuffer
    /// bound but the viewport and depth state changed).
    void PaintPending();

private:
    struct Request_ {
        std::string name;
        GLuint texture;
    };
    void Paint(const Request_& request);

    MeshBatch& _meshes;
    std::vector<Request_> _pending;
};

} // namespace ostrel

#pragma once
#include <cstdint>
#include <vector>

#include "platform/camera/CameraView.h"
#include "platform/core/Engine.h"

namespace ostrel {

class Camera;
class VirtualCamera;

/// Knows the enabled cameras and virtual cameras and decides what the main camera shows. The main
/// camera's own pose (wherever game code puts it) is a view too, of OWN_VIEW_PRIORITY: a virtual
/// camera takes over when its priority is at least that and no other beats it. A switch cuts, or
/// blends over the main camera's `virtualCameraBlend` seconds of game time; when no virtual camera is
/// live any more the main camera goes back to the pose it had before one took over.
class CameraDirector : public EngineService {
public:
    /// Priority of the main camera's own view; it loses ties, so a virtual camera at this priority
    /// (the default) shows, and one at 0 does not.
    static constexpr int OWN_VIEW_PRIORITY = 10;

    /// Made by the engine on first use.
    explicit CameraDirector(Engine&) {}

    // --- Cameras (registered by their OnEnable and OnDisable) -----------------------------------------
    /// Adds an enabled camera at the end (once).
    void AddCamera(Camera* camera);
    /// Forgets a camera.
    void RemoveCamera(Camera* camera);
    /// Enabled cameras on active objects, in enabling order.
    const std::vector<Camera*>& cameras() const { return _cameras; }
    /// The first of them tagged as the main camera, or null.
    Camera* Main() const;

    // --- Virtual cameras ------------------------------------------------------------------------------
    /// Adds an enabled virtual camera and makes it the latest enabled.
    void AddVirtualCamera(VirtualCamera* camera);
    /// Forgets a virtual camera.
    void RemoveVirtualCamera(VirtualCamera* camera);
    /// The virtual camera whose view the main camera takes now, or null when its own view wins.
    VirtualCamera* Live() const;
    /// A blend between two views is under way.
    bool IsBlending() const { return _blending; }
    /// Moves `camera` to the live view for this frame (the main camera calls it after LateUpdate).
    void Drive(Camera& camera);

    /// The current engine's director (made on first use).
    static CameraDirector& Get();
    /// The current engine's director if it exists.
    static CameraDirector* Find();

private:
    static CameraView Capture(const Camera& camera);
    static void Apply(Camera& camera, const CameraView& view);

    std::vector<Camera*> _cameras;
    std::vector<VirtualCamera*> _virtual;
    uint64_t _nextActivation = 1;

    Ref<Camera> _driven;       // the camera Drive last moved
    Ref<VirtualCamera> _shown; // the virtual camera it shows (empty: its own view)
    bool _showingOwn = true;
    CameraView _ownView; // the driven camera's own pose and lens
    bool _blending = false;
    CameraView _blendFrom;
    float _blendElapsed = 0;
};

} // namespace ostrel

#pragma once

namespace ostrel {

/// Registers the camera room's component classes for content (Camera, VirtualCamera).
void RegisterCameraTypes();

} // namespace ostrel

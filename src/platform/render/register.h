// Registers the render components (Camera, MeshRenderer, Light, ParticleSystem) for content files,
// and places world canvases through the main camera.
#pragma once

namespace engine {
void RegisterRenderComponents();
}  // namespace engine

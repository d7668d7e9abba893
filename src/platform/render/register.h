// Registers the render components (Camera, MeshRenderer, Light, ParticleSystem) for content files.
#pragma once

namespace engine {
void RegisterRenderComponents();
}  // namespace engine

/*
 * Makes the render components known to the registry by name and gives Canvas a callback that turns
 * a world point into a screen position.
 */
#include "platform/render/register.h"

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/registry.h"
#include "platform/ui/canvas.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    // World canvases sit where the main camera sees their anchor.
    Canvas::SetWorldToScreen([](const Vector3& world) -> std::optional<Vector2> {
        // Looked up on each call, so a change of main camera needs no new registration.
        const Camera* camera = Camera::main();
        if (!camera) return std::nullopt;
        const Vector3 point = camera->WorldToScreenPoint(world);
        // Here, as without a camera, the caller gets an empty optional.
        if (point.z <= 0) return std::nullopt;
        return Vector2(point.x, point.y);
    });
}

}  // namespace engine

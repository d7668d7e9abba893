/*
 * Ties each physics component class to the type name that scene and template data use for it.
 * RegisterPhysicsComponents has to run before such data is loaded, since a name missing from the
 * registry has no class behind it.
 */
#include "platform/physics/physics_components.h"

#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/registry.h"

namespace engine {

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<MeshCollider>("MeshCollider");
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<CharacterController>("CharacterController");
    ComponentRegistry::Register<WheelCollider>("WheelCollider");
}

}  // namespace engine

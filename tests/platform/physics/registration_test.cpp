/*
 * Checks that physics components can be created by type name and filled from JSON: the type is
 * looked up in ComponentRegistry, the component is added by name, and ReadFields writes the values
 * through the type's field table. Two colliders go through all of these steps.
 */
#include <gtest/gtest.h>

#include "physics_test_util.h"
#include "platform/json/json.h"
#include "platform/physics/physics_components.h"
#include "platform/scene/registry.h"

namespace {

using namespace engine;

TEST(PhysicsRegistrationTest, ScenesAuthorCollidersByTypeAndFields) {
    testing_support::TestWorld world;
    // Registration comes first because every lookup by name below depends on it.
    RegisterPhysicsComponents();
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "Rigidbody",
                             "CharacterController", "WheelCollider"})
        EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name;

    const ComponentType* type = ComponentRegistry::Find("BoxCollider");
    GameObject* go = GameObject::Create("Authored");
    auto* box = static_cast<BoxCollider*>(go->AddComponent("BoxCollider"));
    ASSERT_NE(box, nullptr);
    ReadContext ctx;
    ReadFields(*type->fields, box, ParseJson(R"({"center": [0, 0.5, 0], "size": [1, 2, 3], "isTrigger": true})").value,
               ctx);
    // Problems are gathered in the context, so it is checked before the values.
    EXPECT_TRUE(ctx.Errors().empty());
    EXPECT_EQ(box->size, Vector3(1, 2, 3));
    EXPECT_EQ(box->center, Vector3(0, 0.5f, 0));
    EXPECT_TRUE(box->isTrigger);

    auto* capsule = static_cast<CapsuleCollider*>(go->AddComponent("CapsuleCollider"));
    ReadFields(*ComponentRegistry::Find("CapsuleCollider")->fields, capsule,
               ParseJson(R"({"axis": "Z", "height": 3})").value, ctx);
    // The enum is written as text and the height as a whole number; both must arrive in the
    // field's own type.
    EXPECT_EQ(capsule->axis, CapsuleCollider::Axis::Z);
    EXPECT_EQ(capsule->height, 3.0f);
}

}  // namespace

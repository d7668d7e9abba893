/*
 * Runs raycast wheels as part of the physics step. PhysicsWorld::ApplyWheels first casts a ray for
 * each usable wheel and collects the contacts, then turns them into suspension, drive, brake and
 * grip forces on the Bullet bodies. The results go back into the wheel's private fields, which
 * GetWorldPose and groundCollider read between steps. OnEnable and OnDisable add the wheel to and
 * remove it from the world's list.
 */
#include "platform/physics/wheel_collider.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"

namespace engine {

using namespace physics_detail;

namespace {

// Share of the body's sideways velocity a wheel cancels per step (below 1 keeps four wheels from
// overshooting together).
constexpr float kLateralGrip = 0.5f;

// Finds the nearest ground a wheel may stand on. needsCollision replaces Bullet's own group and
// mask test, so filtering rests on the checks here. The pointers world, own and wheel have no
// defaults and must be set before rayTest.
struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
    const PhysicsWorld* world;
    const btCollisionObject* own;
    const WheelCollider* wheel;
    Collider* collider = nullptr;
    WheelRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != own && !world->IsTriggerObject(o);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo && r.m_collisionObject->getCollisionShape()->isCompound()
                        ? r.m_localShapeInfo->m_triangleIndex
                        : -1;
        Collider* c = world->ColliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction rejects the hit without shortening the ray, so ground
        // behind a trigger or an ignored layer is still found.
        if (!c || c->isTrigger) return m_closestHitFraction;
        if (!Physics::GetLayerCollision(wheel->gameObject()->layer(), c->gameObject()->layer()))
            return m_closestHitFraction;
        // The base call shortens the ray to this hit, so later hits must be nearer and the last
        // collider stored belongs to the closest one.
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// One grounded wheel, carried from the ray pass to the force pass of ApplyWheels. compression is
// in metres and can exceed the suspension travel.
struct WheelContact {
    WheelCollider* wheel;
    BodyRec* body;
    Vector3 point, normal, up;
    float compression;
};

}  // namespace

void WheelCollider::OnEnable() { PhysicsWorld::Get().AddWheel(this); }

void WheelCollider::OnDisable() {
    // Existing can return null, and then there is no list to leave.
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveWheel(this);
    grounded_ = false;
}

void WheelCollider::OnDestroy() {}

Rigidbody* WheelCollider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>(true) : nullptr;
}

Collider* WheelCollider::groundCollider() const { return grounded_ ? ground_.Get() : nullptr; }

// The wheel centre sits extension_ below the mount, or at full travel while airborne. The rotation
// applies right to left: spin around the axle, then steering, then the body's rotation.
void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    const Rigidbody* rb = attachedRigidbody();
    Quaternion base = rb ? rb->transform()->rotation() : t->rotation();
    Vector3 up = base * Vec3::Up;
    position = t->TransformPoint(center) - up * (grounded_ ? extension_ : std::max(suspensionDistance, 0.0f));
    rotation = base * Math::AngleAxis(steerAngle, Vec3::Up) * Math::AngleAxis(spin_, Vec3::Right);
}

// Works in two passes because a wheel's share of the body's mass depends on how many wheels of
// that body touch ground, which is known only after every ray is cast.
void PhysicsWorld::ApplyWheels(float dt) {
    std::vector<WheelContact> contacts;
    std::map<BodyRec*, int> groundedPerBody;
    for (WheelRec& rec : wheels_) {
        WheelCollider* w = rec.ref.Get();
        if (!w) continue;
        w->grounded_ = false;
        BodyRec* b = BodyRecOf(w->attachedRigidbody());
        if (!w->isActiveAndEnabled() || !b || b->kinematic) continue;
        float radius = std::max(w->radius, kMinShapeSize);
        float travel = std::max(w->suspensionDistance, 0.0f);
        Vector3 up = b->rigidbody->transform()->rotation() * Vec3::Up;
        Vector3 mount = w->transform()->TransformPoint(w->center);
        btVector3 from = ToBt(mount), to = ToBt(mount - up * (travel + radius));
        WheelRay ray(from, to);
        ray.world = this;
        ray.own = b->body.get();
        ray.wheel = w;
        world_->rayTest(from, to, ray);
        if (!ray.hasHit()) {
            w->compression_ = 0;
            w->extension_ = travel;
            w->ground_.Reset();
            continue;
        }
        // With travel 0.3 and radius 0.5 the ray is 0.8 long. A hit at fraction 0.75 gives
        // distance 0.6, extension 0.1 and compression 0.2. Nearer than the radius, extension stays
        // at 0 while compression keeps growing.
        float distance = float(ray.m_closestHitFraction) * (travel + radius);
        w->grounded_ = true;
        w->ground_ = ray.collider;
        w->extension_ = std::max(distance - radius, 0.0f);
        contacts.push_back({w, b, FromBt(ray.m_hitPointWorld), Math::Normalized(FromBt(ray.m_hitNormalWorld)), up,
                            travel + radius - distance});
        ++groundedPerBody[b];
    }
    for (const WheelContact& c : contacts) {
        WheelCollider& w = *c.wheel;
        btRigidBody* body = c.body->body.get();
        float radius = std::max(w.radius, kMinShapeSize);
        // A 1200 kg body on four grounded wheels gives 300 kg to each. Zero inverse mass, Bullet's
        // mark for an immovable body, gives 0.
        float massShare =
            (body->getInvMass() > 0 ? float(1.0 / body->getInvMass()) : 0.0f) / float(groundedPerBody[c.body]);

        // Uses the previous step's compression_, so it must be read before the next line
        // overwrites it. The ray pass zeroes it for airborne wheels.
        float compressionSpeed = (c.compression - w.compression_) / dt;
        w.compression_ = c.compression;
        // The floor of 0 keeps a fast rebound from making the damper pull the body towards the
        // ground.
        float load = std::max(w.spring * c.compression + w.damper * compressionSpeed, 0.0f);

        Quaternion bodyRot = c.body->rigidbody->transform()->rotation();
        Vector3 forward = bodyRot * (Math::AngleAxis(w.steerAngle, Vec3::Up) * Vec3::Forward);
        // Removes the part along the normal, so drive and brake act along the slope.
        forward = Math::Normalized(forward - c.normal * glm::dot(forward, c.normal));
        Vector3 side = glm::cross(c.normal, forward);
        btVector3 rel = ToBt(c.point) - body->getCenterOfMassPosition();
        // Grip acts at the height of the centre of mass, so that it does not roll the body over
        // (and the roll does not feed back into the grip).
        btVector3 up = ToBt(c.up);
        btVector3 gripRel = rel - up * rel.dot(up);
        Vector3 v = FromBt(body->getVelocityInLocalPoint(gripRel));
        float vForward = glm::dot(v, forward), vSide = glm::dot(v, side);

        float drive = w.motorTorque / radius;
        // The force that would halt this wheel's mass share in one step: 300 kg at 2 m/s with dt
        // 0.02 gives 30000 N. Capping the brake here keeps it from reversing the motion.
        float stop = massShare * std::abs(vForward) / dt;
        float brake = std::min(std::max(w.brakeTorque, 0.0f) / radius, stop) * (vForward > 0 ? -1.0f : 1.0f);
        float longitudinal = drive + brake;
        float lateral = -vSide * massShare / dt * kLateralGrip;
        float grip = std::max(w.friction, 0.0f) * load;
        float magnitude = std::sqrt(longitudinal * longitudinal + lateral * lateral);
        // Scales both forces together, keeping their direction: 6000 and 8000 combine to 10000, so
        // a grip of 5000 halves them to 3000 and 4000.
        if (magnitude > grip && magnitude > 0) {
            longitudinal *= grip / magnitude;
            lateral *= grip / magnitude;
        }
        body->applyForce(ToBt(c.normal * load), rel);
        body->applyForce(ToBt(forward * longitudinal + side * lateral), gripRel);
        // applyForce does not wake a sleeping body.
        body->activate(true);

        float spinRate = vForward / radius;  // radians per second
        w.spin_ = std::fmod(w.spin_ + spinRate * dt * Math::Rad2Deg, 360.0f);
        w.rpm_ = spinRate * 60.0f / (2.0f * Math::Pi);
    }
}

}  // namespace engine

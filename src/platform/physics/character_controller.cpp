#include "platform/physics/character_controller.h"

#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace engine {

using namespace physics_detail;

struct PhysicsWorld::SweepResult {
    bool hit = false;
    float fraction = 1;
    Vector3 normal{0};
    Vector3 point{0};
    Collider* collider = nullptr;
};

namespace {

constexpr int kSlideIterations = 4;

struct ControllerSweep : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld* world;
    const btCollisionObject* self;
    const Collider* controller;
    btVector3 direction;
    PhysicsWorld::SweepResult* result;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && !world->IsTriggerObject(o);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(direction) > 0) return m_closestHitFraction;  // moving away from it
        int child = r.m_localShapeInfo && r.m_hitCollisionObject->getCollisionShape()->isCompound()
                        ? r.m_localShapeInfo->m_triangleIndex
                        : -1;
        Collider* c = world->ColliderOf(r.m_hitCollisionObject, child);
        if (!c || c->isTrigger || !world->MayMeet(controller, c)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        result->hit = true;
        result->fraction = float(r.m_hitFraction);
        result->normal = Math::Normalized(FromBt(n));
        result->point = FromBt(r.m_hitPointLocal);
        result->collider = c;
        return r.m_hitFraction;
    }
};

bool Walkable(const Vector3& normal, float slopeLimit) { return Math::Angle(normal, Vec3::Up) <= slopeLimit + 0.01f; }

// The rounded bottom landing on a ledge's edge meets it at a slant whatever the ledge is: the face
// just past the edge, probed straight down, says whether it can be stood on. It must lie level with
// the contact (edges are rounded by the collision margin) and no higher than `highest`.
bool EdgeOfWalkableFace(const Collider* collider, const Vector3& point, const Vector3& normal, float slopeLimit,
                        float highest) {
    Vector3 inward(-normal.x, 0, -normal.z);
    const float length = glm::length(inward);
    if (length < 1e-4f || normal.y < 0.1f || !collider) return false;
    constexpr float kPast = 0.03f, kAbove = 0.1f, kLevel = 0.05f;
    const Vector3 origin = point + inward * (kPast / length) + Vec3::Up * kAbove;
    for (const RaycastHit& hit :
         Physics::RaycastAll(origin, Vec3::Down, 2 * kAbove, Physics::AllLayers, QueryTriggerInteraction::Ignore)) {
        if (hit.collider == collider)  // the face the edge bounds, level with the contact
            return std::abs(hit.point.y - point.y) < kLevel && hit.point.y <= highest &&
                   Walkable(hit.normal, slopeLimit);
    }
    return false;
}

}  // namespace

Rigidbody* ControllerColliderHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject* ControllerColliderHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* ControllerColliderHit::transform() const { return collider ? collider->transform() : nullptr; }

CollisionFlags CharacterController::Move(const Vector3& displacement) {
    if (!isActiveAndEnabled() || !physicsId()) return CollisionFlags::None;
    return PhysicsWorld::Get().MoveController(this, displacement);
}

PhysicsWorld::SweepResult PhysicsWorld::SweepController(const ColliderRec& rec, const Vector3& from,
                                                        const Vector3& to) const {
    SweepResult result;
    if (glm::length(to - from) < 1e-7f) return result;
    ControllerSweep cb;
    cb.world = this;
    cb.self = rec.object.get();
    cb.controller = rec.collider;
    cb.direction = ToBt(to - from);
    cb.result = &result;
    world_->convexSweepTest(static_cast<const btConvexShape*>(rec.shape.get()), ToBt(from, Math::Identity()),
                            ToBt(to, Math::Identity()), cb);
    return result;
}

CollisionFlags PhysicsWorld::MoveController(CharacterController* cc, const Vector3& displacement) {
    Sync();  // sweep against the world as it stands now
    if (!cc->physicsId_) return CollisionFlags::None;
    ColliderRec& rec = *colliders_[cc->physicsId_ - 1];
    if (!rec.object) return CollisionFlags::None;
    RideGround(rec);  // the platform may have moved since the last step
    Transform* t = cc->transform();
    const Vector3 offset = t->rotation() * rec.shapeOffset;
    const Vector3 start = t->position() + offset;
    const float skin = std::max(cc->skinWidth, 0.001f);
    const float slopeLimit = std::clamp(cc->slopeLimit, 0.0f, 90.0f);
    const auto* capsule = static_cast<const btCapsuleShape*>(rec.shape.get());
    const float feetY = start.y - float(capsule->getHalfHeight() + capsule->getRadius());
    Vector3 pos = start;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<ControllerColliderHit> hits;
    Ref<Collider> ground;
    Vector3 groundPoint{0};

    auto record = [&](const SweepResult& r, const Vector3& dir, float length) {
        ControllerColliderHit h;
        h.controller = cc;
        h.collider = r.collider;
        h.point = r.point;
        h.normal = r.normal;
        h.moveDirection = dir;
        h.moveLength = length;
        hits.push_back(h);
    };
    // Moves `delta` from pos; the sweep reaches skin further so that resting contacts are seen.
    auto sweepBy = [&](const Vector3& delta, SweepResult& r) {
        float length = glm::length(delta);
        Vector3 dir = delta / length;
        r = SweepController(rec, pos, pos + dir * (length + skin));
        if (!r.hit) {
            pos += delta;
            return length;
        }
        float travel = std::clamp(r.fraction * (length + skin) - skin, 0.0f, length);
        pos += dir * travel;
        return travel;
    };

    Vector3 horizontal(displacement.x, 0, displacement.z);
    float vertical = displacement.y;
    bool grounded = false;
    // One try of the three passes; a step that lands on a slope too steep to stand on is undone.
    auto attempt = [&](bool stepping) {
        pos = start;
        flags = CollisionFlags::None;
        hits.clear();
        ground.Reset();
        grounded = false;
        bool steepLanding = false;
        float stepUp = 0;

        // 1. Up: by the step offset (to climb ledges) and any upward displacement.
        float up = (stepping ? cc->stepOffset : 0.0f) + std::max(vertical, 0.0f);
        if (up > 0) {
            SweepResult r;
            float moved = sweepBy(Vec3::Up * up, r);
            if (r.hit) {
                flags = flags | CollisionFlags::Above;
                record(r, Vec3::Up, up);
            }
            stepUp = std::max(moved - std::max(vertical, 0.0f), 0.0f);
            if (!stepping) stepUp = 0;
        }

        // 2. Across, sliding along what it meets; slopes steeper than the limit act as walls.
        Vector3 delta = horizontal;
        for (int i = 0; i < kSlideIterations && glm::length(delta) > 1e-6f; ++i) {
            SweepResult r;
            float length = glm::length(delta);
            float travel = sweepBy(delta, r);
            if (!r.hit) break;
            record(r, delta / length, length);
            Vector3 n = r.normal;
            // A walkable face is climbed only where a step could reach; higher up it is a wall
            // (the rounded bottom touching a ledge's edge must not ride up it).
            if (Walkable(n, slopeLimit) && n.y > 0 && r.point.y <= feetY + cc->stepOffset) {
                flags = flags | CollisionFlags::Below;
            } else {
                flags = flags | CollisionFlags::Sides;
                n = Math::Normalized(Vector3(n.x, 0, n.z));
            }
            Vector3 rest = delta * (1.0f - travel / length);
            delta = rest - n * glm::dot(rest, n);
        }

        // 3. Down: back by the step taken and by any downward displacement.
        float down = stepUp + std::max(-vertical, 0.0f);
        if (down > 0) {
            SweepResult r;
            sweepBy(Vec3::Down * down, r);
            if (r.hit) {
                record(r, Vec3::Down, down);
                if (Walkable(r.normal, slopeLimit) ||
                    (stepUp > 0 &&
                     EdgeOfWalkableFace(r.collider, r.point, r.normal, slopeLimit, feetY + cc->stepOffset))) {
                    grounded = true;
                    flags = flags | CollisionFlags::Below;
                    ground = r.collider;
                    groundPoint = r.point;
                } else {
                    flags = flags | CollisionFlags::Sides;
                    steepLanding = true;
                }
            }
        }
        return !(stepping && steepLanding && pos.y > start.y + 1e-4f);
    };
    bool canStep = cc->isGrounded_ && glm::length(horizontal) > 1e-5f && cc->stepOffset > 0;
    if (!attempt(canStep)) attempt(false);
    (void)groundPoint;

    Vector3 moved = pos - start;
    if (glm::length(moved) >= cc->minMoveDistance || grounded != cc->isGrounded_) t->SetPosition(pos - offset);
    PoseSeparate(rec);
    rec.stamp = cc->placedStamp_ = t->changeStamp();
    float dt = Time::deltaTime();
    cc->velocity_ = dt > 0 ? moved / dt : Vec3::Zero;
    cc->isGrounded_ = grounded;
    cc->flags_ = flags;
    cc->ground_ = ground;
    if (Collider* g = ground.Get()) cc->groundLocalPoint_ = g->transform()->InverseTransformPoint(t->position());

    Ref<CharacterController> self(cc);
    for (ControllerColliderHit& h : hits) {
        if (!self) break;
        if (!Ref<Collider>(h.collider)) continue;
        cc->onControllerColliderHit.Raise(h);
    }
    return flags;
}

void PhysicsWorld::RideGround(ColliderRec& rec) {
    auto* cc = static_cast<CharacterController*>(rec.collider);
    Transform* t = cc->transform();
    if (t->changeStamp() != cc->placedStamp_) cc->ground_.Reset();  // placed by hand: it left the platform
    Collider* ground = cc->ground_.Get();
    if (!cc->isGrounded_ || !ground || !ground->physicsId_) return;
    Vector3 carried = ground->transform()->TransformPoint(cc->groundLocalPoint_);
    if (glm::length(carried - t->position()) < 1e-6f) return;
    t->SetPosition(carried);
    PoseSeparate(rec);
    rec.stamp = cc->placedStamp_ = t->changeStamp();
}

void PhysicsWorld::RideControllers() {
    for (auto& rec : colliders_)
        if (rec && rec->object && rec->collider->kind() == Collider::Kind::Controller) RideGround(*rec);
}

}  // namespace engine

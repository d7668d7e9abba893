/*
 * Answers ray, sphere sweep and overlap queries and keeps the rules for which layers and collider
 * pairs may meet. A query builds a Bullet callback on the stack, hands it to the world and reads
 * the hits it gathered; the callbacks share one filter that turns Bullet's object and child index
 * into a Collider and checks its layer and trigger flag. Queries come back empty when no world
 * exists. The layer matrix and the trigger default are statics independent of any world, while
 * ignored pairs live in the world; a change to the matrix or the pairs is followed by
 * FilterChanged so that the world learns of it.
 */
#include "platform/physics/physics.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/json/json.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kFarthest = 1.0e5f;  // length of an "infinite" ray

// Bit b of row a says whether layers a and b collide, and every bit starts set. A row has 32 bits,
// so Layers::Count must not go above 32. The matrix has to stay symmetric, which
// IgnoreLayerCollision ensures by writing both rows.
struct LayerMatrix {
    uint32_t rows[Layers::Count];
    LayerMatrix() { std::fill(std::begin(rows), std::end(rows), 0xffffffffu); }
};
// A function-local static is built on first use, so the matrix is ready even for code that runs
// during static initialisation.
LayerMatrix& Matrix() {
    static LayerMatrix m;
    return m;
}
bool& HitTriggersGlobal() {
    static bool hit = true;
    return hit;
}

bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && HitTriggersGlobal());
}

// Filters hits by the collider's layer and trigger flag; keeps the nearest or all.
template <typename Base>
struct QueryFilter {
    const PhysicsWorld* world;
    uint32_t mask;
    bool triggers;
    // A null result means the hit is to be treated as if the object were not there. The child
    // index selects one collider of a compound object; -1 stands for an object without children.
    Collider* Accept(const btCollisionObject* object, int child) const {
        Collider* c = world->ColliderOf(object, child);
        if (!c) return nullptr;
        // Layer 3 tests bit 3, so a mask of 8 accepts it. The & 31 keeps the shift inside the
        // 32-bit mask.
        if (!(mask & (1u << (c->gameObject()->layer() & 31)))) return nullptr;
        if (c->isTrigger && !triggers) return nullptr;
        return c;
    }
};

struct RayCollect : btCollisionWorld::RayResultCallback, QueryFilter<RayCollect> {
    btVector3 from, to;
    bool all;
    std::vector<RaycastHit> hits;
    RayCollect(const PhysicsWorld* w, uint32_t m, bool t, const btVector3& f, const btVector3& e, bool a)
        : QueryFilter{w, m, t}, from(f), to(e), all(a) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // For a compound Bullet puts the child's index in m_triangleIndex, but for a plain mesh
        // the same field is a triangle number, which must not be used to look up a child.
        if (!r.m_collisionObject->getCollisionShape()->isCompound()) child = -1;
        Collider* c = Accept(r.m_collisionObject, child);
        // Returning the fraction unchanged lets the ray go on, so a filtered object does not hide
        // what lies behind it.
        if (!c) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = FromBt(from.lerp(to, r.m_hitFraction));
        hit.normal = Math::Normalized(FromBt(n));
        hit.distance = float((to - from).length() * r.m_hitFraction);
        hit.collider = c;
        m_collisionObject = r.m_collisionObject;
        // With the closest fraction left alone Bullet does not cut the ray short, so hits arrive
        // at any distance and in no useful order; RaycastAll sorts them.
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        // Lowering the fraction makes Bullet skip anything farther, so a later call can only bring
        // a nearer hit and may simply replace the stored one.
        hits.assign(1, hit);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

struct SweepCollect : btCollisionWorld::ConvexResultCallback, QueryFilter<SweepCollect> {
    btVector3 from, to;
    std::vector<RaycastHit> hits;
    SweepCollect(const PhysicsWorld* w, uint32_t m, bool t, const btVector3& f, const btVector3& e)
        : QueryFilter{w, m, t}, from(f), to(e) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Whatever the sphere already touches at its start is left out, and the sweep continues to
        // what it meets later.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;  // overlapping at the start
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (!r.m_hitCollisionObject->getCollisionShape()->isCompound()) child = -1;
        Collider* c = Accept(r.m_hitCollisionObject, child);
        if (!c) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        // Despite its name, Bullet gives this point in world space for a convex sweep, so it needs
        // no transform, unlike the normal.
        hit.point = FromBt(r.m_hitPointLocal);
        hit.normal = Math::Normalized(FromBt(n));
        // This is how far the sphere's centre travels, not the distance to the contact point:
        // radius 0.5 cast straight at a wall 4 away reports about 3.5.
        hit.distance = float((to - from).length() * r.m_hitFraction);
        hit.collider = c;
        hits.assign(1, hit);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

struct OverlapCollectAll : btCollisionWorld::ContactResultCallback, QueryFilter<OverlapCollectAll> {
    const btCollisionObject* self;
    std::vector<Collider*> found;
    OverlapCollectAll(const PhysicsWorld* w, uint32_t m, bool t, const btCollisionObject* s)
        : QueryFilter{w, m, t}, self(s) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap between the shapes; only touching or penetrating contacts
        // count as overlap.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe as either of the two objects, so the other object and its
        // child index have to be taken from the same, opposite side.
        bool selfIs0 = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
        int child = other->getCollisionShape()->isCompound() ? (selfIs0 ? index1 : index0) : -1;
        // One collider can produce several contact points, so it is added only if not yet in the
        // list.
        if (Collider* c = Accept(other, child); c && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

// Callers have already turned away zero, negative and NaN distances. Infinity has to become finite
// here, because multiplying it by a zero component of the direction would give NaN in the ray's
// end point.
float RayLength(float maxDistance) { return std::clamp(maxDistance, 0.0f, kFarthest); }

}  // namespace

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Rigidbody* Collision::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Vector3 Physics::gravity() { return {0, -9.81f, 0}; }
bool Physics::queriesHitTriggers() { return HitTriggersGlobal(); }
void Physics::SetQueriesHitTriggers(bool hit) { HitTriggersGlobal() = hit; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

// The hit is written only on success; on a miss the caller's value stays as it was.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Existing();
    Vector3 dir = Math::Normalized(direction);
    // The direction need not have unit length, but a zero one is refused. Writing !(maxDistance >
    // 0) instead of maxDistance <= 0 also refuses NaN.
    if (!w || glm::dot(dir, dir) == 0 || !(maxDistance > 0)) return false;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * RayLength(maxDistance));
    RayCollect cb(w, layerMask, HitsTriggers(triggers), from, to, false);
    w->world()->rayTest(from, to, cb);
    if (cb.hits.empty()) return false;
    hit = cb.hits.front();
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Existing();
    Vector3 dir = Math::Normalized(direction);
    if (!w || glm::dot(dir, dir) == 0 || !(maxDistance > 0)) return {};
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * RayLength(maxDistance));
    RayCollect cb(w, layerMask, HitsTriggers(triggers), from, to, true);
    w->world()->rayTest(from, to, cb);
    // One hit per collider (a mesh reports each triangle it crosses), nearest first.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // Since the hits are sorted, the first one seen for a collider is its nearest. A mesh crossed
    // at 2 and 3 and a box at 2.5 give the mesh at 2, then the box at 2.5. EdgeOfWalkableFace in
    // the character controller relies on this when it judges a collider by its first hit.
    std::vector<RaycastHit> out;
    for (const RaycastHit& h : cb.hits)
        if (std::none_of(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == h.collider; }))
            out.push_back(h);
    return out;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Existing();
    Vector3 dir = Math::Normalized(direction);
    if (!w || glm::dot(dir, dir) == 0 || !(maxDistance > 0) || !(radius > 0)) return false;
    btSphereShape sphere(radius);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * RayLength(maxDistance));
    SweepCollect cb(w, layerMask, HitsTriggers(triggers), from, to);
    // Both ends use the identity rotation, so the sphere is only moved along the line and never
    // turned.
    w->world()->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                btTransform(btQuaternion::getIdentity(), to), cb);
    if (cb.hits.empty()) return false;
    hit = cb.hits.front();
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Existing();
    if (!w || !(radius > 0)) return {};
    btSphereShape sphere(radius);
    // The probe is a temporary object that is not added to the world. It holds a pointer to the
    // sphere, so the sphere must be declared first in order to outlive it. The callback gets the
    // probe's address to tell it apart from the objects it touches.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollectAll cb(w, layerMask, HitsTriggers(triggers), &probe);
    w->world()->contactTest(&probe, cb);
    return cb.found;
}

// The pair is recorded even if one of the colliders has no object in the world at the moment; only
// the broadphase clean-up at the end needs both objects.
void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    PhysicsWorld& w = PhysicsWorld::Get();
    PairKey key = MakePair(a, b);
    if (ignore) w.ignored.insert(key);
    else w.ignored.erase(key);
    w.FilterChanged();
    // Bullet consults its pair filter when two bounding boxes begin to overlap, so a pair already
    // in the cache would keep colliding after being ignored. Removing it here makes the new rule
    // take effect for objects that are in contact now.
    btCollisionObject* oa = w.ObjectOf(a);
    btCollisionObject* ob = w.ObjectOf(b);
    // A trigger pair stays in the broadphase: the trigger test filters it.
    if (ignore && oa && ob && !w.IsTriggerObject(oa) && !w.IsTriggerObject(ob) && oa->getBroadphaseHandle() &&
        ob->getBroadphaseHandle())
        w.world()->getBroadphase()->getOverlappingPairCache()->removeOverlappingPair(
            oa->getBroadphaseHandle(), ob->getBroadphaseHandle(), w.world()->getDispatcher());
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    PhysicsWorld* w = PhysicsWorld::Existing();
    return a && b && w && w->ignored.count(MakePair(a, b));
}

bool Physics::GetLayerCollision(int layerA, int layerB) {
    // An index out of range reads as a pair that does not collide.
    if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) return false;
    return (Matrix().rows[layerA] >> layerB) & 1u;
}

// Ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5, so a lookup gives the same
// answer in either order. With layerA equal to layerB both writes hit the same bit.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) return;
    auto set = [ignore](uint32_t& row, int bit) {
        if (ignore) row &= ~(1u << bit);
        else row |= 1u << bit;
    };
    set(Matrix().rows[layerA], layerB);
    set(Matrix().rows[layerB], layerA);
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->FilterChanged();
}

bool Physics::LoadLayerCollisionMatrix(const std::string& path) {
    // The reset drops earlier rules, including those set through IgnoreLayerCollision, so a load
    // replaces the matrix rather than adding to it. It comes before reading so that each failure
    // below leaves all layers colliding.
    Matrix() = LayerMatrix{};
    // The world has to hear of the reset itself, because the failure paths return before any
    // IgnoreLayerCollision call could notify it.
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->FilterChanged();
    auto text = ReadTextFile(path);
    if (!text) {
        Log::Error("Physics layers: cannot read " + path + "; every layer collides");
        return false;
    }
    JsonParseResult parsed = ParseJson(*text);
    if (!parsed || !parsed.value.is_object() || !parsed.value.contains("ignore") ||
        !parsed.value["ignore"].is_array()) {
        Log::Error("Physics layers: " + path + ": " + (parsed ? "no \"ignore\" list" : parsed.error) +
                   "; every layer collides");
        return false;
    }
    for (const Json& pair : parsed.value["ignore"]) {
        // A malformed entry is logged and skipped while the others still apply, so a true result
        // means the list was found, not that each entry was valid.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            Log::Error("Physics layers: " + path + ": an entry is not a pair of layer names: " + DumpJson(pair));
            continue;
        }
        int a = Layers::NameToLayer(pair[0].get<std::string>());
        int b = Layers::NameToLayer(pair[1].get<std::string>());
        // A negative index marks a name that is not a known layer.
        if (a < 0 || b < 0) {
            Log::Error("Physics layers: " + path + ": unknown layer in " + DumpJson(pair));
            continue;
        }
        IgnoreLayerCollision(a, b, true);
    }
    return true;
}

void Physics::Simulate(float dt) { PhysicsWorld::Get().Step(dt); }

}  // namespace engine

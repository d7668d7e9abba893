/*
 * Mirrors the scene's colliders, bodies and wheels in a Bullet world and turns what that world
 * finds into component callbacks. Colliders and bodies live in slots, and a component's physicsId_
 * is its slot + 1, with 0 for not registered. Step carries the data round: Sync pushes changes in,
 * the backend steps, WriteBack returns the poses, CollectTriggers and CollectContacts work out the
 * touching pairs, and Dispatch delivers the differences. Recorded change stamps tell the world's
 * own writes to a Transform from everyone else's. Callbacks come last, because they may add or
 * remove the very objects the earlier stages walk over.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/json/json.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"

namespace engine {

using namespace physics_detail;

namespace physics_detail {

// Gives one key for a pair whichever way round it is named: both orders are built and the lesser
// one wins, so ids 7 and 3 yield the same key as 3 and 7. Both pointers are dereferenced, so
// neither may be null.
PairKey MakePair(const Collider* a, const Collider* b) {
    ObjectId x = a->GetId(), y = b->GetId();
    PairKey k{x, y}, r{y, x};
    return r < k ? r : k;
}

// The pose of a kinematic body; for a dynamic one, the backend's word that it moved in a step.
class KinematicMotionState : public btMotionState {
public:
    // Read by the backend for a kinematic body at the start of a step. SyncBodyPose changes this
    // instead of moving the body itself.
    btTransform pose = btTransform::getIdentity();
    // The world's moved_ list, set by RebuildBody; while it is null, moves are not reported.
    std::vector<uint32_t>* moved = nullptr;
    uint32_t body = 0;  // slot + 1
    void getWorldTransform(btTransform& out) const override { out = pose; }
    // The pose passed in is dropped on purpose: WriteBack reads it from the body later. Only the
    // fact that the body moved is noted, and WriteBack removes duplicates.
    void setWorldTransform(const btTransform&) override {
        if (moved) moved->push_back(body);
    }
};

}  // namespace physics_detail

// Sleeping bodies have no velocity, so their predicted pose is their pose: only awake bodies are
// damped and predicted.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    // A skipped body keeps the interpolation transform it already has, which RebuildBody and
    // SyncBodyPose set equal to the world transform whenever they pose a body.
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
};

// Tells the world about manifolds the backend releases, so their contacts can end.
class ContactDispatcher : public btCollisionDispatcher {
public:
    // Null until the world's constructor sets it and again while the world is torn down; releases
    // are then not reported.
    PhysicsWorld* world = nullptr;
    explicit ContactDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}
    // The world is told first, because it looks the manifold up by address, and once the base
    // class has freed it that address may be given to a new manifold.
    void releaseManifold(btPersistentManifold* manifold) override {
        if (world) world->ManifoldReleased(manifold);
        btCollisionDispatcher::releaseManifold(manifold);
    }
};

// Keeps the world's list of broadphase pairs that hold a trigger.
struct TriggerPairCallback : btOverlappingPairCallback {
    PhysicsWorld* world = nullptr;
    static btCollisionObject* ObjectOf(btBroadphaseProxy* p) {
        return static_cast<btCollisionObject*>(p->m_clientObject);
    }
    // The pair cache owns the pairs and ignores this result; the callback only listens.
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override {
        if (world) world->TriggerPairAdded(ObjectOf(p0), ObjectOf(p1));
        return nullptr;
    }
    void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher*) override {
        if (world) world->TriggerPairRemoved(ObjectOf(p0), ObjectOf(p1));
        return nullptr;
    }
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* p, btDispatcher*) override {
        if (world) world->TriggerObjectRemoved(ObjectOf(p));
    }
};

namespace {

// The one owner of the world. A function-local static is built on first use, so no other file's
// static initialisation can come too early for it.
std::unique_ptr<PhysicsWorld>& Instance() {
    static std::unique_ptr<PhysicsWorld> instance;
    return instance;
}

constexpr int kPhysicsSystemOrder = 100;
// Speeds under which the backend lets a body's sleep timer run: distance per second here, radians
// per second below.
constexpr float kSleepLinear = 0.2f;
constexpr float kSleepAngular = 0.3f;
// A body's second user index: whether it was awake when its step began.
constexpr int kActiveBeforeStep = 1;

// Asked by the pair cache before it stores a pair. A refused pair never reaches NearCallback, so
// what is decided here costs nothing later in the step.
struct Filter : btOverlapFilterCallback {
    const PhysicsWorld* world;
    explicit Filter(const PhysicsWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world->MayMeetObjects(static_cast<btCollisionObject*>(p0->m_clientObject),
                                     static_cast<btCollisionObject*>(p1->m_clientObject));
    }
};

// Place sets this flag on a trigger's own object. Bodies are not given it, because SyncCollider
// keeps triggers out of a body's children; an object that passes this test therefore belongs to
// exactly one collider.
bool IsTrigger(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The weight of a collider in the centre of mass: the volume of its bounding box, not of the
// shape. A sphere of radius 0.5 counts as 1, like the unit cube around it. The lower bound keeps a
// flat shape from weighing nothing, which would leave RebuildBody with a total of 0.
float Volume(const ColliderRec& rec) {
    btVector3 mn, mx;
    rec.shape->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 d = mx - mn;
    return std::max(float(d.x() * d.y() * d.z()), 1e-9f);
}

void DeliverTrigger(const Ref<Collider>& self, const Ref<Collider>& other, bool enter);

// Components that hear a collider's callbacks: those on its object, and on its body's object.
std::vector<Ref<Component>> Listeners(Collider* c) {
    // Refs and not pointers: one callback may destroy a component further down the list, so the
    // callers resolve each entry again right before they use it.
    std::vector<Ref<Component>> out;
    GameObject* go = c->gameObject();
    if (!go || !go->activeInHierarchy()) return out;
    for (const auto& comp : go->components())
        if (comp->isActiveAndEnabled()) out.emplace_back(comp.get());
    // The body's object is added only when it is another one; otherwise its components are already
    // in the list and would hear the event twice.
    if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != go && rb->gameObject()->activeInHierarchy())
        for (const auto& comp : rb->gameObject()->components())
            if (comp->isActiveAndEnabled()) out.emplace_back(comp.get());
    return out;
}

// Delivers one direction, to the listeners of self. Both colliders are resolved again for each
// listener, since the callback before may have destroyed or disabled something; the rest of the
// list is then skipped.
void DeliverTrigger(const Ref<Collider>& self, const Ref<Collider>& other, bool enter) {
    Collider* s = self.Get();
    if (!s || !other) return;
    for (const Ref<Component>& l : Listeners(s)) {
        Component* comp = l.Get();
        Collider* o = other.Get();
        if (!comp || !o || !comp->isActiveAndEnabled()) continue;
        World::Guard(comp, enter ? "OnTriggerEnter" : "OnTriggerExit", [&] {
            if (enter) comp->OnTriggerEnter(o);
            else comp->OnTriggerExit(o);
        });
    }
}

// ContactInfo is stored as side a sees it, and asA = false mirrors it for side b. With a floor as
// a and a ball falling at (0, -5, 0) as b, the stored relative velocity is (0, -5, 0); the ball's
// listeners get (0, 5, 0), the floor's motion as seen from the ball.
void DeliverCollision(const Ref<Collider>& self, const Ref<Collider>& other, const ContactInfo& info, bool asA,
                      bool enter) {
    Collider* s = self.Get();
    if (!s || !other) return;
    Collision collision;
    collision.collider = other.Get();
    collision.relativeVelocity = asA ? info.relativeVelocity : -info.relativeVelocity;
    // Taken by value, because the mirroring below edits the point while info is still needed for
    // the other side's delivery.
    for (ContactPoint p : info.contacts) {
        if (!asA) {
            p.normal = -p.normal;
            std::swap(p.thisCollider, p.otherCollider);
        }
        collision.contacts.push_back(p);
    }
    for (const Ref<Component>& l : Listeners(s)) {
        Component* comp = l.Get();
        // The Collision holds a plain pointer to the other collider, so delivery stops as soon as
        // that collider is gone.
        if (!comp || !other || !comp->isActiveAndEnabled()) continue;
        World::Guard(comp, enter ? "OnCollisionEnter" : "OnCollisionExit", [&] {
            if (enter) comp->OnCollisionEnter(collision);
            else comp->OnCollisionExit(collision);
        });
    }
}

// Both sides hear the event, a first. DeliverTrigger checks the pair again, so b hears nothing if
// a's callback destroyed either collider.
void DeliverPair(const Ref<Collider>& a, const Ref<Collider>& b, bool enter) {
    if (!a || !b) return;
    DeliverTrigger(a, b, enter);
    DeliverTrigger(b, a, enter);
}

}  // namespace

// Trigger pairs stay out of the backend's narrow phase: the world tests them itself.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (IsTrigger(a) || IsTrigger(b)) return;
    if (!a->isActive() && !b->isActive()) return;  // the backend tests nothing either
    // Has to come before the contact test: a resting body carries the static flag, and the backend
    // builds its islands from the flags right after this phase. The cast holds because this
    // callback is installed only on the world's own ContactDispatcher.
    if (PhysicsWorld* world = static_cast<ContactDispatcher&>(dispatcher).world) world->UnrestForPair(a, b);
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// ---------------------------------------------------------------- lifetime

PhysicsWorld& PhysicsWorld::Get() {
    // The step and the reset handler are registered once per process, not once per world. The step
    // looks the world up through Existing, so after a reset it does nothing until the next Get
    // builds a new one.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddSystem(Stage::FixedStep, kPhysicsSystemOrder, "physics", [](float dt) {
            if (PhysicsWorld* w = Existing()) w->Step(dt);
        });
        Engine::AddResetHandler([] { ResetAll(); });
    }
    if (!Instance()) Instance().reset(new PhysicsWorld());
    return *Instance();
}

// Null before the first Get and after ResetAll, so a caller can ask for the world without starting
// it.
PhysicsWorld* PhysicsWorld::Existing() { return Instance().get(); }

// The trigger setting for queries is kept outside the world object, so destroying the world does
// not restore it and it is set back by hand.
void PhysicsWorld::ResetAll() {
    Instance().reset();
    Physics::SetQueriesHitTriggers(true);
}

// The parts are built in the order they need each other: the dispatcher takes the configuration,
// and the world takes plain pointers to all four. None of them may be replaced while world_
// exists.
PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<ContactDispatcher>(config_.get());
    dispatcher_->world = this;
    dispatcher_->setNearCallback(NearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(ToBt(Physics::gravity()));
    // With this off, a step refreshes the bounds of active objects only. Code that moves an object
    // which may be asleep must call updateSingleAabb itself, as PoseSeparate and SyncBodyPose do.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<Filter>(this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    auto pairs = std::make_unique<TriggerPairCallback>();
    pairs->world = this;
    // The cache keeps a plain pointer to the callback, which stays valid when pairCallback_ takes
    // over ownership on the next line.
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(pairs.get());
    pairCallback_ = std::move(pairs);
    Physics::LoadLayerCollisionMatrix(SceneManager::AssetsRoot() + "/data/physics_layers.json");
}

// The two callbacks are cut off first: taking objects out of the backend releases pairs and
// manifolds, and each release would otherwise call back into a world that is half gone. Components
// can outlive the world, so their physicsId_ goes back to 0 and AddCollider, AddBody and AddWheel
// will accept them again.
PhysicsWorld::~PhysicsWorld() {
    dispatcher_->world = nullptr;
    static_cast<TriggerPairCallback*>(pairCallback_.get())->world = nullptr;
    for (auto& rec : colliders_) {
        if (!rec) continue;
        if (Collider* c = rec->ref.Get()) c->physicsId_ = 0;
        if (rec->object) world_->removeCollisionObject(rec->object.get());
    }
    for (auto& rec : bodies_) {
        if (!rec) continue;
        if (Rigidbody* rb = rec->ref.Get()) rb->physicsId_ = 0;
        if (rec->body) world_->removeRigidBody(rec->body.get());
    }
    for (auto& w : wheels_)
        if (WheelCollider* wc = w.ref.Get()) wc->physicsId_ = 0;
    // Destroyed by hand while the solver, broadphase and dispatcher it points to still exist,
    // whatever order the members are declared in.
    world_.reset();
}

// ---------------------------------------------------------------- filtering

int PhysicsWorld::LayerOf(const btCollisionObject* object) const {
    // The user pointer leads to the Owner in the object's record, where either collider or body
    // holds slot + 1. A body answers with the layer of its own object, not with the layers of its
    // child colliders.
    const auto* owner = static_cast<const Owner*>(object->getUserPointer());
    if (!owner) return 0;
    if (owner->collider) return colliders_[owner->collider - 1]->collider->gameObject()->layer();
    if (owner->body) return bodies_[owner->body - 1]->rigidbody->gameObject()->layer();
    return 0;
}

bool PhysicsWorld::IsTriggerObject(const btCollisionObject* object) const {
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// A resting body carries the backend's static flag, so the flag alone would class a sleeping crate
// with the walls. The resting mark tells the two apart, and pairs with sleeping bodies stay in the
// broadphase.
bool PhysicsWorld::IsDynamicObject(const btCollisionObject* object) const {
    if (!btRigidBody::upcast(object)) return false;
    if (!object->isStaticOrKinematicObject()) return true;
    const auto* owner = static_cast<const Owner*>(object->getUserPointer());
    return owner && owner->body && bodies_[owner->body - 1] && bodies_[owner->body - 1]->resting;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const auto* owner = static_cast<const Owner*>(object ? object->getUserPointer() : nullptr);
    if (!owner) return nullptr;
    if (owner->collider) return colliders_[owner->collider - 1]->collider;
    if (owner->body) {
        // RebuildBody adds shapes to the compound in the order of this list, so the backend's
        // child index is an index into it.
        const auto& children = bodies_[owner->body - 1]->children;
        if (children.empty()) return nullptr;
        // Callers pass -1 when the body uses its single collider's shape directly, and that falls
        // back to entry 0. With three children, index 2 gives the third and -1 gives the first.
        size_t i = childIndex >= 0 && size_t(childIndex) < children.size() ? size_t(childIndex) : 0;
        return colliders_[children[i] - 1]->collider;
    }
    return nullptr;
}

// A registered collider is either an object of its own or a part of a body; in the second case the
// body's object is returned, which its other colliders share. Null means not registered or not yet
// placed.
btCollisionObject* PhysicsWorld::ObjectOf(const Collider* c) const {
    if (!c || !c->physicsId_) return nullptr;
    const ColliderRec& rec = *colliders_[c->physicsId_ - 1];
    if (rec.object) return rec.object.get();
    if (rec.body) return bodies_[rec.body - 1]->body.get();
    return nullptr;
}

// The full test for two single colliders: layer matrix, ignored pairs, and not on the same body.
// Both must be non-null and have a game object.
bool PhysicsWorld::MayMeet(const Collider* a, const Collider* b) const {
    if (a == b) return false;
    if (!Physics::GetLayerCollision(a->gameObject()->layer(), b->gameObject()->layer())) return false;
    if (ignored.count(MakePair(a, b))) return false;
    Rigidbody* ra = a->attachedRigidbody();
    // Colliders of one body never meet, which also keeps a trigger from reporting the body it
    // rides on. Without the test for null, two colliders that both lack a body would count as
    // sharing one.
    return !ra || ra != b->attachedRigidbody();
}

// Runs for whole objects while the broadphase is adding pairs, so it works from the Owner records
// alone. A body is judged by the layer of its own object and by all its colliders together.
bool PhysicsWorld::MayMeetObjects(const btCollisionObject* a, const btCollisionObject* b) const {
    // Trigger pairs are kept for the world's own test (CollectTriggers), which filters them.
    if (IsTriggerObject(a) || IsTriggerObject(b)) return a->getUserPointer() && b->getUserPointer();
    // Only pairs with a dynamic body need the backend's contacts.
    if (!IsDynamicObject(a) && !IsDynamicObject(b)) return false;
    if (!Physics::GetLayerCollision(LayerOf(a), LayerOf(b))) return false;
    auto collidersOf = [this](const btCollisionObject* o, std::vector<const Collider*>& out) {
        const auto* owner = static_cast<const Owner*>(o->getUserPointer());
        if (!owner) return;
        if (owner->collider) out.push_back(colliders_[owner->collider - 1]->collider);
        if (owner->body)
            for (uint32_t c : bodies_[owner->body - 1]->children) out.push_back(colliders_[c - 1]->collider);
    };
    std::vector<const Collider*> ca, cb;
    collidersOf(a, ca);
    collidersOf(b, cb);
    // A body without colliders meets nothing, so the placeholder sphere RebuildBody gives it
    // cannot touch anything.
    if (ca.empty() || cb.empty()) return false;
    if (ignored.empty()) return true;
    for (const Collider* x : ca)
        for (const Collider* y : cb)
            if (!ignored.count(MakePair(x, y))) return true;
    return false;
}

// A cheap test ahead of the overlap test: true as soon as one collider of the other object may
// meet the trigger. It does not say which one, so RetestTrigger asks MayMeet again for each
// collider it finds.
bool PhysicsWorld::AnyMayMeet(const Collider* trigger, const btCollisionObject* other) const {
    const auto* owner = static_cast<const Owner*>(other->getUserPointer());
    if (!owner) return false;
    if (owner->collider) return MayMeet(trigger, colliders_[owner->collider - 1]->collider);
    if (owner->body)
        for (uint32_t c : bodies_[owner->body - 1]->children)
            if (MayMeet(trigger, colliders_[c - 1]->collider)) return true;
    return false;
}

void PhysicsWorld::RefreshPairs(btCollisionObject* object) {
    if (object && object->getBroadphaseHandle())
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(), dispatcher_.get());
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddCollider(Collider* c) {
    // Adding twice is harmless, as is removing twice; the id tells whether the collider is in the
    // world.
    if (c->physicsId_) return;
    uint32_t slot;
    if (!freeColliders_.empty()) {
        // Freed slots are reused, the last freed first. After slot 1 of 0, 1 and 2 is removed, the
        // next collider gets slot 1 and physicsId_ 2, so a stored slot number alone does not prove
        // that it still means the same collider.
        slot = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        slot = uint32_t(colliders_.size());
        colliders_.emplace_back();
    }
    // Records are allocated one by one because the backend keeps the address of rec->owner as its
    // user pointer; that address must not change when colliders_ grows.
    auto rec = std::make_unique<ColliderRec>();
    rec->collider = c;
    rec->ref = c;
    rec->owner.collider = slot + 1;
    colliders_[slot] = std::move(rec);
    c->physicsId_ = slot + 1;
    SyncCollider(slot);
    // A collider that joined a body is only listed there so far. The rebuild makes it part of the
    // body's shape and mass now instead of at the next step.
    if (uint32_t body = colliders_[slot]->body) RebuildBody(*bodies_[body - 1]);
}

// Pairs from the last step that name this collider move to the pending lists, so their exits are
// still delivered: by the next Dispatch, or by ColliderDestroyed if the collider is freed before
// that.
void PhysicsWorld::RemoveCollider(Collider* c) {
    if (!c->physicsId_) return;
    uint32_t slot = c->physicsId_ - 1;
    for (auto it = lastTriggerPairs_.begin(); it != lastTriggerPairs_.end();) {
        if (it->second.first == c || it->second.second == c) {
            pendingTriggerExits_.push_back(it->second);
            it = lastTriggerPairs_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = lastContacts_.begin(); it != lastContacts_.end();) {
        if (it->second.a == c || it->second.b == c) {
            pendingContactExits_.push_back(it->second);
            it = lastContacts_.erase(it);
        } else {
            ++it;
        }
    }
    // The backend object points to the shape in this record, so it has to leave the world before
    // the record is freed.
    Unplace(*colliders_[slot]);
    colliders_[slot].reset();
    freeColliders_.push_back(slot);
    c->physicsId_ = 0;
}

// The exits are moved to local lists before the first callback runs, because a callback may remove
// further colliders and so add to the pending lists. Pairs that do not name c stay queued for
// Dispatch.
void PhysicsWorld::ColliderDestroyed(Collider* c) {
    // The collider is about to be freed: its owed exits go out now, while both sides can be named.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> now;
    std::erase_if(pendingTriggerExits_, [&](const auto& p) {
        if (p.first != c && p.second != c) return false;
        now.push_back(p);
        return true;
    });
    std::vector<ContactInfo> contactsNow;
    std::erase_if(pendingContactExits_, [&](const ContactInfo& info) {
        if (info.a != c && info.b != c) return false;
        contactsNow.push_back(info);
        return true;
    });
    for (const auto& p : now) DeliverPair(p.first, p.second, false);
    for (const ContactInfo& info : contactsNow) {
        DeliverCollision(info.a, info.b, info, true, false);
        DeliverCollision(info.b, info.a, info, false, false);
    }
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->physicsId_) return;
    uint32_t slot;
    if (!freeBodies_.empty()) {
        slot = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        slot = uint32_t(bodies_.size());
        bodies_.emplace_back();
    }
    auto rec = std::make_unique<BodyRec>();
    rec->rigidbody = rb;
    rec->ref = rb;
    rec->owner.body = slot + 1;
    rec->layer = rb->gameObject()->layer();
    bodies_[slot] = std::move(rec);
    rb->physicsId_ = slot + 1;
    // A new epoch makes SyncCollider look up the attached body again even for colliders that have
    // not moved.
    ++epoch_;
    FilterChanged();
    BodyRec& b = *bodies_[slot];
    // The backend body does not exist yet, so this call skips the gravity and constraint settings;
    // RebuildBody applies them once it has made the body.
    ApplyBodySettings(b);
    RebuildBody(b);
    // Colliders that were already in the world on their own now move into this body. SyncCollider
    // sees that the attachment changed, places them as children and marks the shape dirty; the
    // rebuild below then replaces the placeholder shape.
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>())
        if (c->physicsId_) SyncCollider(c->physicsId_ - 1);
    if (b.shapeDirty) RebuildBody(b);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (!rb->physicsId_) return;
    uint32_t slot = rb->physicsId_ - 1;
    BodyRec& b = *bodies_[slot];
    // A copy, because Unplace erases from b.children while the loop runs.
    std::vector<uint32_t> children = b.children;
    for (uint32_t c : children) {
        ColliderRec& rec = *colliders_[c - 1];
        Unplace(rec);
    }
    if (b.body) {
        world_->removeRigidBody(b.body.get());
        TriggerObjectRemoved(b.body.get());
    }
    bodies_[slot].reset();
    freeBodies_.push_back(slot);
    // Must be 0 before the colliders are synced below: SyncCollider reads the id of the attached
    // body, and 0 there gives each collider an object of its own.
    rb->physicsId_ = 0;
    ++epoch_;
    FilterChanged();
    // Its colliders become static where they stand.
    for (uint32_t c : children)
        if (colliders_[c - 1]) SyncCollider(c - 1);
}

void PhysicsWorld::AddWheel(WheelCollider* w) {
    if (w->physicsId_) return;
    wheels_.push_back({w, w});
    // Only marks the wheel as registered. Wheels have no slots and are found by pointer.
    w->physicsId_ = 1;
}

void PhysicsWorld::RemoveWheel(WheelCollider* w) {
    std::erase_if(wheels_, [w](const WheelRec& r) { return r.wheel == w; });
    w->physicsId_ = 0;
}

// ---------------------------------------------------------------- shapes and placement

namespace {

// Collects what a collider's shape and flags are built from, so that SyncCollider can see a plain
// field write by comparing keys. A field that starts to affect BuildShape or Place has to be added
// here, or changing it will have no effect until something else forces a rebuild.
ShapeKey KeyOf(const Collider& c, const Vector3& scale, bool dynamic) {
    ShapeKey k;
    k.kind = c.kind();
    k.center = c.center;
    k.scale = scale;
    k.trigger = c.isTrigger;
    switch (k.kind) {
        case Collider::Kind::Box:
            k.dims = static_cast<const BoxCollider&>(c).size;
            break;
        case Collider::Kind::Sphere:
            k.dims = Vector3(static_cast<const SphereCollider&>(c).radius, 0, 0);
            break;
        case Collider::Kind::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            k.dims = Vector3(cap.radius, cap.height, 0);
            k.extra = int(cap.axis);
            break;
        }
        case Collider::Kind::Controller: {
            const auto& cc = static_cast<const CharacterController&>(c);
            k.dims = Vector3(cc.radius, cc.height, 0);
            k.trigger = false;
            break;
        }
        case Collider::Kind::Mesh:
            k.extra = int(static_cast<const MeshCollider&>(c).mesh);
            // The dynamic flag enters the key for meshes only, so switching a body between
            // kinematic and dynamic does not rebuild its boxes, spheres and capsules.
            k.dynamic = dynamic;
            break;
    }
    return k;
}

}  // namespace

// Makes the shape but leaves the backend object alone. The old shape is freed here, so the
// collider must be out of the world first; SyncCollider calls Unplace before and Place after.
void PhysicsWorld::BuildShape(ColliderRec& rec, bool dynamicBody) {
    const Collider& c = *rec.collider;
    ShapeSpec spec = ResolveShape(c);
    ObjectId id = c.GetId();
    // An error is logged once per collider, however often its shape is rebuilt. The id is packed
    // into one number with the index in the upper half: index 2, generation 5 gives 2 * 2^32 + 5 =
    // 8589934597.
    if (!spec.error.empty() && shapeErrorLogged_.insert(uint64_t(id.index) << 32 | id.generation).second)
        Log::Error("Collider on '" + c.gameObject()->name() + "': " + spec.error);
    // Stored trigger results must not outlive the old shape. CollectTriggers compares shape
    // pointers, but a new shape can land at the freed one's address, so the pointer cannot prove
    // that nothing changed.
    FilterChanged();
    // The shape goes before the mesh, since a triangle shape points into the mesh data.
    rec.shape.reset();
    rec.mesh.reset();
    rec.shapeOffset = spec.offset;
    switch (spec.kind) {
        case Collider::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(spec.halfExtents));
            float smallest = std::min({spec.halfExtents.x, spec.halfExtents.y, spec.halfExtents.z});
            // The margin lies inside the box, so it has to stay below the smallest half extent. A
            // half extent of 0.02 gets 0.01, and 0.08 or more gets the full 0.04.
            box->setMargin(std::min(0.04f, smallest * 0.5f));
            rec.shape = std::move(box);
            break;
        }
        case Collider::Kind::Sphere:
            rec.shape = std::make_unique<btSphereShape>(spec.radius);
            break;
        case Collider::Kind::Capsule:
        case Collider::Kind::Controller: {
            // The backend's capsule height leaves out the two round ends. Height 2 with radius 0.5
            // gives a cylinder of 1; height 0.8 with radius 0.5 would give -0.2 and becomes 0, a
            // plain sphere.
            float cylinder = std::max(spec.height - 2.0f * spec.radius, 0.0f);
            if (spec.axis == 0) rec.shape = std::make_unique<btCapsuleShapeX>(spec.radius, cylinder);
            else if (spec.axis == 2) rec.shape = std::make_unique<btCapsuleShapeZ>(spec.radius, cylinder);
            else rec.shape = std::make_unique<btCapsuleShape>(spec.radius, cylinder);
            break;
        }
        case Collider::Kind::Mesh: {
            rec.shapeOffset = Vec3::Zero;  // the triangles carry the centre
            if (dynamicBody) {
                // The backend does not collide moving triangle meshes with each other, so a
                // dynamic body gets the convex hull of the points, which fills in any hollows.
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounds, which are then computed once after the last
                // point instead of for every point.
                for (const Vector3& v : spec.triangles) hull->addPoint(ToBt(v), false);
                hull->recalcLocalAabb();
                hull->setMargin(0.01f);
                rec.shape = std::move(hull);
            } else {
                // Kept in the record because the shape refers to these triangles and does not copy
                // them.
                rec.mesh = std::make_unique<btTriangleMesh>();
                // Points are read in threes and a leftover one or two are dropped: 7 points make 2
                // triangles. Adding to i instead of subtracting from the size keeps the test right
                // for an empty list, where an unsigned subtraction would wrap.
                for (size_t i = 0; i + 2 < spec.triangles.size(); i += 3)
                    rec.mesh->addTriangle(ToBt(spec.triangles[i]), ToBt(spec.triangles[i + 1]),
                                          ToBt(spec.triangles[i + 2]));
                rec.shape = std::make_unique<btBvhTriangleMeshShape>(rec.mesh.get(), true);
            }
            break;
        }
    }
}

void PhysicsWorld::PoseSeparate(ColliderRec& rec) {
    const Transform* t = rec.collider->transform();
    Quaternion r = t->rotation();
    // Uses the full rotation, before a controller's is replaced below: offset (0, 1, 0) under a
    // quarter turn about z lands at (-1, 0, 0) from the object. A controller's capsule therefore
    // shifts with its offset but does not tilt.
    Vector3 p = t->position() + r * rec.shapeOffset;
    if (rec.collider->kind() == Collider::Kind::Controller) r = Math::Identity();  // always upright
    btTransform pose = ToBt(p, r);
    rec.object->setWorldTransform(pose);
    rec.object->setInterpolationWorldTransform(pose);
    // Triggers and most static objects are asleep, and a step does not refresh their bounds.
    world_->updateSingleAabb(rec.object.get());
    WakeStatic(rec);
}

// Makes a solid static object active for the coming step. NearCallback skips pairs in which
// neither side is active, so a body asleep on a floor that has just moved would otherwise not be
// tested against it. Step puts the object back to sleep.
void PhysicsWorld::WakeStatic(ColliderRec& rec) {
    btCollisionObject* o = rec.object.get();
    if (!o->isStaticObject() || IsTrigger(o)) return;
    o->setActivationState(ACTIVE_TAG);
    for (const auto& [slot, object] : wokenStatics_)
        if (object == o) return;
    // The slot is stored with the pointer so that Step can check that the object still exists.
    wokenStatics_.emplace_back(rec.owner.collider - 1, o);
}

// Puts a built shape into the world in one of two ways: as a child of a body, or as an object of
// its own. The body case only records the child and marks the body dirty, so a RebuildBody has to
// follow.
void PhysicsWorld::Place(ColliderRec& rec, uint32_t body) {
    rec.placed = true;
    rec.layer = rec.collider->gameObject()->layer();
    if (body) {
        rec.body = body;
        bodies_[body - 1]->children.push_back(rec.owner.collider);
        bodies_[body - 1]->shapeDirty = true;
        return;
    }
    rec.object = std::make_unique<btCollisionObject>();
    const uint32_t slot = rec.owner.collider - 1;
    // Kept sorted, because Unplace finds the slot again by binary search.
    separate_.insert(std::lower_bound(separate_.begin(), separate_.end(), slot), slot);
    rec.object->setCollisionShape(rec.shape.get());
    // Set before the object is added, since the pair filter and the trigger callback read it as
    // soon as pairs appear.
    rec.object->setUserPointer(&rec.owner);
    int flags = 0;
    bool moving = rec.collider->kind() == Collider::Kind::Controller || rec.collider->isTrigger;
    if (rec.collider->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    rec.object->setCollisionFlags(flags);
    // Controllers stay awake; triggers are tested by the world and sleep; static objects sleep
    // after their first step.
    if (rec.collider->isTrigger) rec.object->setActivationState(ISLAND_SLEEPING);
    else if (moving) rec.object->setActivationState(DISABLE_DEACTIVATION);
    world_->addCollisionObject(rec.object.get());
    // After the add, because updating the bounds needs the broadphase handle that the add creates.
    PoseSeparate(rec);
}

// Undoes Place for either kind of placement and does nothing for a collider that was never placed.
// The record and its shape survive, so SyncCollider can build and place it again.
void PhysicsWorld::Unplace(ColliderRec& rec) {
    if (rec.object) {
        world_->removeCollisionObject(rec.object.get());
        // Trigger candidates hold plain pointers to both objects, so none may still name this one
        // when it is freed a few lines down.
        TriggerObjectRemoved(rec.object.get());
        std::erase_if(wokenStatics_, [&](const auto& w) { return w.second == rec.object.get(); });
        const uint32_t slot = rec.owner.collider - 1;
        if (auto it = std::lower_bound(separate_.begin(), separate_.end(), slot); it != separate_.end() && *it == slot)
            separate_.erase(it);
        rec.object.reset();
    }
    if (rec.body) {
        BodyRec& b = *bodies_[rec.body - 1];
        std::erase(b.children, rec.owner.collider);
        rec.body = 0;
        RebuildBody(b);  // the compound must not keep the shape that goes next
    }
    rec.placed = false;
}

// Brings one collider up to date with its component and Transform, doing as little as it can:
// nothing for an unchanged box, a new pose for one that only moved, and a full rebuild when the
// shape, the trigger flag or the attached body changed.
void PhysicsWorld::SyncCollider(uint32_t slot) {
    ColliderRec& rec = *colliders_[slot];
    Collider* c = rec.collider;
    const Transform* t = c->transform();
    uint32_t stamp = t->changeStamp();
    bool moved = !rec.placed || stamp != rec.stamp;
    // The common case, a box that neither moved nor changed: its key would come out the same.
    if (!moved && rec.epoch == epoch_ && rec.key.kind == Collider::Kind::Box && c->kind() == Collider::Kind::Box &&
        c->isTrigger == rec.key.trigger && ShapeKey::Same(c->center, rec.key.center) &&
        ShapeKey::Same(static_cast<const BoxCollider*>(c)->size, rec.key.dims)) {
        SyncLayer(rec);
        return;
    }
    uint32_t body = rec.body;
    bool attachmentChanged = false;
    // Finding the attached body is worth doing only if the object moved, which covers a new
    // parent, or if a body came or went since, which the epoch shows.
    if (moved || rec.epoch != epoch_) {
        rec.epoch = epoch_;
        Rigidbody* rb = c->kind() == Collider::Kind::Controller ? nullptr : c->attachedRigidbody();
        uint32_t attached = rb ? rb->physicsId_ : 0;
        // A trigger keeps an object of its own even on a body, so it adds no mass and its overlaps
        // can be tested apart from the body's solid shape.
        body = c->isTrigger ? 0 : attached;
        attachmentChanged = body != rec.body;
    }
    // Only a mesh's shape depends on its body being dynamic.
    bool dynamic = body && c->kind() == Collider::Kind::Mesh && !bodies_[body - 1]->rigidbody->isKinematic;
    // The scale is read again only after a move; otherwise the one in the old key still holds.
    ShapeKey key = KeyOf(*c, moved ? t->lossyScale() : rec.key.scale, dynamic);
    if (!rec.placed || attachmentChanged || !(key == rec.key)) {
        // Unplace first, because the old backend object still points to the shape that BuildShape
        // frees.
        Unplace(rec);
        rec.key = key;
        BuildShape(rec, dynamic);
        if (body) {
            const Transform* bt = bodies_[body - 1]->rigidbody->transform();
            Quaternion inv = glm::inverse(bt->rotation());
            // The collider's pose as seen from its body. A body at (1, 0, 0) without rotation and
            // a collider at (1, 2, 0) give (0, 2, 0).
            rec.bodyLocalPos = inv * (t->position() - bt->position());
            rec.bodyLocalRot = inv * t->rotation();
        }
        Place(rec, body);
    } else if (moved) {
        if (rec.body) {
            const Transform* bt = bodies_[rec.body - 1]->rigidbody->transform();
            // A collider on the body's own object cannot shift against the body; SyncBodyPose
            // handles that Transform.
            if (bt != t) {
                Quaternion inv = glm::inverse(bt->rotation());
                Vector3 p = inv * (t->position() - bt->position());
                Quaternion r = inv * t->rotation();
                // Children get a new stamp whenever the body carries them along, though their
                // local pose differs then by rounding alone. The tolerance keeps that from
                // rebuilding the body; only a real shift against it does.
                if (glm::length(p - rec.bodyLocalPos) > 1e-4f || Math::QuatAngle(r, rec.bodyLocalRot) > 0.01f) {
                    rec.bodyLocalPos = p;
                    rec.bodyLocalRot = r;
                    bodies_[rec.body - 1]->shapeDirty = true;
                }
            }
        } else if (rec.object) {
            PoseSeparate(rec);
        }
    }
    rec.stamp = stamp;
    SyncLayer(rec);
}

void PhysicsWorld::SyncLayer(ColliderRec& rec) {
    int layer = rec.collider->gameObject()->layer();
    if (layer != rec.layer) {
        rec.layer = layer;
        RefreshPairs(rec.object.get());
        FilterChanged();
    }
}

// Compares the component's public fields with the values last applied, so a plain write to mass or
// useGravity takes effect at the next Sync without a setter.
void PhysicsWorld::ApplyBodySettings(BodyRec& b) {
    const Rigidbody& rb = *b.rigidbody;
    // Mass and kinematic state are only marked here, since changing them means taking the body out
    // of the world and adding it again; RebuildBody does that.
    if (rb.isKinematic != b.kinematic || rb.mass != b.mass) b.shapeDirty = true;
    if (b.body && rb.useGravity != b.gravity) {
        b.gravity = rb.useGravity;
        // The flag stops the backend from giving the body the world's gravity again when it is
        // added. The body is woken below, or a sleeping one would hang in the air after its
        // gravity was turned on.
        b.body->setFlags(b.gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(b.gravity ? world_->getGravity() : btVector3(0, 0, 0));
        b.body->activate(true);
    }
    if (b.body && rb.constraints != b.constraints) {
        b.constraints = rb.constraints;
        // A frozen axis gets 0 and a free one 1: FreezePositionY alone gives (1, 0, 1).
        auto factor = [&](RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
            return btVector3(HasFlag(rb.constraints, x) ? 0 : 1, HasFlag(rb.constraints, y) ? 0 : 1,
                             HasFlag(rb.constraints, z) ? 0 : 1);
        };
        b.body->setLinearFactor(factor(RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                                       RigidbodyConstraints::FreezePositionZ));
        b.body->setAngularFactor(factor(RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                                        RigidbodyConstraints::FreezeRotationZ));
        btVector3 lf = b.body->getLinearFactor(), af = b.body->getAngularFactor();
        // The factors scale new impulses only, so speed the body already has along a frozen axis
        // is removed here: (3, -2, 0) with factor (1, 0, 1) becomes (3, 0, 0).
        b.body->setLinearVelocity(b.body->getLinearVelocity() * lf);
        b.body->setAngularVelocity(b.body->getAngularVelocity() * af);
    }
    int layer = rb.gameObject()->layer();
    if (layer != b.layer) {
        b.layer = layer;
        RefreshPairs(b.body.get());
        FilterChanged();
    }
}

// Builds or refits the backend body from its children: centre of mass, shape, mass, flags, then
// settings. The body leaves the world for this and is added again, because the backend sorts
// bodies by their flags when they are added. The Transform supplies the pose.
void PhysicsWorld::RebuildBody(BodyRec& b) {
    const Rigidbody& rb = *b.rigidbody;
    const Transform* t = rb.transform();
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    bool wasAsleep = false;
    if (b.body) {
        // Saved here and set again at the end, so that a rebuild, for instance after a child
        // collider was added, does not stop a moving body.
        linear = b.body->getLinearVelocity();
        angular = b.body->getAngularVelocity();
        wasAsleep = !b.body->isActive();
        world_->removeRigidBody(b.body.get());
    }
    // Centre of mass: volume-weighted centre of the solid colliders.
    Vector3 com{0};
    float total = 0;
    for (uint32_t c : b.children) {
        const ColliderRec& rec = *colliders_[c - 1];
        float v = Volume(rec);
        btVector3 mn, mx;
        rec.shape->getAabb(btTransform::getIdentity(), mn, mx);
        // The centre of the shape's bounds. It is 0 for a centred box or sphere, where the offset
        // does the work; a mesh has offset 0 and its centre comes from its points.
        Vector3 local = FromBt((mn + mx) * 0.5f) + rec.shapeOffset;
        com += v * (rec.bodyLocalPos + rec.bodyLocalRot * local);
        total += v;
    }
    // With weight 1 at the origin and weight 3 at (4, 0, 0) this gives (3, 0, 0). Without
    // colliders it stays at the object's origin.
    if (total > 0) com /= total;
    b.com = com;

    // A body whose one collider sits at its centre of mass, unrotated, uses that shape directly.
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    if (b.children.size() == 1) {
        const ColliderRec& rec = *colliders_[b.children[0] - 1];
        Vector3 offset = rec.bodyLocalPos + rec.bodyLocalRot * rec.shapeOffset - com;
        if (glm::length(offset) < 1e-5f && Math::QuatAngle(rec.bodyLocalRot, Math::Identity()) < 1e-3f)
            shape = rec.shape.get();
    }
    if (!shape && !b.children.empty()) {
        compound = std::make_unique<btCompoundShape>(true, int(b.children.size()));
        // The backend takes a body's origin as its centre of mass, so children are placed relative
        // to com: with com (3, 0, 0), a child at (4, 0, 0) goes in at (1, 0, 0). The order must
        // stay that of b.children, which ColliderOf relies on.
        for (uint32_t c : b.children) {
            const ColliderRec& rec = *colliders_[c - 1];
            compound->addChildShape(ToBt(rec.bodyLocalPos + rec.bodyLocalRot * rec.shapeOffset - com, rec.bodyLocalRot),
                                    rec.shape.get());
        }
        shape = compound.get();
    }
    if (b.children.empty()) {
        // The backend needs some shape for bounds and inertia.
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = b.placeholder.get();
    }
    b.kinematic = rb.isKinematic;
    b.mass = rb.mass;
    // Mass 0 means immovable to the backend, so only a kinematic body may have it; the lower bound
    // keeps a dynamic body from turning static.
    float mass = b.kinematic ? 0.0f : std::max(rb.mass, 1e-4f);
    if (!b.kinematic && !(rb.mass > 0))
        Log::Error("Rigidbody on '" + rb.gameObject()->name() + "': mass " + std::to_string(rb.mass) +
                   " clamped to 0.0001");
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);

    // From the object's origin to the centre of mass. WriteBack takes the same r * com off again.
    btTransform pose = ToBt(t->position() + t->rotation() * com, t->rotation());
    if (!b.motion) b.motion = std::make_unique<KinematicMotionState>();
    b.motion->moved = &moved_;
    b.motion->body = b.owner.body;
    b.motion->pose = pose;
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, b.motion.get(), shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b.owner);
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
        b.body->updateInertiaTensor();
    }
    b.compound = std::move(compound);  // after the body holds the new shape
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    // The backend's own damping stays off, because ApplyDrag slows the bodies with the component's
    // drag values.
    b.body->setDamping(0, 0);
    b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Setting mass 0 makes the backend flag the body static, and so does Rest. Both flags are
    // cleared, so that a kinematic body carries the kinematic flag alone and addRigidBody does not
    // file a dynamic one among the static objects.
    int flags =
        b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    b.resting = false;
    world_->addRigidBody(b.body.get());
    if (b.kinematic) {
        b.body->setActivationState(DISABLE_DEACTIVATION);
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        b.body->forceActivationState(wasAsleep ? ISLAND_SLEEPING : ACTIVE_TAG);
        b.body->setDeactivationTime(0);
        b.body->setLinearVelocity(linear);
        b.body->setAngularVelocity(angular);
    }
    b.gravity = !rb.useGravity;  // forces a re-apply (world add resets the gravity)
    // The complement differs from the wanted value in every bit, so ApplyBodySettings is sure to
    // set the factors.
    b.constraints = RigidbodyConstraints(~uint32_t(rb.constraints));
    ApplyBodySettings(b);
    // Records the Transform as already taken over; otherwise SyncBodyPose would take the same pose
    // for a move from outside.
    b.stamp = t->changeStamp();
    b.shapeDirty = false;
    FilterChanged();
}

// Takes a new pose from the Transform or from a requested move; the move wins where both are
// given. The request flags stay set, because WriteBack needs them to know that the Transform must
// follow.
void PhysicsWorld::SyncBodyPose(BodyRec& b) {
    const Transform* t = b.rigidbody->transform();
    // RebuildBody and WriteBack store the stamp after their own work, so a different one means
    // that someone else moved the object.
    bool external = t->changeStamp() != b.stamp;
    if (!external && !b.hasMovePosition && !b.hasMoveRotation) return;
    Vector3 p = t->position();
    Quaternion r = t->rotation();
    if (b.hasMovePosition) p = b.movePosition;
    if (b.hasMoveRotation) r = b.moveRotation;
    btTransform pose = ToBt(p + r * b.com, r);
    if (b.kinematic) {
        // Only the motion state changes. The backend derives the body's velocity from the
        // difference between the poses, so 0.1 units in a step of 0.02 s pushes others as a body
        // moving at 5 units per second.
        b.motion->pose = pose;
    } else {
        // A dynamic body is teleported: both poses are set, so nothing is swept in between, and
        // its velocity stays.
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
        world_->updateSingleAabb(b.body.get());
    }
    b.stamp = t->changeStamp();
}

// Colliders go first, since syncing them is what marks bodies dirty. For each body the settings
// come before the rebuild they may ask for, and the pose comes last, as it uses the centre of mass
// the rebuild worked out.
void PhysicsWorld::Sync() {
    for (uint32_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]) SyncCollider(i);
    moveRequested_.clear();
    for (auto& b : bodies_) {
        if (!b) continue;
        ApplyBodySettings(*b);
        if (b->shapeDirty) RebuildBody(*b);
        SyncBodyPose(*b);
        if (b->hasMovePosition || b->hasMoveRotation) moveRequested_.push_back(b->owner.body);
    }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Rest(BodyRec& b) {
    // As the backend leaves a sleeping body at the end of a step.
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    // With the static flag the body links no islands while it sleeps. The resting mark keeps it
    // apart from real static objects, and Unrest must clear both together.
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    b.resting = true;
}

// Leaves the activation state as it is. This only lets the body take part in islands again.
void PhysicsWorld::Unrest(BodyRec& b) {
    b.body->setCollisionFlags(b.body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    b.resting = false;
}

// Null unless the object is a body that Rest has marked; a wall has the same static flag but no
// such mark.
BodyRec* PhysicsWorld::RestingBodyOf(const btCollisionObject* object) {
    if (!object->isStaticObject()) return nullptr;
    const auto* owner = static_cast<const Owner*>(object->getUserPointer());
    BodyRec* rec = owner && owner->body ? bodies_[owner->body - 1].get() : nullptr;
    return rec && rec->resting ? rec : nullptr;
}

namespace {
struct ProxiesOverlapping : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // True keeps the search going, so every overlapping proxy is collected.
        return true;
    }
};
}  // namespace

void PhysicsWorld::UnrestForPair(btCollisionObject* a, btCollisionObject* b) {
    BodyRec* woken = nullptr;
    // One side has to be active for the other to rejoin; a pair without a resting side ends here.
    if (b->isActive()) woken = RestingBodyOf(a);
    if (!woken && a->isActive()) woken = RestingBodyOf(b);
    if (!woken) return;
    // The backend joins a body's island with every body whose broadphase bounds overlap its own:
    // the resting bodies those bounds reach, and theirs in turn, rejoin the islands with it.
    Unrest(*woken);
    // A flood fill over touching bounds: if an awake body meets resting B, whose bounds reach C,
    // whose bounds reach D, then B, C and D are all released. Each body is released before it is
    // queued and then no longer counts as resting, so none is queued twice and the loop ends.
    std::vector<BodyRec*> open{woken};
    while (!open.empty()) {
        BodyRec* rec = open.back();
        open.pop_back();
        // The cast holds because broadphase_ is a btDbvtBroadphase, whose proxies are of this
        // type. The leaf's volume is the box the broadphase itself compares.
        const auto* proxy = static_cast<const btDbvtProxy*>(rec->body->getBroadphaseHandle());
        if (!proxy || !proxy->leaf) continue;
        ProxiesOverlapping overlapping;
        broadphase_->aabbTest(proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs(), overlapping);
        for (const btCollisionObject* o : overlapping.found)
            if (BodyRec* next = RestingBodyOf(o)) {
                Unrest(*next);
                open.push_back(next);
            }
    }
}

// Besides drag, records how each body enters the step: whether it is awake and how fast it moves.
// CollectContacts needs both afterwards, so this runs directly before the backend steps.
void PhysicsWorld::ApplyDrag(float dt) {
    for (auto& b : bodies_) {
        if (!b) continue;
        b->activeBeforeStep = b->body->isActive();
        // A copy on the backend object, for Refreshed: a body may fall asleep during the step
        // though its contacts were still updated in it.
        b->body->setUserIndex2(b->activeBeforeStep ? kActiveBeforeStep : 0);
        if (b->resting && b->activeBeforeStep) Unrest(*b);  // woken by a call since the last step
        if (!b->kinematic && !b->resting && !b->activeBeforeStep) Rest(*b);
        if (b->kinematic || !b->activeBeforeStep) continue;
        const Rigidbody& rb = *b->rigidbody;
        // Taken before the solver runs, since by the time contacts are read it has already
        // cancelled the speed of the impact.
        b->preStepVelocity = FromBt(b->body->getLinearVelocity());
        b->preStepAngular = FromBt(b->body->getAngularVelocity());
        // Dividing instead of subtracting never turns the motion round, however large the drag.
        // Drag 5 at 0.02 s divides by 1.1, so a speed of 11 becomes 10.
        if (rb.drag > 0) b->body->setLinearVelocity(b->body->getLinearVelocity() * (1.0f / (1.0f + rb.drag * dt)));
        if (rb.angularDrag > 0)
            b->body->setAngularVelocity(b->body->getAngularVelocity() * (1.0f / (1.0f + rb.angularDrag * dt)));
    }
}

// Copies poses from the backend to the Transforms, for the bodies that moved or were asked to move
// only, so the cost does not grow with the number of sleeping bodies.
void PhysicsWorld::WriteBack() {
    // The bodies the backend moved and those moved by a call, in slot order as parents come first.
    std::vector<uint32_t> slots;
    slots.swap(moved_);
    slots.insert(slots.end(), moveRequested_.begin(), moveRequested_.end());
    std::sort(slots.begin(), slots.end());
    // A body that was both moved by the backend and asked to move is in the list twice; unique
    // needs the sorting above to find it.
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    for (uint32_t slot : slots) {
        // The values in this list are slot + 1, as the motion states and Owner records store them.
        std::unique_ptr<BodyRec>& b = bodies_[slot - 1];
        if (!b) continue;
        // Nothing to write for a body that neither moved nor was moved.
        if (!b->hasMovePosition && !b->hasMoveRotation && (b->kinematic || !b->body->isActive())) continue;
        Transform* t = b->rigidbody->transform();
        if (b->kinematic) {
            if (b->hasMovePosition || b->hasMoveRotation) {
                const btTransform& pose = b->motion->pose;
                Quaternion r = FromBt(pose.getRotation());
                t->SetPositionAndRotation(FromBt(pose.getOrigin()) - r * b->com, r);
            }
        } else if (b->body->isActive() || b->hasMovePosition || b->hasMoveRotation) {
            const btTransform& pose = b->body->getWorldTransform();
            Quaternion r = FromBt(pose.getRotation());
            // Back from the centre of mass to the object's origin: with com (0, 1, 0), no rotation
            // and the body at (2, 3, 0), the object goes to (2, 2, 0).
            t->SetPositionAndRotation(FromBt(pose.getOrigin()) - r * b->com, r);
        }
        b->hasMovePosition = b->hasMoveRotation = false;
        // Read after the write above, so the next Sync does not take the world's own change for a
        // teleport.
        b->stamp = t->changeStamp();
    }
    // Separate colliders that ride on moved bodies follow them now.
    for (uint32_t slot : separate_)
        if (auto& rec = colliders_[slot]; rec->collider->transform()->changeStamp() != rec->stamp) {
            // Done before CollectTriggers, so a trigger carried by a body is tested where the body
            // is now and not one step behind.
            PoseSeparate(*rec);
            rec->stamp = rec->collider->transform()->changeStamp();
        }
}

void PhysicsWorld::Step(float dt) {
    // A second call from inside the backend's step is ignored, as is a step of no or negative
    // length.
    if (stepping_ || dt <= 0) return;
    Sync();
    RideControllers();
    ApplyWheels(dt);
    // Last before the backend steps, so that the recorded velocities include what the wheels have
    // just added.
    ApplyDrag(dt);
    std::vector<std::pair<uint32_t, btCollisionObject*>> awake;
    // Takes the static objects woken so far and leaves an empty list. What WriteBack moves during
    // this step is collected anew and stays awake for the next one.
    awake.swap(wokenStatics_);
    stepping_ = true;
    moved_.clear();
    // With 0 substeps the backend runs exactly one step of dt and neither splits nor carries over
    // any time.
    world_->stepSimulation(dt, 0, dt);
    stepping_ = false;
    WriteBack();
    CollectTriggers();
    CollectContacts();
    // Static objects woken for this step sleep again, unless they moved once more since.
    for (const auto& [slot, object] : awake) {
        // The object may have been removed meanwhile and its slot emptied or reused, so the stored
        // pointer is used only if the slot still holds it.
        if (slot >= colliders_.size() || !colliders_[slot] || colliders_[slot]->object.get() != object) continue;
        if (std::none_of(wokenStatics_.begin(), wokenStatics_.end(), [&](const auto& w) { return w.second == object; }))
            object->setActivationState(ISLAND_SLEEPING);
    }
    // After all other work, because callbacks may add, move or remove anything, and the loops
    // above could not bear that.
    Dispatch();
}

// ---------------------------------------------------------------- triggers and contacts

namespace {

// Which compound children of `other` (or -1 for a plain object) touch or overlap `self`.
struct OverlapCollect : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    std::vector<int> children;
    explicit OverlapCollect(const btCollisionObject* s) : self(s) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Touching without overlap does not count, the same rule as in BoxesOverlap.
        if (cp.getDistance() >= 0) return 0;
        // The backend may pass the two objects in either order, so the side that is not self has
        // to be found first.
        bool selfIs0 = w0->getCollisionObject() == self;
        const btCollisionObjectWrapper* ow = selfIs0 ? w1 : w0;
        int index = ow->getCollisionObject()->getCollisionShape()->isCompound() ? (selfIs0 ? index1 : index0) : -1;
        if (std::find(children.begin(), children.end(), index) == children.end()) children.push_back(index);
        return 0;
    }
};

// Whether two boxes overlap, touching not counted: the separating-axis test on their 15 axes.
bool BoxesOverlap(const btTransform& ta, const btVector3& ha, const btTransform& tb, const btVector3& hb) {
    // The columns are each box's own axes in world space. R holds the cosines between the axes of
    // the two boxes, and t is the distance between the centres along a's axes.
    const btMatrix3x3& A = ta.getBasis();
    const btMatrix3x3& B = tb.getBasis();
    btVector3 d = tb.getOrigin() - ta.getOrigin();
    float R[3][3], AbsR[3][3], t[3];
    for (int i = 0; i < 3; ++i) {
        t[i] = A.getColumn(i).dot(d);
        for (int j = 0; j < 3; ++j) {
            R[i][j] = A.getColumn(i).dot(B.getColumn(j));
            AbsR[i][j] = std::abs(R[i][j]);
        }
    }
    // The three face axes of a. Two unit cubes side by side with centres 0.9 apart compare 0.9
    // with 0.5 + 0.5 and are not separated; at 1.0 they only touch, and >= counts that as apart.
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) >= ha[i] + hb[0] * AbsR[i][0] + hb[1] * AbsR[i][1] + hb[2] * AbsR[i][2]) return false;
    for (int j = 0; j < 3; ++j) {
        float tj = B.getColumn(j).dot(d);
        if (std::abs(tj) >= hb[j] + ha[0] * AbsR[0][j] + ha[1] * AbsR[1][j] + ha[2] * AbsR[2][j]) return false;
    }
    // Edge axes; the small term keeps near-parallel edges (a vanishing axis) from separating.
    constexpr float kParallel = 1e-6f;
    // The nine axes at right angles to one edge of each box. They catch boxes that pass each other
    // edge to edge, which no face axis separates.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ha[i1] * (AbsR[i2][j] + kParallel) + ha[i2] * (AbsR[i1][j] + kParallel);
            float rb = hb[j1] * (AbsR[i][j2] + kParallel) + hb[j2] * (AbsR[i][j1] + kParallel);
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) >= ra + rb) return false;
        }
    }
    return true;
}

bool IsBox(const btCollisionShape* shape) { return shape->getShapeType() == BOX_SHAPE_PROXYTYPE; }

// Which parts of `other` (compound child index, -1 for the whole) overlap the box `trigger`, when
// every part is a box; false when a shape needs the general test.
bool BoxOverlaps(const btCollisionObject* trigger, const btCollisionObject* other, std::vector<int>& out) {
    const btCollisionShape* self = trigger->getCollisionShape();
    const btCollisionShape* shape = other->getCollisionShape();
    if (!IsBox(self)) return false;
    const btTransform& ts = trigger->getWorldTransform();
    // The half extents with margin are the full size of the box; without it, boxes would shrink by
    // the margin and shallow overlaps be missed.
    btVector3 hs = static_cast<const btBoxShape*>(self)->getHalfExtentsWithMargin();
    if (IsBox(shape)) {
        if (BoxesOverlap(ts, hs, other->getWorldTransform(),
                         static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin()))
            out.push_back(-1);
        // True means that the question was answered, not that the boxes overlap; the answer is
        // whether out has an entry.
        return true;
    }
    if (!shape->isCompound()) return false;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    // All parts are checked before the first is tested, so out is still empty when the caller
    // falls back to the general test.
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (!IsBox(compound->getChildShape(i))) return false;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const auto* box = static_cast<const btBoxShape*>(compound->getChildShape(i));
        if (BoxesOverlap(ts, hs, other->getWorldTransform() * compound->getChildTransform(i),
                         box->getHalfExtentsWithMargin()))
            out.push_back(i);
    }
    return true;
}

// Compared exactly, without tolerance: an object nobody moved keeps the same bits, and a change of
// any size calls for a new test.
bool SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

}  // namespace

void PhysicsWorld::TriggerPairAdded(btCollisionObject* a, btCollisionObject* b) {
    if (!IsTrigger(a) && !IsTrigger(b)) return;
    const auto* oa = static_cast<const Owner*>(a->getUserPointer());
    const auto* ob = static_cast<const Owner*>(b->getUserPointer());
    if (!oa || !ob) return;
    // The trigger side is the one tested against the other; of two triggers, the older collider.
    if (!IsTrigger(a) || (IsTrigger(b) && ob->collider < oa->collider)) std::swap(a, b);
    // The trigger side comes first in the key. If the pair is already known, its stored result is
    // kept.
    auto [it, fresh] = triggerCandidates_.try_emplace(ObjectPair(a, b));
    if (!fresh) return;
    it->second.trigger = a;
    it->second.other = b;
}

void PhysicsWorld::TriggerPairRemoved(const btCollisionObject* a, const btCollisionObject* b) {
    if (triggerCandidates_.empty() || (!IsTrigger(a) && !IsTrigger(b))) return;
    // The choice of the trigger side is not repeated here, so both orders are tried.
    if (!triggerCandidates_.erase(ObjectPair(a, b))) triggerCandidates_.erase(ObjectPair(b, a));
}

void PhysicsWorld::TriggerObjectRemoved(const btCollisionObject* object) {
    std::erase_if(triggerCandidates_,
                  [object](const auto& entry) { return entry.first.first == object || entry.first.second == object; });
}

// Tests one pair and stores, next to the hits, everything the result depends on. That is saved
// before the early returns, so a result of no hits is remembered as well and not worked out again
// each step.
void PhysicsWorld::RetestTrigger(TriggerCandidate& t) {
    t.hits.clear();
    t.triggerPose = t.trigger->getWorldTransform();
    t.otherPose = t.other->getWorldTransform();
    t.triggerShape = t.trigger->getCollisionShape();
    t.otherShape = t.other->getCollisionShape();
    t.filterEpoch = filterEpoch_;
    // The trigger side is always a collider's own object, so its Owner has a collider slot.
    Collider* self = colliders_[static_cast<const Owner*>(t.trigger->getUserPointer())->collider - 1]->collider;
    if (!AnyMayMeet(self, t.other)) return;
    btVector3 mn0, mx0, mn1, mx1;
    t.triggerShape->getAabb(t.triggerPose, mn0, mx0);
    t.otherShape->getAabb(t.otherPose, mn1, mx1);
    // The broadphase keeps enlarged boxes, so many of its pairs do not even overlap in their exact
    // bounds; those end here.
    if (!TestAabbAgainstAabb2(mn0, mx0, mn1, mx1)) return;
    OverlapCollect overlap(t.trigger);
    if (!BoxOverlaps(t.trigger, t.other, overlap.children)) world_->contactPairTest(t.trigger, t.other, overlap);
    for (int child : overlap.children) {
        Collider* oc = ColliderOf(t.other, child);
        // AnyMayMeet passed the object as a whole; here each collider found must be allowed to
        // meet the trigger, and it is listed once.
        if (oc && MayMeet(self, oc) && std::find(t.hits.begin(), t.hits.end(), oc) == t.hits.end())
            t.hits.push_back(oc);
    }
}

// Rebuilds the full set of overlapping pairs in each step, but runs the geometry test only where a
// pose, a shape or the filtering changed. For a resting pair the stored hits are simply listed
// again, which is what keeps Dispatch from seeing an exit.
void PhysicsWorld::CollectTriggers() {
    triggerPairs_.clear();
    for (auto& [objects, t] : triggerCandidates_) {
        if (t.filterEpoch != filterEpoch_ || t.trigger->getCollisionShape() != t.triggerShape ||
            t.other->getCollisionShape() != t.otherShape || !SamePose(t.trigger->getWorldTransform(), t.triggerPose) ||
            !SamePose(t.other->getWorldTransform(), t.otherPose))
            RetestTrigger(t);
        if (t.hits.empty()) continue;
        Collider* self = colliders_[static_cast<const Owner*>(t.trigger->getUserPointer())->collider - 1]->collider;
        for (Collider* oc : t.hits)
            triggerPairs_.try_emplace(MakePair(self, oc), std::pair(Ref<Collider>(self), Ref<Collider>(oc)));
    }
}

// The velocity of the body's material at a point: its linear velocity plus the part from spinning.
// With spin (0, 0, 2), a point 1 unit along x from the centre moves at (0, 2, 0). An object that
// is not a body counts as standing still.
Vector3 PointVelocity(const btCollisionObject* o, const Vector3& point, const BodyRec* b) {
    const btRigidBody* body = btRigidBody::upcast(o);
    if (!body) return Vec3::Zero;
    Vector3 v = b && !b->kinematic ? b->preStepVelocity : FromBt(body->getLinearVelocity());
    Vector3 w = b && !b->kinematic ? b->preStepAngular : FromBt(body->getAngularVelocity());
    return v + glm::cross(w, point - FromBt(body->getCenterOfMassPosition()));
}

// Whether the last step updated the object's contacts: it is awake now, or it was when the step
// began and fell asleep in it.
bool PhysicsWorld::Refreshed(const btCollisionObject* object) const {
    return object->isActive() || object->getUserIndex2() == kActiveBeforeStep;
}

// Runs while the backend is freeing the manifold, so it only saves the pairs it reported.
// CollectContacts decides later whether they have ended, since another manifold may report the
// same pair.
void PhysicsWorld::ManifoldReleased(const btPersistentManifold* manifold) {
    auto it = manifoldKeys_.find(manifold);
    if (it == manifoldKeys_.end()) return;
    releasedKeys_.insert(releasedKeys_.end(), it->second.begin(), it->second.end());
    manifoldKeys_.erase(it);
}

// Only manifolds the backend updated in this step are read (one side awake); the others keep the
// pairs they reported before. A pair ends when its manifold no longer reports it, or when its
// manifold is released while the pair can be tested again.
void PhysicsWorld::CollectContacts() {
    contacts_.clear();
    std::vector<PairKey> stale;
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!Refreshed(o0) && !Refreshed(o1)) continue;
        if (!IsDynamicObject(o0) && !IsDynamicObject(o1)) continue;
        std::vector<PairKey>& keys = manifoldKeys_[m];
        // What this manifold reported before may have ended; the pairs found again below turn up
        // in contacts_ and are then spared.
        stale.insert(stale.end(), keys.begin(), keys.end());
        keys.clear();
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // The backend keeps points for a while after the surfaces part. Up to 0.01 apart still
            // counts as contact: a gap of 0.005 does, 0.015 does not.
            if (pt.getDistance() > 0.01f) continue;
            Collider* a = ColliderOf(o0, o0->getCollisionShape()->isCompound() ? pt.m_index0 : -1);
            Collider* b = ColliderOf(o1, o1->getCollisionShape()->isCompound() ? pt.m_index1 : -1);
            if (!a || !b) continue;
            PairKey key = MakePair(a, b);
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
            // One pair can have several points, and several manifolds when compounds are involved;
            // all its points are gathered in one entry.
            auto [it, fresh] = contacts_.try_emplace(key);
            ContactInfo& info = it->second;
            if (fresh) {
                info.a = a;
                info.b = b;
            }
            bool flip = info.a != a;  // the pair was first seen the other way round
            ContactPoint cp;
            cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // The backend's normal points from its second object to its first, which fits
            // thisCollider = a. If the entry was made the other way round, the sign turns with the
            // sides.
            cp.normal = FromBt(pt.m_normalWorldOnB) * (flip ? -1.0f : 1.0f);
            cp.separation = float(pt.getDistance());
            cp.thisCollider = flip ? b : a;
            cp.otherCollider = flip ? a : b;
            if (fresh) {
                const auto* ownerA = static_cast<const Owner*>(o0->getUserPointer());
                const auto* ownerB = static_cast<const Owner*>(o1->getUserPointer());
                const BodyRec* ba = ownerA && ownerA->body ? bodies_[ownerA->body - 1].get() : nullptr;
                const BodyRec* bb = ownerB && ownerB->body ? bodies_[ownerB->body - 1].get() : nullptr;
                // Measured at the first point only, and as b minus a, the order DeliverCollision
                // expects.
                info.relativeVelocity = PointVelocity(o1, cp.point, bb) - PointVelocity(o0, cp.point, ba);
            }
            info.contacts.push_back(cp);
        }
    }

    contactEnters_.clear();
    contactExits_.clear();
    // Ends a pair only if it was known and no manifold reported it in this step. The old record is
    // moved out, so the exit carries the last contacts that were seen.
    auto end = [&](const PairKey& key) {
        auto it = lastContacts_.find(key);
        if (it == lastContacts_.end() || contacts_.count(key)) return;
        contactExits_.push_back(std::move(it->second));
        lastContacts_.erase(it);
    };
    for (const PairKey& key : stale) end(key);
    std::vector<PairKey> released;
    // Swapped out first, because the loop may put keys back for the next step.
    released.swap(releasedKeys_);
    for (const PairKey& key : released) {
        auto it = lastContacts_.find(key);
        if (it == lastContacts_.end() || contacts_.count(key)) continue;
        btCollisionObject* a = ObjectOf(it->second.a.Get());
        btCollisionObject* b = ObjectOf(it->second.b.Get());
        // Still paired in the broadphase but neither side could be tested again (a sleeping body
        // rebuilt): the contact holds until one wakes.
        if (a && b && !Refreshed(a) && !Refreshed(b) && a->getBroadphaseHandle() && b->getBroadphaseHandle() &&
            broadphase_->getOverlappingPairCache()->findPair(a->getBroadphaseHandle(), b->getBroadphaseHandle()))
            releasedKeys_.push_back(key);
        else end(key);
    }
    // A fixed order by object ids, so exits do not depend on the order in which the backend stores
    // its manifolds.
    std::sort(contactExits_.begin(), contactExits_.end(), [](const ContactInfo& x, const ContactInfo& y) {
        return MakePair(x.a.Get(), x.b.Get()) < MakePair(y.a.Get(), y.b.Get());
    });
    for (auto& [key, info] : contacts_) {
        auto it = lastContacts_.find(key);
        if (it == lastContacts_.end()) {
            // Copied before the line below moves the record away. A pair that was already known
            // only has its record refreshed and raises no event.
            contactEnters_.push_back(info);
            lastContacts_.emplace(key, std::move(info));
        } else {
            it->second = std::move(info);
        }
    }
}

// Compares this step's trigger pairs with the last step's and delivers the differences: trigger
// exits, trigger enters, contact exits, contact enters. Exits owed by removed colliders go ahead
// of the others of their kind.
void PhysicsWorld::Dispatch() {
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> enters, exits;
    for (const auto& [key, pair] : triggerPairs_)
        if (!lastTriggerPairs_.count(key)) enters.push_back(pair);
    for (const auto& [key, pair] : lastTriggerPairs_)
        if (!triggerPairs_.count(key)) exits.push_back(pair);
    exits.insert(exits.begin(), pendingTriggerExits_.begin(), pendingTriggerExits_.end());
    pendingTriggerExits_.clear();
    // Swapped before the first callback: RemoveCollider searches lastTriggerPairs_, so it must
    // already hold the pairs of this step if a callback removes a collider.
    lastTriggerPairs_.swap(triggerPairs_);

    std::vector<ContactInfo> contactEnters, contactExits;
    // Moved to local lists, since the loops below call into game code that could change the
    // members.
    contactEnters.swap(contactEnters_);
    contactExits.swap(contactExits_);
    contactExits.insert(contactExits.begin(), pendingContactExits_.begin(), pendingContactExits_.end());
    pendingContactExits_.clear();

    // A callback may take a collider out of the world: an enter whose pair is gone by then is
    // dropped with its owed exit.
    auto stillPaired = [this](const Ref<Collider>& a, const Ref<Collider>& b) {
        return a && b && lastTriggerPairs_.count(MakePair(a.Get(), b.Get()));
    };
    for (const auto& [a, b] : exits) DeliverPair(a, b, false);
    for (const auto& [a, b] : enters) {
        if (!stillPaired(a, b)) {
            // The removal has just queued an exit for this pair. Its enter was never delivered, so
            // the exit is taken out again, and listeners never see one without the other.
            std::erase_if(pendingTriggerExits_, [&](const auto& p) { return p.first == a && p.second == b; });
            continue;
        }
        DeliverPair(a, b, true);
    }
    for (const ContactInfo& info : contactExits) {
        DeliverCollision(info.a, info.b, info, true, false);
        DeliverCollision(info.b, info.a, info, false, false);
    }
    for (const ContactInfo& info : contactEnters) {
        DeliverCollision(info.a, info.b, info, true, true);
        DeliverCollision(info.b, info.a, info, false, true);
    }
}

// ---------------------------------------------------------------- bodies

btRigidBody* PhysicsWorld::BodyOf(const Rigidbody* rb) const {
    // Null for a null or unregistered body.
    const BodyRec* b = BodyRecOf(rb);
    return b ? b->body.get() : nullptr;
}

// The record is owned by the world and is gone after RemoveBody, so callers should look it up
// again instead of keeping the pointer.
BodyRec* PhysicsWorld::BodyRecOf(const Rigidbody* rb) {
    return rb && rb->physicsId_ ? bodies_[rb->physicsId_ - 1].get() : nullptr;
}

const BodyRec* PhysicsWorld::BodyRecOf(const Rigidbody* rb) const {
    return rb && rb->physicsId_ ? bodies_[rb->physicsId_ - 1].get() : nullptr;
}

}  // namespace engine

/*
 * Forwards the Rigidbody component's calls to its Bullet body, which PhysicsWorld holds from
 * OnEnable to OnDisable. Velocities, forces and sleep act on that body directly, while
 * MovePosition and MoveRotation only leave a target in the body's record for the next step.
 * Without a body, setters do nothing and velocity getters return zero. Calls that change motion
 * also do nothing while isKinematic is set.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"

namespace engine {

using namespace physics_detail;

namespace {

btRigidBody* BodyOf(const Rigidbody* rb) {
    PhysicsWorld* w = PhysicsWorld::Existing();
    return w ? w->BodyOf(rb) : nullptr;
}

// Impulse (N s) or force (N) for a mode: the velocity modes scale by the mass.
btVector3 Scaled(const btRigidBody* body, const Vector3& v, ForceMode mode) {
    bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // An inverse mass of 0 means infinite mass in Bullet; using 0 here makes the velocity modes
    // yield nothing instead of dividing by zero. With mass 2, a VelocityChange of 3 becomes an
    // impulse of 6, which Bullet divides by 2 again.
    float mass = body->getInvMass() > 0 ? float(1.0 / body->getInvMass()) : 0.0f;
    return ToBt(massFree ? v * mass : v);
}

bool IsImpulse(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }

}  // namespace

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnDisable() {
    // Uses Existing, not Get, so that disabling a component during teardown does not create a new
    // world.
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveBody(this);
}

void Rigidbody::OnDestroy() {}

Vector3 Rigidbody::velocity() const {
    btRigidBody* b = BodyOf(this);
    return b ? FromBt(b->getLinearVelocity()) : Vec3::Zero;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (btRigidBody* b = BodyOf(this); b && !isKinematic) {
        // The factor scales each world axis, so an axis with factor 0 gets no velocity.
        b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
        // Setting zero leaves a sleeping body asleep. The forced flag matters because Bullet's
        // activate otherwise ignores objects flagged static, as resting bodies are.
        if (glm::dot(v, v) > 0) b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* b = BodyOf(this);
    return b ? FromBt(b->getAngularVelocity()) : Vec3::Zero;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (btRigidBody* b = BodyOf(this); b && !isKinematic) {
        b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
        if (glm::dot(w, w) > 0) b->activate(true);
    }
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

Vector3 Rigidbody::centerOfMass() const {
    PhysicsWorld* w = PhysicsWorld::Existing();
    const BodyRec* rec = w ? w->BodyRecOf(this) : nullptr;
    return rec ? rec->com : Vec3::Zero;
}

// The offset is already free of the object's scale, so only rotation and position are applied.
Vector3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass(); }

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    btRigidBody* b = BodyOf(this);
    // Bullet expects the point relative to the centre of mass, in world axes, and adds the spin's
    // share to the linear velocity.
    return b ? FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition())) : Vec3::Zero;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* b = BodyOf(this);
    if (!b || isKinematic) return;
    btVector3 f = Scaled(b, force, mode);
    // An impulse changes the velocity at once; a force accumulates in the body until a step uses
    // it.
    if (IsImpulse(mode)) b->applyCentralImpulse(f);
    else b->applyCentralForce(f);
    b->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    btRigidBody* b = BodyOf(this);
    if (!b || isKinematic) return;
    btVector3 f = Scaled(b, force, mode);
    btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
    if (IsImpulse(mode)) b->applyImpulse(f, rel);
    else b->applyForce(f, rel);
    b->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* b = BodyOf(this);
    if (!b || isKinematic) return;
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Angular acceleration: torque = I * alpha, in world axes.
        btMatrix3x3 invI = b->getInvInertiaTensorWorld();
        // Undoes the inverse inertia Bullet will apply: with inertia 4 about an axis, a
        // VelocityChange of 2 becomes an angular impulse of 8. A singular matrix cannot be
        // inverted, so the torque is then zero.
        t = invI.determinant() != 0 ? invI.inverse() * t : btVector3(0, 0, 0);
    }
    if (IsImpulse(mode)) b->applyTorqueImpulse(t);
    else b->applyTorque(t);
    b->activate(true);
}

void Rigidbody::MovePosition(const Vector3& p) {
    PhysicsWorld* w = PhysicsWorld::Existing();
    if (BodyRec* rec = w ? w->BodyRecOf(this) : nullptr) {
        // Position and rotation have separate flags, so either can be requested alone. A later
        // call before the step replaces the earlier target.
        rec->hasMovePosition = true;
        rec->movePosition = p;
    }
}

void Rigidbody::MoveRotation(const Quaternion& r) {
    PhysicsWorld* w = PhysicsWorld::Existing();
    if (BodyRec* rec = w ? w->BodyRecOf(this) : nullptr) {
        rec->hasMoveRotation = true;
        rec->moveRotation = glm::normalize(r);
    }
}

void Rigidbody::Sleep() {
    btRigidBody* b = BodyOf(this);
    if (!b || isKinematic) return;
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    // Drops forces already accumulated, which would otherwise act once the body wakes.
    b->clearForces();
    b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BodyOf(this); b && !isKinematic) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = BodyOf(this);
    // Bullet still counts a body that merely wants to deactivate as active, so this turns true
    // only once it is really asleep.
    return b && !isKinematic && !b->isActive();
}

}  // namespace engine

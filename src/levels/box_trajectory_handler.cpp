/*
 * Aims, flies and settles a thrown box. While aiming, the handler swings an angle between two
 * borders and lays dots along a computed path; ThrowBox swaps the carried box for a physical copy
 * and flies it with the same step function the dots use. When that flight stops, physics takes
 * over and a watcher on the body waits for rest: a box in a car is left there, one elsewhere is
 * swapped for debris. The handler raises OnBoxReachedTarget once the box stops, times out or gets
 * too far away.
 */
#include "levels/box_trajectory_handler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "character/box.h"
#include "character/boxes_data.h"
#include "character/boxes_target.h"
#include "framework/data_hub.h"
#include "framework/service_hub.h"
#include "framework/time_service.h"
#include "levels/basketball_level_scenario.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/layers.h"
#include "platform/scene/resources.h"

namespace game {
namespace {

constexpr engine::Vector3 kUp{0, 1, 0};

// Mirrors the direction at the surface and keeps its length, provided the normal has length 1: (1,
// -1, 0) on a floor with normal (0, 1, 0) has a dot product of -1 and becomes (1, 1, 0).
engine::Vector3 Reflect(const engine::Vector3& direction, const engine::Vector3& normal) {
    return direction - 2.0f * glm::dot(direction, normal) * normal;
}

BoxesData* Boxes() {
    DataHub* hub = DataHub::instance.Get();
    return hub ? hub->BoxesData<BoxesData>() : nullptr;
}

void IgnoreAll(engine::GameObject* go, const std::vector<engine::Ref<engine::Collider>>& others, bool ignore) {
    for (engine::Collider* own : go->GetComponentsInChildren<engine::Collider>(true))
        for (const engine::Ref<engine::Collider>& other : others)
            if (engine::Collider* live = other.Get()) engine::Physics::IgnoreCollision(own, live, ignore);
}

}  // namespace

// ---- integration ----

engine::Vector3 BoxPhysicsFlightSimulator::StartDirection(const BasketballLevelSetup& setup, float currentAngle) {
    const engine::Transform* pointer = setup.directionPointer.Get();
    const engine::Vector3 forward = pointer ? pointer->forward() : engine::Vector3(0, 0, 1);
    return engine::Math::AngleAxis(currentAngle, kUp) * forward;
}

std::optional<BoxPhysicsFlightSimulator::Contact> BoxPhysicsFlightSimulator::CheckForCollision(
    const engine::Vector3& startPoint, const engine::Vector3& endPoint, uint32_t mask, bool canCollide, int& layer) {
    layer = 0;
    const engine::Vector3 way = endPoint - startPoint;
    const float length = engine::Math::Magnitude(way);
    if (length <= 0) return std::nullopt;
    engine::RaycastHit hit;
    // The cast sweeps the sphere along this step's whole way, so a thin wall lying between the two
    // positions is still found.
    if (!engine::Physics::SphereCast(startPoint, boxRadius, way / length, hit, length, mask,
                                     engine::QueryTriggerInteraction::Ignore))
        return std::nullopt;
    engine::GameObject* hitObject = hit.gameObject();
    // A surface the sphere is leaving (it starts touching it after a bounce) is no contact.
    if (!hitObject || glm::dot(way / length, hit.normal) >= 0) return std::nullopt;
    layer = hitObject->layer();
    Contact contact;
    // The hit point lies on the surface, while the box's centre stops one radius off it. With a
    // radius of 0.5, a hit at z 2 and a normal along -Z, the centre is at z 1.5.
    contact.point = hit.point + hit.normal * boxRadius;
    contact.normal = hit.normal;
    // Walls on this layer let the flight go on, scaled by their drag; one without a BouncingWall
    // component keeps the full speed. A hit on another layer in the mask ends the flight.
    if (engine::Layers::LayerToName(layer) == "BouncingWall") {
        BouncingWall* wall = hitObject->GetComponentInParent<BouncingWall>(true);
        contact.drag = wall ? wall->ItemDrag() : 1.0f;
        // The preview passes canCollide as false, otherwise walls in its path would play their
        // bounce while the player is still aiming.
        if (wall && canCollide) wall->OnItemCollision();
        contact.stops = false;
    } else {
        contact.drag = 1;
        contact.stops = true;
    }
    return contact;
}

engine::Vector3 BoxPhysicsFlightSimulator::CalculateNewPosition(const BasketballLevelSetup& setup,
                                                                engine::Vector3& previousPos,
                                                                engine::Vector3& movementVector,
                                                                engine::Vector3& directionVector, bool canCollide,
                                                                bool& wasStopped, int& collisionLayer) {
    wasStopped = false;
    collisionLayer = 0;
    const float delta = TimeService::FixedDeltaTime();
    // Both names refer to the caller's variables, which carry the flight from one step to the
    // next. The speed and the reflection need the old direction, so directionVector is written
    // after both.
    const engine::Vector3& d = directionVector;
    engine::Vector3& m = movementVector;
    // A vertical direction has no horizontal part: the helper then reads 90 degrees.
    const float theta = engine::Math::Angle({d.x, 0, d.z}, d) * engine::Math::Deg2Rad;
    const float horizontal = std::sqrt(m.x * m.x + m.z * m.z);
    // Weights the vertical part by the sine of the slope and the horizontal part by its cosine.
    // For m = (0, 3, 4) these are 0.6 and 0.8, so the speed is the root of 1.8 squared plus 3.2
    // squared, about 3.67; a level or vertical flight gets the full length of m.
    const float speed = std::sqrt(std::pow(std::sin(theta) * m.y, 2.0f) + std::pow(std::cos(theta) * horizontal, 2.0f));
    if (speed < minMagnitude) wasStopped = true;
    const engine::Vector3 candidate = previousPos + d * speed * delta;

    engine::Vector3 newPosition = candidate;
    if (const auto contact = CheckForCollision(previousPos, candidate, setup.mask, canCollide, collisionLayer)) {
        if (contact->stops) wasStopped = true;
        newPosition = contact->point;
        // The rest of the step beyond the contact is dropped, and the box leaves in the mirrored
        // direction: a drag of 0.5 halves the length of m, 1 keeps it. A stopping hit reflects
        // too, since the final impulse is built from m.
        m = Reflect(d, contact->normal) * engine::Math::Magnitude(m) * contact->drag;
        if (engine::Math::Magnitude(m) < minMagnitude) wasStopped = true;
    }
    // Gravity is added after the move, so it bends the next step. boxMass scales the pull: with a
    // mass of 2 the change per step is twice that of 1.
    m += engine::Vector3(0, -1, 0) * g * setup.boxMass * delta;
    directionVector = engine::Math::Normalized(m);
    previousPos = newPosition;
    const engine::Transform* start = setup.startPoint.Get();
    if (start && engine::Math::Distance(previousPos, start->position()) > setup.maxDistanceFromChar) wasStopped = true;
    return previousPos;
}

std::vector<engine::Vector3> BoxPhysicsFlightSimulator::CalculatePath(const BasketballLevelSetup& setup,
                                                                      float currentAngle) {
    std::vector<engine::Vector3> path;
    const engine::Transform* start = setup.startPoint.Get();
    if (!start) return path;
    engine::Vector3 position = start->position();
    engine::Vector3 direction = StartDirection(setup, currentAngle);
    engine::Vector3 movement = direction * setup.force;
    bool stopped = false;
    int layer = 0;
    // The step limit ends a path that keeps bouncing between walls; the real flight has the same
    // limit.
    for (int step = 0; step < kMaxFlightSteps && !stopped; ++step)
        path.push_back(CalculateNewPosition(setup, position, movement, direction, false, stopped, layer));
    return path;
}

// ---- the integrated flight ----

engine::Vector3 BoxPhysicsFlightSimulator::ComOffset() const {
    const engine::Rigidbody* body = boxRb.Get();
    return body ? body->rotation() * body->centerOfMass() : engine::Vector3(0);
}

void BoxPhysicsFlightSimulator::Initialize(BasketballLevelSetup* settings, float currentAngle, game::Box* box) {
    setup = settings;
    box_ = box;
    if (!settings || !box) return;
    engine::Rigidbody* body = box->gameObject()->GetComponentInChildren<engine::Rigidbody>(true);
    boxRb = body;
    directionVector = StartDirection(*settings, currentAngle);
    movementVector = directionVector * settings->force;
    const engine::Vector3 start =
        settings->startPoint ? settings->startPoint->position() : box->transform()->position();
    previousFramePos = start;
    if (!body) {
        engine::Log::Error("BoxPhysicsFlightSimulator: the thrown box has no rigid body");
        return;
    }
    // Physics must not move the box while FixedUpdate places it along the path; rotation stays
    // free. The constraint is lifted when the flight stops.
    body->constraints = engine::RigidbodyConstraints::FreezePosition;
    body->mass = settings->boxMass;
    // The body's centre of mass follows the integrated path.
    const engine::Vector3 bodyFromRoot = body->transform()->position() - box->transform()->position();
    // Sets the root so that the centre of mass lands on the start point: with a start height of 2,
    // a centre offset of 0.2 and the body 0.3 above the root, the root goes to 1.5.
    box->transform()->SetPosition(start - ComOffset() - bodyFromRoot);
    auto* watcher = body->gameObject()->AddComponent<BoxCollisionTransformator>();
    watcher->Initialize(box, settings->maxBoxWaitTime);
    transformator = watcher;
}

void BoxPhysicsFlightSimulator::FixedUpdate() {
    const BasketballLevelSetup* settings = setup.Get();
    engine::Rigidbody* body = boxRb.Get();
    if (hasStoppedMovement || !settings || !body) return;
    bool stopped = false;
    int layer = 0;
    const engine::Vector3 position =
        CalculateNewPosition(*settings, previousFramePos, movementVector, directionVector, true, stopped, layer);
    if (++steps_ >= kMaxFlightSteps) stopped = true;
    body->transform()->SetPosition(position - ComOffset());
    if (!stopped) return;
    // Set before the event, so that a further fixed step neither moves the box nor reports the end
    // again.
    hasStoppedMovement = true;
    // Physics takes over here. The position has to be unfrozen before the push, or the impulse
    // could not move the box; with the default boxBounceValue of 0.5 and a movementVector of (0,
    // 2, 4) the impulse is (0, 1, 2).
    body->constraints = engine::RigidbodyConstraints::None;
    body->AddForce(movementVector * settings->boxBounceValue, engine::ForceMode::Impulse);
    BoxCollisionTransformator* watcher = transformator.Get();
    // Until this is set the watcher's timeout does not count, so the controlled flight cannot use
    // it up.
    if (watcher) watcher->WasManagebleFlightEnded = true;
    OnTargetReached.Raise(this, watcher);
}

// ---- rest watcher ----

void BoxCollisionTransformator::Initialize(game::Box* thrown, float maxTime) {
    box = thrown;
    maxWaitTime = maxTime;
    boxRb = gameObject()->GetComponent<engine::Rigidbody>();
}

// Reacts to changes between awake and asleep, so one rest raises OnBoxStopped once, however many
// steps it lasts. A body that wakes gets the full waiting time again.
void BoxCollisionTransformator::FixedUpdate() {
    engine::Rigidbody* body = boxRb.Get();
    if (!body) return;
    const bool sleeping = body->IsSleeping();
    if (!sleeping && isAsleep) {
        isAsleep = false;
        currentWaitTime = maxWaitTime;
    } else if (sleeping && !isAsleep) {
        currentWaitTime = -1;
        isAsleep = true;
        OnBoxStopped.Raise(box.Get());
        if (BoxesTarget* car = Target.Get()) {
            // At rest in the car: the car's walls hold it from now on.
            std::vector<engine::Ref<engine::Collider>> walls;
            for (const engine::Ref<engine::GameObject>& wall : car->BasketballWalls())
                if (engine::GameObject* live = wall.Get())
                    if (engine::Collider* collider = live->GetComponent<engine::Collider>())
                        walls.emplace_back(collider);
            if (game::Box* own = box.Get()) IgnoreAll(own->gameObject(), walls, false);
            engine::Destroy(this);
            return;
        }
        IsMarkedForDestroy = true;
    }
    if (IsMarkedForDestroy) {
        Transformate();
        IsMarkedForDestroy = false;
    }
}

// The timeout for a box that neither falls asleep nor lies in a car. A negative currentWaitTime
// means it is off, and setting it to -1 on expiry keeps it from firing again right away.
void BoxCollisionTransformator::Update() {
    if (Target || isAsleep || currentWaitTime < 0 || !WasManagebleFlightEnded) return;
    currentWaitTime -= TimeService::FixedDeltaTime();
    if (currentWaitTime > 0) return;
    currentWaitTime = -1;
    OnBoxStopped.Raise(box.Get());
    IsMarkedForDestroy = true;
}

// Matches by enum name: the first type, in enum order, that contains Trash or Broken and starts
// with the same three letters. BoxTrash itself qualifies for the prefix Box and is also the
// fallback, so renaming an enumerator can change which debris appears.
BoxType DebrisTypeFor(BoxType type) {
    const std::string prefix = engine::EnumName(type).substr(0, 3);
    for (BoxType candidate : engine::EnumValues<BoxType>()) {
        const std::string name = engine::EnumName(candidate);
        if (name.find("Trash") == std::string::npos && name.find("Broken") == std::string::npos) continue;
        if (name.rfind(prefix, 0) == 0) return candidate;
    }
    return BoxType::BoxTrash;
}

void BoxCollisionTransformator::Transformate() {
    game::Box* old = box.Get();
    engine::Rigidbody* oldBody = boxRb.Get();
    if (!old || !oldBody) return;
    BoxesData* boxes = Boxes();
    const engine::Template templ =
        boxes ? boxes->GetPhysicalBoxByType(DebrisTypeFor(old->BoxType())) : engine::Template();
    engine::GameObject* debris = templ ? engine::Instantiate(templ, old->transform()->parent()) : nullptr;
    engine::Rigidbody* body = debris ? debris->GetComponentInChildren<engine::Rigidbody>(true) : nullptr;
    // On failure the box is kept but the watcher goes, so the swap is not tried again at a later
    // rest.
    if (!body) {
        engine::Log::Error("BoxCollisionTransformator: no debris template for " +
                           engine::EnumName(DebrisTypeFor(old->BoxType())) + "; the box stays");
        if (debris) engine::Destroy(debris);
        engine::Destroy(this);
        return;
    }
    debris->transform()->SetPosition(oldBody->transform()->position());
    body->transform()->SetPositionAndRotation(oldBody->transform()->position(), oldBody->transform()->rotation());
    body->mass = oldBody->mass;
    body->drag = oldBody->drag;
    body->SetVelocity({0, 0, 0});
    IgnoreAll(body->gameObject(), CollisionLayers, true);
    body->Sleep();
    engine::Destroy(old->gameObject());
}

// ---- bouncing wall ----

void BouncingWall::OnItemCollision() {
    // The old bounce is ended before the scale is read, because the new target is built on that
    // scale; read in mid-bounce, a swollen wall could grow further with repeated hits. A scale of
    // (2, 2, 1) gives a target of (2.14, 2.14, 0.95).
    if (bounceSequence.IsActive()) bounceSequence.Kill(true);
    engine::Transform* t = transform();
    const engine::Vector3 scale = t->localScale();
    const engine::Vector3 target{scale.x * 1.07f, scale.y * 1.07f, scale.z * 0.95f};
    engine::Tween grow = engine::Tween::To(
        t, [t] { return t->localScale(); }, [t](engine::Vector3 v) { t->SetLocalScale(v); }, target, bounceTime);
    engine::Tween push = engine::Tween::To(
        t, [t] { return t->localPosition(); }, [t](engine::Vector3 v) { t->SetLocalPosition(v); },
        engine::Vector3(0, 0, 0.2f), bounceTime);
    push.SetRelative(true);
    if (!bounceCurve.empty()) {
        grow.SetEase(bounceCurve);
        push.SetEase(bounceCurve);
    }
    engine::Sequence sequence = engine::Tween::NewSequence();
    sequence.Append(grow).Join(push);
    // The setters hold a raw transform pointer, so the sequence must not outlive the wall's
    // object.
    sequence.SetLink(gameObject());
    bounceSequence = sequence;
}

// ---- aim and throw ----

BoxTrajectoryHandler::~BoxTrajectoryHandler() { Deinitialize(); }

void BoxTrajectoryHandler::Initialize(BasketballLevelSetup* settings,
                                      const std::vector<engine::Ref<engine::Collider>>& wallsColliders) {
    setup = settings;
    walls = wallsColliders;
    currentAngle = settings ? settings->trajectoryAngleBorders.x : 0.0f;
    if (TimeService* time = ServiceHub::Time(); time && !subscribed_) {
        time->SubscribeOnUpdate(this, &BoxTrajectoryHandler::CustomUpdate, TimeService::UpdateType::Default);
        subscribed_ = true;
    }
}

// Runs from the scenario and again from the destructor. The watcher is released before the flag is
// tested, since its event is a separate subscription.
void BoxTrajectoryHandler::Deinitialize() {
    if (BoxCollisionTransformator* watcher = transformator.Get())
        watcher->OnBoxStopped.Unsubscribe(this, &BoxTrajectoryHandler::Transformator_OnBoxStopped);
    if (!subscribed_) return;
    subscribed_ = false;
    if (TimeService* time = ServiceHub::Time())
        time->UnsubscribeFromUpdate(this, &BoxTrajectoryHandler::CustomUpdate, TimeService::UpdateType::Default);
}

// Dots are switched off and pooled for the next aim instead of destroyed. Clearing the flag also
// freezes currentAngle, which ThrowBox uses later.
void BoxTrajectoryHandler::HideTrajectory() {
    for (auto it = dots.rbegin(); it != dots.rend(); ++it) {
        if (engine::GameObject* dot = it->Get()) {
            dot->SetActive(false);
            dotsPool.push_back(*it);
        }
    }
    dots.clear();
    shouldShowTrajectory = false;
}

void BoxTrajectoryHandler::CustomUpdate(float deltaTime) {
    CheckLostBox();
    if (shouldShowTrajectory) UpdateTrajectory(deltaTime);
}

// Follows the box after its controlled flight, when physics may carry it off before it rests. At
// the default limit of 12, a box 11.9 from the start stays, and one at 12 is destroyed and
// reported as settled.
void BoxTrajectoryHandler::CheckLostBox() {
    BoxCollisionTransformator* watcher = transformator.Get();
    const BasketballLevelSetup* settings = setup.Get();
    if (!watcher || !settings || !settings->startPoint) return;
    if (engine::Math::Distance(watcher->transform()->position(), settings->startPoint->position()) <
        settings->maxDistanceFromChar)
        return;
    watcher->OnBoxStopped.Unsubscribe(this, &BoxTrajectoryHandler::Transformator_OnBoxStopped);
    // The box's own root: a body on the root itself must not take the throws' parent with it.
    Box* box = watcher->box.Get();
    engine::Destroy(box ? box->gameObject() : watcher->gameObject());
    transformator = nullptr;
    OnBoxReachedTarget.Raise();
}

void BoxTrajectoryHandler::UpdateTrajectory(float deltaTime) {
    const BasketballLevelSetup* settings = setup.Get();
    if (!settings) return;
    currentAngle += settings->trajectoryRotationSpeed * deltaTime * currentSign;
    // The angle is not clamped, just turned round: with borders of -30 and 30 and a step of 1.2 it
    // goes 29.4, 30.6, 29.4.
    if (currentAngle >= settings->trajectoryAngleBorders.y) currentSign = -1;
    else if (currentAngle <= settings->trajectoryAngleBorders.x) currentSign = 1;
    const std::vector<engine::Vector3> path = BoxPhysicsFlightSimulator::CalculatePath(*settings, currentAngle);
    if (path.empty()) return;
    pathPoints = GetRecalculatedTrajectoryPoints(path, settings->distanceBetweenPoints);
    PlaceDots(pathPoints);
}

std::vector<engine::Vector3> BoxTrajectoryHandler::GetRecalculatedTrajectoryPoints(
    const std::vector<engine::Vector3>& path, float spacing) {
    // Walks the path and sets a dot when the length since the last reset exceeds the spacing; what
    // is left of that segment is not carried on. With a spacing of 0.3 and points at 0, 0.2, 0.4,
    // 0.6 and 0.8 on a line, the dots fall at 0, 0.3 and 0.7.
    std::vector<engine::Vector3> points;
    if (path.empty()) return points;
    points.push_back(path.front());
    float sum = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        const engine::Vector3 a = path[i - 1], b = path[i];
        const float length = engine::Math::Distance(a, b);
        sum += length;
        if (sum <= spacing) continue;
        points.push_back(a + engine::Math::Normalized(b - a) * (length - (sum - spacing)));
        sum = 0;
    }
    return points;
}

void BoxTrajectoryHandler::PlaceDots(const std::vector<engine::Vector3>& points) {
    // The loops below use the references unchecked, so destroyed dots have to go first.
    RemoveDead(dots);
    RemoveDead(dotsPool);
    const BasketballLevelSetup* settings = setup.Get();
    const size_t shared = std::min(dots.size(), points.size());
    for (size_t i = 0; i < shared; ++i) dots[i]->transform()->SetPosition(points[i]);
    for (size_t i = dots.size(); i < points.size(); ++i) {
        engine::GameObject* dot = nullptr;
        if (!dotsPool.empty()) {
            dot = dotsPool.front().Get();
            dotsPool.erase(dotsPool.begin());
            dot->SetActive(true);
        } else if (settings && settings->dotTemplate) {
            dot = engine::Instantiate(settings->dotTemplate, settings->pathRoot.Get());
        }
        if (!dot) break;
        dot->transform()->SetPosition(points[i]);
        dots.emplace_back(dot);
    }
    while (dots.size() > points.size()) {
        engine::GameObject* dot = dots.back().Get();
        dot->SetActive(false);
        dotsPool.push_back(dots.back());
        dots.pop_back();
    }
}

// Returns false when nothing flies; no OnBoxReachedTarget follows then, so the caller has to reset
// its own state.
bool BoxTrajectoryHandler::ThrowBox(Box* box) {
    shouldShowTrajectory = false;
    BasketballLevelSetup* settings = setup.Get();
    BoxesData* boxes = Boxes();
    if (!box || !settings) return false;
    const engine::Template templ = boxes ? boxes->GetPhysicalBoxByType(box->BoxType()) : engine::Template();
    engine::GameObject* thrown = templ ? engine::Instantiate(templ, settings->pathRoot.Get()) : nullptr;
    Box* physical = thrown ? thrown->GetComponent<Box>() : nullptr;
    if (!physical) {
        engine::Log::Error("BoxTrajectoryHandler: no physical template for " + engine::EnumName(box->BoxType()) +
                           "; the box is not thrown");
        if (thrown) engine::Destroy(thrown);
        // The box has already left the character's pile, so it is destroyed here rather than left
        // behind in the scene.
        engine::Destroy(box->gameObject());
        return false;
    }
    thrown->transform()->SetPositionAndRotation(box->transform()->position(), box->transform()->rotation());
    thrown->transform()->SetLocalScale(box->transform()->localScale());
    physical->SetBoxType(box->BoxType());
    engine::Destroy(box->gameObject());
    // Physics lets the thrown box through the car's invisible walls; its watcher turns these
    // collisions on again once it rests in a car.
    IgnoreAll(thrown, walls, true);
    auto* simulator = thrown->AddComponent<BoxPhysicsFlightSimulator>();
    simulator->Initialize(settings, currentAngle, physical);
    simulator->OnTargetReached.Subscribe(this, &BoxTrajectoryHandler::Simulator_OnTargetReached);
    return true;
}

void BoxTrajectoryHandler::Simulator_OnTargetReached(BoxPhysicsFlightSimulator* simulator,
                                                     BoxCollisionTransformator* watcher) {
    if (simulator) {
        simulator->OnTargetReached.Unsubscribe(this, &BoxTrajectoryHandler::Simulator_OnTargetReached);
        engine::Destroy(simulator);
    }
    transformator = watcher;
    // With no watcher nothing would report the rest, so the throw counts as settled at once.
    if (!watcher) {
        OnBoxReachedTarget.Raise();
        return;
    }
    watcher->CollisionLayers = walls;
    watcher->OnBoxStopped.Subscribe(this, &BoxTrajectoryHandler::Transformator_OnBoxStopped);
}

void BoxTrajectoryHandler::Transformator_OnBoxStopped(Box*) {
    if (BoxCollisionTransformator* watcher = transformator.Get())
        watcher->OnBoxStopped.Unsubscribe(this, &BoxTrajectoryHandler::Transformator_OnBoxStopped);
    // Settled once: neither the lost-box check nor a later stop of this box raises again.
    transformator = nullptr;
    OnBoxReachedTarget.Raise();
}

}  // namespace game

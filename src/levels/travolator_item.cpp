/*
 * Sizes a three-part belt from its meshes, scrolls its texture while it is on and pushes the
 * bodies it has taken. Initialize caches renderers, property blocks and mesh bounds, and ApplySize
 * works from those caches, so it has to run after them. Update moves the texture through one
 * shared offset, which keeps the three sections in step, while FixedUpdate pushes whatever the
 * trigger methods have put into affectedItems.
 */
#include "levels/travolator_item.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace game {

namespace {

engine::MeshRenderer* RendererOf(const engine::Ref<engine::Transform>& section) {
    engine::Transform* t = section.Get();
    return t ? t->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
}

engine::Bounds LocalBounds(engine::MeshRenderer* renderer) {
    const engine::Mesh* mesh = renderer ? renderer->mesh() : nullptr;
    // These are mesh bounds, before any transform scale. A missing renderer or mesh gives default
    // bounds.
    return mesh ? mesh->bounds : engine::Bounds{};
}

void ReadBlock(engine::MeshRenderer* renderer, int index, engine::MaterialPropertyBlock& block) {
    const engine::MaterialPropertyBlock* current =
        renderer ? renderer->PropertyBlockFor(size_t(std::max(index, 0))) : nullptr;
    // Starting from a copy of the block already on the renderer keeps its other properties when
    // Scroll later sets the whole block. A negative index is read as slot 0.
    block = current ? *current : engine::MaterialPropertyBlock();
}

}  // namespace

void TravolatorItem::Describe(engine::Fields<TravolatorItem>& f) {
    f.Inherit<InteractiveItem>()("speed", &TravolatorItem::speed)("length", &TravolatorItem::length)(
        "start", &TravolatorItem::start)("middle", &TravolatorItem::middle)("end", &TravolatorItem::end)(
        "boxCollider", &TravolatorItem::boxCollider)("triggerCollider", &TravolatorItem::triggerCollider)(
        "startMaterialIndex", &TravolatorItem::startMaterialIndex)("middleMaterialIndex",
                                                                   &TravolatorItem::middleMaterialIndex)(
        "endMaterialIndex", &TravolatorItem::endMaterialIndex)("force", &TravolatorItem::force);
}

void TravolatorItem::Awake() { Initialize(); }

void TravolatorItem::Initialize() {
    if (isinitialized) return;
    // The flag is set up front, so the sizes and blocks are read once, and Update does nothing
    // before that.
    isinitialized = true;
    renderStart = RendererOf(start);
    renderMiddle = RendererOf(middle);
    renderEnd = RendererOf(end);
    ReadBlock(renderStart.Get(), startMaterialIndex, materialpropertyStart);
    ReadBlock(renderMiddle.Get(), middleMaterialIndex, materialpropertyMiddle);
    ReadBlock(renderEnd.Get(), endMaterialIndex, materialpropertyEnd);
    startBounds = LocalBounds(renderStart.Get());
    middleBounds = LocalBounds(renderMiddle.Get());
    endBounds = LocalBounds(renderEnd.Get());
    ApplySize();
}

void TravolatorItem::ApplySize() {
    engine::Transform* mid = middle.Get();
    if (!mid) return;
    mid->SetLocalScale({1, 1, length});
    const engine::Vector3 scale = mid->localScale();
    // The ends sit at the stretched edges of the middle. If its mesh spans z from -0.5 to 0.5 and
    // length is 4, start goes to -2 and end to 2.
    if (engine::Transform* s = start.Get()) s->SetLocalPosition({0, 0, middleBounds.min().z * scale.z});
    if (engine::Transform* e = end.Get()) e->SetLocalPosition({0, 0, middleBounds.max().z * scale.z});
    engine::Vector3 size = middleBounds.size() * scale;
    // The colliders cover the end sections too: with the middle 4 long and each end 1 deep, z
    // becomes 6. Width and height come from the middle mesh alone.
    size.z += startBounds.size().z + endBounds.size().z;
    if (engine::BoxCollider* solid = boxCollider.Get()) solid->size = size;
    if (engine::BoxCollider* volume = triggerCollider.Get()) volume->size = size;
    Scroll(renderMiddle.Get(), materialpropertyMiddle, middleMaterialIndex, length);
}

void TravolatorItem::Scroll(engine::MeshRenderer* renderer, engine::MaterialPropertyBlock& block, int index,
                            float scaleX) {
    // The vector holds the texture's tiling in x and y and its offset in z and w. Tiling the
    // middle by length repeats the pattern instead of stretching it; the unscaled ends use 1.
    block.SetVector(uv_MainTexHash, {scaleX, 1, offset, 0});
    if (renderer) renderer->SetPropertyBlock(block, index);
}

void TravolatorItem::Update() {
    if (!isinitialized || !isActivate) return;
    // The offset keeps its value while the belt is off, so the texture resumes where it stopped.
    // At speed 2, half a second adds 1, one full repeat.
    offset += engine::Time::deltaTime() * speed;
    Scroll(renderMiddle.Get(), materialpropertyMiddle, middleMaterialIndex, length);
    Scroll(renderStart.Get(), materialpropertyStart, startMaterialIndex, 1);
    Scroll(renderEnd.Get(), materialpropertyEnd, endMaterialIndex, 1);
}

void TravolatorItem::FixedUpdate() {
    // With force 20, speed 1 and a step of 0.02 s the push is 0.4 along forward. A negative speed
    // reverses both the push and the scrolling.
    const engine::Vector3 push = force * speed * transform()->forward() * engine::Time::fixedDeltaTime();
    affectedItems.ForEach([&](IForceAffectedItem& item, engine::Transform&) { item.ApplyForce(push); });
}

void TravolatorItem::OnTriggerEnter(engine::Collider* other) {
    if (isActivate && CheckLayer(other)) affectedItems.Add(other);
}

void TravolatorItem::OnTriggerExit(engine::Collider* other) {
    // Unlike entering, leaving does not ask whether the belt is on; otherwise a body that left a
    // stopped belt would stay in the list and go on being pushed.
    if (CheckLayer(other)) affectedItems.Remove(other);
}

}  // namespace game

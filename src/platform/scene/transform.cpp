/*
 * Keeps a tree of transforms in which local position, rotation and scale are stored and world
 * values are derived on demand. Setters write local values, converting world input through the
 * parent, and MarkDirty then spreads the change to all descendants. The world getters climb the
 * parent chain, recompute what is dirty and cache it, so even const reads may write. SetParent
 * relinks the tree and also carries over the scene and the active state.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace engine {

void Transform::MarkDirty(bool worldChanged) {
    if (worldChanged) worldDirty_ = rotationDirty_ = scaleDirty_ = true;
    // The stamp advances through the subtree even when the value stayed the same; only the world
    // caches are spared then.
    ++changeStamp_;
    for (Transform* c : children_) c->MarkDirty(worldChanged);
}

namespace {

// translate(p) * mat4_cast(r) * scale(s), written out: the same values without the full products.
Matrix4 LocalMatrix(const Vector3& p, const Quaternion& r, const Vector3& s) {
    Matrix4 m = glm::mat4_cast(r);
    // Scaling the columns applies the scale before the rotation: with no rotation, s.x of 2 and p
    // of (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(p, 1.0f);
    return m;
}

// parent * local where both are affine (last row 0 0 0 1): the terms the zeros drop, in glm's order.
Matrix4 AffineProduct(const Matrix4& a, const Matrix4& b) {
    Matrix4 out;
    for (int c = 0; c < 3; ++c) out[c] = a[0] * b[c][0] + a[1] * b[c][1] + a[2] * b[c][2];
    out[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
    return out;
}

}  // namespace

const Matrix4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        const Matrix4 local = LocalMatrix(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? AffineProduct(parent_->localToWorldMatrix(), local) : local;
        worldDirty_ = false;
    }
    return world_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // Read before relinking, while the parent chain still describes the old place.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    GameObject* go = gameObject();
    if (parent_) {
        parent_->children_.push_back(this);
        if (go->scene() != parent_->gameObject()->scene()) World::Get().MoveToScene(go, parent_->gameObject()->scene());
    }
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = Vector3(glm::inverse(parent_->localToWorldMatrix()) * Vector4(worldPos, 1.0f));
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            Vector3 ps = parent_->lossyScale();
            // Divided per axis: a world scale of 6 under a parent scale of 3 gives 2. A parent
            // scale of zero cannot be divided out, so that axis becomes 0.
            localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    HierarchyChanged();
    MarkDirty();
    // Comes last because the callbacks it triggers may read the transform and need the new links
    // and dirty flags in place.
    go->RefreshActive(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    std::erase(list, this);
    // Clamped after the removal: moving A in [A, B, C] to 2 leaves [B, C], then gives [B, C, A].
    // SetAsLastSibling passes 3 and is clamped to the same place.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? int(parent_->children_.size()) : 0); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            // The first child with the name is final: if the rest of the path fails below it, a
            // later sibling of the same name is not tried.
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts with the transform itself, which therefore counts as its own child.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

namespace {

// Stores `value` in `field`; true when that changed it (bitwise, so a -0 or a NaN counts as a change).
template <typename T>
bool Store(T& field, const T& value) {
    if (std::memcmp(&field, &value, sizeof(T)) == 0) return false;
    field = value;
    return true;
}

}  // namespace

void Transform::SetLocalPosition(const Vector3& p) { MarkDirty(Store(localPosition_, p)); }
void Transform::SetLocalRotation(const Quaternion& r) { MarkDirty(Store(localRotation_, glm::normalize(r))); }
void Transform::SetLocalScale(const Vector3& s) { MarkDirty(Store(localScale_, s)); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
    if (rotationDirty_) {
        worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        rotationDirty_ = false;
    }
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    if (scaleDirty_) {
        // A per-axis product that leaves rotation out, so under a rotated, unevenly scaled parent
        // it can differ from the scale in the world matrix.
        worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
        scaleDirty_ = false;
    }
    return worldScale_;
}

void Transform::SetPosition(const Vector3& p) {
    // With an unrotated, unscaled parent at (10, 0, 0), a world p of (12, 0, 0) is stored as (2,
    // 0, 0).
    MarkDirty(
        Store(localPosition_, parent_ ? Vector3(glm::inverse(parent_->localToWorldMatrix()) * Vector4(p, 1.0f)) : p));
}

void Transform::SetRotation(const Quaternion& r) {
    MarkDirty(
        Store(localRotation_, parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * r) : glm::normalize(r)));
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetRotation(r);
    SetPosition(p);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    // A point at or very near the position gives no usable direction, so the rotation stays as it
    // is.
    if (Math::SqrMagnitude(dir) > Math::Epsilon) SetRotation(Math::LookRotation(dir, worldUp));
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion q = Math::Euler(eulerDegrees);
    if (worldSpace) SetRotation(q * rotation());
    else SetLocalRotation(localRotation_ * q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1));
}

void Transform::Walk(const std::function<void(Transform*)>& visit) {
    visit(this);
    // Parents are visited before their children; World::DestroyObjects depends on this order.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(visit);
}

}  // namespace engine

// Transform: placement of a GameObject and its place in the hierarchy.
//
// Local position, rotation and scale relative to the parent; world values are composed through the
// parent chain on demand (the world matrix, rotation and scale are cached and invalidated down the
// subtree on change). Writing the value a field already holds changes no world value: the caches
// stay, though the change stamps still move (systems that sync on them see a write as before).
// Children are owned through their GameObjects; a Transform never outlives its GameObject.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {

class Transform final : public Component {
public:
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world placement is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();

    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Direct child by name, or a path "a/b/c" of child names.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& r);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return Math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Math::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return Math::EulerAngles(rotation()); }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& r);
    void SetEulerAngles(const Vector3& e) { SetRotation(Math::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);

    Vector3 forward() const { return rotation() * Vec3::Forward; }
    Vector3 right() const { return rotation() * Vec3::Right; }
    Vector3 up() const { return rotation() * Vec3::Up; }
    void SetForward(const Vector3& f) { SetRotation(Math::LookRotation(f)); }

    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::Up);
    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

    // Depth-first walk of this transform and its descendants (self first, children in order).
    void Walk(const std::function<void(Transform*)>& visit);

    // Bumped on every change to this transform or an ancestor; systems compare it to sync lazily.
    uint32_t changeStamp() const { return changeStamp_; }
    // Bumped whenever any transform changes parent: caches of what lies above an object check it.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }

private:
    friend class GameObject;
    friend class World;

    // A write to this transform: the stamps of the subtree move; with `worldChanged` the cached world
    // values of the subtree go too.
    void MarkDirty(bool worldChanged = true);
    static void HierarchyChanged() { ++hierarchyVersion_; }

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4 world_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable bool worldDirty_ = true;
    mutable bool rotationDirty_ = true;
    mutable bool scaleDirty_ = true;
    uint32_t changeStamp_ = 0;
    static inline uint64_t hierarchyVersion_ = 1;
};

}  // namespace engine

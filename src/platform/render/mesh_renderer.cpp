/*
 * Tracks which renderers are enabled and works out each one's mesh, materials and world bounds on
 * demand. OnEnable and OnDisable keep the list that All returns. The material getters go through
 * BuildMaterials first, so shared_ has at least one entry when they read it. Bounds are reused
 * until SetMesh is called or the transform's change stamp moves.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace engine {
namespace {

std::vector<MeshRenderer*>& Enabled() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

}  // namespace

// Covers destruction while still listed, which would leave a dangling pointer in All; otherwise it
// erases nothing.
MeshRenderer::~MeshRenderer() { std::erase(Enabled(), this); }

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Enabled(); }

void MeshRenderer::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void MeshRenderer::OnDisable() {
    std::erase(Enabled(), this);
    SetVisible(false);
}

void MeshRenderer::SetVisible(bool visible) {
    if (visible == visible_) return;
    // Set before the callbacks run, so they read the new state from isVisible and a nested call
    // with the same value returns at once.
    visible_ = visible;
    // The components may destroy or add components: walk a snapshot of ids.
    std::vector<Ref<Component>> targets;
    for (const auto& c : gameObject()->components()) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        if (!c) continue;
        World::Guard(c, visible ? "OnBecameVisible" : "OnBecameInvisible", [c, visible] {
            if (visible) c->OnBecameVisible();
            else c->OnBecameInvisible();
        });
    }
}

const Mesh* MeshRenderer::mesh() const {
    // A separate flag is needed because null is a valid result and must not trigger another
    // lookup.
    if (!meshResolved_) {
        mesh_ = Meshes::Get(meshName_);
        meshResolved_ = true;
    }
    return mesh_;
}

void MeshRenderer::SetMesh(const std::string& name) {
    meshName_ = name;
    meshResolved_ = false;
    // The transform's stamp does not change with the mesh, so the cached bounds must be dropped by
    // hand.
    boundsCached_ = false;
}

void MeshRenderer::BuildMaterials() {
    if (!shared_.empty()) return;
    if (materialDescs_.empty()) {
        shared_.push_back(std::make_shared<Material>(color_, texture_, transparent_));
        return;
    }
    for (const MaterialDesc& d : materialDescs_) {
        auto m = std::make_shared<Material>(d.color, d.texture, d.transparent);
        m->name = d.name;
        for (const auto& [property, value] : d.floats) m->SetFloat(property, value);
        shared_.push_back(std::move(m));
    }
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() {
    BuildMaterials();
    return shared_.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) { SetSharedMaterials({std::move(material)}); }

const std::vector<std::shared_ptr<Material>>& MeshRenderer::sharedMaterials() {
    BuildMaterials();
    return shared_;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // Removing nulls keeps front() usable but moves later entries down: in {A, null, B}, B goes
    // from index 2 to 1.
    std::erase(materials, nullptr);
    shared_ = std::move(materials);
    // Makes the next materials() call copy again instead of handing out the caller's objects as
    // the renderer's own.
    ownsMaterials_ = false;
    BuildMaterials();  // an empty list falls back to the authored look
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    BuildMaterials();
    if (!ownsMaterials_) {
        // The copies replace the entries of shared_, so sharedMaterial() returns them too from
        // then on.
        for (auto& m : shared_) m = std::make_shared<Material>(*m);
        ownsMaterials_ = true;
    }
    return shared_;
}

Material* MeshRenderer::material() { return materials().front().get(); }

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    if (materialIndex < 0) return SetPropertyBlock(block);
    // Index 2 on an empty list makes three entries; 0 and 1 stay unset and fall back to the common
    // block.
    if (size_t(materialIndex) >= indexBlocks_.size()) indexBlocks_.resize(size_t(materialIndex) + 1);
    if (block.isEmpty()) indexBlocks_[size_t(materialIndex)].reset();
    else indexBlocks_[size_t(materialIndex)] = block;
}

void MeshRenderer::GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }

const MaterialPropertyBlock* MeshRenderer::PropertyBlockFor(size_t materialIndex) const {
    // A per-index block replaces the common one; the two are not merged. The pointer refers to
    // this renderer's own storage.
    if (materialIndex < indexBlocks_.size() && indexBlocks_[materialIndex]) return &*indexBlocks_[materialIndex];
    return block_.isEmpty() ? nullptr : &block_;
}

Bounds MeshRenderer::bounds() const {
    const Transform* t = transform();
    if (boundsCached_ && boundsStamp_ == t->changeStamp()) return bounds_;
    const Mesh* m = mesh();
    bounds_ = m ? m->bounds.Transformed(t->localToWorldMatrix()) : Bounds{t->position(), Vector3(0)};
    boundsStamp_ = t->changeStamp();
    boundsCached_ = true;
    return bounds_;
}

}  // namespace engine

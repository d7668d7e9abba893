// MeshRenderer: draws a mesh (by name, see mesh.h) with materials at its object's transform.
//
// Authored as {"type": "MeshRenderer", "mesh": "cube", "color": "#E8C07A"} with optional "texture",
// "transparent", "castShadows", "receiveShadows", or "materials": [{"color": ..., "texture": ...,
// "transparent": ..., "name": ..., "floats": {"_Speed": 0}}] for one material per submesh (the last
// one serves the rest).
// The authored fields build the shared materials on first use. sharedMaterial() may be shared with
// other renderers; material() gives the renderer its own copy first (as material instances do).
//
// Visibility: while enabled on an active object, the renderer is visible when its world bounds touch
// the main camera's view; on each change every component of its object hears OnBecameVisible or
// OnBecameInvisible (measured once per drawn frame). Disabling makes it invisible.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/json.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace engine {

// One authored material.
struct MaterialDesc {
    std::string name;
    Color color = Color::White();
    std::string texture;
    bool transparent = false;
    // Further float properties of the material ("_Speed" of a conveyor belt).
    std::map<std::string, float> floats;
    static void Describe(Fields<MaterialDesc>& f) {
        f("name", &MaterialDesc::name)("color", &MaterialDesc::color)("texture", &MaterialDesc::texture)(
            "transparent", &MaterialDesc::transparent)("floats", &MaterialDesc::floats);
    }
};

class MeshRenderer final : public Component {
public:
    ~MeshRenderer() override;

    static void Describe(Fields<MeshRenderer>& f) {
        f("mesh", &MeshRenderer::meshName_)("color", &MeshRenderer::color_)("texture", &MeshRenderer::texture_)(
            "transparent", &MeshRenderer::transparent_)("castShadows", &MeshRenderer::castShadows)(
            "receiveShadows", &MeshRenderer::receiveShadows)("materials", &MeshRenderer::materialDescs_);
    }

    bool castShadows = true;
    bool receiveShadows = true;

    // The mesh, or null when the name names none (logged once).
    const Mesh* mesh() const;
    const std::string& meshName() const { return meshName_; }
    void SetMesh(const std::string& name);

    const std::shared_ptr<Material>& sharedMaterial();
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials();
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The renderer's own instances (copied from the shared ones on first call).
    Material* material();
    const std::vector<std::shared_ptr<Material>>& materials();

    // Copies the block; an empty block clears the override. With an index, for that material only.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    // Copies the current block (all materials) into `out` (cleared when none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    // The block for a material: the per-index one when set, else the common one.
    const MaterialPropertyBlock* PropertyBlockFor(size_t materialIndex) const;

    // World-space bounds of the mesh (empty at the object's position when there is none).
    Bounds bounds() const;
    bool isVisible() const { return visible_; }

    void OnEnable() override;
    void OnDisable() override;

    // Enabled renderers (render internals and tests).
    static const std::vector<MeshRenderer*>& All();

private:
    friend class FrameBuilder;
    void BuildMaterials();
    void SetVisible(bool visible);

    std::string meshName_ = "cube";
    Color color_ = Color::White();
    std::string texture_;
    bool transparent_ = false;
    std::vector<MaterialDesc> materialDescs_;

    mutable const Mesh* mesh_ = nullptr;
    mutable bool meshResolved_ = false;
    // bounds() as of the transform's change stamp `boundsStamp_` (valid while boundsCached_).
    mutable Bounds bounds_;
    mutable uint32_t boundsStamp_ = 0;
    mutable bool boundsCached_ = false;
    std::vector<std::shared_ptr<Material>> shared_;
    bool ownsMaterials_ = false;
    MaterialPropertyBlock block_;
    std::vector<std::optional<MaterialPropertyBlock>> indexBlocks_;
    bool visible_ = false;
};

}  // namespace engine

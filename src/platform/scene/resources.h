// Templates, data assets and the JSON forms of references.
//
// A Template is an object tree stored at a resource path (assets/resources/PATH.json), loaded once
// and cached until ClearCache (a scene change drops cached templates). Instantiate builds a fresh
// copy each time; references inside the template point into the copy. Instantiate of a live object
// clones it through the same field descriptions (references inside the clone point into the clone,
// references outside keep pointing where they did).
//
// A DataAsset is a shared, authored record (assets/data/NAME.json, {"type": "BoxesData", ...}),
// loaded once by name and kept for the run.
//
// JSON forms inside scene, template and asset files:
//   object or component in the same file:  { "ref": 12 }  /  { "ref": 12, "component": "HangarReception" }
//   template:                               "Prefabs/Box"   (resource path)
//   data asset:                             "BoxesData"     (asset name)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/json/json.h"
#include "platform/scene/game_object.h"
#include "platform/scene/registry.h"

namespace engine {

class DataAsset : public Object {
public:
    const std::string& GetName() const override { return name_; }
    const std::string& name() const { return name_; }

private:
    friend class DataAssets;
    std::string name_;
};

struct TemplateData {
    std::string path;
    std::string file;
    Json objects;  // the object list
};

class Template {
public:
    Template() = default;
    explicit Template(std::shared_ptr<const TemplateData> data) : data_(std::move(data)) {}
    explicit operator bool() const { return data_ != nullptr; }
    const std::string& path() const;
    const TemplateData* data() const { return data_.get(); }
    bool operator==(const Template& o) const { return data_ == o.data_; }

private:
    std::shared_ptr<const TemplateData> data_;
};

class Resources {
public:
    // The template at a resource path, or an empty one (logged once per path) when it is missing
    // or broken.
    static Template Load(const std::string& path);
    static bool Exists(const std::string& path);
    // Drops cached templates (held copies stay valid).
    static void ClearCache();
    static void UnloadUnusedAssets() {}
};

// Builds a copy of the template under `parent` (or at the root of the active scene). Null, logged,
// when the template is empty or broken.
GameObject* Instantiate(const Template& templ, Transform* parent = nullptr);
GameObject* Instantiate(const Template& templ, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Clones a live object and its children.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
// Instantiates and returns the first component T on the copy's root (null when absent).
template <typename T>
T* InstantiateAs(const Template& templ, Transform* parent = nullptr) {
    GameObject* go = Instantiate(templ, parent);
    return go ? go->GetComponent<T>() : nullptr;
}

class DataAssets {
public:
    // The asset of that name, loaded on first use; null (logged) when missing, broken or of another type.
    template <typename T>
    static T* Get(const std::string& name) {
        return dynamic_cast<T*>(Load(name));
    }
    static DataAsset* Load(const std::string& name);
    // Reads an asset file (tests and the content check); errors go to `errors`.
    static std::unique_ptr<DataAsset> ReadFile(const std::string& file, const std::string& name,
                                               std::vector<std::string>& errors);
    static void Clear();
};

// ---- loading context ----

// A reading context that can resolve object references within one file.
class SceneReadContext : public ReadContext {
public:
    using ReadContext::ReadContext;
    struct Fixup {
        ObjectId* target;
        int ref;
        std::string component;
        bool (*accepts)(Object*);
        std::vector<std::string> path;
        std::string object;
    };
    std::vector<Fixup> fixups;
};

class SceneWriteContext : public WriteContext {
public:
    // Maps objects inside the tree being written to local ids; others are written as external.
    std::function<int(ObjectId)> localId;
};

template <typename T>
bool AcceptsAs(Object* object) {
    return dynamic_cast<T*>(object) != nullptr;
}

void ReadObjectRef(const Json& j, ObjectId& target, bool (*accepts)(Object*), bool wantsComponent, ReadContext& ctx);
void WriteObjectRef(ObjectId id, Json& out, WriteContext& ctx);

template <typename T>
struct JsonIO<Ref<T>> {
    static void Read(const Json& j, Ref<T>& v, ReadContext& ctx) {
        static_assert(sizeof(Ref<T>) == sizeof(ObjectId));
        ReadObjectRef(j, *reinterpret_cast<ObjectId*>(&v), &AcceptsAs<T>, std::is_base_of_v<Component, T>, ctx);
    }
    static void Write(const Ref<T>& v, Json& out, WriteContext& ctx) { WriteObjectRef(v.Id(), out, ctx); }
};

template <>
struct JsonIO<Template> {
    static void Read(const Json& j, Template& v, ReadContext& ctx);
    static void Write(const Template& v, Json& out, WriteContext& ctx);
};

// Data assets by name, as pointers (assets live for the run).
template <typename T>
concept DataAssetKind = std::is_base_of_v<DataAsset, T>;

template <DataAssetKind T>
struct JsonIO<T*> {
    static void Read(const Json& j, T*& v, ReadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) return ExpectError(ctx, "a data asset name", j);
        v = DataAssets::Get<T>(j.get<std::string>());
        if (!v) ctx.Error("data asset \"" + j.get<std::string>() + "\" is missing or of another type");
    }
    static void Write(T* const& v, Json& out, WriteContext&) {
        if (v) out = v->name();
        else out = nullptr;
    }
};

// Reads one object-list document (a scene or a template) into new objects under `parent` in
// `scene`, then activates them (Awake/OnEnable in file order). Returns the roots; errors are logged
// with the file and object, and collected into `errors` when given.
struct LoadResult {
    std::vector<GameObject*> roots;
    std::vector<std::string> errors;
};
LoadResult LoadObjects(const Json& objects, const std::string& file, Transform* parent, Scene* scene,
                       bool activate = true);

}  // namespace engine

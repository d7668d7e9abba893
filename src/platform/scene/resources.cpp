/*
 * Turns JSON into live objects and data assets, and live objects back into JSON for cloning.
 * Template files are parsed once into a cache, and each Instantiate feeds the cached object list
 * through SceneLoader::Load, which creates the objects first, then links parents, then resolves
 * references, and activates last. Cloning a live object writes its tree to the same JSON form and
 * runs it through the same loader. Data assets take a shorter path: one file gives one shared
 * object, cached by name. Both caches are process-wide and keep their contents until cleared.
 */
#include "platform/scene/resources.h"

#include <filesystem>
#include <set>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"

namespace engine {
namespace {

struct TemplateCache {
    std::unordered_map<std::string, std::shared_ptr<const TemplateData>> loaded;
    // Paths whose failure has been logged. This only silences repeated messages; Load still tries
    // the file again on each call.
    std::set<std::string> reportedMissing;
};

TemplateCache& Cache() {
    static TemplateCache c;
    return c;
}

struct AssetCache {
    // Sole owner of the assets. Load hands out raw pointers into this map, so an asset must stay
    // here as long as anything points at it.
    std::unordered_map<std::string, std::unique_ptr<DataAsset>> loaded;
    // Names that gave no asset. Unlike missing templates, these are not read again until Clear.
    std::set<std::string> failed;
};

AssetCache& Assets() {
    static AssetCache c;
    return c;
}

std::string TemplateFile(const std::string& path) { return World::Get().assetsRoot + "/resources/" + path + ".json"; }

// Accepts a bare array or an object with an "objects" array, and returns null for any other shape.
// The result points into doc, so doc must outlive it.
const Json* ObjectList(const Json& doc) {
    if (doc.is_array()) return &doc;
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) return &doc["objects"];
    return nullptr;
}

// Sets only the parts that are present. An entry that places a template and gives just "position"
// therefore keeps the rotation and scale of the template's root.
void ReadTransform(const Json& j, Transform* t, ReadContext& ctx) {
    if (!j.is_object()) return ExpectError(ctx, "a transform object", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Pushed for error messages and popped at the end of each pass, so an error names the
        // transform field it came from.
        ctx.path.push_back("transform." + it.key());
        if (it.key() == "position") {
            Vector3 p{0};
            JsonIO<Vector3>::Read(it.value(), p, ctx);
            t->SetLocalPosition(p);
        } else if (it.key() == "rotation") {
            Quaternion q{1, 0, 0, 0};
            JsonIO<Quaternion>::Read(it.value(), q, ctx);
            t->SetLocalRotation(q);
        } else if (it.key() == "scale") {
            Vector3 s{1};
            // A single number means uniform scale: 2 becomes (2, 2, 2).
            if (it.value().is_number()) s = Vector3(it.value().get<float>());
            else JsonIO<Vector3>::Read(it.value(), s, ctx);
            t->SetLocalScale(s);
        } else {
            ctx.Error("unknown transform field");
        }
        ctx.path.pop_back();
    }
}

// Writes local values under the same three keys ReadTransform reads, so a clone keeps its pose
// relative to its parent.
void WriteTransform(const Transform* t, Json& out) {
    WriteContext w;
    Json p, r, s;
    JsonIO<Vector3>::Write(t->localPosition(), p, w);
    JsonIO<Quaternion>::Write(t->localRotation(), r, w);
    JsonIO<Vector3>::Write(t->localScale(), s, w);
    out = Json{{"position", p}, {"rotation", r}, {"scale", s}};
}

// Picks the object a stored reference means on the GameObject with the matching id. With a
// component name, both the name and the accepts check must match. Without one, the GameObject is
// tried first and then its components in order, so a Ref to a component type still finds its
// target when the file gives only the id. The first match wins, and null means none fits.
Object* ResolveRef(GameObject* go, const SceneReadContext::Fixup& f) {
    if (!f.component.empty()) {
        for (const auto& c : go->components()) {
            if (c->TypeName() == f.component && f.accepts(c.get())) return c.get();
        }
        return nullptr;
    }
    if (f.accepts(go)) return go;
    for (const auto& c : go->components())
        if (f.accepts(c.get())) return c.get();
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- references

void ReadObjectRef(const Json& j, ObjectId& target, bool (*accepts)(Object*), bool wantsComponent, ReadContext& ctx) {
    (void)wantsComponent;
    // Cleared first, so a null, malformed or later unresolvable reference ends up empty and not
    // with an old id.
    target = {};
    if (j.is_null()) return;
    auto* sctx = dynamic_cast<SceneReadContext*>(&ctx);
    if (!j.is_object() || !(j.contains("ref") || j.contains("external"))) {
        return ExpectError(ctx, "a reference {\"ref\": id}", j);
    }
    if (j.contains("external")) {
        // Clones keep references that point outside the cloned tree.
        const Json& e = j["external"];
        if (e.is_array() && e.size() == 2 && e[0].is_number_unsigned() && e[1].is_number_unsigned())
            target = {e[0].get<uint32_t>(), e[1].get<uint32_t>()};
        else ExpectError(ctx, "an external reference [index, generation]", e);
        return;
    }
    // Checked after "external", which needs no id table. A plain ReadContext, such as the one used
    // for data assets, gets this error for a "ref".
    if (!sctx) return ctx.Error("object references are only valid in scenes and templates");
    if (!j["ref"].is_number_integer()) return ExpectError(ctx, "an integer id in \"ref\"", j["ref"]);
    // The referenced object may come later in the file, so the reference is only recorded here and
    // Load fills it in once every object exists. The target address must stay valid until then.
    // Path and object name are copied because ctx will have moved on by the time an error is
    // reported.
    SceneReadContext::Fixup f;
    f.target = &target;
    f.ref = j["ref"].get<int>();
    if (j.contains("component")) {
        if (!j["component"].is_string()) return ExpectError(ctx, "a component type name", j["component"]);
        f.component = j["component"].get<std::string>();
    }
    f.accepts = accepts;
    f.path = ctx.path;
    f.object = ctx.ObjectName();
    sctx->fixups.push_back(std::move(f));
}

void WriteObjectRef(ObjectId id, Json& out, WriteContext& ctx) {
    // An id that no longer resolves is written as null, so a copy gets an empty reference.
    Object* o = Object::Resolve(id);
    if (!o) {
        out = nullptr;
        return;
    }
    auto* sctx = dynamic_cast<SceneWriteContext*>(&ctx);
    GameObject* go = dynamic_cast<GameObject*>(o);
    auto* comp = dynamic_cast<Component*>(o);
    // Local ids belong to GameObjects, so a component is looked up through its owner.
    if (comp) go = comp->gameObject();
    int local = sctx && sctx->localId && go ? sctx->localId(go->GetId()) : -1;
    // Outside the written tree, or with no id map at hand, the id itself is stored. Index 7 with
    // generation 2 becomes {"external": [7, 2]}, which ReadObjectRef restores unchanged.
    if (local < 0) {
        out = Json{{"external", Json::array({id.index, id.generation})}};
        return;
    }
    out = Json{{"ref", local}};
    // A Transform needs no name, since ResolveRef finds it by its accepts check.
    if (comp && !dynamic_cast<Transform*>(comp)) out["component"] = comp->TypeName();
}

void JsonIO<Template>::Read(const Json& j, Template& v, ReadContext& ctx) {
    // Null and an empty string both mean "no template" and are not errors.
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        v = Template();
        return;
    }
    if (!j.is_string()) return ExpectError(ctx, "a template resource path", j);
    v = Resources::Load(j.get<std::string>());
    // Resources::Load logs a bad path once, while this error is raised for each field that uses
    // it, with its place in the file.
    if (!v) ctx.Error("template \"" + j.get<std::string>() + "\" is missing");
}

void JsonIO<Template>::Write(const Template& v, Json& out, WriteContext&) {
    if (v) out = v.path();
    else out = nullptr;
}

// ---------------------------------------------------------------- templates

const std::string& Template::path() const {
    static const std::string empty;
    return data_ ? data_->path : empty;
}

Template Resources::Load(const std::string& path) {
    TemplateCache& cache = Cache();
    // Copies share one TemplateData, so templates loaded from the same cache entry compare equal.
    if (auto it = cache.loaded.find(path); it != cache.loaded.end()) return Template(it->second);
    std::string file = TemplateFile(path);
    std::optional<std::string> text = ReadTextFile(file);
    // Shared by all failure exits. insert().second is true only the first time a path is seen, so
    // the log gets one line per path. Nothing goes into cache.loaded, so a file that is put right
    // later loads without clearing the cache.
    auto report = [&](const std::string& message) {
        if (cache.reportedMissing.insert(path).second) Log::Error(message);
        return Template();
    };
    if (!text) return report("Template '" + path + "' not found: " + file);
    JsonParseResult parsed = ParseJson(*text);
    if (!parsed) return report(file + ": " + parsed.error);
    const Json* list = ObjectList(parsed.value);
    if (!list || list->empty()) return report(file + ": a template is a non-empty list of objects");
    auto data = std::make_shared<TemplateData>();
    data->path = path;
    data->file = file;
    // Copied, because list points into parsed, which is gone when this function returns.
    data->objects = *list;
    cache.loaded[path] = data;
    return Template(data);
}

// Tests for the file only. Load can still fail on one that exists but does not parse.
bool Resources::Exists(const std::string& path) { return std::filesystem::exists(TemplateFile(path)); }

void Resources::ClearCache() {
    Cache().loaded.clear();
    // Forgetting the reports as well lets a path that still fails be logged again.
    Cache().reportedMissing.clear();
}

// ---------------------------------------------------------------- loading object lists

class SceneLoader {
public:
    static LoadResult Load(const Json& objects, const std::string& file, Transform* parent, Scene* scene,
                           bool activate);
    static void Activate(GameObject* root) {
        // The whole subtree is unmarked before RefreshActive, so nothing reached from there meets
        // a half-marked tree.
        root->transform()->Walk([](Transform* t) { t->gameObject()->constructing_ = false; });
        Transform* p = root->transform()->parent();
        // A root without a parent is treated as if its parent were active.
        root->RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
    }
    // Activates the roots of an Instantiate's load, each object marked as instantiated first.
    static GameObject* ActivateInstantiated(const LoadResult& r) {
        for (GameObject* root : r.roots)
            root->transform()->Walk([](Transform* t) { t->gameObject()->instantiated_ = true; });
        // A separate loop, so all roots are marked before the first one is activated and its code
        // can reach the others.
        for (GameObject* root : r.roots) Activate(root);
        // Only the first root is returned, though the others stay live too.
        return r.roots.empty() ? nullptr : r.roots.front();
    }
};

LoadResult LoadObjects(const Json& objects, const std::string& file, Transform* parent, Scene* scene, bool activate) {
    return SceneLoader::Load(objects, file, parent, scene, activate);
}

// Works in passes, and their order matters: parents and references may name ids further down the
// file, and activation must see a finished tree. A bad entry or field is recorded and skipped, so
// one mistake does not stop the rest from loading.
LoadResult SceneLoader::Load(const Json& objects, const std::string& file, Transform* parent, Scene* scene,
                             bool activate) {
    LoadResult result;
    SceneReadContext ctx(file);
    World& world = World::Get();
    // Ids are local to this call. A nested template is read by its own call with its own map, so
    // both files may use id 1.
    std::unordered_map<int, GameObject*> byId;
    std::vector<GameObject*> created;  // every object made by this load, in file order
    // Each object with the id of its parent, linked after the main loop because the parent may not
    // exist yet.
    std::vector<std::pair<GameObject*, int>> parentOf;

    for (const Json& entry : objects) {
        // Keeps the previous entry's name out of errors raised before this entry's name is known.
        ctx.SetObject("");
        if (!entry.is_object()) {
            ExpectError(ctx, "an object entry", entry);
            continue;
        }
        std::string name = "GameObject";
        if (entry.contains("name")) {
            if (entry["name"].is_string()) name = entry["name"].get<std::string>();
            else ExpectError(ctx, "a string \"name\"", entry["name"]);
        }
        ctx.SetObject(name);
        GameObject* go = nullptr;
        if (entry.contains("template")) {
            Template t =
                entry["template"].is_string() ? Resources::Load(entry["template"].get<std::string>()) : Template();
            if (!t) {
                ctx.Error("template " + entry["template"].dump() + " is missing");
                continue;
            }
            // Static, so recursive calls share it. A template is on the list only while its
            // objects are being read: two entries side by side may use the same one, but one
            // nested inside itself is refused, which ends the recursion.
            static std::vector<std::string> expanding;  // templates being read, outermost first
            if (std::find(expanding.begin(), expanding.end(), t.path()) != expanding.end()) {
                ctx.Error("template \"" + t.path() + "\" includes itself");
                continue;
            }
            expanding.push_back(t.path());
            // Loaded without a parent and without activation, because this entry's overrides and
            // links must be applied first. The outermost call activates the nested objects with
            // their roots.
            LoadResult inner = Load(t.data()->objects, t.data()->file, nullptr, scene, false);
            expanding.pop_back();
            // The inner call has already logged these. They go straight to the result, since
            // adding them to ctx would log them twice.
            for (auto& e : inner.errors) result.errors.push_back(e);
            if (inner.roots.empty()) continue;
            // The rest of the entry (id, active, tag, layer, transform, parent, components)
            // applies to the first root. Further roots are kept and end up as roots of this load.
            go = inner.roots.front();
            // Without a "name" the template's own root name stays, not the "GameObject" default.
            if (entry.contains("name")) go->SetName(name);
            for (GameObject* root : inner.roots)
                root->transform()->Walk([&](Transform* tr) { created.push_back(tr->gameObject()); });
        } else {
            go = world.NewObject(name, scene);
            go->constructing_ = true;
            created.push_back(go);
        }
        if (entry.contains("id")) {
            // emplace keeps the first object when an id is repeated, so references to it go there.
            if (!entry["id"].is_number_integer()) ctx.Error("\"id\" must be an integer");
            else if (!byId.emplace(entry["id"].get<int>(), go).second) ctx.Error("duplicate id " + entry["id"].dump());
        }
        if (entry.contains("active")) {
            // Written straight to the member, since the object is not activated until the end of
            // the load.
            if (entry["active"].is_boolean()) go->activeSelf_ = entry["active"].get<bool>();
            else ExpectError(ctx, "a boolean \"active\"", entry["active"]);
        }
        if (entry.contains("tag") && entry["tag"].is_string()) go->SetTag(entry["tag"].get<std::string>());
        if (entry.contains("layer")) {
            const Json& l = entry["layer"];
            // A layer may be given by number or name: 4 and "Water" mean the same under the
            // default names.
            if (l.is_number_integer()) go->SetLayer(l.get<int>());
            else if (l.is_string() && Layers::NameToLayer(l.get<std::string>()) >= 0)
                go->SetLayer(Layers::NameToLayer(l.get<std::string>()));
            else ctx.Error("unknown layer " + l.dump());
        }
        if (entry.contains("transform")) ReadTransform(entry["transform"], go->transform(), ctx);
        if (entry.contains("parent") && !entry["parent"].is_null()) {
            if (entry["parent"].is_number_integer()) parentOf.push_back({go, entry["parent"].get<int>()});
            else ExpectError(ctx, "an integer \"parent\"", entry["parent"]);
        }
        static const std::vector<std::string> objectKeys = {"id",  "name",      "parent",     "active",  "layer",
                                                            "tag", "transform", "components", "template"};
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            // Catches misspelt keys. The object is still loaded.
            if (std::find(objectKeys.begin(), objectKeys.end(), it.key()) == objectKeys.end())
                ctx.Error("unknown object field '" + it.key() + "'");
        }
        if (!entry.contains("components")) continue;
        if (!entry["components"].is_array()) {
            ExpectError(ctx, "a list of components", entry["components"]);
            continue;
        }
        for (const Json& cj : entry["components"]) {
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                ctx.Error("a component needs a \"type\"");
                continue;
            }
            std::string typeName = cj["type"].get<std::string>();
            const ComponentType* type = ComponentRegistry::Find(typeName);
            if (!type) {
                ctx.Error("unknown component type '" + typeName + "'");
                continue;
            }
            auto component = type->create();
            // Taken before ownership moves into Attach. The component stays at the same address,
            // so c can be used below.
            Component* c = component.get();
            go->Attach(std::move(component), type->hooks, type);
            if (cj.contains("enabled")) {
                if (cj["enabled"].is_boolean()) c->enabled_ = cj["enabled"].get<bool>();
                else ExpectError(ctx, "a boolean \"enabled\"", cj["enabled"]);
            }
            // Puts the component type into the path of field errors and of the references recorded
            // while its fields are read.
            ctx.path.push_back(typeName);
            // The last argument names the two keys handled here, which are not described fields.
            ReadFields(*type->fields, c, cj, ctx, {"type", "enabled"});
            ctx.path.pop_back();
        }
    }

    for (auto [go, pid] : parentOf) {
        auto it = byId.find(pid);
        // A missing id and an object naming itself get the same error. The object stays without a
        // parent and becomes a root of this load.
        if (it == byId.end() || it->second == go) {
            ctx.SetObject(go->name());
            ctx.Error("parent id " + std::to_string(pid) + " does not exist");
            continue;
        }
        go->transform()->SetParent(it->second->transform(), false);
    }
    // Loose roots of this load go under `parent`.
    for (GameObject* go : created) {
        // Only meaningful after the parent links are made. With ids 1, 2 (parent 1) and 3, the
        // roots are 1 and 3. Objects inside nested templates have a parent already and are passed
        // over.
        bool isLoadRoot = !go->transform()->parent();
        if (isLoadRoot) {
            if (parent) go->transform()->SetParent(parent, false);
            result.roots.push_back(go);
        }
    }

    // Runs before activation, so code started by it finds its references filled in.
    for (const SceneReadContext::Fixup& f : ctx.fixups) {
        auto it = byId.find(f.ref);
        Object* target = it == byId.end() ? nullptr : ResolveRef(it->second, f);
        if (!target) {
            ctx.SetObject(f.object);
            // Restores the place where the reference was read, so the error points at that field.
            ctx.path = f.path;
            ctx.Error(it == byId.end() ? "dangling reference to id " + std::to_string(f.ref)
                                       : "object " + std::to_string(f.ref) + " has no matching component" +
                                             (f.component.empty() ? "" : " '" + f.component + "'"));
            ctx.path.clear();
            continue;
        }
        *f.target = target->GetId();
    }

    for (const std::string& e : ctx.Errors()) {
        Log::Error(e);
        result.errors.push_back(e);
    }
    if (activate) {
        // Last step, after linking and error logging. Callers that pass false must activate the
        // roots themselves.
        for (GameObject* root : result.roots) Activate(root);
    }
    return result;
}

GameObject* Instantiate(const Template& templ, Transform* parent) {
    if (!templ) {
        Log::Error("Instantiate: the template is empty");
        return nullptr;
    }
    // The copy belongs to its parent's scene, or to the active scene when there is no parent.
    Scene* scene = parent ? parent->gameObject()->scene() : World::Get().activeScene();
    // Loads with activation off, so that ActivateInstantiated can mark the objects before it
    // activates them.
    return SceneLoader::ActivateInstantiated(
        LoadObjects(templ.data()->objects, templ.data()->file, parent, scene, false));
}

GameObject* Instantiate(const Template& templ, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!templ) {
        Log::Error("Instantiate: the template is empty");
        return nullptr;
    }
    Scene* scene = parent ? parent->gameObject()->scene() : World::Get().activeScene();
    LoadResult r = LoadObjects(templ.data()->objects, templ.data()->file, parent, scene, false);
    if (r.roots.empty()) return nullptr;
    // Set before activation, so code that runs then already sees the final pose. Only the first
    // root is moved.
    r.roots.front()->transform()->SetPositionAndRotation(position, rotation);
    return SceneLoader::ActivateInstantiated(r);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    std::vector<GameObject*> tree;
    // The position in tree becomes the local id, with the original at 0. The cast is there to
    // reach transform(); the walk itself only collects pointers.
    const_cast<GameObject*>(original)->transform()->Walk([&](Transform* t) { tree.push_back(t->gameObject()); });
    SceneWriteContext wctx;
    wctx.localId = [&](ObjectId id) {
        for (size_t i = 0; i < tree.size(); ++i)
            if (tree[i]->GetId() == id) return int(i);
        // Makes WriteObjectRef store the id as external, so the clone refers to the same outside
        // object as the original.
        return -1;
    };
    Json list = Json::array();
    for (size_t i = 0; i < tree.size(); ++i) {
        GameObject* go = tree[i];
        Json entry{{"id", int(i)},
                   {"name", go->name()},
                   {"active", go->activeSelf()},
                   {"layer", go->layer()},
                   {"tag", go->tag()}};
        // The first entry gets no parent, so the loader treats it as a root and puts it under
        // `parent`. The others have their parent inside the tree.
        if (i > 0) entry["parent"] = wctx.localId(go->transform()->parent()->gameObject()->GetId());
        Json t;
        WriteTransform(go->transform(), t);
        entry["transform"] = t;
        Json comps = Json::array();
        for (const auto& c : go->components()) {
            // Already written under "transform", and Load gets the Transform with the new
            // GameObject.
            if (dynamic_cast<Transform*>(c.get())) continue;
            // Without a registered type there is no field list to write and no factory to rebuild
            // the component with.
            if (!c->Type()) {
                Log::Error("Instantiate: component of '" + go->name() + "' is not registered and is not copied");
                continue;
            }
            Json cj{{"type", c->TypeName()}, {"enabled", c->enabled()}};
            WriteFields(*c->Type()->fields, c.get(), cj, wctx);
            comps.push_back(std::move(cj));
        }
        entry["components"] = std::move(comps);
        list.push_back(std::move(entry));
    }
    Scene* scene = parent ? parent->gameObject()->scene() : World::Get().activeScene();
    // There is no file, so this label takes its place in error messages.
    return SceneLoader::ActivateInstantiated(
        LoadObjects(list, "clone of '" + original->name() + "'", parent, scene, false));
}

// ---------------------------------------------------------------- data assets

std::unique_ptr<DataAsset> DataAssets::ReadFile(const std::string& file, const std::string& name,
                                                std::vector<std::string>& errors) {
    // Null is returned only for failures before the asset is created. Field errors are added to
    // errors and the asset is still returned, so callers must check both.
    std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        errors.push_back("Data asset '" + name + "' not found: " + file);
        return nullptr;
    }
    JsonParseResult parsed = ParseJson(*text);
    if (!parsed) {
        errors.push_back(file + ": " + parsed.error);
        return nullptr;
    }
    const Json& j = parsed.value;
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        errors.push_back(file + ": a data asset needs a \"type\"");
        return nullptr;
    }
    const DataAssetType* type = DataAssetRegistry::Find(j["type"].get<std::string>());
    if (!type) {
        errors.push_back(file + ": unknown data asset type '" + j["type"].get<std::string>() + "'");
        return nullptr;
    }
    std::unique_ptr<DataAsset> asset = type->create();
    // The name comes from the caller, not the file, and is what JsonIO writes for a pointer to
    // this asset.
    asset->name_ = name;
    ReadContext ctx(file);
    ctx.SetObject(name);
    ReadFields(*type->fields, asset.get(), j, ctx, {"type"});
    for (const std::string& e : ctx.Errors()) errors.push_back(e);
    return asset;
}

DataAsset* DataAssets::Load(const std::string& name) {
    AssetCache& cache = Assets();
    // Each name has one shared instance, so a change made through one pointer is seen by all its
    // users.
    if (auto it = cache.loaded.find(name); it != cache.loaded.end()) return it->second.get();
    if (cache.failed.count(name)) return nullptr;
    std::vector<std::string> errors;
    std::unique_ptr<DataAsset> asset = ReadFile(World::Get().assetsRoot + "/data/" + name + ".json", name, errors);
    // Logged even when an asset came back, since it may have loaded with some fields in error.
    for (const std::string& e : errors) Log::Error(e);
    if (!asset) {
        cache.failed.insert(name);
        return nullptr;
    }
    DataAsset* raw = asset.get();
    cache.loaded[name] = std::move(asset);
    return raw;
}

// Destroys the assets, so pointers obtained from Load or Get must not be used afterwards. Failed
// names may be tried again.
void DataAssets::Clear() {
    Assets().loaded.clear();
    Assets().failed.clear();
}

}  // namespace engine

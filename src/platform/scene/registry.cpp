/*
 * Holds the two process-wide type tables behind the component and data-asset registries. Both are
 * instances of one Table template, built on first use, which owns the records and indexes them by
 * name and by C++ type. Types must be registered before they are looked up, because a lookup of an
 * unknown one yields null.
 */
#include "platform/scene/registry.h"

#include "platform/core/log.h"

namespace engine {
namespace {

template <typename T>
struct Table {
    // Owns the records in registration order, the order All() returns. Each record has its own
    // heap block, so the pointers in the maps and those handed out survive growth of the vector.
    std::vector<std::unique_ptr<T>> types;
    std::unordered_map<std::string, T*> byName;
    std::unordered_map<std::type_index, T*> byType;

    void Add(T type) {
        if (byName.count(type.name)) return;  // registering twice is harmless
        auto owned = std::make_unique<T>(std::move(type));
        byName[owned->name] = owned.get();
        // Only the name is checked for duplicates. A C++ type registered under a second name
        // replaces its entry here, while both names still resolve.
        byType[owned->type] = owned.get();
        types.push_back(std::move(owned));
    }
    const T* Find(std::string_view name) const {
        auto it = byName.find(std::string(name));
        return it == byName.end() ? nullptr : it->second;
    }
    const T* Find(std::type_index type) const {
        auto it = byType.find(type);
        return it == byType.end() ? nullptr : it->second;
    }
};

Table<ComponentType>& Components() {
    static Table<ComponentType> t;
    return t;
}
Table<DataAssetType>& Assets() {
    static Table<DataAssetType> t;
    return t;
}

}  // namespace

void ComponentRegistry::Add(ComponentType type) { Components().Add(std::move(type)); }
const ComponentType* ComponentRegistry::Find(std::string_view name) { return Components().Find(name); }
const ComponentType* ComponentRegistry::Find(std::type_index type) { return Components().Find(type); }
std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    for (const auto& t : Components().types) out.push_back(t.get());
    return out;
}

void DataAssetRegistry::Add(DataAssetType type) { Assets().Add(std::move(type)); }
const DataAssetType* DataAssetRegistry::Find(std::string_view name) { return Assets().Find(name); }
const DataAssetType* DataAssetRegistry::Find(std::type_index type) { return Assets().Find(type); }

}  // namespace engine

// The component and data-asset registries: type names, factories and field descriptions.
//
// Each library registers its types explicitly (RegisterFrameworkComponents(...) and the like), never
// through static initialisers. A type without Describe registers with no fields.
//   ComponentRegistry::Register<Hangar>("Hangar");
//   DataAssetRegistry::Register<BoxesData>("BoxesData");
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/json/json.h"
#include "platform/scene/component.h"

namespace engine {

// Only declared here, because the header that defines it includes this one.
// DataAssetRegistry::Register<T> needs the full definition where it is instantiated.
class DataAsset;

struct ComponentType {
    std::string name;
    // std::type_index has no default constructor, so void holds the place until Register sets the
    // real type.
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    // Not owned. The list must outlive the record, which is why Register points it at a list
    // returned by reference.
    const FieldList* fields = nullptr;
    uint32_t hooks = 0;
};

template <typename T>
const FieldList& FieldsOrEmpty() {
    if constexpr (Described<T>) {
        return FieldsOf<T>();
    } else {
        // Static, one per T, so the address Register stores stays valid after this call returns.
        static const FieldList empty;
        return empty;
    }
}

class ComponentRegistry {
public:
    template <typename T>
    static void Register(const std::string& name) {
        ComponentType t;
        t.name = name;
        t.type = typeid(T);
        // T must derive from Component and be default-constructible, or this does not compile.
        // Nothing is created until the loader calls the function.
        t.create = [] { return std::unique_ptr<Component>(new T()); };
        t.fields = &FieldsOrEmpty<T>();
        t.hooks = HooksOf<T>();
        Add(std::move(t));
    }
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    static std::vector<const ComponentType*> All();

private:
    // Private, so outside code adds records through Register, which fills in all the members
    // together.
    static void Add(ComponentType type);
};

struct DataAssetType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<DataAsset>()> create;
    const FieldList* fields = nullptr;
};

class DataAssetRegistry {
public:
    template <typename T>
    static void Register(const std::string& name) {
        DataAssetType t;
        t.name = name;
        t.type = typeid(T);
        t.create = [] { return std::unique_ptr<DataAsset>(new T()); };
        t.fields = &FieldsOrEmpty<T>();
        Add(std::move(t));
    }
    static const DataAssetType* Find(std::string_view name);
    static const DataAssetType* Find(std::type_index type);

private:
    static void Add(DataAssetType type);
};

}  // namespace engine

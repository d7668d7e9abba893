// Editor annotations on authored fields, and the asset-link types some authored data carries.
//
// The attributes only keep their constructor's arguments; nothing reads them at run time. An
// AssetLink never holds a resource in the running game: FullPath is empty, SetAsset does nothing,
// IsAssetExists and IsResource are false, Name and ResourcePath are empty, Load and Unload change
// nothing. No game object creates these at run time.
#pragma once

#include <any>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "platform/core/object.h"

namespace game {

struct ButtonAttribute {
    explicit ButtonAttribute(std::string methodName) : MethodName(std::move(methodName)) {}
    std::string MethodName;
};

struct HideIfAttribute {
    HideIfAttribute(std::string comparedPropertyName, std::any comparedValue)
        : comparedPropertyName(std::move(comparedPropertyName)), comparedValue(std::move(comparedValue)) {}
    std::string comparedPropertyName;
    std::any comparedValue;
};

struct ShowIfAttribute {
    ShowIfAttribute(std::string comparedPropertyName, std::any comparedValue)
        : comparedPropertyName(std::move(comparedPropertyName)), comparedValue(std::move(comparedValue)) {}
    std::string comparedPropertyName;
    std::any comparedValue;
};

struct ResourceLinkAttribute {
    ResourceLinkAttribute() = default;
    explicit ResourceLinkAttribute(std::type_index resourceType) : resourceType(resourceType) {}
    std::type_index resourceType = typeid(engine::Object);
};

struct SelectImplementationAttribute {
    explicit SelectImplementationAttribute(std::type_index fieldType) : FieldType(fieldType) {}
    std::type_index FieldType;
};

class Asset {
public:
    virtual ~Asset() = default;
    virtual void Dispose() { Unload(); }
    virtual bool IsLoaded() const { return false; }
    virtual void Load() {}
    virtual void Unload() {}
    virtual Asset* Copy() { return this; }
};

class AssetLink : public Asset {
public:
    static constexpr const char* RESOURCE_FOLDER = "Resources/";
    static constexpr const char* STREAMING_ASSETS_FOLDER = "StreamingAssets/";

    AssetLink() = default;
    explicit AssetLink(const engine::Object*) {}

    std::string assetGUID;
    std::string fullPath;
    std::string resourcePath;
    std::string name;
    std::string streamingAssetPath;
    std::string cachedWWWStreamingAssetPath;
    const engine::Object* loadedAsset = nullptr;
    const void* loadedWWW = nullptr;

    virtual void SetAsset(const engine::Object*) {}
    std::string FullPath() const { return {}; }
    bool IsAssetExists() const { return false; }
    bool IsResource() const { return false; }
    std::string Name() const { return {}; }
    std::string ResourcePath() const { return {}; }
};

struct AssetLinkWrapper {
    explicit AssetLinkWrapper(const engine::Object* asset) : link(asset) {}
    AssetLink link;
};

}  // namespace game

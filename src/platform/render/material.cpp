/*
 * Stores named shader values per material and for the whole program, saves bitmaps as PNG and
 * loads textures by name. Lookups of missing values return a fallback instead of failing. The
 * globals and the texture cache are function-local statics, so they are created on first use and
 * shared by all callers.
 */
#include "platform/render/material.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <memory>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/render/sprite_atlas.h"
#include "platform/scene/scene.h"

namespace engine {

float ShaderProperties::GetFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

Vector4 ShaderProperties::GetVector(const std::string& name, const Vector4& fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}

// Colours and vectors share one map, so this also reads a value stored with SetVector, taking xyzw
// as rgba.
Color ShaderProperties::GetColor(const std::string& name, const Color& fallback) const {
    auto it = vectors_.find(name);
    if (it == vectors_.end()) return fallback;
    return {it->second.x, it->second.y, it->second.z, it->second.w};
}

Material::Material(const Color& color, std::string texture_, bool transparent_)
    : texture(std::move(texture_)), transparent(transparent_) {
    SetColor("_Color", color);
}

namespace {

struct Globals {
    std::unordered_map<std::string, float> floats;
    std::unordered_map<std::string, Vector4> vectors;
    std::unordered_map<std::string, std::vector<Vector4>> arrays;
};

Globals& G() {
    static Globals g;
    return g;
}

}  // namespace

void Shader::SetGlobalFloat(const std::string& name, float value) { G().floats[name] = value; }
void Shader::SetGlobalVector(const std::string& name, const Vector4& value) { G().vectors[name] = value; }
void Shader::SetGlobalVectorArray(const std::string& name, const std::vector<Vector4>& values) {
    G().arrays[name] = values;
}
float Shader::GetGlobalFloat(const std::string& name) {
    auto it = G().floats.find(name);
    return it == G().floats.end() ? 0.0f : it->second;
}
Vector4 Shader::GetGlobalVector(const std::string& name) {
    auto it = G().vectors.find(name);
    return it == G().vectors.end() ? Vector4(0) : it->second;
}
// Returns a reference to the stored array, so a later set of the same name shows through it and
// ClearGlobals ends its life. An unset name gives a static empty array.
const std::vector<Vector4>& Shader::GetGlobalVectorArray(const std::string& name) {
    static const std::vector<Vector4> empty;
    auto it = G().arrays.find(name);
    return it == G().arrays.end() ? empty : it->second;
}
void Shader::ClearGlobals() { G() = Globals{}; }

Color Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    // Four bytes per pixel, row by row from the bottom: at width 4, pixel (1, 2) starts at byte (2
    // * 4 + 1) * 4 = 36.
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Bitmap::WritePng(const std::string& path) const {
    if (empty()) {
        Log::Error("Screenshot " + path + " not written: no frame");
        return false;
    }
    // Rows are stored bottom first; the file wants the top row first.
    stbi_flip_vertically_on_write(1);
    const int written = stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
    // The flip flag is global to stb_image_write, so it is put back for other writers.
    stbi_flip_vertically_on_write(0);
    if (!written) {
        Log::Error("Screenshot " + path + " could not be written");
        return false;
    }
    return true;
}

uint32_t render_detail::NewTextureId() {
    // Starts at 1, which leaves 0 as the id of a Texture that was never given one.
    static uint32_t next = 1;
    return next++;
}

// Entries are never removed and each texture has its own allocation, so returned pointers stay
// valid as the cache grows.
const Texture* Textures::Get(const std::string& name) {
    static std::unordered_map<std::string, std::unique_ptr<Texture>> cache;
    if (name.empty()) return nullptr;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second.get();

    const std::string file = SceneManager::AssetsRoot() + "/textures/" + name + ".png";
    auto texture = std::make_unique<Texture>();
    // Loads the bottom row first, the row order Bitmap uses.
    stbi_set_flip_vertically_on_load(1);
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the buffer is w * h * 4 bytes even
    // when `channels` says 3.
    uint8_t* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("Texture \"" + name + "\" not loaded from " + file + ": " + stbi_failure_reason());
        texture.reset();
    } else {
        texture->name = name;
        texture->image.width = w;
        texture->image.height = h;
        texture->image.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
        texture->id = render_detail::NewTextureId();
        stbi_image_free(pixels);
    }
    // A failed load is stored as null, so later calls for that name return null without trying the
    // file or logging again.
    return (cache[name] = std::move(texture)).get();
}

}  // namespace engine

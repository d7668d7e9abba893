// The sprite table: PNG files under assets/sprites first, then the built-in atlas.
#include "platform/render/sprites.h"

#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/render/sprite_atlas.h"
#include "platform/scene/scene.h"

namespace engine {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 4;  // empty pixels around each sprite, so filtering never reaches a neighbour

struct SpriteTable {
    Texture atlas;
    std::vector<std::string> builtInOrder;
    std::unordered_map<std::string, Sprite> builtIn;
    // File lookups by name; null when there is no usable file.
    std::unordered_map<std::string, std::unique_ptr<Sprite>> files;
    std::vector<std::unique_ptr<Texture>> fileTextures;
    std::unordered_set<std::string> reported;
};

// Shelves left to right, bottom to top; returns the atlas height used.
int Pack(const std::vector<render_detail::BuiltSprite>& sprites, std::vector<Vector2>& origins) {
    int x = kPadding, y = kPadding, shelf = 0;
    for (const auto& s : sprites) {
        if (x + s.width + kPadding > kAtlasWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        origins.emplace_back(float(x), float(y));
        x += s.width + kPadding;
        shelf = std::max(shelf, s.height);
    }
    return y + shelf + kPadding;
}

void BuildAtlas(SpriteTable& table) {
    const std::vector<render_detail::BuiltSprite> painted = render_detail::PaintBuiltInSprites();
    std::vector<Vector2> origins;
    const int height = Pack(painted, origins);
    Bitmap& image = table.atlas.image;
    image.width = kAtlasWidth;
    image.height = height;
    image.rgba.assign(size_t(kAtlasWidth) * size_t(height) * 4, 0);
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i - 3] = image.rgba[i - 2] = image.rgba[i - 1] = 255;
    table.atlas.name = "sprites";
    table.atlas.repeat = false;
    table.atlas.id = render_detail::NewTextureId();
    const Vector2 atlasSize{float(kAtlasWidth), float(height)};
    for (size_t i = 0; i < painted.size(); ++i) {
        const auto& s = painted[i];
        const int ox = int(origins[i].x), oy = int(origins[i].y);
        for (int row = 0; row < s.height; ++row)
            std::copy_n(&s.rgba[size_t(row) * size_t(s.width) * 4], size_t(s.width) * 4,
                        &image.rgba[(size_t(oy + row) * size_t(kAtlasWidth) + size_t(ox)) * 4]);
        Sprite sprite;
        sprite.name = s.name;
        sprite.texture = &table.atlas;
        sprite.size = {float(s.width), float(s.height)};
        sprite.uvMin = origins[i] / atlasSize;
        sprite.uvMax = (origins[i] + sprite.size) / atlasSize;
        sprite.border = s.border;
        table.builtInOrder.push_back(s.name);
        table.builtIn.emplace(s.name, std::move(sprite));
    }
}

SpriteTable& T() {
    static SpriteTable* table = [] {
        auto* t = new SpriteTable();  // lives to the end of the run
        BuildAtlas(*t);
        return t;
    }();
    return *table;
}

// Names come from content files: nothing that climbs out of the sprites folder.
bool SafeName(std::string_view name) {
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/' &&
           name.find('\\') == std::string_view::npos;
}

std::unique_ptr<Sprite> LoadFile(SpriteTable& table, const std::string& name) {
    const std::string file = SceneManager::AssetsRoot() + "/sprites/" + name + ".png";
    std::error_code error;
    if (!SafeName(name) || !std::filesystem::is_regular_file(file, error)) return nullptr;
    stbi_set_flip_vertically_on_load(1);
    int w = 0, h = 0, channels = 0;
    uint8_t* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("Sprite \"" + name + "\" not loaded from " + file + ": " + stbi_failure_reason());
        return nullptr;
    }
    auto texture = std::make_unique<Texture>();
    texture->name = "sprites/" + name;
    texture->repeat = false;
    texture->image.width = w;
    texture->image.height = h;
    texture->image.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    texture->id = render_detail::NewTextureId();
    stbi_image_free(pixels);
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    sprite->texture = texture.get();
    sprite->size = {float(w), float(h)};
    table.fileTextures.push_back(std::move(texture));
    return sprite;
}

}  // namespace

const Sprite* Sprites::Get(std::string_view name) {
    if (name.empty()) return nullptr;
    SpriteTable& table = T();
    const std::string key(name);
    auto file = table.files.find(key);
    if (file == table.files.end()) file = table.files.emplace(key, LoadFile(table, key)).first;
    if (file->second) return file->second.get();
    if (auto it = table.builtIn.find(key); it != table.builtIn.end()) return &it->second;
    if (table.reported.insert(key).second)
        Log::Error("Sprite \"" + key + "\" not found (no built-in sprite, no assets/sprites/" + key +
                   ".png); drawn as a plain rectangle");
    return nullptr;
}

std::vector<std::string> Sprites::BuiltInNames() { return T().builtInOrder; }

const Texture& Sprites::Atlas() { return T().atlas; }

}  // namespace engine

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

// Resolves sprite names to textures and UV rectangles through one table, built on first use and
// shared by the three public calls. A lookup tries the file cache, going to disk the first time a
// name is asked for, then the built-in atlas, so a usable file overrides a built-in sprite of the
// same name. Nothing locks the table. Entries are not removed, which keeps the returned pointers
// valid.
struct SpriteTable {
    // Built-in sprites store this member's address, so the table must not be copied or moved once
    // BuildAtlas has run.
    Texture atlas;
    std::vector<std::string> builtInOrder;
    std::unordered_map<std::string, Sprite> builtIn;
    // File lookups by name; null when there is no usable file.
    std::unordered_map<std::string, std::unique_ptr<Sprite>> files;
    // Owns what file sprites point to; the unique_ptr keeps each texture's address fixed while the
    // vector grows.
    std::vector<std::unique_ptr<Texture>> fileTextures;
    std::unordered_set<std::string> reported;
};

// The atlas tools/spritegen painted into assets/atlas; painted now when those files are unusable.
render_detail::PackedAtlas LoadOrPaintAtlas() {
    const std::string folder = SceneManager::AssetsRoot() + "/atlas/";
    render_detail::PackedAtlas atlas;
    std::string error;
    if (render_detail::ReadAtlasFiles(folder + "sprites.png", folder + "sprites.json", atlas, error)) return atlas;
    Log::Error("Sprite atlas not loaded (" + error + "); painting the built-in sprites");
    return render_detail::PaintBuiltInAtlas();
}

void BuildAtlas(SpriteTable& table) {
    render_detail::PackedAtlas packed = LoadOrPaintAtlas();
    table.atlas.image = std::move(packed.image);
    table.atlas.name = "sprites";
    table.atlas.repeat = false;
    table.atlas.id = render_detail::NewTextureId();
    const Vector2 atlasSize{float(table.atlas.image.width), float(table.atlas.image.height)};
    for (const render_detail::AtlasEntry& e : packed.entries) {
        Sprite sprite;
        sprite.name = e.name;
        sprite.texture = &table.atlas;
        sprite.size = {float(e.width), float(e.height)};
        // In a 512 x 256 atlas, a 128 x 128 entry at (128, 64) gets uvMin (0.25, 0.25) and uvMax
        // (0.5, 0.75).
        sprite.uvMin = Vector2(float(e.x), float(e.y)) / atlasSize;
        sprite.uvMax = (Vector2(float(e.x), float(e.y)) + sprite.size) / atlasSize;
        sprite.border = e.border;
        table.builtInOrder.push_back(e.name);
        table.builtIn.emplace(e.name, std::move(sprite));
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
    // A slash inside the name passes, so "icons/star" reaches a subfolder; two dots in a row are
    // refused anywhere, even in "a..b".
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/' &&
           name.find('\\') == std::string_view::npos;
}

std::unique_ptr<Sprite> LoadFile(SpriteTable& table, const std::string& name) {
    const std::string file = SceneManager::AssetsRoot() + "/sprites/" + name + ".png";
    std::error_code error;
    // The name is checked before the disk is touched, and the error_code overload turns a file
    // system failure into false instead of an exception.
    if (!SafeName(name) || !std::filesystem::is_regular_file(file, error)) return nullptr;
    // Puts the bottom row first, to match UVs whose origin is bottom-left.
    stbi_set_flip_vertically_on_load(1);
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the buffer w * h * 4 bytes whatever the file holds; `channels`
    // reports the file's own count.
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
    // A null result is cached too, so a missing file costs one disk check and a PNG added later in
    // the run is not noticed.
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

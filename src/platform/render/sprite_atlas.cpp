// Packing of the built-in sprites, and the atlas files tools/spritegen writes from them.
#include "platform/render/sprite_atlas.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "platform/json/json.h"

namespace engine::render_detail {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 4;  // empty pixels around each sprite, so filtering never reaches a neighbour

}  // namespace

// Works in two passes: the first gives each sprite a place, the second copies pixels, because the
// image height is known only after the last shelf. Entry i belongs to painted sprite i throughout.
PackedAtlas PaintBuiltInAtlas() {
    const std::vector<BuiltSprite> painted = PaintBuiltInSprites();
    PackedAtlas atlas;
    // Shelves left to right, bottom to top.
    int x = kPadding, y = kPadding, shelf = 0;
    for (const BuiltSprite& s : painted) {
        // The first seven sprites bring x to 960; the eighth, 128 wide, would need 1092 with its
        // padding, so it opens a new shelf at y = 4 + 136 + 4 = 144.
        if (x + s.width + kPadding > kAtlasWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        atlas.entries.push_back({s.name, x, y, s.width, s.height, s.border});
        x += s.width + kPadding;
        // The tallest sprite sets the shelf's height, and so where the next shelf starts.
        shelf = std::max(shelf, s.height);
    }
    Bitmap& image = atlas.image;
    image.width = kAtlasWidth;
    image.height = y + shelf + kPadding;
    image.rgba.assign(size_t(image.width) * size_t(image.height) * 4, 0);
    // Makes the empty pixels white at zero alpha; left black, they would darken sprite edges when
    // filtering blends them in.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i - 3] = image.rgba[i - 2] = image.rgba[i - 1] = 255;
    for (size_t i = 0; i < painted.size(); ++i) {
        const BuiltSprite& s = painted[i];
        const AtlasEntry& e = atlas.entries[i];
        for (int row = 0; row < s.height; ++row)
            std::copy_n(&s.rgba[size_t(row) * size_t(s.width) * 4], size_t(s.width) * 4,
                        &image.rgba[(size_t(e.y + row) * size_t(image.width) + size_t(e.x)) * 4]);
    }
    return atlas;
}

bool WriteAtlasFiles(const PackedAtlas& atlas, const std::string& png, const std::string& json, std::string& error) {
    Json entries = Json::array();
    for (const AtlasEntry& e : atlas.entries)
        entries.push_back({{"name", e.name},
                           {"x", e.x},
                           {"y", e.y},
                           {"width", e.width},
                           {"height", e.height},
                           {"border", {e.border.x, e.border.y, e.border.z, e.border.w}}});
    const Json doc{{"width", atlas.image.width}, {"height", atlas.image.height}, {"sprites", entries}};
    std::ofstream out(json, std::ios::binary);
    out << DumpJson(doc, 2) << '\n';
    // Also catches a file that could not be opened, since writing to such a stream leaves it
    // failed.
    if (!out) {
        error = json + " could not be written";
        return false;
    }
    // Rows are stored bottom first; the file wants the top row first.
    stbi_flip_vertically_on_write(1);
    const int written = stbi_write_png(png.c_str(), atlas.image.width, atlas.image.height, 4, atlas.image.rgba.data(),
                                       atlas.image.width * 4);
    // The flip is a global setting of stb_image_write, so it is put back for other writers.
    stbi_flip_vertically_on_write(0);
    if (!written) {
        error = png + " could not be written";
        return false;
    }
    return true;
}

bool ReadAtlasFiles(const std::string& png, const std::string& json, PackedAtlas& out, std::string& error) {
    const std::optional<std::string> text = ReadTextFile(json);
    if (!text) {
        error = json + " could not be read";
        return false;
    }
    const JsonParseResult doc = ParseJson(*text);
    // The order of the tests matters: a const object can't add a missing key, so the key must be
    // known to exist before it is indexed.
    if (!doc || !doc.value.is_object() || !doc.value.contains("sprites") || !doc.value["sprites"].is_array()) {
        error = json + " is not an atlas description";
        return false;
    }
    // Undoes the flip made on writing, so rows are bottom first again and match the entries' y.
    stbi_set_flip_vertically_on_load(1);
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, which the size computed
    // for the copy below relies on.
    uint8_t* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        error = png + ": " + stbi_failure_reason();
        return false;
    }
    // Filled locally and moved to `out` only at the end, so a failed read leaves the caller's
    // atlas as it was.
    PackedAtlas atlas;
    atlas.image.width = w;
    atlas.image.height = h;
    atlas.image.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    // Freed right after the copy, so none of the later error returns has to do it.
    stbi_image_free(pixels);
    // The default of -1 can't equal an image size, so a missing field fails like a wrong one.
    if (doc.value.value("width", -1) != w || doc.value.value("height", -1) != h) {
        error = json + " describes an atlas of another size than " + png;
        return false;
    }
    std::set<std::string> names;
    // A missing key or a value of the wrong type throws, as do the checks below, so a single
    // handler turns them all into `error`.
    try {
        for (const Json& s : doc.value["sprites"]) {
            AtlasEntry e;
            e.name = s.at("name").get<std::string>();
            e.x = s.at("x").get<int>();
            e.y = s.at("y").get<int>();
            e.width = s.at("width").get<int>();
            e.height = s.at("height").get<int>();
            const Json& b = s.at("border");
            if (!b.is_array() || b.size() != 4) throw std::runtime_error("a border is not four numbers");
            e.border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
            // Rejects empty and repeated names, empty sizes and rectangles that leave the image: x
            // 960 with width 128 ends at 1088, past a width of 1024.
            if (e.name.empty() || !names.insert(e.name).second || e.width <= 0 || e.height <= 0 || e.x < 0 || e.y < 0 ||
                e.x + e.width > w || e.y + e.height > h)
                throw std::runtime_error("sprite \"" + e.name + "\" has no place of its own in the image");
            atlas.entries.push_back(std::move(e));
        }
    } catch (const std::exception& ex) {
        error = json + ": " + ex.what();
        return false;
    }
    out = std::move(atlas);
    return true;
}

}  // namespace engine::render_detail

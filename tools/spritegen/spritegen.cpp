// Paints the built-in sprites into the atlas the game reads at start: NAME.png and NAME.json in the
// output folder (default assets/atlas). The painter is deterministic, so a run writes the same bytes.
//
//     build/release/tools/spritegen/spritegen [output-folder]
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/render/sprite_atlas.h"

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(HANGAR_ASSETS_DIR) / "atlas";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const engine::render_detail::PackedAtlas atlas = engine::render_detail::PaintBuiltInAtlas();
    std::string error;
    if (!engine::render_detail::WriteAtlasFiles(atlas, (folder / "sprites.png").string(),
                                                (folder / "sprites.json").string(), error)) {
        std::fprintf(stderr, "spritegen: %s\n", error.c_str());
        return 1;
    }
    std::printf("spritegen: %zu sprites in %s\n", atlas.entries.size(), folder.string().c_str());
    return 0;
}

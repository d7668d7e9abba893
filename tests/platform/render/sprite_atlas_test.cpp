// The sprite atlas files: the committed ones match the painter, and damaged ones are refused.
#include "platform/render/sprite_atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace render_test {
namespace {

using engine::render_detail::PackedAtlas;
using engine::render_detail::ReadAtlasFiles;
using engine::render_detail::WriteAtlasFiles;

// Ends in a slash so that file names can be appended directly.
const std::string kAtlasFolder = std::string(HANGAR_ASSETS_DIR) + "/atlas/";

// A stale atlas would show old sprites: rerun tools/spritegen after changing the painter.
TEST(SpriteAtlasTest, CommittedAtlasIsWhatThePainterPaints) {
    // Reading fills the atlas and, on refusal, the error text; the assertion stops the test before
    // an unread atlas is compared.
    PackedAtlas committed;
    std::string error;
    ASSERT_TRUE(ReadAtlasFiles(kAtlasFolder + "sprites.png", kAtlasFolder + "sprites.json", committed, error)) << error;
    const PackedAtlas painted = engine::render_detail::PaintBuiltInAtlas();
    EXPECT_EQ(committed.entries, painted.entries);
    EXPECT_EQ(committed.image.width, painted.image.width);
    EXPECT_EQ(committed.image.height, painted.image.height);
    // Compared inside EXPECT_TRUE, so a mismatch is reported without listing pixel bytes.
    EXPECT_TRUE(committed.image.rgba == painted.image.rgba);
}

TEST(SpriteAtlasTest, DamagedFilesAreRefusedWithTheReason) {
    testing_support::TempDir dir;
    PackedAtlas small;
    small.image.width = 8;
    small.image.height = 4;
    // Four bytes per pixel: 8 x 4 x 4 makes 128 bytes, all of the same value.
    small.image.rgba.assign(8 * 4 * 4, 200);
    small.entries = {{"dot", 1, 1, 2, 2, {0, 0, 0, 0}}};
    const std::string png = (dir / "a.png").string(), json = (dir / "a.json").string();
    std::string error;
    // The undamaged pair has to make the round trip first. Only then can the refusals below be put
    // down to the damage.
    ASSERT_TRUE(WriteAtlasFiles(small, png, json, error)) << error;
    PackedAtlas back;
    ASSERT_TRUE(ReadAtlasFiles(png, json, back, error)) << error;
    EXPECT_EQ(back.entries, small.entries);
    EXPECT_TRUE(back.image.rgba == small.image.rgba);

    // One kind of damage per row; `reason` is a piece of text that the error must contain.
    struct Case {
        const char* what;
        std::string json;  // empty: keep the good one
        bool truncatePng;
        const char* reason;
    };
    // Each row breaks a single rule. "Outside the image" starts at x = 7 with width 2 and so ends
    // at 9 in an image 8 wide. The two sprites of the same name cover x 0..1 and 4..5 and do not
    // overlap, so only the repeated name is wrong.
    const Case cases[] = {
        {"truncated image", "", true, "a.png"},
        {"not json", "{\"sprites\": [", false, "not an atlas description"},
        {"other size", R"({"width": 9, "height": 4, "sprites": []})", false, "another size"},
        {"outside the image", R"({"width": 8, "height": 4, "sprites": [{"name": "dot", "x": 7, "y": 0, "width": 2,
                                  "height": 2, "border": [0, 0, 0, 0]}]})",
         false, "no place of its own"},
        {"twice the same name", R"({"width": 8, "height": 4, "sprites": [
             {"name": "dot", "x": 0, "y": 0, "width": 2, "height": 2, "border": [0, 0, 0, 0]},
             {"name": "dot", "x": 4, "y": 0, "width": 2, "height": 2, "border": [0, 0, 0, 0]}]})",
         false, "no place of its own"},
        {"a field missing", R"({"width": 8, "height": 4, "sprites": [{"name": "dot", "x": 0}]})", false, "a.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes both files afresh, because the case before has replaced the description or cut
        // the image.
        ASSERT_TRUE(WriteAtlasFiles(small, png, json, error)) << error;
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the file is read.
        if (!c.json.empty()) std::ofstream(json, std::ios::trunc) << c.json;
        // A PNG starts with an 8-byte signature and a 25-byte header chunk. Forty bytes keep those
        // 33 and break off inside the next chunk.
        if (c.truncatePng) std::filesystem::resize_file(png, 40);
        PackedAtlas out;
        // Filled beforehand, so that a refused read which emptied the output would be noticed.
        out.entries = {{"kept", 0, 0, 1, 1, {}}};
        error.clear();
        EXPECT_FALSE(ReadAtlasFiles(png, json, out, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(out.entries.size(), 1u) << "a refused read leaves the output alone";
    }
    // Files that do not exist are refused by the return value too; the wording is not checked.
    EXPECT_FALSE(ReadAtlasFiles((dir / "none.png").string(), (dir / "none.json").string(), back, error));
}

}  // namespace
}  // namespace render_test

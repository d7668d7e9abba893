/*
 * Checks text in three stages: parsing markup into styled characters, laying them out as glyph
 * quads inside a rect, and finding the font whose glyphs fill the atlas. The parser tests call
 * ParseRichText alone; the TextTest cases need the fixture's world, which also collects the logged
 * errors. Fonts are static state, so the test that points them at another folder has to undo that
 * before it ends.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using TextTest = UiFixture;

// Gives a compact form to compare: a bold red x of size 10 reads x*r, a red x of size 20 reads
// xr20. Size 10 prints nothing, so callers must use it as the base size. The cast to char keeps
// the form readable for ASCII input only.
std::string Describe(const std::vector<StyledChar>& chars) {
    std::string out;
    for (const StyledChar& c : chars) {
        out += char(c.codepoint);
        if (c.bold) out += '*';
        if (c.color == Color{1, 0, 0, 1}) out += 'r';
        if (c.size != 10) out += std::to_string(int(c.size));
    }
    return out;
}

TEST(RichText, TagsStyleTheTextAndBrokenTagsStayLiteral) {
    struct Case {
        const char* text;
        bool rich;
        std::string expected;  // char, then * bold, r red, size when not 10
    };
    // A tag that stays literal is still styled by the tags open around it: in the mismatched case
    // the bold never closes, so each character of the stray closing tag carries a star.
    const Case cases[] = {
        {"a<b>b</b>c", true, "ab*c"},
        {"<color=#FF0000>x</color>y", true, "xry"},
        {"<color=red>x</color>", true, "xr"},
        {"<color=#FF0000FF><b>x</b></color>", true, "x*r"},
        {"<size=20>x</size>y", true, "x20y"},
        {"<b>x", true, "x*"},      // unclosed: styled to the end
        {"</b>x", true, "</b>x"},  // close without open
        {"<color=nope>x</color>", true, "<color=nope>x</color>"},
        {"<b>x</color>", true, "x*<*/*c*o*l*o*r*>*"},  // mismatched close stays literal
        {"<q>x", true, "<q>x"},
        {"<b>x</b>", false, "<b>x</b>"},
        {"a < b > c", true, "a < b > c"},
    };
    TextStyle style;
    style.fontSize = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        style.richText = c.rich;
        EXPECT_EQ(Describe(ParseRichText(c.text, style)), c.expected);
    }
}

TEST(RichText, BrokenUtf8BecomesReplacementCharacters) {
    TextStyle style;
    // An a, a two-byte é, a stray FF, and a three-byte sequence cut short after two bytes. The
    // count of 5 is 1 + 1 + 1 + 2: the cut sequence yields one entry per byte.
    std::vector<StyledChar> chars = ParseRichText("a\xC3\xA9\xFF\xE2\x82", style);
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[1].codepoint, U'\u00e9');
    EXPECT_EQ(chars[2].codepoint, 0xFFFDu);
}

TEST_F(TextTest, WrapsTruncatesAndAligns) {
    RectTransform* rect = MakeRect("Label", canvas->transform(), {0, 0}, {300, 1000});
    Text* text = rect->gameObject()->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("one two three four five six");
    const TextLayout& wrapped = text->GetLayout();
    EXPECT_GT(wrapped.lineCount, 1);
    EXPECT_LE(wrapped.extents.x, 300.01f);
    for (const GlyphQuad& q : wrapped.quads) {
        EXPECT_GE(q.min.x, -150.5f);
        EXPECT_LE(q.max.x, 150.5f);
    }
    // The full line count while a height of 1000 leaves room for it, taken before the layout
    // changes and compared again once vertical overflow is on.
    int lines = wrapped.lineCount;

    rect->SetSizeDelta({300, 100});  // room for two lines of 40 px text
    EXPECT_EQ(text->GetLayout().lineCount, 2);
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(text->GetLayout().lineCount, lines);

    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->GetLayout().lineCount, 1);
    EXPECT_GT(text->preferredWidth(), 300);

    text->SetText("ab");
    struct Case {
        TextAnchor anchor;
        float centreX;  // of the glyphs, relative to the rect centre: sign only
    };
    for (Case c :
         {Case{TextAnchor::MiddleLeft, -1}, Case{TextAnchor::MiddleCenter, 0}, Case{TextAnchor::MiddleRight, 1}}) {
        SCOPED_TRACE(EnumName(c.anchor));
        text->SetAlignment(c.anchor);
        const TextLayout& l = text->GetLayout();
        ASSERT_EQ(l.quads.size(), 2u);
        float mid = (l.quads.front().min.x + l.quads.back().max.x) * 0.5f;
        if (c.centreX == 0) {
            EXPECT_NEAR(mid, 0, 3);
        } else {
            // The sign folds left and right into one check. Flush left in a rect 300 wide, a run
            // of width 60 has its middle at -150 + 30 = -120, and times -1 that is 120.
            EXPECT_GT(mid * c.centreX, 100);
        }
    }
}

TEST_F(TextTest, GlyphsLandInTheAtlasAtScreenSize) {
    RectTransform* rect = MakeRect("Label", canvas->transform(), {0, 0}, {400, 100});
    Text* text = rect->gameObject()->AddComponent<Text>();
    text->SetFontSize(50);
    text->SetText("<color=#00FF00>A</color>A");
    const TextLayout& l = text->GetLayout();
    ASSERT_EQ(l.quads.size(), 2u);
    EXPECT_EQ(l.quads[0].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(l.quads[1].color, Color::White());
    // Same glyph, same atlas cell; coverage is drawn there.
    EXPECT_EQ(l.quads[0].atlasMin, l.quads[1].atlasMin);
    const FontAtlas& atlas = Fonts::Atlas();
    int x = int(l.quads[0].atlasMin.x + l.quads[0].atlasMax.x) / 2, y0 = int(l.quads[0].atlasMin.y);
    int y1 = int(l.quads[0].atlasMax.y);
    int covered = 0;
    // Walks down the middle column of the cell; pixels are stored row by row, and each one above
    // 128 adds 1.
    for (int y = y0; y < y1; ++y) covered += atlas.pixels()[size_t(y) * size_t(atlas.width()) + size_t(x)] > 128;
    EXPECT_GT(covered, 0);
    float glyphHeight = l.quads[0].max.y - l.quads[0].min.y;
    EXPECT_NEAR(glyphHeight, l.quads[0].atlasMax.y - l.quads[0].atlasMin.y, 1.0f);  // scale 1: pixels = units
}

TEST_F(TextTest, MissingFontIsLoggedOnceAndFallsBack) {
    RectTransform* rect = MakeRect("Label", canvas->transform(), {0, 0}, {400, 100});
    Text* first = rect->gameObject()->AddComponent<Text>();
    first->SetFont("NoSuchFont");
    first->SetText("Hi");
    Text* second = MakeRect("Other", canvas->transform(), {0, 0}, {400, 100})->gameObject()->AddComponent<Text>();
    second->SetFont("NoSuchFont");
    second->SetText("Hi");
    EXPECT_EQ(first->GetLayout().quads.size(), 2u);
    EXPECT_EQ(second->GetLayout().quads.size(), 2u);
    int lines = 0;
    // Counted after both texts are laid out, so one report per text would give 2.
    for (const std::string& e : world.errors()) lines += e.find("NoSuchFont.ttf") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(TextTest, TheFontFolderSettingIsSearchedFirstAndABrokenFileFallsBack) {
    testing_support::TempDir temp;
    std::filesystem::path dir = temp.path();
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::string(Fonts::SystemFontDir) + "/DejaVuSans.ttf", dir / "Custom.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    { std::ofstream(dir / "Broken.ttf") << "not a font"; }
    // Set before the reset, so font lookups after it see the new folder.
    setenv("HANGAR_FONT_DIR", dir.c_str(), 1);
    Fonts::Reset();
    TextStyle custom, broken;
    custom.font = "Custom";
    broken.font = "Broken";
    TextLayout layout;
    Fonts::Layout("ab", custom, Rect{0, 0, 200, 50}, 1.0f, layout);
    EXPECT_EQ(layout.quads.size(), 2u);
    EXPECT_FALSE(world.LoggedError("Custom.ttf"));
    // Reuses the layout filled above: 2 quads and not 4 means that Layout replaces what it held.
    Fonts::Layout("ab", broken, Rect{0, 0, 200, 50}, 1.0f, layout);
    EXPECT_EQ(layout.quads.size(), 2u);  // drawn with the default font
    EXPECT_TRUE(world.LoggedError("Broken.ttf"));
    // The environment outlives this test; left set, it would point later tests at the folder
    // removed below.
    unsetenv("HANGAR_FONT_DIR");
    Fonts::Reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ui_test

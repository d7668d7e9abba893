// Fonts: TrueType loading, glyph metrics, rich-text parsing, text layout and a CPU glyph atlas.
//
// Fonts are TrueType files found at run time: first in the folder named by the environment
// variable HANGAR_FONT_DIR, then in /usr/share/fonts/truetype/dejavu. A font name is a file name
// without ".ttf" ("DejaVuSans"); bold text uses NAME-Bold.ttf. A font that cannot be found or read
// is logged once and replaced by DejaVuSans; with no font at all text keeps its layout (fixed
// advances) and draws nothing. Nothing here throws.
//
// The atlas is one 8-bit coverage image, row 0 first, 1024 pixels wide; it grows in height up to
// 4096 and, when full, is cleared (generation() bumps) and refilled by the texts that draw next.
// Glyphs are rasterised at the size they appear on screen (font size x canvas scale). The render
// layer uploads pixels() whenever version() changes. Glyph quads carry atlas coordinates in
// PIXELS (divide by width()/height() of the atlas at draw time).
//
// Rich text: <b>..</b>, <color=#RRGGBB[AA] or a name>..</color>, <size=N>..</size>; tags that do
// not parse or do not match are kept as literal text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/json/enum_traits.h"
#include "platform/ui/rect_transform.h"

namespace engine {

enum class FontStyle { Normal, Bold };
ENGINE_ENUM(FontStyle, Normal, Bold)
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
ENGINE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight)
enum class HorizontalWrapMode { Wrap, Overflow };
ENGINE_ENUM(HorizontalWrapMode, Wrap, Overflow)
enum class VerticalWrapMode { Truncate, Overflow };
ENGINE_ENUM(VerticalWrapMode, Truncate, Overflow)

struct TextStyle {
    std::string font = "DejaVuSans";
    float fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool richText = true;
    float lineSpacing = 1.0f;
    Color color = Color::White();
};

// One character after rich-text parsing.
struct StyledChar {
    char32_t codepoint;
    Color color;
    float size;
    bool bold;
};
std::vector<StyledChar> ParseRichText(std::string_view text, const TextStyle& style);

// A glyph in the text's local space (canvas units, origin at the rect's pivot) and its atlas area.
struct GlyphQuad {
    Vector2 min, max;            // local
    Vector2 atlasMin, atlasMax;  // atlas pixels
    Color color;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    Vector2 extents{0, 0};  // widest line and height of the lines kept
    int lineCount = 0;
    uint32_t atlasGeneration = 0;
};

class FontAtlas {
public:
    static constexpr int Width = 1024;
    static constexpr int MaxHeight = 4096;

    int width() const { return Width; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Bumped on every change of pixels or size.
    uint32_t version() const { return version_; }
    // Bumped when the atlas is cleared: quads from an older generation are stale.
    uint32_t generation() const { return generation_; }

private:
    friend struct FontAtlasAccess;
    int height_ = 256;
    std::vector<uint8_t> pixels_ = std::vector<uint8_t>(size_t(Width) * 256, 0);
    uint32_t version_ = 1;
    uint32_t generation_ = 1;
    int cursorX_ = 0, cursorY_ = 0, shelfHeight_ = 0;
};

class Fonts {
public:
    // Lays out `text` inside `rect` (local space). `pixelScale` is screen pixels per canvas unit.
    static void Layout(std::string_view text, const TextStyle& style, const Rect& rect, float pixelScale,
                       TextLayout& out);
    // Size of the text's lines, wrapped at `wrapWidth` (no wrap when negative).
    static Vector2 Measure(std::string_view text, const TextStyle& style, float wrapWidth);

    static const FontAtlas& Atlas();
    // True when a usable face was loaded for the font name (after fallbacks, false if none).
    static bool HasFace(const std::string& font, bool bold);
    // Drops the loaded faces and the atlas; the font folder is read again on next use (tests).
    static void Reset();

    static constexpr const char* DefaultFont = "DejaVuSans";
    static constexpr const char* SystemFontDir = "/usr/share/fonts/truetype/dejavu";
};

}  // namespace engine

/*
 * Turns styled UTF-8 text into positioned glyph quads and fills the coverage atlas they sample.
 * Text is decoded and stripped of tags by ParseRichText, given faces and advances by Place, split
 * by BreakLines, and turned into quads by EmitQuads, which rasterises missing glyphs on the way;
 * Measure stops after the line breaking and so leaves the atlas alone. Loaded faces, face ids and
 * glyph slots sit in one shared state behind F(), the atlas in another static, and the two must be
 * cleared together because slots are positions in the atlas. There is no locking here, so calls
 * must not overlap across threads.
 */
#include "platform/ui/font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/json/json.h"

namespace engine {
namespace {

// The stb font info keeps pointers into data, so the bytes must stay unchanged for as long as the
// face is used.
struct Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 0;                                    // font units to pixels for a 1-pixel em
    float ascent = 0.93f, descent = -0.24f, lineGap = 0;  // in ems
};

// Metrics used when no face could be loaded at all.
const Face kNoFace{};
// In ems, like the metrics above: at size 20 each character takes 11 units.
constexpr float kNoFaceAdvance = 0.55f;

// Position and size are in atlas pixels. A slot of zero width or height is a valid entry for a
// glyph with nothing to draw.
struct GlyphSlot {
    int x = 0, y = 0, w = 0, h = 0;
    int x0 = 0, y0 = 0;  // bitmap offset from the pen at the baseline (y down)
};

// The glyph keys contain indexes into faceIds, and faceIds holds raw pointers to the faces owned
// by the map. Dropping faces while keeping the other two would leave dangling pointers and wrong
// cache hits.
struct FontState {
    bool dirsRead = false;
    std::vector<std::string> dirs;
    std::map<std::string, std::unique_ptr<Face>> faces;  // by file name; null when missing
    std::set<std::string> reported;
    std::unordered_map<uint64_t, GlyphSlot> glyphs;
    std::vector<const Face*> faceIds;
};

FontState& F() {
    static FontState s;
    return s;
}

// The environment is read once and the list kept, so a later change of the variable has no effect
// until Fonts::Reset. The variable's folder comes first and therefore wins when both folders hold
// the same file.
const std::vector<std::string>& FontDirs() {
    FontState& s = F();
    if (!s.dirsRead) {
        s.dirsRead = true;
        if (const char* env = std::getenv("HANGAR_FONT_DIR"); env && *env) s.dirs.emplace_back(env);
        s.dirs.emplace_back(Fonts::SystemFontDir);
    }
    return s.dirs;
}

// A file that is missing, too short or rejected by stb only ends the attempt in that folder; the
// next one is still tried. Null means no folder had a usable file.
std::unique_ptr<Face> ReadFace(const std::string& file) {
    for (const std::string& dir : FontDirs()) {
        std::ifstream in(dir + "/" + file, std::ios::binary);
        if (!in) continue;
        auto face = std::make_unique<Face>();
        face->data.assign(std::istreambuf_iterator<char>(in), {});
        // stb is given no buffer length and reads the header straight away, so files too short to
        // hold one are dropped first.
        if (face->data.size() < 12) continue;
        int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) continue;
        // With 2048 font units per em this is 1/2048, so an ascent of 1901 units is stored as
        // about 0.93 em. Multiplying by a font size then gives canvas units.
        face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
        int ascent, descent, gap;
        stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
        face->ascent = float(ascent) * face->emScale;
        // stb reports the descent as a negative number below the baseline, which is why FinishLine
        // subtracts it to get the line height.
        face->descent = float(descent) * face->emScale;
        face->lineGap = float(gap) * face->emScale;
        return face;
    }
    return nullptr;
}

// An empty name means the default font. A name already ending in "-Bold" is not given a second
// suffix, so "DejaVuSans-Bold" yields the same file with or without the bold flag.
std::string FileFor(const std::string& font, bool bold) {
    std::string name = font.empty() ? Fonts::DefaultFont : font;
    bool alreadyBold = name.ends_with("-Bold");
    return name + (bold && !alreadyBold ? "-Bold" : "") + ".ttf";
}

// A failed read is stored as null too, so a missing file costs one disk search and not one per
// text. The returned pointer survives later insertions because each face is held by its own
// unique_ptr.
const Face* LoadFile(const std::string& file) {
    FontState& s = F();
    auto it = s.faces.find(file);
    if (it == s.faces.end()) it = s.faces.emplace(file, ReadFace(file)).first;
    return it->second.get();
}

// The face for a font name, falling back to the default font (logged once per missing file).
const Face* FaceFor(const std::string& font, bool bold) {
    std::string file = FileFor(font, bold);
    if (const Face* face = LoadFile(file)) return face;
    std::string fallback = FileFor(Fonts::DefaultFont, bold);
    // When the missing file is itself the default, there is nothing further to try.
    const Face* face = file == fallback ? nullptr : LoadFile(fallback);
    // The insertion succeeds only the first time, which limits the log to one line per file;
    // regular and bold are different files and are reported separately.
    if (F().reported.insert(file).second) {
        std::string where;
        for (const std::string& d : FontDirs()) where += (where.empty() ? "" : ", ") + d;
        Log::Error("Font " + file + " not found in " + where + (face ? ": using " + fallback : ": text will not draw"));
    }
    return face;
}

// The id is the position in a list that only grows until Reset, so a glyph key built from it keeps
// its meaning.
int FaceId(const Face* face) {
    auto& ids = F().faceIds;
    auto it = std::find(ids.begin(), ids.end(), face);
    if (it != ids.end()) return int(it - ids.begin());
    ids.push_back(face);
    return int(ids.size() - 1);
}

float Advance(const Face* face, char32_t cp, float size) {
    if (!face) return kNoFaceAdvance * size;
    int advance, bearing;
    stbtt_GetCodepointHMetrics(&face->info, int(cp), &advance, &bearing);
    return float(advance) * face->emScale * size;
}

// A previous codepoint of 0 means there is no character before this one.
float Kern(const Face* face, char32_t a, char32_t b, float size) {
    if (!face || !a) return 0;
    return float(stbtt_GetCodepointKernAdvance(&face->info, int(a), int(b))) * face->emScale * size;
}

// ---- UTF-8 ----

std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    // Every decoded character uses at least one byte, so the byte count is an upper bound.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra;
        char32_t cp;
        // The lead byte's high bits give the number of continuation bytes and the rest start the
        // value. For E2 82 AC: extra is 2, cp starts at 2, becomes 0x82, then 0x20AC.
        if (c < 0x80) extra = 0, cp = c;
        else if ((c >> 5) == 0x6) extra = 1, cp = c & 0x1F;
        else if ((c >> 4) == 0xE) extra = 2, cp = c & 0x0F;
        else if ((c >> 3) == 0x1E) extra = 3, cp = c & 0x07;
        else extra = SIZE_MAX, cp = 0;
        // The SIZE_MAX test must come first, since adding it to i would wrap around. The second
        // test makes sure that the last continuation byte exists.
        bool ok = extra != SIZE_MAX && i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc >> 6) == 0x2;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);  // a broken sequence shows as the replacement character
            // Stepping over one byte only lets a valid character that follows a cut-off sequence
            // still be decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// ---- rich text ----

bool NamedColor(std::string_view name, Color& out) {
    // Values are packed as red, green, blue, alpha from the top byte down: orange, 0xffa500ff,
    // gives 1, 0.647, 0, 1. The transparent comparator allows lookup by string_view without
    // building a string. Names match in lower case only.
    static const std::map<std::string, uint32_t, std::less<>> names = {
        {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
        {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
        {"grey", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
        {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},   {"orange", 0xffa500ff},
        {"purple", 0x800080ff}, {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},  {"teal", 0x008080ff},
        {"white", 0xffffffff},  {"yellow", 0xffff00ff},
    };
    auto it = names.find(name);
    if (it == names.end()) return false;
    uint32_t v = it->second;
    out = {float((v >> 24) & 0xff) / 255.0f, float((v >> 16) & 0xff) / 255.0f, float((v >> 8) & 0xff) / 255.0f,
           float(v & 0xff) / 255.0f};
    return true;
}

// One pair of matching quotes is removed, then a leading '#' selects the JSON colour reader and
// anything else the name table. On failure out is left as it was.
bool ParseColor(std::string_view value, Color& out) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        ReadContext ctx;
        Color c;
        JsonIO<Color>::Read(Json(std::string(value)), c, ctx);
        if (ctx.Failed()) return false;
        out = c;
        return true;
    }
    return NamedColor(value, out);
}

// The whole text must be a number, so "12px" fails while "12.5" passes. Writing the test as !(v >
// 0) also turns away NaN, and EmitQuads later divides by the size.
bool ParseSize(std::string_view value, float& out) {
    std::string text(value);
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(v > 0) || v > 1000) return false;
    out = v;
    return true;
}

enum class Tag { Bold, Color, Size };

// Holds the style in force before the tag opened, not the tag's own value, so closing a tag is a
// plain restore.
struct OpenTag {
    Tag tag;
    Color color;
    float size;
    bool bold;
};

// Tries a tag at text[i] ('<'); on success applies it and returns the index after '>'.
size_t TryTag(const std::vector<char32_t>& text, size_t i, std::vector<OpenTag>& stack, Color& color, float& size,
              bool& bold) {
    // The scan stops at another '<' or after 64 characters, so a stray '<' in long text stays
    // cheap.
    size_t close = i + 1;
    while (close < text.size() && text[close] != '>' && text[close] != '<' && close - i < 64) ++close;
    // Zero tells ParseRichText that this is no tag; a successful return is past the '>' and so
    // can't be zero.
    if (close >= text.size() || text[close] != '>') return 0;
    std::string body;
    for (size_t k = i + 1; k < close; ++k) {
        if (text[k] > 0x7f) return 0;
        body.push_back(char(text[k]));
    }
    // Only the innermost open tag can be closed. In "<b><color=red>x</b>" the top of the stack is
    // the colour, so "</b>" stays as literal text and bold remains on.
    auto pop = [&](Tag tag) -> size_t {
        if (stack.empty() || stack.back().tag != tag) return 0;
        color = stack.back().color;
        size = stack.back().size;
        bold = stack.back().bold;
        stack.pop_back();
        return close + 1;
    };
    if (body == "b") {
        stack.push_back({Tag::Bold, color, size, bold});
        bold = true;
        return close + 1;
    }
    if (body == "/b") return pop(Tag::Bold);
    if (body == "/color") return pop(Tag::Color);
    if (body == "/size") return pop(Tag::Size);
    if (body.starts_with("color=")) {
        Color c;
        // The value is parsed before anything is pushed, so a bad colour leaves the stack and
        // current style untouched.
        if (!ParseColor(std::string_view(body).substr(6), c)) return 0;
        stack.push_back({Tag::Color, color, size, bold});
        color = c;
        return close + 1;
    }
    if (body.starts_with("size=")) {
        float s;
        if (!ParseSize(std::string_view(body).substr(5), s)) return 0;
        stack.push_back({Tag::Size, color, size, bold});
        size = s;
        return close + 1;
    }
    return 0;
}

// ---- atlas ----

}  // namespace

// Stands outside the unnamed namespace because FontAtlas befriends engine::FontAtlasAccess; a
// struct of that name inside it would be a different type without access.
struct FontAtlasAccess {
    static FontAtlas& Atlas() {
        static FontAtlas atlas;
        return atlas;
    }

    static void Clear() {
        // The counters are saved first because the assignment below resets them to 1. Carrying on
        // from the old values is what lets holders of old quads or an uploaded image notice the
        // change.
        uint32_t generation = Atlas().generation_ + 1;
        uint32_t version = Atlas().version_ + 1;
        Atlas() = FontAtlas();
        Atlas().generation_ = generation;
        Atlas().version_ = version;
        F().glyphs.clear();
    }

    // Space for a w x h bitmap; false when the atlas is full even at its largest.
    static bool Allocate(int w, int h, int& x, int& y) {
        // Packs in shelves: bitmaps go left to right, and a new shelf starts below the tallest one
        // when the row is full. After a 10 x 12 bitmap at (0, 0) the next goes to x = 11, and the
        // shelf is 13 high.
        FontAtlas& a = Atlas();
        // The blank column and row keep filtered sampling from picking up a neighbouring glyph.
        const int pad = 1;
        if (w + pad > FontAtlas::Width) return false;
        if (a.cursorX_ + w + pad > FontAtlas::Width) {
            a.cursorX_ = 0;
            a.cursorY_ += a.shelfHeight_;
            a.shelfHeight_ = 0;
        }
        // The height doubles from 256 up to the maximum. Since the width is fixed, the resize only
        // appends empty rows, and slots already handed out stay correct.
        while (a.cursorY_ + h + pad > a.height_) {
            if (a.height_ >= FontAtlas::MaxHeight) return false;
            a.height_ *= 2;
            a.pixels_.resize(size_t(FontAtlas::Width) * size_t(a.height_), 0);
            ++a.version_;
        }
        x = a.cursorX_;
        y = a.cursorY_;
        a.cursorX_ += w + pad;
        a.shelfHeight_ = std::max(a.shelfHeight_, h + pad);
        return true;
    }

    // The glyph's slot at a pixel size, rasterised on first use. Null when the atlas is full.
    static const GlyphSlot* Glyph(const Face* face, char32_t cp, int px) {
        // Face id from bit 48, pixel size from bit 32, codepoint below: face 1, 28 pixels, 'A'
        // gives 0x0001001C00000041. The size must fit 16 bits; EmitQuads caps it at 256.
        uint64_t key = (uint64_t(FaceId(face)) << 48) | (uint64_t(px) << 32) | uint64_t(cp);
        auto& glyphs = F().glyphs;
        if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;
        float scale = stbtt_ScaleForMappingEmToPixels(&face->info, float(px));
        GlyphSlot slot;
        int x1, y1;
        stbtt_GetCodepointBitmapBox(&face->info, int(cp), scale, scale, &slot.x0, &slot.y0, &x1, &y1);
        slot.w = std::max(0, x1 - slot.x0);
        slot.h = std::max(0, y1 - slot.y0);
        if (slot.w > 0 && slot.h > 0) {
            // Nothing is cached on failure, so the same glyph can be tried again after Clear.
            if (!Allocate(slot.w, slot.h, slot.x, slot.y)) return nullptr;
            FontAtlas& a = Atlas();
            // Must follow Allocate, which may move the pixel buffer. Using the atlas width as
            // stride writes the bitmap straight into place.
            stbtt_MakeCodepointBitmap(&face->info,
                                      a.pixels_.data() + size_t(slot.y) * FontAtlas::Width + size_t(slot.x), slot.w,
                                      slot.h, FontAtlas::Width, scale, scale, int(cp));
            ++a.version_;
        }
        // Pointers to unordered_map elements survive rehashing, so the slot stays valid until the
        // map is cleared.
        return &glyphs.emplace(key, slot).first->second;
    }
};

namespace {

struct Placed {
    StyledChar c;
    const Face* face;
    float advance;
};

// Half-open range; the newline or space at which a line was broken belongs to no line.
struct Line {
    size_t begin = 0, end = 0;  // into the placed characters
    float width = 0;
    float ascent = 0;
    float height = 0;
};

std::vector<Placed> Place(const std::vector<StyledChar>& chars, const TextStyle& style) {
    std::vector<Placed> out;
    out.reserve(chars.size());
    char32_t prev = 0;
    const Face* prevFace = nullptr;
    // Both faces are looked up once up front, so a missing bold file is reported even for text
    // without bold characters.
    const Face* regular = FaceFor(style.font, false);
    const Face* bold = FaceFor(style.font, true);
    for (const StyledChar& c : chars) {
        const Face* face = c.bold ? bold : regular;
        // A newline takes no width but stays in the list, because BreakLines finds the forced
        // breaks there.
        float advance = c.codepoint == '\n' ? 0 : Advance(face, c.codepoint, c.size);
        if (face == prevFace) advance += Kern(face, prev, c.codepoint, c.size);
        out.push_back({c, face, advance});
        prev = c.codepoint;
        prevFace = face;
    }
    return out;
}

float WidthOf(const std::vector<Placed>& placed, size_t begin, size_t end) {
    while (end > begin && placed[end - 1].c.codepoint == ' ') --end;  // trailing spaces do not count
    float w = 0;
    for (size_t i = begin; i < end; ++i) w += placed[i].advance;
    return w;
}

// The largest character sets the height of the whole line, with metrics from the style's own face.
// With the no-face metrics, size 20 and spacing 1 give an ascent of 18.6 and a height of 23.4.
void FinishLine(const std::vector<Placed>& placed, size_t begin, size_t end, const TextStyle& style,
                const Face* metrics, std::vector<Line>& lines) {
    Line line;
    line.begin = begin;
    line.end = end;
    line.width = WidthOf(placed, begin, end);
    float size = 0;
    for (size_t i = begin; i < end; ++i) size = std::max(size, placed[i].c.size);
    // A line without characters still needs a height, so blank lines take the style's size.
    if (size == 0) size = style.fontSize;
    const Face& m = metrics ? *metrics : kNoFace;
    line.ascent = m.ascent * size;
    line.height = (m.ascent - m.descent + m.lineGap) * size * style.lineSpacing;
    lines.push_back(line);
}

// Greedy wrapping at the last space that fits. With advances of 5.5 and a width of 20, "ab cd"
// reaches 16.5 after the space, 'c' would make 22, so the lines are "ab" and "cd". A negative
// width breaks at newlines only.
std::vector<Line> BreakLines(const std::vector<Placed>& placed, const TextStyle& style, float wrapWidth) {
    std::vector<Line> lines;
    const Face* metrics = FaceFor(style.font, style.fontStyle == FontStyle::Bold);
    size_t start = 0;
    float x = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < placed.size(); ++i) {
        char32_t cp = placed[i].c.codepoint;
        if (cp == '\n') {
            FinishLine(placed, start, i, style, metrics, lines);
            start = i + 1;
            x = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        // The small tolerance keeps text from wrapping at its own measured width through rounding.
        // Requiring i > start puts at least one character on each wrapped line, however narrow the
        // width, and spaces may hang over the edge without causing a break.
        if (wrapWidth >= 0 && x + placed[i].advance > wrapWidth + 0.01f && i > start && cp != ' ') {
            if (lastSpace != SIZE_MAX && lastSpace >= start) {
                FinishLine(placed, start, lastSpace, style, metrics, lines);
                start = lastSpace + 1;
            } else {
                FinishLine(placed, start, i, style, metrics, lines);
                // No space to break at, so the word is split before this character, which opens
                // the next line.
                start = i;
            }
            x = 0;
            // Characters after the break space have already been passed, so their advances are
            // counted again for the new line.
            for (size_t k = start; k < i; ++k) x += placed[k].advance;
            lastSpace = SIZE_MAX;
        }
        if (cp == ' ') lastSpace = i;
        x += placed[i].advance;
    }
    // Runs for empty text as well, which therefore has one line; text ending in a newline gets a
    // final blank one.
    FinishLine(placed, start, placed.size(), style, metrics, lines);
    return lines;
}

// Both functions rely on the enum being three rows of three in order. LowerCenter is 7: 7 % 3 = 1
// gives 0.5 across, 7 / 3 = 2 gives 1 down.
float AlignX(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
float AlignY(TextAnchor a) { return float(int(a) / 3) * 0.5f; }  // 0 upper, 0.5 middle, 1 lower

// Appends the glyph quads of the lines; false when the atlas ran out of room.
bool EmitQuads(const std::vector<Placed>& placed, const std::vector<Line>& lines, const TextStyle& style,
               const Rect& rect, float top, float pixelScale, std::vector<GlyphQuad>& quads) {
    for (const Line& line : lines) {
        // Local y points up, so the baseline lies below the line's top and each further line
        // lowers top.
        float baseline = top - line.ascent;
        float penX = rect.xMin() + (rect.width - line.width) * AlignX(style.alignment);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Placed& p = placed[i];
            if (p.face && p.c.codepoint != ' ') {
                // Size 15 at scale 1.5 is 22.5 and rounds to 23 pixels. Dividing by the real
                // ratio, 23 / 15, and not by pixelScale keeps the glyph at its intended canvas
                // size, also when the clamp applies: size 400 at scale 1 uses a 256-pixel bitmap,
                // enlarged.
                int px = std::clamp(int(std::lround(p.c.size * pixelScale)), 1, 256);
                float perUnit = float(px) / p.c.size;
                const GlyphSlot* g = FontAtlasAccess::Glyph(p.face, p.c.codepoint, px);
                if (!g) return false;
                if (g->w > 0 && g->h > 0) {
                    GlyphQuad q;
                    // Bitmap offsets point down, so y is flipped: with y0 = -10, h = 12 and one
                    // pixel per unit, the quad runs from baseline - 2 to baseline + 10.
                    q.min = {penX + float(g->x0) / perUnit, baseline - float(g->y0 + g->h) / perUnit};
                    q.max = {penX + float(g->x0 + g->w) / perUnit, baseline - float(g->y0) / perUnit};
                    // The atlas stores the top row first, so atlasMin.y belongs to the quad's
                    // upper edge, max.y.
                    q.atlasMin = {float(g->x), float(g->y)};
                    q.atlasMax = {float(g->x + g->w), float(g->y + g->h)};
                    q.color = p.c.color;
                    quads.push_back(q);
                }
            }
            // The pen moves even when nothing was drawn, for spaces, blank glyphs and text without
            // a face.
            penX += p.advance;
        }
        top -= line.height;
    }
    return true;
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view text, const TextStyle& style) {
    std::vector<char32_t> cps = DecodeUtf8(text);
    std::vector<StyledChar> out;
    out.reserve(cps.size());
    Color color = style.color;
    float size = style.fontSize;
    bool bold = style.fontStyle == FontStyle::Bold;
    std::vector<OpenTag> stack;
    for (size_t i = 0; i < cps.size();) {
        if (style.richText && cps[i] == '<') {
            // When no tag is recognised the '<' falls through as an ordinary character and
            // scanning resumes right after it. A tag never closed applies to the end of the text.
            if (size_t next = TryTag(cps, i, stack, color, size, bold)) {
                i = next;
                continue;
            }
        }
        // Dropping carriage returns makes "\r\n" a single line break.
        if (cps[i] != '\r') out.push_back({cps[i], color, size, bold});
        ++i;
    }
    return out;
}

// Counts all lines, whatever the style's vertical overflow says, so the height can exceed what
// Layout keeps.
Vector2 Fonts::Measure(std::string_view text, const TextStyle& style, float wrapWidth) {
    std::vector<Placed> placed = Place(ParseRichText(text, style), style);
    std::vector<Line> lines = BreakLines(placed, style, wrapWidth);
    Vector2 size{0, 0};
    for (const Line& l : lines) {
        size.x = std::max(size.x, l.width);
        size.y += l.height;
    }
    return size;
}

void Fonts::Layout(std::string_view text, const TextStyle& style, const Rect& rect, float pixelScale, TextLayout& out) {
    out.quads.clear();
    out.extents = {0, 0};
    out.lineCount = 0;
    out.atlasGeneration = FontAtlasAccess::Atlas().generation();
    std::vector<Placed> placed = Place(ParseRichText(text, style), style);
    float wrap = style.horizontalOverflow == HorizontalWrapMode::Wrap ? rect.width : -1.0f;
    std::vector<Line> lines = BreakLines(placed, style, wrap);
    if (style.verticalOverflow == VerticalWrapMode::Truncate) {
        // Keeps whole lines from the top while they fit, possibly none: with lines of 23.4, a rect
        // 50 high keeps two.
        float used = 0;
        size_t keep = 0;
        while (keep < lines.size() && used + lines[keep].height <= rect.height + 0.01f) used += lines[keep++].height;
        lines.resize(keep);
    }
    float total = 0;
    for (const Line& l : lines) {
        total += l.height;
        out.extents.x = std::max(out.extents.x, l.width);
    }
    out.extents.y = total;
    out.lineCount = int(lines.size());
    // For middle alignment, a rect 100 high with 46.8 of text starts 26.6 below its top. If the
    // text is taller than the rect the difference is negative and it spills out evenly above and
    // below.
    float top = rect.yMax() - (rect.height - total) * AlignY(style.alignment);
    pixelScale = std::max(pixelScale, 0.01f);
    // A full atlas is cleared and the text laid out once more; older texts refresh on their next draw.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A failed pass leaves some quads behind that point into the old atlas, hence the clearing
        // of both. If the second pass fails too, the layout ends with no quads but keeps its
        // extents and line count.
        if (EmitQuads(placed, lines, style, rect, top, pixelScale, out.quads)) break;
        FontAtlasAccess::Clear();
        out.quads.clear();
    }
    // Read again after the passes, because a Clear in between raised the number and the quads
    // belong to the new one.
    out.atlasGeneration = FontAtlasAccess::Atlas().generation();
}

const FontAtlas& Fonts::Atlas() { return FontAtlasAccess::Atlas(); }

// May read files and log, and is also true when only the fallback font was found.
bool Fonts::HasFace(const std::string& font, bool bold) { return FaceFor(font, bold) != nullptr; }

void Fonts::Reset() {
    // Clearing the atlas as well as the state raises the generation, so layouts made before the
    // reset can be told to be stale. Face pointers obtained earlier are invalid after the next
    // line.
    FontAtlasAccess::Clear();
    F() = FontState{};
}

}  // namespace engine

// The UI's draw list turned into screen triangles for the backends.
#include <cmath>

#include "platform/render/ui_builder.h"

namespace engine::render_detail {
namespace {

// A point of the sprite for a 0..1 position over the rect (the whole texture without a sprite).
Vector2 SpriteUv(const Sprite* sprite, Vector2 t) {
    return sprite ? sprite->uvMin + t * (sprite->uvMax - sprite->uvMin) : t;
}

Rect FilledRect(const UiDrawItem& item) {
    Rect r = item.localRect;
    if (item.imageType != engine::Image::Type::Filled) return r;
    const float amount = Math::Clamp01(item.fillAmount);
    const bool horizontal = item.fillMethod == engine::Image::FillMethod::Horizontal;
    float& size = horizontal ? r.width : r.height;
    float& start = horizontal ? r.x : r.y;
    const float full = size;
    size = full * amount;
    if (item.fillOrigin == 1) start += full - size;  // from the right / top
    return r;
}

// The effect copy's colour: its own, times the graphic's alpha when asked (else the groups' alone).
Color EffectColor(const UiEffectCopy& e, float graphicAlpha, float groupAlpha) {
    return e.color.WithAlpha(e.color.a * groupAlpha * (e.useGraphicAlpha ? graphicAlpha : 1.0f));
}

}  // namespace

void UiBuilder::Add(const UiDrawItem& item) {
    if (item.kind == UiDrawItem::Kind::Text) AddText(item);
    else AddImage(item);
}

void UiBuilder::Finish() {
    if (frame_.uiBatches.empty()) return;
    const FontAtlas& atlas = Fonts::Atlas();
    frame_.atlasPixels = &atlas.pixels();
    frame_.atlasWidth = atlas.width();
    frame_.atlasHeight = atlas.height();
    frame_.atlasVersion = atlas.version();
}

void UiBuilder::AddImage(const UiDrawItem& item) {
    const Sprite* sprite = Sprites::Get(item.sprite);
    Begin(item, sprite ? sprite->texture : nullptr, false);
    // item.color carries the groups' alpha already.
    const float graphicAlpha = item.groupAlpha > 0 ? item.color.a / item.groupAlpha : 0.0f;
    for (const UiEffectCopy& e : item.effects)
        AddShape({item, sprite, e.offset, EffectColor(e, graphicAlpha, item.groupAlpha)});
    AddShape({item, sprite, {0, 0}, item.color});
}

void UiBuilder::AddShape(const Shape& s) {
    const UiDrawItem& item = s.item;
    const bool bordered = s.sprite && s.sprite->hasBorder();
    const bool radial =
        item.imageType == engine::Image::Type::Filled && item.fillMethod == engine::Image::FillMethod::Radial360;
    if (item.imageType == engine::Image::Type::Sliced && bordered) AddSliced(s, item.localRect);
    else if (radial) AddRadial(s);
    else if (item.imageType == engine::Image::Type::Filled && bordered)
        AddSliced(s, FilledRect(item));  // a bar keeps its round ends while it fills
    else AddRect(s, FilledRect(item));
}

void UiBuilder::Begin(const UiDrawItem& item, const Texture* texture, bool glyphs) {
    const Vector4 clip =
        item.clipped ? Vector4(item.clip.x, item.clip.y, item.clip.width, item.clip.height) : Vector4(0);
    if (!frame_.uiBatches.empty()) {
        UiBatch& last = frame_.uiBatches.back();
        if (last.texture == texture && last.glyphs == glyphs && last.clipped == item.clipped && last.clip == clip)
            return;
    }
    frame_.uiBatches.push_back({texture, glyphs, item.clipped, clip, uint32_t(frame_.uiVertices.size()), 0});
}

void UiBuilder::Vertex(const UiDrawItem& item, Vector2 local, Vector2 uv, const Color& color) {
    const Vector4 p = item.localToScreen * Vector4(local, 0, 1);
    frame_.uiVertices.push_back({{p.x, p.y}, uv, color});
    ++frame_.uiBatches.back().count;
}

// Two triangles over a local rectangle.
void UiBuilder::Quad(const UiDrawItem& item, Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi, const Color& color) {
    const Vector2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    const Vector2 uvs[4] = {uvLo, {uvHi.x, uvLo.y}, uvHi, {uvLo.x, uvHi.y}};
    for (int i : {0, 1, 2, 0, 2, 3}) Vertex(item, corners[i], uvs[i], color);
}

// The part `r` of the item's rect, with the sprite's matching part.
void UiBuilder::AddRect(const Shape& s, const Rect& r) {
    const Rect& full = s.item.localRect;
    auto uvOf = [&](Vector2 p) {
        const Vector2 t{full.width > 0 ? (p.x - full.x) / full.width : 0,
                        full.height > 0 ? (p.y - full.y) / full.height : 0};
        return SpriteUv(s.sprite, t);
    };
    Quad(s.item, r.min() + s.offset, r.max() + s.offset, uvOf(r.min()), uvOf(r.max()), s.color);
}

// Nine quads over the rect: corners at their border size in local units (shrunk alike on both
// axes when the rect is smaller than two borders, so round corners stay round), edges and centre
// stretched between; only their parts inside `shown` are drawn.
void UiBuilder::AddSliced(const Shape& s, const Rect& shown) {
    const Rect& r = s.item.localRect;
    const Sprite& sprite = *s.sprite;
    const Vector4 b = sprite.border;  // left, bottom, right, top
    const float fitX = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.0f;
    const float fitY = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.0f;
    const float fit = std::min(fitX, fitY);
    const float xs[4] = {r.xMin(), r.xMin() + b.x * fit, r.xMax() - b.z * fit, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y * fit, r.yMax() - b.w * fit, r.yMax()};
    const Vector2 perPixel = (sprite.uvMax - sprite.uvMin) / glm::max(sprite.size, Vector2(1));
    const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + b.x * perPixel.x, sprite.uvMax.x - b.z * perPixel.x,
                         sprite.uvMax.x};
    const float vs[4] = {sprite.uvMin.y, sprite.uvMin.y + b.y * perPixel.y, sprite.uvMax.y - b.w * perPixel.y,
                         sprite.uvMax.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Vector2 lo{xs[i], ys[j]}, hi{xs[i + 1], ys[j + 1]};
            const Vector2 clo = glm::max(lo, shown.min()), chi = glm::min(hi, shown.max());
            if (chi.x <= clo.x || chi.y <= clo.y) continue;
            // The clipped part takes the matching part of the slice's texture.
            const Vector2 uvLo{us[i], vs[j]}, uvHi{us[i + 1], vs[j + 1]};
            auto uvAt = [&](Vector2 p) { return uvLo + (uvHi - uvLo) * (p - lo) / glm::max(hi - lo, Vector2(1e-6f)); };
            Quad(s.item, clo + s.offset, chi + s.offset, uvAt(clo), uvAt(chi), s.color);
        }
}

// A fan from the centre sweeping fillAmount of a turn from the origin side (0 bottom, 1 right,
// 2 top, 3 left), clockwise or not; points lie on the rectangle's edge.
void UiBuilder::AddRadial(const Shape& s) {
    const UiDrawItem& item = s.item;
    const Rect& r = item.localRect;
    const Vector2 c = r.center(), half = r.size() * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    const float startAngles[4] = {-90, 0, 90, 180};
    const float start = startAngles[std::clamp(item.fillOrigin, 0, 3)] * Math::Deg2Rad;
    const float sweep = Math::Clamp01(item.fillAmount) * 2 * Math::Pi * (item.fillClockwise ? -1.0f : 1.0f);
    const int steps = std::max(1, int(std::ceil(std::abs(sweep) / (Math::Pi / 36))));
    auto edge = [&](float a) {
        Vector2 d{std::cos(a), std::sin(a)};
        float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                           std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
        return c + d * t;
    };
    auto uv = [&](Vector2 p) { return SpriteUv(s.sprite, (p - r.min()) / r.size()); };
    for (int i = 0; i < steps; ++i) {
        const Vector2 a = edge(start + sweep * float(i) / float(steps)),
                      b = edge(start + sweep * float(i + 1) / float(steps));
        Vertex(item, c + s.offset, uv(c), s.color);
        Vertex(item, a + s.offset, uv(a), s.color);
        Vertex(item, b + s.offset, uv(b), s.color);
    }
}

void UiBuilder::AddText(const UiDrawItem& item) {
    const FontAtlas& atlas = Fonts::Atlas();
    if (!item.glyphs || item.glyphs->empty() || atlas.width() <= 0 || atlas.height() <= 0) return;
    Begin(item, nullptr, true);
    const Vector2 atlasSize{float(atlas.width()), float(atlas.height())};
    auto glyph = [&](const GlyphQuad& g, Vector2 offset, const Color& color) {
        // Atlas rows run top to bottom: the glyph's top edge is its smaller atlas y.
        Quad(item, g.min + offset, g.max + offset, {g.atlasMin.x / atlasSize.x, g.atlasMax.y / atlasSize.y},
             {g.atlasMax.x / atlasSize.x, g.atlasMin.y / atlasSize.y}, color);
    };
    for (const UiEffectCopy& e : item.effects)
        for (const GlyphQuad& g : *item.glyphs) glyph(g, e.offset, EffectColor(e, g.color.a, item.groupAlpha));
    for (const GlyphQuad& g : *item.glyphs) glyph(g, {0, 0}, g.color.WithAlpha(g.color.a * item.groupAlpha));
}

void BuildUi(FrameData& frame, const OverlayOptions& overlays) {
    UiDrawList list;
    BuildUiDrawList(list);
    UiBuilder builder(frame);
    for (const UiDrawItem& item : list.items) builder.Add(item);
    AddOverlays(builder, overlays);
    builder.Finish();
}

}  // namespace engine::render_detail

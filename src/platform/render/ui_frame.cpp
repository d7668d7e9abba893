// The UI's draw list turned into screen triangles for the backends.
#include <cmath>

#include "platform/render/render_backend.h"
#include "platform/ui/draw_list.h"

namespace engine::render_detail {
namespace {

class UiBuilder {
public:
    explicit UiBuilder(FrameData& frame) : frame_(frame) {}

    void Add(const UiDrawItem& item) {
        if (item.kind == UiDrawItem::Kind::Text) return AddText(item);
        const Texture* texture = item.sprite.empty() ? nullptr : Textures::Get(std::string(item.sprite));
        Begin(item, texture, false);
        if (item.imageType == engine::Image::Type::Filled && item.fillMethod == engine::Image::FillMethod::Radial360)
            AddRadial(item);
        else
            AddRect(item, FilledRect(item));
    }

private:
    void Begin(const UiDrawItem& item, const Texture* texture, bool glyphs) {
        const Vector4 clip = item.clipped ? Vector4(item.clip.x, item.clip.y, item.clip.width, item.clip.height) : Vector4(0);
        if (!frame_.uiBatches.empty()) {
            UiBatch& last = frame_.uiBatches.back();
            if (last.texture == texture && last.glyphs == glyphs && last.clipped == item.clipped && last.clip == clip) return;
        }
        frame_.uiBatches.push_back({texture, glyphs, item.clipped, clip, uint32_t(frame_.uiVertices.size()), 0});
    }

    void Vertex(const UiDrawItem& item, const Vector2& local, const Vector2& uv, const Color& color) {
        const Vector4 p = item.localToScreen * Vector4(local, 0, 1);
        frame_.uiVertices.push_back({{p.x, p.y}, uv, color});
        ++frame_.uiBatches.back().count;
    }

    // Two triangles over a local rectangle; uvs follow the part of the full rect it covers.
    void Quad(const UiDrawItem& item, const Vector2& lo, const Vector2& hi, const Vector2& uvLo, const Vector2& uvHi,
              const Color& color) {
        const Vector2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
        const Vector2 uvs[4] = {uvLo, {uvHi.x, uvLo.y}, uvHi, {uvLo.x, uvHi.y}};
        for (int i : {0, 1, 2, 0, 2, 3}) Vertex(item, corners[i], uvs[i], color);
    }

    Rect FilledRect(const UiDrawItem& item) const {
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

    void AddRect(const UiDrawItem& item, const Rect& r) {
        const Rect& full = item.localRect;
        auto uvOf = [&full](Vector2 p) {
            return Vector2(full.width > 0 ? (p.x - full.x) / full.width : 0, full.height > 0 ? (p.y - full.y) / full.height : 0);
        };
        Quad(item, r.min(), r.max(), uvOf(r.min()), uvOf(r.max()), item.color);
    }

    // A fan from the centre sweeping fillAmount of a turn from the origin side (0 bottom, 1 right,
    // 2 top, 3 left), clockwise or not; points lie on the rectangle's edge.
    void AddRadial(const UiDrawItem& item) {
        const Rect& r = item.localRect;
        const Vector2 c = r.center(), half = r.size() * 0.5f;
        if (half.x <= 0 || half.y <= 0) return;
        const float startAngles[4] = {-90, 0, 90, 180};
        const float start = startAngles[std::clamp(item.fillOrigin, 0, 3)] * Math::Deg2Rad;
        const float sweep = Math::Clamp01(item.fillAmount) * 2 * Math::Pi * (item.fillClockwise ? -1.0f : 1.0f);
        const int steps = std::max(1, int(std::ceil(std::abs(sweep) / (Math::Pi / 36))));
        auto edge = [&](float a) {
            Vector2 d{std::cos(a), std::sin(a)};
            float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f, std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
            return c + d * t;
        };
        auto uv = [&](Vector2 p) { return (p - r.min()) / r.size(); };
        for (int i = 0; i < steps; ++i) {
            const Vector2 a = edge(start + sweep * float(i) / float(steps)), b = edge(start + sweep * float(i + 1) / float(steps));
            Vertex(item, c, uv(c), item.color);
            Vertex(item, a, uv(a), item.color);
            Vertex(item, b, uv(b), item.color);
        }
    }

    void AddText(const UiDrawItem& item) {
        if (!item.glyphs || item.glyphs->empty() || frame_.atlasWidth <= 0 || frame_.atlasHeight <= 0) return;
        Begin(item, nullptr, true);
        const Vector2 atlasSize{float(frame_.atlasWidth), float(frame_.atlasHeight)};
        for (const GlyphQuad& g : *item.glyphs) {
            const Color color = g.color.WithAlpha(g.color.a * item.groupAlpha);
            // Atlas rows run top to bottom: the glyph's top edge is its smaller atlas y.
            Quad(item, g.min, g.max, {g.atlasMin.x / atlasSize.x, g.atlasMax.y / atlasSize.y},
                 {g.atlasMax.x / atlasSize.x, g.atlasMin.y / atlasSize.y}, color);
        }
    }

    FrameData& frame_;
};

}  // namespace

void BuildUi(FrameData& frame) {
    UiDrawList list;
    BuildUiDrawList(list);
    if (list.items.empty()) return;
    const FontAtlas& atlas = Fonts::Atlas();
    frame.atlasPixels = &atlas.pixels();
    frame.atlasWidth = atlas.width();
    frame.atlasHeight = atlas.height();
    frame.atlasVersion = atlas.version();
    UiBuilder builder(frame);
    for (const UiDrawItem& item : list.items) builder.Add(item);
}

}  // namespace engine::render_detail

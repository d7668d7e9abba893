// Internal to the render folder: UI draw items turned into the frame's screen triangles.
//
// Images draw their sprite (sprites.h): Simple stretches it over the rect, Sliced keeps its 9-slice
// corners at one sprite pixel per local unit (shrunk alike on both axes when the rect is smaller
// than two borders) and stretches the edges and centre, Filled clips it to the filled part (a
// sprite with a border is sliced first for Horizontal and Vertical fills). Effect copies
// (Shadow, Outline) go beneath the item in its own batch. Overlays (ad cover, debug) use the same
// items with a local space of their own.
#pragma once

#include "platform/render/render_backend.h"
#include "platform/render/sprites.h"
#include "platform/ui/draw_list.h"

namespace engine::render_detail {

class UiBuilder {
public:
    explicit UiBuilder(FrameData& frame) : frame_(frame) {}

    void Add(const UiDrawItem& item);
    // Points the frame at the glyph atlas when anything was drawn (after every text is laid out).
    void Finish();

private:
    // One copy of an image: the item's shape moved by `offset` (local units) in `color`.
    struct Shape {
        const UiDrawItem& item;
        const Sprite* sprite;
        Vector2 offset;
        Color color;
    };

    void AddImage(const UiDrawItem& item);
    void AddText(const UiDrawItem& item);
    void AddShape(const Shape& s);
    void AddRect(const Shape& s, const Rect& r);
    void AddSliced(const Shape& s, const Rect& shown);
    void AddRadial(const Shape& s);
    void Begin(const UiDrawItem& item, const Texture* texture, bool glyphs);
    void Vertex(const UiDrawItem& item, Vector2 local, Vector2 uv, const Color& color);
    void Quad(const UiDrawItem& item, Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi, const Color& color);

    FrameData& frame_;
};

// Full-screen and corner overlays drawn over every canvas.
struct OverlayOptions {
    bool debug = false;  // the recent haptic pulses
};
void AddOverlays(UiBuilder& builder, const OverlayOptions& options);

}  // namespace engine::render_detail

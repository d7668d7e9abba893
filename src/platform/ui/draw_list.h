// The UI draw list: what the render layer draws, back to front, and the shared canvas walk.
//
// BuildUiDrawList walks the enabled canvases in draw order (canvas.h) and lists every enabled
// graphic on an active object. Coordinates: `localToScreen` maps the element's local space (the
// space of its rect, glyph quads and fill triangles) to screen pixels, origin bottom-left, and
// `corners` are its rect corners already mapped (bottom-left, top-left, top-right, bottom-right).
// `color` is the graphic's colour with alpha times the canvas groups' alpha; glyph quads carry
// their own (rich-text) colours, to be multiplied by `groupAlpha`. A clipped item is drawn only
// inside `clip` (screen pixels, from RectMask2D). `effects` are the copies that Shadow and Outline
// components (effects.h) ask for, drawn beneath the item in order. Pointers in an item stay valid until the UI
// changes again: build and draw in the same stage.
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"

namespace engine {

// One copy of a graphic drawn beneath it (effects.h): offset in local units, colour as set.
struct UiEffectCopy {
    Vector2 offset;
    Color color;
    bool useGraphicAlpha = true;
};

struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;  // the canvas whose sort order the item takes
    int sortingLayer = 0;
    int sortingOrder = 0;
    Matrix4 localToScreen{1.0f};
    Rect localRect;
    std::array<Vector3, 4> corners{};
    Color color;
    float groupAlpha = 1.0f;
    bool clipped = false;
    Rect clip;
    // Image
    std::string_view sprite;
    Image::Type imageType = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // Text (local space)
    const std::vector<GlyphQuad>* glyphs = nullptr;
    std::vector<UiEffectCopy> effects;
};

struct UiDrawList {
    std::vector<UiDrawItem> items;
};

// Refreshes root canvases for the screen and fills `out` back to front.
void BuildUiDrawList(UiDrawList& out);

// ---- the walk shared by drawing, pointer hits and visibility ----

struct WalkedGraphic {
    Graphic* graphic;
    const Canvas* canvas;
    int sortingLayer;
    int sortingOrder;
    GroupState groups;
    bool clipped;
    Rect clip;
};

// Visits every enabled graphic on an active object under an enabled canvas, back to front.
void WalkCanvases(const std::function<void(const WalkedGraphic&)>& visit);
// Places every root canvas for the current screen.
void RefreshCanvases();

}  // namespace engine

/*
 * Turns UI elements into drawable geometry: a triangle list for the shown part of an image, and a
 * cached glyph layout for a text. Image geometry is rebuilt on each call from the current
 * rectangle and fill settings. Text setters compare the new value first and drop the caches on a
 * real change, which also asks the layout system for a rebuild. The glyph layout and the measured
 * sizes are then recomputed lazily, when next asked for.
 */
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/ui.h"

namespace engine {

// ---- Graphic ----

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    // The walk starts at the object itself and ends at the first level holding an enabled canvas.
    // A disabled canvas is passed over, so the search goes on to the ones above it.
    for (Transform* t = transform(); t && !found; t = t->parent())
        t->gameObject()->ForEachComponent<Canvas>([&found](Canvas* c) {
            if (!found && c->enabled()) found = c;
        });
    return found;
}

void Graphic::Awake() {
    InstallUiSystems();
    EnsureRectTransform(gameObject());
}

void Graphic::DescribeBase(Fields<Graphic>& f) {
    f("color", &Graphic::color_)("raycastTarget", &Graphic::raycastTarget_);
}

// ---- Image ----

namespace {

// Two triangles sharing the lo-hi diagonal, six points in all, appended to whatever out already
// holds.
void PushQuad(Vector2 lo, Vector2 hi, std::vector<Vector2>& out) {
    out.insert(out.end(), {lo, {lo.x, hi.y}, hi, lo, hi, {hi.x, lo.y}});
}

// Where the ray from the centre at `degrees` leaves the rectangle.
Vector2 PerimeterPoint(const Rect& r, float degrees) {
    Vector2 c = r.center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    float cx = std::cos(degrees * Math::Deg2Rad), sy = std::sin(degrees * Math::Deg2Rad);
    float tx = std::abs(cx) > 1e-6f ? hw / std::abs(cx) : 1e30f;
    float ty = std::abs(sy) > 1e-6f ? hh / std::abs(sy) : 1e30f;
    float t = std::min(tx, ty);
    return c + Vector2(cx, sy) * t;
}

void RadialTriangles(const Rect& r, int origin, float amount, bool clockwise, std::vector<Vector2>& out) {
    // Start angles by origin, counted counterclockwise from the right: bottom, right, top, left.
    // Origins outside 0 to 3 are clamped before indexing.
    static const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = starts[std::clamp(origin, 0, 3)];
    float sign = clockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // The sweep is split at every rectangle corner it passes. Without those extra steps a
    // triangle's outer edge would cut straight across the corner.
    float corner = std::atan2(hh, hw) * Math::Rad2Deg;
    std::vector<float> steps{0.0f, sweep};
    for (float ca : {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner}) {
        // Turns a corner's angle into its distance from the start in the sweep direction. Adding
        // 720 keeps fmod's input positive, since the difference can reach about -450. On a square,
        // origin 0, clockwise with amount 0.25, the corner at 225 gives 405, hence 45, which lies
        // inside the sweep of 90.
        float s = std::fmod((ca - start) * sign + 720.0f, 360.0f);
        if (s > 0 && s < sweep) steps.push_back(s);
    }
    // Corners are tested in counterclockwise order, so a clockwise sweep collects them backwards.
    // The fan below needs neighbouring steps in ascending order.
    std::sort(steps.begin(), steps.end());
    Vector2 c = r.center();
    for (size_t i = 1; i < steps.size(); ++i) {
        Vector2 a = PerimeterPoint(r, start + sign * steps[i - 1]);
        Vector2 b = PerimeterPoint(r, start + sign * steps[i]);
        out.insert(out.end(), {c, a, b});
    }
}

}  // namespace

void BuildFillTriangles(const Rect& rect, Image::FillMethod method, int origin, float amount, bool clockwise,
                        std::vector<Vector2>& out) {
    // Clamped here as well as in Image's setter, because this function can be called directly. An
    // empty rectangle or a zero amount adds no points.
    amount = Math::Clamp01(amount);
    if (rect.width <= 0 || rect.height <= 0 || amount <= 0) return;
    Vector2 lo = rect.min(), hi = rect.max();
    switch (method) {
        case Image::FillMethod::Horizontal:
            // Any origin other than 1 fills from the low side. With width 200 and amount 0.25,
            // origin 1 keeps the rightmost 50 units.
            if (origin == 1) lo.x = hi.x - rect.width * amount;
            else hi.x = lo.x + rect.width * amount;
            PushQuad(lo, hi, out);
            break;
        case Image::FillMethod::Vertical:
            if (origin == 1) lo.y = hi.y - rect.height * amount;
            else hi.y = lo.y + rect.height * amount;
            PushQuad(lo, hi, out);
            break;
        case Image::FillMethod::Radial360:
            // A full circle is just the rectangle, so two triangles replace the fan.
            if (amount >= 1.0f) PushQuad(lo, hi, out);
            else RadialTriangles(rect, origin, amount, clockwise, out);
            break;
    }
}

void Image::FillTriangles(std::vector<Vector2>& out) const {
    const RectTransform* rect = rectTransform();
    if (!rect) return;
    Rect r = rect->rect();
    // Simple and Sliced images both give the whole rectangle here; the fill settings count only
    // for Filled.
    if (type_ == Type::Filled) {
        BuildFillTriangles(r, fillMethod_, fillOrigin_, fillAmount_, fillClockwise_, out);
    } else if (r.width > 0 && r.height > 0) {
        PushQuad(r.min(), r.max(), out);
    }
}

void Image::Describe(Fields<Image>& f) {
    auto base = f.Base<Graphic>();
    Graphic::DescribeBase(base);
    f("sprite", &Image::sprite_)("imageType", &Image::type_)("fillMethod", &Image::fillMethod_)(
        "fillOrigin", &Image::fillOrigin_)("fillAmount", &Image::fillAmount_)("fillClockwise", &Image::fillClockwise_);
}

// ---- Text ----

void Text::Changed() {
    layoutDirty_ = true;
    measuredUnwrapped_ = false;
    // No measurement is stored under -2: it differs from the -1 used for unwrapped text and from
    // any width of zero or more, so the next preferredHeight() measures again.
    wrapWidth_ = -2;
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFontSize(int size) {
    // Clamped before the comparison, so asking for 0 when the size is already 1 changes nothing.
    size = std::max(1, size);
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

void Text::SetFont(std::string name) {
    if (name == font_) return;
    font_ = std::move(name);
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    if (style == fontStyle_) return;
    fontStyle_ = style;
    Changed();
}

void Text::SetAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    // Only the glyph layout is redone; the measured sizes are kept and no layout rebuild is
    // queued.
    layoutDirty_ = true;
}

void Text::SetSupportRichText(bool on) {
    if (on == supportRichText_) return;
    supportRichText_ = on;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    if (m == horizontalOverflow_) return;
    horizontalOverflow_ = m;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode m) {
    if (m == verticalOverflow_) return;
    verticalOverflow_ = m;
    Changed();
}

void Text::SetLineSpacing(float s) {
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    Changed();
}

TextStyle Text::Style() const {
    TextStyle s;
    s.font = font_;
    s.fontSize = float(std::max(1, fontSize_));
    s.fontStyle = fontStyle_;
    s.alignment = alignment_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.richText = supportRichText_;
    s.lineSpacing = lineSpacing_;
    s.color = color_;
    return s;
}

const TextLayout& Text::GetLayout() {
    const RectTransform* rect = rectTransform();
    Rect r = rect ? rect->rect() : Rect{};
    const Canvas* c = canvas();
    float scale = c ? c->scaleFactor() : 1.0f;
    // The rectangle, scale, colour and atlas can change without going through Changed(), so they
    // are compared on each call. The returned reference is to a member that the next stale call
    // overwrites.
    bool stale = layoutDirty_ || r != layoutRect_ || scale != layoutScale_ || color_ != layoutColor_ ||
                 layout_.atlasGeneration != Fonts::Atlas().generation();
    if (stale) {
        Fonts::Layout(text_, Style(), r, scale, layout_);
        layoutDirty_ = false;
        layoutRect_ = r;
        layoutScale_ = scale;
        layoutColor_ = color_;
    }
    return layout_;
}

float Text::preferredWidth() const {
    if (!measuredUnwrapped_) {
        unwrappedWidth_ = Fonts::Measure(text_, Style(), -1.0f).x;
        measuredUnwrapped_ = true;
    }
    return unwrappedWidth_;
}

float Text::preferredHeight() const {
    const RectTransform* rect = rectTransform();
    // The conditional covers the whole && test: wrapping is measured only in Wrap mode with a
    // rectangle present, otherwise -1 is passed. The result depends on the current width, so that
    // width must be settled before heights are asked for.
    float wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap && rect ? rect->rect().width : -1.0f;
    if (wrap != wrapWidth_) {
        wrappedHeight_ = Fonts::Measure(text_, Style(), wrap).y;
        wrapWidth_ = wrap;
    }
    return wrappedHeight_;
}

void Text::Describe(Fields<Text>& f) {
    auto base = f.Base<Graphic>();
    Graphic::DescribeBase(base);
    f("text", &Text::text_)("font", &Text::font_)("fontSize", &Text::fontSize_)("fontStyle", &Text::fontStyle_)(
        "alignment", &Text::alignment_)("supportRichText", &Text::supportRichText_)(
        "horizontalOverflow", &Text::horizontalOverflow_)("verticalOverflow", &Text::verticalOverflow_)(
        "lineSpacing", &Text::lineSpacing_);
}

}  // namespace engine

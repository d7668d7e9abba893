// Graphics: the drawable UI elements, Image and Text, on an object with a RectTransform.
//
// A graphic draws its RectTransform's rectangle under the nearest Canvas above it, in the order
// the canvas walk gives (see canvas.h), with its colour's alpha multiplied by the canvas groups
// above it. With `raycastTarget` on it also catches the pointer (see event_system.h); off, the
// pointer passes through to whatever lies below.
//
// Image: a sprite by name (drawn by the render layer from its own sprite table; empty = a plain
// rectangle), type Simple, Sliced or Filled. Filled images show `fillAmount` (0..1) of the rect:
// Horizontal (origin 0 left, 1 right), Vertical (0 bottom, 1 top) or Radial360 (origin 0 bottom,
// 1 right, 2 top, 3 left; clockwise by default). FillTriangles() gives the exact filled area.
//
// Text: see font.h for fonts and rich text. Layout is cached and redone when the text, a style
// setting, the rectangle size, the canvas scale or the glyph atlas changes.
#pragma once

#include <string>
#include <vector>

#include "platform/json/json.h"
#include "platform/scene/game_object.h"
#include "platform/ui/font.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class Canvas;

class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    // Colour alpha alone (fades).
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const { return RectTransform::Of(gameObject()); }
    // The nearest enabled canvas at or above the object (null outside any canvas).
    Canvas* canvas() const;

    void Awake() override;

    static void DescribeBase(Fields<Graphic>& f);

protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Math::Clamp01(amount); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }

    // Triangles (three points each, local space) covering the shown part of the rect: the whole
    // rect unless the image is Filled. Texture coordinates are (p - rect.min) / rect.size.
    void FillTriangles(std::vector<Vector2>& out) const;

    static void Describe(Fields<Image>& f);

private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
};
ENGINE_ENUM(Image::Type, Simple, Sliced, Filled)
ENGINE_ENUM(Image::FillMethod, Horizontal, Vertical, Radial360)

// The filled area of a rectangle (shared by Image and tests).
void BuildFillTriangles(const Rect& rect, Image::FillMethod method, int origin, float amount, bool clockwise,
                        std::vector<Vector2>& out);

class Text final : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    const std::string& font() const { return font_; }
    void SetFont(std::string name);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool on);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);

    TextStyle Style() const;
    // The laid-out glyphs for the current rectangle and canvas scale (local space).
    const TextLayout& GetLayout();

    // Layout element: the unwrapped width, and the height wrapped at the current width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

    static void Describe(Fields<Text>& f);

private:
    void Changed();

    std::string text_;
    std::string font_ = Fonts::DefaultFont;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool supportRichText_ = true;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;

    // Measured sizes for layout, dropped on any change of text or style.
    mutable bool measuredUnwrapped_ = false;
    mutable float unwrappedWidth_ = 0;
    mutable float wrapWidth_ = -2;
    mutable float wrappedHeight_ = 0;

    TextLayout layout_;
    bool layoutDirty_ = true;
    Rect layoutRect_;
    float layoutScale_ = 0;
    Color layoutColor_;
};

}  // namespace engine

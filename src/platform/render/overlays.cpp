// Overlays drawn over every canvas: the stand-in of a simulated ad, and the debug list of the last
// haptic pulses. They are laid out in units of a 1080-wide portrait screen, so they look the same
// at any resolution.
#include <cmath>
#include <string>

#include "platform/haptics/haptics.h"
#include "platform/input/screen.h"
#include "platform/render/ui_builder.h"
#include "platform/sdk/vantro.h"

namespace engine::render_detail {
namespace {

constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;
constexpr int kDebugPulses = 6;
constexpr float kDebugMinUnit = 0.4f;  // the debug lines stay readable on small screens

Color Hex(uint32_t rgb, float a = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, a};
}

// Draws panels and labels in a local space of `unit` screen pixels per unit.
class OverlayPainter {
public:
    OverlayPainter(UiBuilder& builder, float unit) : builder_(builder), unit_(unit) {
        localToScreen_ = glm::scale(Matrix4(1.0f), Vector3(unit, unit, 1));
    }

    // The screen in local units.
    Vector2 size() const { return Vector2(float(Screen::width()), float(Screen::height())) / unit_; }

    void Panel(const Rect& r, const Color& color, std::string_view sprite = {},
               engine::Image::Type type = engine::Image::Type::Simple, float fill = 1.0f) const {
        UiDrawItem item = Item(r, color);
        item.sprite = sprite;
        item.imageType = type;
        item.fillMethod = engine::Image::FillMethod::Radial360;
        item.fillOrigin = 2;
        item.fillAmount = fill;
        builder_.Add(item);
    }

    // One line of bold text in `r`, with an optional dark outline.
    void Label(std::string_view text, const Rect& r, float fontSize, const Color& color, TextAnchor alignment,
               float outline = 0) const {
        TextStyle style;
        style.font = Fonts::DefaultFont;
        style.fontSize = fontSize;
        style.fontStyle = FontStyle::Bold;
        style.alignment = alignment;
        style.horizontalOverflow = HorizontalWrapMode::Overflow;
        style.verticalOverflow = VerticalWrapMode::Overflow;
        style.richText = false;
        style.color = color;
        TextLayout layout;
        Fonts::Layout(text, style, r, unit_, layout);
        UiDrawItem item = Item(r, color);
        item.kind = UiDrawItem::Kind::Text;
        item.glyphs = &layout.quads;
        if (outline > 0)
            for (const Vector2 d : {Vector2{1, 1}, {-1, 1}, {1, -1}, {-1, -1}})
                item.effects.push_back({d * outline, Hex(0x0B0D12, 0.85f), true});
        builder_.Add(item);
    }

private:
    UiDrawItem Item(const Rect& r, const Color& color) const {
        UiDrawItem item;
        item.localToScreen = localToScreen_;
        item.localRect = r;
        item.color = color;
        return item;
    }

    UiBuilder& builder_;
    float unit_;
    Matrix4 localToScreen_{1.0f};
};

// Pixels per reference unit: the reference screen fitted inside this one.
float ReferenceUnit() {
    const float w = float(Screen::width()), h = float(Screen::height());
    return std::max(0.01f, std::min(w / kReferenceWidth, h / kReferenceHeight));
}

Rect Centered(Vector2 centre, Vector2 size) {
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Dark over everything: the "Ad" badge, the placement, and a ring counting down the seconds left.
void AddAdCover(UiBuilder& builder, const VantroAdView& ad) {
    const OverlayPainter paint(builder, ReferenceUnit());
    const Vector2 screen = paint.size();
    const Vector2 c = screen * 0.5f;
    paint.Panel({0, 0, screen.x, screen.y}, Hex(0x0E1117));

    const Rect card = Centered(c, {820, 640});
    paint.Panel({card.x, card.y - 14, card.width, card.height}, Hex(0x000000, 0.35f), "panel_round",
                engine::Image::Type::Sliced);
    paint.Panel(card, Hex(0x252B3B), "panel_round", engine::Image::Type::Sliced);

    const Rect badge = Centered(c + Vector2(0, 190), {240, 120});
    paint.Panel(badge, Hex(0xFFC83D), "pill", engine::Image::Type::Sliced);
    paint.Label("Ad", badge, 76, Hex(0x1B1F2A), TextAnchor::MiddleCenter);

    paint.Label(ad.place, Centered(c + Vector2(0, 45), {760, 60}), 44, Hex(0xE6EBF5), TextAnchor::MiddleCenter);
    paint.Label(ad.rewarded ? "Rewarded video" : "Interstitial", Centered(c + Vector2(0, -15), {760, 50}), 34,
                Hex(0x8C96B0), TextAnchor::MiddleCenter);

    if (!std::isfinite(ad.remainingSeconds)) return;  // waits for the test to end it
    const Rect ring = Centered(c + Vector2(0, -170), {170, 170});
    const float left = Math::Clamp01(ad.remainingSeconds / Vantro::kSimulatedAdSeconds);
    paint.Panel(ring, Hex(0x3A4258), "ring");
    paint.Panel(ring, Hex(0xFFC83D), "ring", engine::Image::Type::Filled, left);
    paint.Label(std::to_string(int(std::ceil(ad.remainingSeconds))), ring, 72, Color::White(),
                TextAnchor::MiddleCenter);
}

// The last pulses, newest first, in the lower-left corner.
void AddHapticsList(UiBuilder& builder) {
    const OverlayPainter paint(builder, std::max(ReferenceUnit(), kDebugMinUnit));
    const std::vector<HapticPulse> pulses = Haptics::RecentPulses();
    const int shown = std::min(int(pulses.size()), kDebugPulses);
    constexpr float kLine = 34, kWidth = 360, kMargin = 16;
    const float height = kLine * float(std::max(shown, 1) + 1) + 20;
    const Rect panel{kMargin, kMargin, kWidth, height};
    paint.Panel(panel, Hex(0x000000, 0.6f));
    float y = panel.yMax() - 10 - kLine;
    auto line = [&](const std::string& text, const Color& color) {
        paint.Label(text, {panel.x + 16, y, kWidth - 32, kLine}, 24, color, TextAnchor::MiddleLeft);
        y -= kLine;
    };
    line("Haptics (" + std::to_string(Haptics::PulseCount()) + ")", Hex(0xFFC83D));
    if (shown == 0) line("no pulses yet", Hex(0xB0B8CC));
    for (int i = 0; i < shown; ++i) {
        const HapticPulse& p = pulses[pulses.size() - 1 - size_t(i)];
        line(EnumName(p.pattern) + "  frame " + std::to_string(p.frame),
             Color::White().WithAlpha(1.0f - 0.12f * float(i)));
    }
}

}  // namespace

void AddOverlays(UiBuilder& builder, const OverlayOptions& options) {
    if (const std::optional<VantroAdView> ad = Vantro::currentAd()) AddAdCover(builder, *ad);
    if (options.debug) AddHapticsList(builder);
}

}  // namespace engine::render_detail

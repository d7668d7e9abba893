// The built-in sprites, painted from signed-distance shapes and packed into one atlas.
//
// Each sprite is painted in layers, bottom first: a shape's distance field (pixels, negative
// inside) gives one pixel of antialiased edge, and layers blend in premultiplied colour. Pixels the
// shapes leave empty keep the colour of the sprite's first layer at zero alpha, so filtering and
// mipmaps never pull a dark fringe into the edges.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/sprite_atlas.h"

namespace engine::render_detail {
namespace {

using Distance = std::function<float(Vector2)>;
using Paint = std::function<Color(Vector2)>;

float Circle(Vector2 p, Vector2 c, float r) { return glm::length(p - c) - r; }

// `half` includes the rounded corners: the box is shrunk by r, measured, then grown by r again.
// The first term counts outside the shrunken box, the second inside it. At the centre of a box
// with half size 64 and r 40, q is -24, giving -24 - 40 = -64.
float RoundBox(Vector2 p, Vector2 c, Vector2 half, float r) {
    const Vector2 q = glm::abs(p - c) - half + Vector2(r);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Projects p onto the line and clamps to the ends, which makes both ends round. The points a and b
// must differ, or the division is by zero.
float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    const float h = Math::Clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
    return glm::length(pa - ba * h) - r;
}

// Distance to a closed polygon (any winding), negative inside.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    // Distances stay squared until the return, so one square root serves all edges. The list must
    // not be empty, and neighbouring points must differ.
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const Vector2 b = w - e * Math::Clamp01(glm::dot(w, e) / glm::dot(e, e));
        d = std::min(d, glm::dot(b, b));
        // Even-odd test: each edge that crosses p's horizontal line on one side of it flips the
        // sign, whether the edge runs up or down, which is why winding doesn't matter. Comparing
        // with >= at one end and < at the other counts a corner shared by two edges once.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// A stroke of radius `r` along the circle (c, radius) from `from` to `to` degrees, with round ends.
float Arc(Vector2 p, Vector2 c, float radius, float from, float to, float r) {
    // The curve is made of 12 straight strokes whose round ends hide the joints. For 80 degrees at
    // radius 32, each spans about 6.7 degrees and strays about 0.05 pixels from the true circle.
    constexpr int kSteps = 12;
    float d = 1e9f;
    Vector2 last = c + radius * Vector2(std::cos(from * Math::Deg2Rad), std::sin(from * Math::Deg2Rad));
    for (int i = 1; i <= kSteps; ++i) {
        const float a = (from + (to - from) * float(i) / float(kSteps)) * Math::Deg2Rad;
        const Vector2 next = c + radius * Vector2(std::cos(a), std::sin(a));
        d = std::min(d, Segment(p, last, next, r));
        last = next;
    }
    return d;
}

std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner) {
    std::vector<Vector2> v;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps 36 degrees, so even points are the five tips and odd points
        // the notches between them. Centre (64, 60) with outer radius 58 puts the top tip at (64,
        // 118).
        const float a = Math::Pi * 0.5f + float(i) * Math::Pi / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return v;
}

// A teardrop with its point up, inside the box (x0, y0) .. (x1, y1).
std::vector<Vector2> DropPoints(Vector2 lo, Vector2 hi) {
    std::vector<Vector2> v;
    constexpr int kSteps = 96;
    const Vector2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    for (int i = 0; i < kSteps; ++i) {
        const float t = 2.0f * Math::Pi * float(i) / float(kSteps);
        // The half-angle sine is 0 at the top and 1 at the bottom, so its power narrows the upper
        // part to a point. The product peaks near 0.74, and dividing by that makes the widest part
        // fill the box.
        const float x = std::sin(t) * std::pow(std::sin(t * 0.5f), 1.2f) / 0.74f;
        v.push_back(c + Vector2(x * half.x, std::cos(t) * half.y));
    }
    return v;
}

// Red is the highest byte: 0xFFB31F becomes about (1, 0.70, 0.12).
Color Hex(uint32_t rgb, float a = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, a};
}

// A colour that runs from `bottom` at y0 to `top` at y1.
Paint Vertical(Color bottom, Color top, float y0, float y1) {
    // Everything is captured by value, so the paint can outlive the call. The heights y0 and y1
    // must differ; outside them the end colours hold. From 20 to 110, a pixel at y = 65 gets the
    // even mix.
    return [=](Vector2 p) { return Color::Lerp(bottom, top, Math::Clamp01((p.y - y0) / (y1 - y0))); };
}

// Collects the layers of one sprite as floats and turns them into bytes once, in Finish, so
// rounding errors don't build up from layer to layer. Fill and Layer return the painter for
// chaining. Finish moves the sprite out, so it has to be the last call.
class Painter {
public:
    Painter(std::string name, int width, int height, Vector4 border) {
        sprite_.name = std::move(name);
        sprite_.width = width;
        sprite_.height = height;
        sprite_.border = border;
        premultiplied_.assign(size_t(width) * size_t(height), Vector4(0));
    }

    // One layer: the shape with an antialiased edge.
    Painter& Fill(const Distance& shape, const Paint& paint) {
        // A pixel centre exactly on the edge gets 0.5; half a pixel further in it is fully
        // covered, half a pixel further out not at all.
        return Layer(paint, [&](Vector2 p) { return Math::Clamp01(0.5f - shape(p)); });
    }
    Painter& Fill(const Distance& shape, Color color) {
        return Fill(shape, [color](Vector2) { return color; });
    }
    // A layer whose coverage is any function of the position (soft shapes).
    Painter& Layer(const Paint& paint, const std::function<float(Vector2)>& coverage) {
        for (int y = 0; y < sprite_.height; ++y)
            for (int x = 0; x < sprite_.width; ++x) {
                // Samples pixel centres, so whole coordinates lie between pixels and (64, 64) is
                // the exact middle of a 128-pixel sprite.
                const Vector2 p{float(x) + 0.5f, float(y) + 0.5f};
                const float cover = coverage(p);
                if (cover <= 0) continue;
                const Color c = paint(p);
                const float a = c.a * cover;
                Vector4& dst = premultiplied_[size_t(y) * size_t(sprite_.width) + size_t(x)];
                // The new layer goes over what is there. White at half coverage over an opaque
                // 0.68 grey gives 0.5 + 0.68 * 0.5 = 0.84, with alpha still 1.
                dst = Vector4(c.r * a, c.g * a, c.b * a, a) + dst * (1.0f - a);
            }
        // Set by the first layer alone, from its paint at the sprite's centre; a gradient there
        // would give the colour it has at mid-height.
        if (!hasBleed_) {
            bleed_ = paint(Vector2(float(sprite_.width), float(sprite_.height)) * 0.5f);
            hasBleed_ = true;
        }
        return *this;
    }

    BuiltSprite Finish() {
        sprite_.rgba.resize(premultiplied_.size() * 4);
        for (size_t i = 0; i < premultiplied_.size(); ++i) {
            const Vector4 p = premultiplied_[i];
            // Converts back to straight alpha. Near zero the division would be unstable, and such
            // an alpha rounds to 0 as a byte anyway, so the bleed colour stands in.
            const Vector3 rgb = p.w > 1e-4f ? Vector3(p) / p.w : Vector3(bleed_.r, bleed_.g, bleed_.b);
            const float channels[4] = {rgb.x, rgb.y, rgb.z, p.w};
            for (int k = 0; k < 4; ++k)
                sprite_.rgba[i * 4 + size_t(k)] = uint8_t(std::lround(Math::Clamp01(channels[k]) * 255.0f));
        }
        return std::move(sprite_);
    }

private:
    BuiltSprite sprite_;
    // One (r*a, g*a, b*a, a) per pixel, row after row from the bottom.
    std::vector<Vector4> premultiplied_;
    Color bleed_ = Color::White();
    bool hasBleed_ = false;
};

const Color kWhite = Color::White();

// The border of 44 takes in the whole 40-pixel corner, leaving a middle of 40 by 40 with no curve
// in it.
BuiltSprite PanelRound() {
    return Painter("panel_round", 128, 128, Vector4(44))
        .Fill(
            [](Vector2 p) {
                return RoundBox(p, {64, 64}, {64, 64}, 40);
            },
            kWhite)
        .Finish();
}

// The white face spans y 10 to 136 over a grey box from 0 to 136, so a 10-pixel grey lip shows at
// the bottom. The bottom border is larger by those 10 pixels, 54 instead of 44.
BuiltSprite ButtonRound() {
    return Painter("button_round", 128, 136, {44, 54, 44, 44})
        .Fill(
            [](Vector2 p) {
                return RoundBox(p, {64, 68}, {64, 68}, 40);
            },
            Color(0.68f, 0.68f, 0.72f, 1))
        .Fill(
            [](Vector2 p) {
                return RoundBox(p, {64, 73}, {64, 63}, 40);
            },
            kWhite)
        .Finish();
}

// The radius equals half the height, which makes both ends half circles. The borders leave a
// middle of 32 by 2 pixels.
BuiltSprite Pill() {
    return Painter("pill", 160, 128, {64, 63, 64, 63})
        .Fill(
            [](Vector2 p) {
                return RoundBox(p, {80, 64}, {80, 64}, 64);
            },
            kWhite)
        .Finish();
}

BuiltSprite CircleSprite() {
    return Painter("circle", 128, 128, Vector4(63))
        .Fill(
            [](Vector2 p) {
                return Circle(p, {64, 64}, 64);
            },
            kWhite)
        .Finish();
}

BuiltSprite Ring() {
    // The absolute value turns a circle of radius 57 into a band 7 pixels to each side, from
    // radius 50 to 64.
    return Painter("ring", 128, 128, Vector4(0))
        .Fill([](Vector2 p) { return std::abs(glm::length(p - Vector2(64)) - 57.0f) - 7.0f; }, kWhite)
        .Finish();
}

BuiltSprite Glow() {
    return Painter("glow", 128, 128, Vector4(0))
        .Layer([](Vector2) { return kWhite; },
               [](Vector2 p) {
                   // Falls smoothly from 1 at the centre to 0 at radius 64. Halfway out t is 0.5,
                   // the smooth curve gives 0.5 and the power lowers it to about 0.41. This is
                   // coverage, not a distance, hence Layer and not Fill.
                   const float t = Math::Clamp01(1.0f - glm::length(p - Vector2(64)) / 64.0f);
                   return std::pow(t * t * (3.0f - 2.0f * t), 1.3f);
               })
        .Finish();
}

// The smaller of two distances joins the shapes. Both strokes share the point (52, 36), so the
// bend comes out round.
BuiltSprite Check() {
    return Painter("check", 128, 128, Vector4(0))
        .Fill(
            [](Vector2 p) {
                return std::min(Segment(p, {24, 66}, {52, 36}, 12), Segment(p, {52, 36}, {104, 94}, 12));
            },
            kWhite)
        .Finish();
}

BuiltSprite Cross() {
    return Painter("cross", 128, 128, Vector4(0))
        .Fill(
            [](Vector2 p) {
                return std::min(Segment(p, {30, 30}, {98, 98}, 12), Segment(p, {30, 98}, {98, 30}, 12));
            },
            kWhite)
        .Finish();
}

// Subtracting 5 from the distance grows the outline by 5 pixels and rounds its outer corners; the
// tip at y = 112 reaches 117.
BuiltSprite Arrow() {
    const std::vector<Vector2> shape{{64, 112}, {108, 66}, {80, 66}, {80, 18}, {48, 18}, {48, 66}, {20, 66}};
    return Painter("arrow", 128, 128, Vector4(0))
        .Fill([shape](Vector2 p) { return Polygon(p, shape) - 5.0f; }, kWhite)
        .Finish();
}

// One outline serves twice: grown by 4 for the dark layer, then shrunk by 3 for the gradient,
// which leaves a rim about 7 pixels wide.
BuiltSprite Star() {
    const std::vector<Vector2> shape = StarPoints({64, 60}, 58, 27);
    return Painter("star", 128, 128, Vector4(0))
        .Fill([shape](Vector2 p) { return Polygon(p, shape) - 4.0f; }, Hex(0xD96A12))
        .Fill([shape](Vector2 p) { return Polygon(p, shape) + 3.0f; }, Vertical(Hex(0xFFB31F), Hex(0xFFE066), 20, 110))
        .Finish();
}

// The face sits 3 pixels above the rim's centre, so the rim shows 9 pixels at the bottom and 3 at
// the top, which gives the coin thickness. The engraved ring covers radii 40 to 44, and the star
// stays inside it.
BuiltSprite Coin() {
    const std::vector<Vector2> star = StarPoints({64, 67}, 26, 12);
    return Painter("coin", 128, 128, Vector4(0))
        .Fill(
            [](Vector2 p) {
                return Circle(p, {64, 64}, 62);
            },
            Hex(0xC27A0A))
        .Fill(
            [](Vector2 p) {
                return Circle(p, {64, 67}, 56);
            },
            Vertical(Hex(0xF0A526), Hex(0xFFD35A), 10, 120))
        .Fill(
            [](Vector2 p) {
                return std::abs(Circle(p, {64, 67}, 42)) - 2.0f;
            },
            Hex(0xDB9118))
        .Fill([star](Vector2 p) { return Polygon(p, star) - 2.0f; }, Hex(0xFFE48A))
        .Finish();
}

// The face is centred one pixel higher than the dark base, leaving 7 pixels of edge below and 5
// above. Later layers cover earlier ones, so the light disc must follow the larger dark one.
BuiltSprite Banknote() {
    return Painter("banknote", 160, 100, Vector4(0))
        .Fill(
            [](Vector2 p) {
                return RoundBox(p, {80, 50}, {78, 48}, 12);
            },
            Hex(0x2A8245))
        .Fill(
            [](Vector2 p) {
                return RoundBox(p, {80, 51}, {72, 42}, 8);
            },
            Vertical(Hex(0x45B862), Hex(0x6BD585), 8, 92))
        .Fill(
            [](Vector2 p) {
                return std::abs(RoundBox(p, {80, 51}, {62, 33}, 6)) - 1.5f;
            },
            Hex(0x9BE6AE))
        .Fill(
            [](Vector2 p) {
                return Circle(p, {80, 51}, 22);
            },
            Hex(0x2F9150))
        .Fill(
            [](Vector2 p) {
                return Circle(p, {80, 51}, 15);
            },
            Hex(0xA8EDB9))
        .Fill(
            [](Vector2 p) {
                return std::min(Circle(p, {38, 51}, 6), Circle(p, {122, 51}, 6));
            },
            Hex(0x2F9150))
        .Finish();
}

// The dark drop shows as a 5-pixel rim around the gradient. The highlight runs down the left side,
// from 155 to 235 degrees, and its half alpha lets the gradient show through.
BuiltSprite Oil() {
    const std::vector<Vector2> drop = DropPoints({8, 4}, {104, 124});
    return Painter("oil", 112, 128, Vector4(0))
        .Fill([drop](Vector2 p) { return Polygon(p, drop); }, Hex(0x15171D))
        .Fill([drop](Vector2 p) { return Polygon(p, drop) + 5.0f; }, Vertical(Hex(0x262A35), Hex(0x434A5C), 10, 120))
        .Fill(
            [](Vector2 p) {
                return Arc(p, {56, 50}, 32, 155, 235, 4.5f);
            },
            Color(1, 1, 1, 0.5f))
        .Finish();
}

// An inset shrinks the box and its corner radius together: 5 pixels turn a radius of 8 into 5. The
// larger of two distances keeps only the overlap, which clips the tape to the body and then to the
// lid. The lid overlaps the top of the body, so it has to be painted after it.
BuiltSprite Box() {
    auto body = [](Vector2 p, float inset) { return RoundBox(p, {64, 52}, Vector2(54, 46) - inset, 8 - inset * 0.6f); };
    auto lid = [](Vector2 p, float inset) { return RoundBox(p, {64, 104}, Vector2(60, 18) - inset, 8 - inset * 0.6f); };
    auto tape = [](Vector2 p) { return RoundBox(p, {64, 70}, {9, 60}, 0); };
    const Color rim = Hex(0x8A5426);
    return Painter("box", 128, 128, Vector4(0))
        .Fill([=](Vector2 p) { return std::min(body(p, 0), lid(p, 0)); }, rim)
        .Fill([=](Vector2 p) { return body(p, 5); }, Vertical(Hex(0xC98543), Hex(0xDDA05E), 6, 98))
        .Fill([=](Vector2 p) { return lid(p, 5); }, Hex(0xE9B470))
        .Fill([=](Vector2 p) { return std::max(tape(p), body(p, 5)); }, Hex(0xF2D49A))
        .Fill([=](Vector2 p) { return std::max(tape(p), lid(p, 5)); }, Hex(0xF8E3B6))
        .Finish();
}

}  // namespace

// The order of this list sets the order of the atlas entries and each sprite's place on the
// shelves. A new painting function reaches the atlas only when it is added here.
std::vector<BuiltSprite> PaintBuiltInSprites() {
    std::vector<BuiltSprite> out;
    for (BuiltSprite (*paint)() :
         {PanelRound, ButtonRound, Pill, CircleSprite, Ring, Glow, Check, Cross, Arrow, Star, Coin, Banknote, Oil, Box})
        out.push_back(paint());
    return out;
}

}  // namespace engine::render_detail

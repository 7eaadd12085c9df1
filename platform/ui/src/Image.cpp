#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ob::ui {
namespace {

constexpr float kPi = 3.14159265358979f;
// Rows a radial fill is cut into at most; each row is one or two quads.
constexpr int kMaxRadialRows = 64;

// The sprite's UV at a point of the rectangle (same fractions).
Vec2 uvAt(const Rect& rect, const Sprite& s, Vec2 p) {
    Vec2 t = (p - rect.min) / glm::max(rect.size(), Vec2(1e-6f));
    return s.uvMin + (s.uvMax - s.uvMin) * t;
}

// Angle of a direction measured from `start` (radians) in the sweep's sense, in [0, 2π).
float sweepAngle(Vec2 d, float start, bool clockwise) {
    float a = std::atan2(d.y, d.x) - start;
    if (clockwise) a = -a;
    a = std::fmod(a, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    return a;
}

}  // namespace

Quad2D Image::spriteQuad(const DrawContext& ctx, const Rect& part) const {
    Quad2D q = quad(ctx, part);
    q.image = sprite.image;
    q.uvMin = uvAt(ctx.rect, sprite, part.min);
    q.uvMax = uvAt(ctx.rect, sprite, part.max);
    return q;
}

void Image::draw(const DrawContext& ctx) const {
    if (type == Type::filled)
        drawFilled(ctx);
    else
        ctx.out.quads.push_back(spriteQuad(ctx, ctx.rect));
    if (borderWidth > 0) drawBorder(ctx);
}

void Image::drawFilled(const DrawContext& ctx) const {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    Rect r = ctx.rect;
    Vec2 size = r.size();
    switch (fillMethod) {
        case FillMethod::horizontal:
            if (fillOrigin == 1)
                r.min.x = r.max.x - size.x * amount;
            else
                r.max.x = r.min.x + size.x * amount;
            break;
        case FillMethod::vertical:
            if (fillOrigin == 1)
                r.min.y = r.max.y - size.y * amount;
            else
                r.max.y = r.min.y + size.y * amount;
            break;
        case FillMethod::radial360:
            if (amount < 1) return drawRadial(ctx, amount);
            break;
    }
    ctx.out.quads.push_back(spriteQuad(ctx, r));
}

// The filled sector is cut into horizontal rows; in each row the parts whose
// centre lies inside the sector become quads. Row height is at most 1/64 of the
// image, fine enough for dials and cooldown rings.
void Image::drawRadial(const DrawContext& ctx, float amount) const {
    const Rect& rect = ctx.rect;
    Vec2 c = rect.center();
    // Start directions: bottom, right, top, left.
    static const float kStart[] = {-kPi / 2, 0, kPi / 2, kPi};
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    float sweep = amount * 2 * kPi;
    auto inside = [&](Vec2 p) { return sweepAngle(p - c, start, fillClockwise) <= sweep; };
    // The sector's two edges as directions.
    float endAngle = start + (fillClockwise ? -sweep : sweep);
    Vec2 edges[] = {{std::cos(start), std::sin(start)}, {std::cos(endAngle), std::sin(endAngle)}};

    int rows = std::clamp(static_cast<int>(rect.size().y / 2), 1, kMaxRadialRows);
    float rowH = rect.size().y / rows;
    for (int i = 0; i < rows; ++i) {
        float y0 = rect.min.y + rowH * i, y1 = y0 + rowH, ym = (y0 + y1) * 0.5f;
        std::vector<float> xs{rect.min.x, rect.max.x, c.x};
        for (Vec2 e : edges) {
            if (std::abs(e.y) < 1e-6f) continue;
            float t = (ym - c.y) / e.y;
            if (t > 0) xs.push_back(c.x + e.x * t);
        }
        std::sort(xs.begin(), xs.end());
        float runStart = 0, lastEnd = rect.min.x;
        bool inRun = false;
        for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
            float a = std::clamp(xs[k], rect.min.x, rect.max.x);
            float b = std::clamp(xs[k + 1], rect.min.x, rect.max.x);
            if (b - a <= 1e-4f) continue;
            bool in = inside({(a + b) * 0.5f, ym});
            if (in && !inRun) runStart = a;
            if (!in && inRun) ctx.out.quads.push_back(spriteQuad(ctx, {{runStart, y0}, {a, y1}}));
            inRun = in;
            lastEnd = b;
        }
        if (inRun) ctx.out.quads.push_back(spriteQuad(ctx, {{runStart, y0}, {lastEnd, y1}}));
    }
}

void Image::drawBorder(const DrawContext& ctx) const {
    const Rect& r = ctx.rect;
    float w = std::min({borderWidth * ctx.pixelsPerUnit, r.size().x / 2, r.size().y / 2});
    Vec4 c = borderColor;
    c.a *= ctx.alpha;
    Rect sides[] = {{{r.min.x, r.max.y - w}, r.max},
                    {r.min, {r.max.x, r.min.y + w}},
                    {{r.min.x, r.min.y + w}, {r.min.x + w, r.max.y - w}},
                    {{r.max.x - w, r.min.y + w}, {r.max.x, r.max.y - w}}};
    for (const Rect& s : sides) {
        Quad2D q = quad(ctx, s);
        q.color = c;
        ctx.out.quads.push_back(q);
    }
}

}  // namespace ob::ui

/*
 * Turns a UTF-8 string into positioned quads. The text is decoded, split at newlines and wrapped
 * word by word. The resulting lines are cached with one advance per character, and draw() walks
 * lines and advances in step. preferredSize() uses the same wrapping code without a width limit
 * and at the unscaled font size.
 */
#include "platform/ui/Text.h"

namespace ob::ui {
namespace {

// Each advance depends on the following character, with 0 after the last, so "AV" is advance(A, V)
// + advance(V, 0). layout() must use the same pairs, or aligned lines drift from their measured
// width.
float measure(const Font& font, const std::u32string& s, float px) {
    float w = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        w += font.advance(s[i], i + 1 < s.size() ? s[i + 1] : 0, px);
    return w;
}

void wrapParagraph(const Font& font, const std::u32string& para, float px, float maxWidth,
                   std::vector<TextLine>& out) {
    // A width of zero or less means no wrapping: the paragraph stays whole, with its runs of
    // spaces.
    if (maxWidth <= 0) {
        out.push_back({para, measure(font, para, px)});
        return;
    }
    std::u32string line;
    std::size_t i = 0;
    bool any = false;
    // `<=` lets an empty paragraph through once, so a blank line still takes up a line.
    while (i <= para.size()) {
        std::size_t sp = para.find(U' ', i);
        if (sp == std::u32string::npos) sp = para.size();
        std::u32string word = para.substr(i, sp - i);
        i = sp + 1;
        if (word.empty() && sp < para.size()) continue;  // runs of spaces
        std::u32string candidate = line.empty() ? word : line + U' ' + word;
        // The first word on a line is accepted even if it is too wide; it overflows rather than
        // being split.
        if (line.empty() || measure(font, candidate, px) <= maxWidth) {
            line = std::move(candidate);
        } else {
            out.push_back({line, measure(font, line, px)});
            line = std::move(word);
        }
        any = true;
    }
    if (any || out.empty()) out.push_back({line, measure(font, line, px)});
}

// Relies on the anchors being numbered row by row, three to a row: 5 gives column 2 and row 1.
int column(TextAnchor a) {
    return static_cast<int>(a) % 3;  // 0 left, 1 centre, 2 right
}
int row(TextAnchor a) {
    return static_cast<int>(a) / 3;  // 0 upper, 1 middle, 2 lower
}

}  // namespace

std::vector<TextLine> wrapText(const Font& font, const std::u32string& text, float px,
                               float maxWidth) {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = text.find(U'\n', start);
        std::u32string para = text.substr(start, nl == std::u32string::npos ? nl : nl - start);
        wrapParagraph(font, para, px, maxWidth, lines);
        if (nl == std::u32string::npos) break;
        // May equal text.size(), which substr accepts: "a\n" gives "a" and then an empty line.
        start = nl + 1;
    }
    return lines;
}

const Font& Text::font() const {
    if (customFont) return *customFont;
    return bold ? Font::bold() : Font::regular();
}

Vec2 Text::preferredSize() const {
    const Font& f = font();
    auto lines = wrapText(f, decodeUtf8(text), fontSize, 0);
    float w = 0;
    for (const TextLine& l : lines) w = std::max(w, l.width);
    return {w, f.lineHeight(fontSize) * lineSpacing * static_cast<float>(lines.size())};
}

const Text::Layout& Text::layout(const Font& f, float pixelSize, float maxWidth) const {
    Layout& l = layout_;
    // Alignment and line spacing are applied in draw(), so changing them needs no new layout.
    if (l.font == &f && l.pixelSize == pixelSize && l.maxWidth == maxWidth && l.text == text)
        return l;
    l.text = text;
    l.font = &f;
    l.pixelSize = pixelSize;
    l.maxWidth = maxWidth;
    l.lines = wrapText(f, decodeUtf8(text), pixelSize, maxWidth);
    // One flat list across all lines, spaces included, in the order draw() consumes it.
    l.advances.clear();
    for (const TextLine& line : l.lines)
        for (std::size_t i = 0; i < line.chars.size(); ++i)
            l.advances.push_back(f.advance(
                line.chars[i], i + 1 < line.chars.size() ? line.chars[i + 1] : 0, pixelSize));
    return l;
}

void Text::draw(const DrawContext& ctx) const {
    if (text.empty()) return;
    const Font& f = font();
    float px = fontSize * ctx.pixelsPerUnit;
    if (px <= 0.5f) return;
    const Rect& r = ctx.rect;
    const Layout& laid = layout(f, px, wrap ? r.size().x : 0);
    float lh = f.lineHeight(px) * lineSpacing;
    float total = lh * static_cast<float>(laid.lines.size());
    // Top edge of the block, with y pointing up: three 20-pixel lines centred on y = 100 start at
    // 130.
    float top = row(alignment) == 0   ? r.max.y
                : row(alignment) == 1 ? r.center().y + total * 0.5f
                                      : r.min.y + total;
    const Font::Atlas* atlas = f.atlasFor(px);
    // Scales glyph metrics from the atlas size to the drawn size: a 32-pixel atlas drawn at 48
    // gives 1.5.
    float k = atlas ? px / atlas->pixelSize : 1;
    Vec2 pen{0, top - f.ascent(px)};
    const float* advance = laid.advances.data();
    for (const TextLine& line : laid.lines) {
        int col = column(alignment);
        pen.x = col == 0   ? r.min.x
                : col == 1 ? r.center().x - line.width * 0.5f
                           : r.max.x - line.width;
        for (char32_t c : line.chars) {
            if (c != U' ') {
                if (atlas) {
                    if (const Font::Glyph* g = f.glyph(*atlas, c); g && g->size.x > 0) {
                        Vec2 min = pen + g->offset * k;
                        Quad2D q = quad(ctx, {min, min + g->size * k});
                        q.image = atlas->image;
                        q.uvMin = g->uvMin;
                        q.uvMax = g->uvMax;
                        ctx.out.quads.push_back(std::move(q));
                    }
                } else {
                    // No font file: a box per character keeps the layout readable.
                    ctx.out.quads.push_back(quad(ctx, {{pen.x + px * 0.05f, pen.y},
                                                       {pen.x + px * 0.5f, pen.y + px * 0.7f}}));
                }
            }
            // Steps for spaces and missing glyphs too, otherwise every later character would take
            // the wrong advance.
            pen.x += *advance++;
        }
        pen.y -= lh;
    }
}

}  // namespace ob::ui

/*
 * Loads TrueType files through stb_truetype, answers text measurements and bakes glyph atlases on
 * demand. load() always returns a Font; if the file cannot be used, ok_ stays false, measurements
 * fall back to fixed fractions of the size and atlasFor() returns null. Atlases are baked on first
 * use at a few fixed sizes and cached in the font. decodeUtf8() turns text into the code points
 * that the glyph and advance lookups take.
 */
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace ob::ui {
namespace {

constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Bake sizes in pixels: small labels, body text, titles. Texts scale from the
// nearest bake at or above their size, so downscaling stays mild.
constexpr float kBakeSizes[] = {20, 40, 80};
// Latin-1 covers the game's texts (English, currency signs, degree sign).
constexpr int kFirstChar = 32;
// Covers code points 32 to 255, 224 in all.
constexpr int kCharCount = 256 - 32;

}  // namespace

struct Font::Impl {
    // stb keeps a pointer into these bytes rather than a copy, so they must stay unchanged for as
    // long as info is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float scaleFor(float px) const { return stbtt_ScaleForPixelHeight(&info, px); }
};

Font::~Font() = default;

std::shared_ptr<const Font> Font::load(const std::string& path) {
    std::shared_ptr<Font> font(new Font());
    font->path_ = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::warning("Font", "cannot open " + path + "; texts draw as boxes");
        return font;
    }
    auto impl = std::make_unique<Impl>();
    impl->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file has no data to inspect, so it takes the same failure path as an unrecognised
    // one.
    int offset = impl->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes.data(), offset)) {
        log::warning("Font", "not a TrueType font: " + path + "; texts draw as boxes");
        return font;
    }
    font->impl_ = std::move(impl);
    font->ok_ = true;
    return font;
}

// Loaded on the first call and kept until the program ends, so the reference can be held. A failed
// load is not tried again.
const Font& Font::regular() {
    static const std::shared_ptr<const Font> font = load(kRegularPath);
    return *font;
}

const Font& Font::bold() {
    static const std::shared_ptr<const Font> font = load(kBoldPath);
    return *font;
}

float Font::ascent(float px) const {
    if (!ok_) return px * 0.8f;
    int a, d, g;
    stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
    return a * impl_->scaleFor(px);
}

// Negative for parts below the baseline, in the fallback as well.
float Font::descent(float px) const {
    if (!ok_) return -px * 0.2f;
    int a, d, g;
    stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
    return d * impl_->scaleFor(px);
}

float Font::lineHeight(float px) const {
    if (!ok_) return px * 1.15f;
    int a, d, g;
    stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
    // d is negative, so subtracting it adds the depth below the baseline. The scale maps a - d to
    // px, so a font with no line gap gets a line height of exactly px.
    return (a - d + g) * impl_->scaleFor(px);
}

// Pass 0 as next at the end of a run to leave out kerning. Both values are in font units and are
// scaled together.
float Font::advance(char32_t c, char32_t next, float px) const {
    if (!ok_) return px * 0.6f;
    int adv, lsb;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(c), &adv, &lsb);
    int kern = next ? stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(c),
                                                    static_cast<int>(next))
                    : 0;
    return (adv + kern) * impl_->scaleFor(px);
}

// A request for 30 pixels uses the 40 bake, and one for 100 uses the 80 bake, which is then
// enlarged. The result is owned by the font and stays put when more atlases are added, since each
// has its own allocation.
const Font::Atlas* Font::atlasFor(float px) const {
    if (!ok_) return nullptr;
    float size = kBakeSizes[std::size(kBakeSizes) - 1];
    for (float s : kBakeSizes)
        if (s >= px) {
            size = s;
            break;
        }
    // Exact comparison works because both values come from kBakeSizes.
    for (const auto& a : atlases_)
        if (a->pixelSize == size) return a.get();

    // Pack into the smallest power-of-two square that holds the range.
    std::vector<stbtt_packedchar> packed(kCharCount);
    int dim = 256;
    std::vector<unsigned char> bitmap;
    // Tries 256, 512 and so on up to 4096, starting each attempt with a cleared bitmap, since a
    // failed one may have drawn some glyphs.
    for (;; dim *= 2) {
        bitmap.assign(static_cast<std::size_t>(dim) * dim, 0);
        stbtt_pack_context pc;
        // A stride of 0 means tightly packed rows, and one pixel of padding keeps neighbouring
        // glyphs from bleeding into each other when filtered.
        if (!stbtt_PackBegin(&pc, bitmap.data(), dim, dim, 0, 1, nullptr)) return nullptr;
        int ok = stbtt_PackFontRange(&pc, impl_->bytes.data(), 0, size, kFirstChar, kCharCount,
                                     packed.data());
        stbtt_PackEnd(&pc);
        if (ok) break;
        if (dim >= 4096) {
            log::warning("Font", "glyphs do not fit an atlas: " + path_);
            return nullptr;
        }
    }

    auto image = std::make_shared<ob::Image>();
    image->width = image->height = dim;
    image->channels = 1;
    image->version = 1;
    image->pixels.resize(bitmap.size());
    // Our images store rows bottom to top; stb packs top to bottom.
    for (int y = 0; y < dim; ++y)
        std::copy_n(&bitmap[static_cast<std::size_t>(y) * dim], dim,
                    &image->pixels[static_cast<std::size_t>(dim - 1 - y) * dim]);

    auto atlas = std::make_unique<Atlas>();
    atlas->pixelSize = size;
    atlas->image = image;
    float inv = 1.0f / dim;
    for (int i = 0; i < kCharCount; ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g;
        // The rows were flipped, so v is mirrored and the glyph's lower edge y1 becomes the
        // minimum. In a 256 atlas, y0 = 0 and y1 = 64 give v from 0.75 to 1.
        g.uvMin = {p.x0 * inv, 1 - p.y1 * inv};
        g.uvMax = {p.x1 * inv, 1 - p.y0 * inv};
        // stb measures y downwards from the baseline; negating yoff2 gives the glyph's bottom with
        // y upwards. From yoff -30 and yoff2 2 come an offset of -2 and a height of 32.
        g.offset = {p.xoff, -p.yoff2};
        g.size = {p.xoff2 - p.xoff, p.yoff2 - p.yoff};
        g.advance = p.xadvance;
        atlas->glyphs[static_cast<char32_t>(kFirstChar + i)] = g;
    }
    atlases_.push_back(std::move(atlas));
    return atlases_.back().get();
}

// Characters outside the atlas show as a question mark; null is returned only if that is absent
// too.
const Font::Glyph* Font::glyph(const Atlas& atlas, char32_t c) const {
    auto it = atlas.glyphs.find(c);
    if (it == atlas.glyphs.end()) it = atlas.glyphs.find(U'?');
    return it == atlas.glyphs.end() ? nullptr : &it->second;
}

// The lead byte gives the sequence length and the top bits, and each continuation byte adds six
// more. C3 A9 becomes (3 << 6) | 0x29 = E9.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    for (std::size_t i = 0; i < s.size();) {
        unsigned char b = byte(i);
        int extra;
        char32_t c;
        if (b < 0x80) {
            extra = 0, c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The last byte needed must exist. A failed check also stops the loop below from reading
        // past the end.
        bool valid = i + extra < s.size();
        for (int k = 1; valid && k <= extra; ++k) {
            valid = (byte(i + k) & 0xC0) == 0x80;
            c = (c << 6) | (byte(i + k) & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so decoding resumes at the very next byte. A cut-off
            // E2 82 therefore gives two replacement characters.
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

}  // namespace ob::ui

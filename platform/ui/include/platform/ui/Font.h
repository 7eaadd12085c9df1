#pragma once
// TrueType fonts baked into alpha atlases (Latin-1) for the interface's texts.
//
// A font bakes at a few pixel sizes on first use; a text picks the smallest
// bake at least as big as its on-screen size and scales the glyphs. A font file
// that is missing or broken logs one line; the font then reports no atlas and
// texts draw a box per character, so the game stays playable.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DrawList2D.h"
#include "platform/core/Math.h"

namespace ob::ui {

class Font {
  public:
    // One baked glyph, in pixels of its atlas's bake size; offsets from the pen on
    // the baseline, +Y up.
    struct Glyph {
        Vec2 uvMin{0};
        Vec2 uvMax{0};
        Vec2 offset{0};  // lower-left corner of the bitmap from the pen
        Vec2 size{0};    // bitmap size
        float advance = 0;
    };
    struct Atlas {
        float pixelSize = 0;
        SharedImage image;  // 1 channel (alpha)
        std::map<char32_t, Glyph> glyphs;
    };

    // Loads a TrueType file; on failure logs one line and returns a font that draws boxes.
    static std::shared_ptr<const Font> load(const std::string& path);
    // The game's fonts (DejaVu Sans and DejaVu Sans Bold), loaded once.
    static const Font& regular();
    static const Font& bold();

    ~Font();
    bool ok() const { return ok_; }
    const std::string& path() const { return path_; }

    // Line metrics for a font size in pixels.
    float ascent(float pixelSize) const;
    float descent(float pixelSize) const;  // negative: below the baseline
    float lineHeight(float pixelSize) const;
    // Pen advance of one character (with kerning against the next, 0 for none).
    float advance(char32_t c, char32_t next, float pixelSize) const;
    // The atlas to draw `pixelSize` text from (nullptr when the font is missing).
    const Atlas* atlasFor(float pixelSize) const;
    // The glyph of `c` in `atlas`, or of '?' when the font lacks it.
    const Glyph* glyph(const Atlas& atlas, char32_t c) const;

  private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool ok_ = false;
    std::string path_;
    mutable std::vector<std::unique_ptr<Atlas>> atlases_;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view s);

}  // namespace ob::ui

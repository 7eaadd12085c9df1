#pragma once
// A text in its rectangle: DejaVu Sans (or bold), size in canvas units, aligned
// in the rectangle, wrapped at its width on spaces and at "\n".
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace ob::ui {

enum class TextAnchor {
    upperLeft,
    upperCenter,
    upperRight,
    middleLeft,
    middleCenter,
    middleRight,
    lowerLeft,
    lowerCenter,
    lowerRight,
};

// One laid-out line: its characters and its width, in pixels.
struct TextLine {
    std::u32string chars;
    float width = 0;
};

// Breaks `text` into lines no wider than `maxWidth` pixels (a word longer than a
// line goes on a line of its own); maxWidth <= 0 breaks only at "\n".
std::vector<TextLine> wrapText(const Font& font, const std::u32string& text, float pixelSize,
                               float maxWidth);

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }  // labels let the pointer through to their widget

    std::string text;
    float fontSize = 36;  // canvas units
    TextAnchor alignment = TextAnchor::upperLeft;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1;
    std::shared_ptr<const Font> customFont;  // unset: DejaVu Sans, regular or bold

    const Font& font() const;
    // Width and height the text needs at its size, canvas units (no wrapping).
    Vec2 preferredSize() const;

    void draw(const DrawContext& ctx) const override;

  private:
    // The lines and each character's advance (pixels) of the last text drawn,
    // kept while the text, its font, size and wrapping width stay: the HUD's
    // labels are drawn every frame and rarely change.
    struct Layout {
        std::string text;
        const Font* font = nullptr;
        float pixelSize = 0, maxWidth = 0;
        std::vector<TextLine> lines;
        std::vector<float> advances;  // every line's characters, in order
    };
    const Layout& layout(const Font& f, float pixelSize, float maxWidth) const;

    mutable Layout layout_;
};

}  // namespace ob::ui

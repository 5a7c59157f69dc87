#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/EnumTable.h"
#include "platform/ui/Graphic.h"

namespace ostrel {

/// Where the lines of a text sit in its rect.
OSTREL_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight)

/// A label: text in lines separated by "\n", drawn in its colour at a font size, aligned in its rect.
/// The renderer rasterises it; the UI keeps the values.
class Text final : public Graphic {
public:
    void Fields(FieldVisitor& v) override;

    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    /// The lines of the text ("a\nb" is two lines; an empty text is one empty line).
    std::vector<std::string_view> Lines() const;

    /// Font size in pixels.
    /// Sizes a text may be given (pixels of a reference screen).
    static constexpr int MAX_FONT_SIZE = 1000;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// The font's name; empty means the default font.
    std::string font;
    /// Distance between baselines, as a multiple of the font size.
    float lineSpacing = 1;
    /// Shrinks the font, down to resizeTextMinSize, until the widest line fits the rect's width (a
    /// long message on a narrow screen); fontSize is then the largest size.
    bool resizeTextForBestFit = false;
    /// The smallest size best fit goes down to, in pixels.
    int resizeTextMinSize = 10;
    /// Width of the outline around the glyphs, in the text's own units (pixels on a screen canvas);
    /// 0 draws none.
    float outlineWidth = 0;
    /// Colour of the outline; it fades with the text's own alpha.
    Color outlineColor{0, 0, 0, 1};

private:
    std::string _text;
};

} // namespace ostrel

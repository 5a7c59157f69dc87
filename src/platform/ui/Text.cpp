/*
 * Exposes a label's fields, with limits on its sizes, and splits its text into lines on request.
 */
#include "platform/ui/Text.h"

namespace ostrel {

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", _text);
    v.InRange("fontSize", fontSize, 1, Text::MAX_FONT_SIZE);
    v("alignment", alignment);
    v("font", font);
    v.InRange("lineSpacing", lineSpacing, 0, 100);
    v("resizeTextForBestFit", resizeTextForBestFit);
    v.InRange("resizeTextMinSize", resizeTextMinSize, 1, Text::MAX_FONT_SIZE);
    v.InRange("outlineWidth", outlineWidth, 0, 100);
    v("outlineColor", outlineColor);
}

// The views point into _text, so they must not be kept past a SetText or the label's lifetime.
std::vector<std::string_view> Text::Lines() const {
    std::vector<std::string_view> lines;
    std::string_view rest = _text;
    for (size_t cut; (cut = rest.find('\n')) != std::string_view::npos; rest = rest.substr(cut + 1))
        lines.push_back(rest.substr(0, cut));
    // Added even when empty: "a\n" gives "a" and "".
    lines.push_back(rest);
    return lines;
}

} // namespace ostrel

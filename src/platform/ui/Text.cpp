/*
 * Hands a label's values to field visitors and splits its text at newlines.
 */
#include "platform/ui/Text.h"

namespace ostrel {

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", _text);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("font", font);
    v("lineSpacing", lineSpacing);
    v("resizeTextForBestFit", resizeTextForBestFit);
    v("resizeTextMinSize", resizeTextMinSize);
    v("outlineWidth", outlineWidth);
    v("outlineColor", outlineColor);
}

std::vector<std::string_view> Text::Lines() const {
    // The views point into _text, so they are valid only until the text changes or the label is
    // destroyed.
    std::vector<std::string_view> lines;
    std::string_view rest = _text;
    for (size_t cut; (cut = rest.find('\n')) != std::string_view::npos; rest = rest.substr(cut + 1))
        lines.push_back(rest.substr(0, cut));
    // Added without a test, so "a\n" gives "a" and an empty line.
    lines.push_back(rest);
    return lines;
}

} // namespace ostrel

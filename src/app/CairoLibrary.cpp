/*
 * Fills a table of cairo function pointers at run time instead of linking to the library. Load
 * opens the shared library and looks up each function by name; Get runs it once and hands out the
 * table, or the reason for the failure.
 */
#include "app/CairoLibrary.h"

#include "platform/backend/sdl/SharedLibrary.h"

namespace ostrel {

namespace {

// Keeps the table and the failure text together, so that one static object can remember either
// outcome.
struct Loaded {
    CairoLibrary functions;
    std::string error; // empty when loaded
};

Loaded Load() {
    SharedLibrary library;
    Loaded loaded;
    CairoLibrary& c = loaded.functions;
    // The names are those used on Linux, macOS and Windows. If none opens, the lookups are skipped
    // and the pointers stay null.
    if (library.Open({"libcairo.so.2", "libcairo.2.dylib", "libcairo-2.dll"})) {
        // The string and the member must name the same function: the pointer's type comes from
        // cairo's header, but the text is not checked against it. A new member needs a line here
        // too.
        library.Find("cairo_close_path", c.close_path);
        library.Find("cairo_create", c.create);
        library.Find("cairo_destroy", c.destroy);
        library.Find("cairo_fill", c.fill);
        library.Find("cairo_image_surface_create", c.image_surface_create);
        library.Find("cairo_line_to", c.line_to);
        library.Find("cairo_move_to", c.move_to);
        library.Find("cairo_paint", c.paint);
        library.Find("cairo_rectangle", c.rectangle);
        library.Find("cairo_restore", c.restore);
        library.Find("cairo_rotate", c.rotate);
        library.Find("cairo_save", c.save);
        library.Find("cairo_select_font_face", c.select_font_face);
        library.Find("cairo_set_dash", c.set_dash);
        library.Find("cairo_set_font_size", c.set_font_size);
        library.Find("cairo_set_line_width", c.set_line_width);
        library.Find("cairo_set_source_rgb", c.set_source_rgb);
        library.Find("cairo_set_source_rgba", c.set_source_rgba);
        library.Find("cairo_show_text", c.show_text);
        library.Find("cairo_status", c.status);
        library.Find("cairo_status_to_string", c.status_to_string);
        library.Find("cairo_stroke", c.stroke);
        library.Find("cairo_surface_destroy", c.surface_destroy);
        library.Find("cairo_surface_finish", c.surface_finish);
        library.Find("cairo_surface_status", c.surface_status);
        library.Find("cairo_surface_write_to_png", c.surface_write_to_png);
        library.Find("cairo_svg_surface_create", c.svg_surface_create);
        library.Find("cairo_text_extents", c.text_extents);
        library.Find("cairo_translate", c.translate);
    }
    loaded.error = library.error();
    return loaded;
}

} // namespace

const CairoLibrary* CairoLibrary::Get(std::string& error) {
    // A local static is initialised once, even with several threads calling. A failure is
    // remembered as well, so later calls report it without trying again.
    static const Loaded loaded = Load();
    if (!loaded.error.empty()) {
        error = "cairo: " + loaded.error;
        return nullptr;
    }
    // Points into the static object, so it stays valid until the program's statics are destroyed
    // and the caller must not free it.
    return &loaded.functions;
}

} // namespace ostrel

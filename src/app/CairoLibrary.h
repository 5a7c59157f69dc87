#pragma once
#include <string>

#include <cairo-svg.h>
#include <cairo.h>

namespace ostrel {

/// The cairo functions the balance chart draws with, loaded the first time a chart is drawn rather than
/// with the program: a game, a battle or a play-through never loads cairo nor what it brings. The names
/// are cairo's own less "cairo_".
struct CairoLibrary {
    /// The library, loaded on the first call; null with the reason in `error` when it cannot be.
    static const CairoLibrary* Get(std::string& error);

    decltype(&cairo_close_path) close_path = nullptr;
    decltype(&cairo_create) create = nullptr;
    decltype(&cairo_destroy) destroy = nullptr;
    decltype(&cairo_fill) fill = nullptr;
    decltype(&cairo_image_surface_create) image_surface_create = nullptr;
    decltype(&cairo_line_to) line_to = nullptr;
    decltype(&cairo_move_to) move_to = nullptr;
    decltype(&cairo_paint) paint = nullptr;
    decltype(&cairo_rectangle) rectangle = nullptr;
    decltype(&cairo_restore) restore = nullptr;
    decltype(&cairo_rotate) rotate = nullptr;
    decltype(&cairo_save) save = nullptr;
    decltype(&cairo_select_font_face) select_font_face = nullptr;
    decltype(&cairo_set_dash) set_dash = nullptr;
    decltype(&cairo_set_font_size) set_font_size = nullptr;
    decltype(&cairo_set_line_width) set_line_width = nullptr;
    decltype(&cairo_set_source_rgb) set_source_rgb = nullptr;
    decltype(&cairo_set_source_rgba) set_source_rgba = nullptr;
    decltype(&cairo_show_text) show_text = nullptr;
    decltype(&cairo_status) status = nullptr;
    decltype(&cairo_status_to_string) status_to_string = nullptr;
    decltype(&cairo_stroke) stroke = nullptr;
    decltype(&cairo_surface_destroy) surface_destroy = nullptr;
    decltype(&cairo_surface_finish) surface_finish = nullptr;
    decltype(&cairo_surface_status) surface_status = nullptr;
    decltype(&cairo_surface_write_to_png) surface_write_to_png = nullptr;
    decltype(&cairo_svg_surface_create) svg_surface_create = nullptr;
    decltype(&cairo_text_extents) text_extents = nullptr;
    decltype(&cairo_translate) translate = nullptr;
};

} // namespace ostrel

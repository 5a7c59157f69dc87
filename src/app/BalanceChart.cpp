/*
 * Draws the summary of play-through runs with cairo and saves the same picture as a PNG and an
 * SVG. Write makes one surface after the other and passes each to Draw, then to Finish, which
 * turns cairo's state into an error text. Draw first settles the scales in a Frame and then paints
 * from back to front: grid, target bands, spread of attempts, median, units bought, titles and
 * legend. Cairo is called through the CairoLibrary table, and colour, line width, dash and font
 * size stay set on the context until changed, so the order of the calls matters.
 */
#include "app/BalanceChart.h"

#include "app/CairoLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ostrel {

namespace {

// Margins around the plot, which hold the axis labels, titles and legend. They leave a plot of
// 1200 - 80 - 90 = 1030 by 600 - 60 - 70 = 470.
constexpr double LEFT = 80, RIGHT = 90, TOP = 60, BOTTOM = 70;

// Turns levels and values into picture coordinates. X divides by the span of levels and Y by the
// top of an axis, so maxLevel must lie above minLevel and both maxima above zero; Draw only ever
// raises the maxima from 1.
struct Frame {
    double minLevel = 0, maxLevel = 1, maxAttempts = 1, maxUnits = 1;
    double X(double level) const {
        return LEFT + (level - minLevel) / (maxLevel - minLevel) * (BalanceChart::WIDTH - LEFT - RIGHT);
    }
    // Picture coordinates grow downwards, so 0 lands at 530 and the top value at 60. The caller
    // passes the top of the axis it means, as attempts and units share this method.
    double Y(double value, double top) const {
        return BalanceChart::HEIGHT - BOTTOM - value / top * (BalanceChart::HEIGHT - TOP - BOTTOM);
    }
};

// A round step that puts about `count` ticks over `span`.
double TickStep(double span, int count) {
    // The span must be above zero for the logarithm. A span of 23 with 5 ticks gives raw 4.6 and
    // power 1, and the first of 1, 2, 5 and 10 that is not smaller is 5.
    double raw = span / count;
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

// The next whole multiple of the step, and at least one step: 24.15 with step 5 becomes 25.
double RoundUp(double value, double step) {
    return std::max(step, std::ceil(value / step) * step);
}

// Places the inked box of the text against the point: alignment 0 puts its left or top edge there,
// 0.5 its centre, 1 its right or bottom edge. Cairo draws from a pen position on the baseline, not
// from a corner of the box, so the bearings are taken off.
void Text(const CairoLibrary& c, cairo_t* cr, double x, double y, const std::string& text, double alignX,
          double alignY) {
    cairo_text_extents_t e;
    c.text_extents(cr, text.c_str(), &e);
    c.move_to(cr, x - e.width * alignX - e.x_bearing, y - e.height * alignY - e.y_bearing);
    c.show_text(cr, text.c_str());
}

// Six significant digits without trailing zeros, which also hides the rounding error of ticks made
// by repeated adding.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Lost battles per win of a share s of battles lost.
double PerWin(double share) {
    // The share must be below 1. A share of 0.5 gives 1 lost battle per win, 0.75 gives 3.
    return share / (1 - share);
}

void DrawBands(const CairoLibrary& c, cairo_t* cr, const Frame& f, const BalanceTarget& target) {
    for (const TargetBand& band : target.bands) {
        // Half a level is added at both ends, so a band of one level still has a width and the
        // bands 1-5 and 6-10 meet at 5.5. A band outside the drawn levels ends up with no width
        // and is skipped.
        const double from = std::max<double>(band.from - 0.5, f.minLevel);
        const double to = std::min<double>(band.to + 0.5, f.maxLevel);
        if (to <= from) continue;
        const double lo = std::min(PerWin(band.lostMin), f.maxAttempts);
        const double hi = std::min(PerWin(band.lostMax), f.maxAttempts);
        c.set_source_rgba(cr, 0.2, 0.7, 0.3, 0.28);
        const double top = f.Y(hi, f.maxAttempts), bottom = f.Y(lo, f.maxAttempts);
        // A band whose least and most shares are equal would have no height, so it is drawn at
        // least 2 high and moved up by 1 to stay centred on its value.
        c.rectangle(cr, f.X(from), top - (bottom - top < 2 ? 1 : 0), f.X(to) - f.X(from),
                    std::max(2.0, bottom - top));
        c.fill(cr);
        if (band.maxAttempts <= f.maxAttempts) {
            double dots[] = {2, 3};
            c.set_dash(cr, dots, 2, 0);
            c.set_source_rgb(cr, 0.75, 0.15, 0.15);
            c.set_line_width(cr, 1.5);
            c.move_to(cr, f.X(from), f.Y(band.maxAttempts, f.maxAttempts));
            c.line_to(cr, f.X(to), f.Y(band.maxAttempts, f.maxAttempts));
            c.stroke(cr);
            // The dash belongs to the context; left set, it would make the later lines dotted too.
            c.set_dash(cr, nullptr, 0, 0);
        }
    }
}

void Draw(const CairoLibrary& c, cairo_t* cr, const std::vector<LevelSummary>& levels,
          const BalanceTarget* target) {
    const double W = BalanceChart::WIDTH, H = BalanceChart::HEIGHT;
    Frame f;
    // Takes the first and last entries as the range, so the levels must be in rising order and not
    // empty; Write turns an empty list away.
    f.minLevel = levels.front().level;
    // With a single level the range is widened by one, or X would divide by zero.
    f.maxLevel = std::max<double>(levels.back().level, f.minLevel + 1);
    for (const LevelSummary& s : levels) {
        f.maxAttempts = std::max<double>(f.maxAttempts, s.p90Attempts);
        f.maxUnits = std::max(f.maxUnits, s.meanUnitsBought);
    }
    // Only bands that overlap the drawn levels stretch the axis, so a high limit for later levels
    // does not flatten the curves.
    if (target)
        for (const TargetBand& band : target->bands)
            if (band.to >= f.minLevel && band.from <= f.maxLevel)
                f.maxAttempts = std::max({f.maxAttempts, PerWin(band.lostMax), double(band.maxAttempts)});
    // The steps come from the bare maxima, then 5 % of headroom is added and rounded up to a whole
    // step. A maximum of 23 gives step 5, then 24.15, then an axis to 25.
    double attemptStep = TickStep(f.maxAttempts, 5), unitStep = TickStep(f.maxUnits, 5);
    f.maxAttempts = RoundUp(f.maxAttempts * 1.05, attemptStep);
    f.maxUnits = RoundUp(f.maxUnits * 1.05, unitStep);

    c.set_source_rgb(cr, 1, 1, 1);
    c.paint(cr);
    c.select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    c.set_font_size(cr, 13);

    // Grid and axes.
    c.set_line_width(cr, 1);
    // The small slack keeps the top tick when the summed steps land just above the maximum.
    for (double v = 0; v <= f.maxAttempts + 1e-9; v += attemptStep) {
        c.set_source_rgb(cr, 0.9, 0.9, 0.9);
        c.move_to(cr, LEFT, f.Y(v, f.maxAttempts));
        c.line_to(cr, W - RIGHT, f.Y(v, f.maxAttempts));
        c.stroke(cr);
        c.set_source_rgb(cr, 0.2, 0.2, 0.2);
        Text(c, cr, LEFT - 8, f.Y(v, f.maxAttempts), Number(v), 1, 0.5);
    }
    c.set_source_rgb(cr, 0.75, 0.35, 0.05);
    for (double v = 0; v <= f.maxUnits + 1e-9; v += unitStep)
        Text(c, cr, W - RIGHT + 8, f.Y(v, f.maxUnits), Number(v), 0, 0.5);
    c.set_source_rgb(cr, 0.2, 0.2, 0.2);
    double levelStep = TickStep(f.maxLevel - f.minLevel, 10);
    // Starts at the first multiple of the step inside the range: levels 3 to 40 give step 5 and
    // labels from 5 on.
    for (double l = std::ceil(f.minLevel / levelStep) * levelStep; l <= f.maxLevel + 1e-9; l += levelStep)
        Text(c, cr, f.X(l), H - BOTTOM + 8, Number(l), 0.5, 0);
    c.rectangle(cr, LEFT, TOP, W - LEFT - RIGHT, H - TOP - BOTTOM);
    c.stroke(cr);

    if (target) DrawBands(c, cr, f, *target);

    // The 10–90 % band of attempts, then the median over it.
    c.set_source_rgba(cr, 0.2, 0.45, 0.85, 0.25);
    // The outline runs forward along the 90th percentile and back along the 10th, which makes one
    // closed shape to fill. The first point starts the path, the others extend it.
    for (size_t i = 0; i < levels.size(); ++i)
        (i ? c.line_to : c.move_to)(cr, f.X(levels[i].level), f.Y(levels[i].p90Attempts, f.maxAttempts));
    for (size_t i = levels.size(); i-- > 0;)
        c.line_to(cr, f.X(levels[i].level), f.Y(levels[i].p10Attempts, f.maxAttempts));
    c.close_path(cr);
    c.fill(cr);
    c.set_source_rgb(cr, 0.1, 0.3, 0.75);
    c.set_line_width(cr, 2.5);
    for (size_t i = 0; i < levels.size(); ++i)
        (i ? c.line_to : c.move_to)(cr, f.X(levels[i].level), f.Y(levels[i].medianAttempts, f.maxAttempts));
    c.stroke(cr);

    // Units bought on the second axis, dashed.
    double dash[] = {7, 4};
    c.set_dash(cr, dash, 2, 0);
    c.set_source_rgb(cr, 0.85, 0.4, 0.05);
    c.set_line_width(cr, 2);
    for (size_t i = 0; i < levels.size(); ++i)
        (i ? c.line_to : c.move_to)(cr, f.X(levels[i].level), f.Y(levels[i].meanUnitsBought, f.maxUnits));
    c.stroke(cr);
    c.set_dash(cr, nullptr, 0, 0);

    // Titles and legend.
    c.set_source_rgb(cr, 0.1, 0.1, 0.1);
    c.set_font_size(cr, 18);
    Text(c, cr, W / 2, 18, "Attempts per level", 0.5, 0.5);
    c.set_font_size(cr, 14);
    Text(c, cr, W / 2, H - 22, "Level", 0.5, 0.5);
    // The origin is moved to the anchor before turning, so the text turns about its own centre;
    // restore then brings back the upright coordinates.
    c.save(cr);
    c.translate(cr, 24, H / 2);
    c.rotate(cr, -M_PI / 2);
    Text(c, cr, 0, 0, "Lost battles before the win", 0.5, 0.5);
    c.restore(cr);
    c.save(cr);
    c.set_source_rgb(cr, 0.75, 0.35, 0.05);
    c.translate(cr, W - 24, H / 2);
    c.rotate(cr, M_PI / 2);
    Text(c, cr, 0, 0, "Units bought (mean)", 0.5, 0.5);
    c.restore(cr);

    c.set_font_size(cr, 13);
    double lx = LEFT, ly = TOP - 16;
    c.set_source_rgba(cr, 0.2, 0.45, 0.85, 0.25);
    c.rectangle(cr, lx, ly - 6, 26, 12);
    c.fill(cr);
    c.set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(c, cr, lx + 34, ly, "10-90 % of runs", 0, 0.5);
    c.set_source_rgb(cr, 0.1, 0.3, 0.75);
    c.set_line_width(cr, 2.5);
    c.move_to(cr, lx + 160, ly);
    c.line_to(cr, lx + 186, ly);
    c.stroke(cr);
    c.set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(c, cr, lx + 194, ly, "median attempts", 0, 0.5);
    c.set_dash(cr, dash, 2, 0);
    c.set_source_rgb(cr, 0.85, 0.4, 0.05);
    c.move_to(cr, lx + 330, ly);
    c.line_to(cr, lx + 356, ly);
    c.stroke(cr);
    c.set_dash(cr, nullptr, 0, 0);
    c.set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(c, cr, lx + 364, ly, "units bought", 0, 0.5);
    if (target) {
        c.set_source_rgba(cr, 0.2, 0.7, 0.3, 0.28);
        c.rectangle(cr, lx + 480, ly - 6, 26, 12);
        c.fill(cr);
        c.set_source_rgb(cr, 0.1, 0.1, 0.1);
        Text(c, cr, lx + 514, ly, "target share lost", 0, 0.5);
        double dots[] = {2, 3};
        c.set_dash(cr, dots, 2, 0);
        c.set_source_rgb(cr, 0.75, 0.15, 0.15);
        c.set_line_width(cr, 1.5);
        c.move_to(cr, lx + 650, ly);
        c.line_to(cr, lx + 676, ly);
        c.stroke(cr);
        c.set_dash(cr, nullptr, 0, 0);
        c.set_source_rgb(cr, 0.1, 0.1, 0.1);
        Text(c, cr, lx + 684, ly, "most attempts", 0, 0.5);
    }
}

// Cairo keeps the first error on the context, so one look after all the drawing is enough. It has
// to be read before the context is released, which happens on success and failure alike.
std::string Finish(const CairoLibrary& c, cairo_surface_t* surface, cairo_t* cr, const std::string& what) {
    cairo_status_t status = c.status(cr);
    c.destroy(cr);
    if (status == CAIRO_STATUS_SUCCESS) status = c.surface_status(surface);
    return status == CAIRO_STATUS_SUCCESS ? std::string() : what + ": " + c.status_to_string(status);
}

} // namespace

std::string BalanceChart::Write(const std::vector<LevelSummary>& levels, const std::filesystem::path& base,
                                const BalanceTarget* target) {
    if (levels.empty()) return "no level to draw";
    std::string png = base.string() + ".png", svg = base.string() + ".svg";
    std::string error;
    const CairoLibrary* loaded = CairoLibrary::Get(error);
    if (!loaded) return error;
    const CairoLibrary& c = *loaded;

    // Cairo's create calls return an object in an error state rather than null, so Draw can run
    // unchecked and Finish reports the failure.
    cairo_surface_t* image = c.image_surface_create(CAIRO_FORMAT_RGB24, WIDTH, HEIGHT);
    cairo_t* cr = c.create(image);
    Draw(c, cr, levels, target);
    error = Finish(c, image, cr, png);
    if (error.empty() && c.surface_write_to_png(image, png.c_str()) != CAIRO_STATUS_SUCCESS)
        error = png + ": cannot be written";
    c.surface_destroy(image);
    // A failed PNG ends here and no SVG is begun; a failed SVG leaves the finished PNG in place.
    if (!error.empty()) return error;

    cairo_surface_t* vector = c.svg_surface_create(svg.c_str(), WIDTH, HEIGHT);
    cr = c.create(vector);
    Draw(c, cr, levels, target);
    error = Finish(c, vector, cr, svg);
    // Finishing writes out the rest of the SVG, so the status is read after it to catch a failed
    // write.
    c.surface_finish(vector);
    if (error.empty() && c.surface_status(vector) != CAIRO_STATUS_SUCCESS)
        error = svg + ": cannot be written";
    c.surface_destroy(vector);
    return error;
}

} // namespace ostrel

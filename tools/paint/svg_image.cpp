/*
 * Loads an SVG file with librsvg and renders it into the given rectangle through a temporary
 * group, so that op= and opacity= act on the finished image as a whole and not on each of its
 * parts.
 */
#include "svg_image.h"

#include <librsvg/rsvg.h>

#include <filesystem>

#include "args.h"
#include "layers.h"

namespace paint {

void draw_svg_file(cairo_t* cr, const Command& command, std::string& file_used) {
    // An absolute FILE replaces the folder, as the path / operator does.
    file_used = (std::filesystem::path(command.folder) / arg_text(command, 0)).string();
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file_used.c_str(), &error);
    if (!handle) {
        std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        fail(command, "cannot read " + file_used + ": " + message);
    }
    RsvgRectangle viewport{arg_number(command, 1), arg_number(command, 2), arg_number(command, 3),
                           arg_number(command, 4)};
    cairo_push_group(cr);
    bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // Pops the group before looking at the result, so the push is matched even when rendering
    // failed.
    cairo_pop_group_to_source(cr);
    g_object_unref(handle);
    if (!drawn) {
        std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        fail(command, "cannot draw " + file_used + ": " + message);
    }
    cairo_set_operator(cr, parse_operator(option_text(command, "op", "over"), command));
    cairo_paint_with_alpha(cr, option_number(command, "opacity", 1));
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace paint

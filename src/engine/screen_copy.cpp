// Upright copies written straight into the software renderer's screen, headless or a window's.
// SDL's software renderer blends a tinted or scaled copy pixel by pixel in general code, at several
// times the cost of an untinted copy at its own size (which it is left to do); here a row of the
// picture is tinted and premultiplied once for every screen row that shows it, and each pixel then
// costs an add (additive) or a multiply and an add (blended), four pixels at a time. A large glow
// turned at a new angle and reaching far past the screen's edges is turned here too, only the part
// of its turned copy that shows.
#include "engine/screen_copy.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "engine/internal.h"
#include "engine/render.h"
#include "engine/rounding.h"
#include "engine/screen_maps.h"
#include "engine/screen_parts.h"
#include "engine/screen_rows.h"
#include "engine/screen_shown.h"
#include "engine/screen_smoothing.h"
#include "engine/texture_gpu.h"
#include "engine/turned.h"

namespace engine::detail {

namespace {

using namespace pixel_rows;

const std::vector<std::uint32_t>& premultiplied_of(const Texture& picture) {
    TextureGpu& gpu = *picture.gpu;
    if (gpu.target && gpu.pixels_stale) {
        // Read back once for every time something was drawn into it.
        read_back(const_cast<Texture&>(picture));
        gpu.premultiplied.clear();
        gpu.pixels_stale = false;
    }
    std::vector<std::uint32_t>& out = gpu.premultiplied;
    if (out.empty()) {
        out.resize(picture.pixels.size() / 4);
        premultiply(picture.pixels.data(), out.data(), out.size());
    }
    return out;
}

// The colour of a top-to-bottom gradient at a pixel row's centre.
SDL_Color colour_at(const Quad& quad, float y) {
    const float t = std::clamp((y - quad.y[0]) / (quad.y[3] - quad.y[0]), 0.0f, 1.0f);
    const SDL_Color& a = quad.colour[0];
    const SDL_Color& b = quad.colour[3];
    const auto mix = [t](Uint8 from, Uint8 to) {
        return static_cast<Uint8>(std::lround(from + (to - from) * t));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// The texel column under each pixel of a cut's row, and the texel row under each of its rows;
// while a copy is smoothed, the weight of the column after each.
std::vector<int> columns;
std::vector<int> rows;
std::vector<int> column_weights;
bool smoothing = false;

// The copy whose columns were worked out last, so that a picture copied row by row (a strip of
// water, one screen row a copy) maps its columns once; cleared when the columns are made
// otherwise.
struct ColumnsOf {
    float q0, q1, src0, src_len;
    int first, last, size;
    bool operator==(const ColumnsOf&) const = default;
};
ColumnsOf columns_of{};
bool columns_kept = false;
// The pixels of a cut's row that each column falls in, for the shown spans of its rows.
PixelsOfColumns pixels_of_columns;

void columns_under(float q0, float q1, float src0, float src_len, int first, int last, int size) {
    const ColumnsOf now{q0, q1, src0, src_len, first, last, size};
    if (columns_kept && now == columns_of) return;
    texels_under(q0, q1, src0, src_len, first, last, size, columns);
    columns_of = now;
    columns_kept = true;
}

// A small picture copied in the same colour as the copy before it (a scene's sparks in one
// colour) is tinted whole, once, and its rows are written as they are from then on, until it
// is copied in another colour. The first copy in a colour only marks it: a picture whose copies
// change colour each time (sparks fading out) keeps tinting only the texels that show.
const std::uint32_t* tinted_of(const Texture& picture, const Quad& quad) {
    constexpr std::size_t small = 128 * 128;
    TextureGpu& gpu = *picture.gpu;
    const std::uint32_t colour = std::bit_cast<std::uint32_t>(quad.colour[0]);
    if (gpu.target || picture.pixels.size() / 4 > small ||
        colour != std::bit_cast<std::uint32_t>(quad.colour[3])) {
        return nullptr;
    }
    if (!gpu.tinted.empty() && gpu.tinted_colour == colour) return gpu.tinted.data();
    const bool again = gpu.tinted_colour == colour;
    gpu.tinted_colour = colour;
    gpu.tinted.clear();
    if (!again) return nullptr;
    const std::vector<std::uint32_t>& premultiplied = premultiplied_of(picture);
    gpu.tinted.resize(premultiplied.size());
    tint_row(premultiplied.data(), gpu.tinted.data(), static_cast<int>(premultiplied.size()),
             tint_of(quad.colour[0]));
    return gpu.tinted.data();
}

// The smoothed texels of a screen row, from a row of texels already mixed between two rows.
void mix_row(const std::uint32_t* texels, int count, std::uint32_t* row) {
    mix_columns(texels, columns.data(), column_weights.data(), count, row);
}

// The texels under a row of the cut's pixels; at the picture's own size, a row of it as it is.
void gather(const std::uint32_t* texels, int count, std::uint32_t* row) {
    if (columns.back() - columns.front() == count - 1) {
        std::copy_n(texels + columns.front(), count, row);
    } else {
        gather_row(texels, columns.data(), count, row);
    }
}

// The tinted texels under a row of the cut's pixels. A magnified picture, whose texels each
// show in more than one pixel, is tinted before its texels are spread over the row.
void prepare_row(const std::uint32_t* texels, int count, const Tint& tint, SDL_BlendMode blend,
                 std::uint32_t* row) {
    if (smoothing) {
        mix_row(texels, count, row);
        tint_row(row, count, tint);
        return;
    }
    // Covering in white at full alpha takes the texels as they are.
    if (blend == SDL_BLENDMODE_NONE && white_at_full_alpha(tint)) {
        gather(texels, count, row);
        return;
    }
    // A mirrored copy runs through its columns backwards.
    const int first = std::min(columns.front(), columns.back());
    const int last = std::max(columns.front(), columns.back()) + 1;
    if (last - first >= count) {
        gather(texels, count, row);
        tint_row(row, count, tint);
        return;
    }
    static std::vector<std::uint32_t> tinted_texels;
    tinted_texels.resize(static_cast<std::size_t>(last));
    tint_row(texels + first, tinted_texels.data() + first, last - first, tint);
    gather_row(tinted_texels.data(), columns.data(), count, row);
}

void write_row(std::uint32_t* pixels, const std::uint32_t* row, int count, SDL_BlendMode blend) {
    if (blend == SDL_BLENDMODE_ADD) {
        add_row(pixels, row, count);
    } else if (blend == SDL_BLENDMODE_BLEND) {
        blend_row(pixels, row, count);
    } else {
        cover_row(pixels, row, count);
    }
}

// Writes the cut's pixels row by row; texels_of(texel row) gives the premultiplied texels of a
// row of the picture, indexed by the columns, or with `tinted`, those texels under the quad's
// one colour already. With the picture's shown spans, a blended or added copy whose columns rise
// writes only the pixels of each row that can show under its tint.
template <typename TexelsOf>
void draw_rows(SDL_Surface* screen, const Quad& quad, SDL_BlendMode blend, const Cut& cut,
               TexelsOf texels_of, bool tinted = false, const ShownSpans* shown = nullptr) {
    static std::vector<std::uint32_t> row;
    const int count = cut.right - cut.left;
    row.resize(static_cast<std::size_t>(count));
    flush_pending();
    const bool gradient = std::bit_cast<std::uint32_t>(quad.colour[0]) !=
                          std::bit_cast<std::uint32_t>(quad.colour[3]);
    Tint tint = tint_of(quad.colour[0]);
    const int level = gradient ? 0 : shown_level(tint.alpha);
    // Tinted texels side by side, as at the picture's own size, are written as they lie.
    const bool in_order = tinted && columns.back() - columns.front() == count - 1;
    const std::uint32_t* prepared = row.data();
    int prepared_row = -1;
    for (int y = cut.top; y < cut.bottom; ++y) {
        const int texel_row = rows[static_cast<std::size_t>(y - cut.top)];
        if (gradient) {
            tint = tint_of(colour_at(quad, static_cast<float>(y) + 0.5f));
            prepared_row = -1;
        }
        int from = 0;
        int to = count;
        if (shown && !pixels_of_columns.shown(*shown, texel_row, level, from, to)) continue;
        // A row of a picture copied smaller, shown in this screen row only, goes over the
        // screen in one pass.
        const bool once =
            y + 1 == cut.bottom || rows[static_cast<std::size_t>(y + 1 - cut.top)] != texel_row;
        if (once && !tinted && !smoothing && blend != SDL_BLENDMODE_NONE &&
            std::abs(columns.back() - columns.front()) + 1 >= count &&
            write_gathered(screen_row(screen, y, cut.left + from), texels_of(texel_row),
                           columns.data() + from, to - from, tint, blend == SDL_BLENDMODE_ADD)) {
            prepared_row = -1;
            continue;
        }
        if (texel_row != prepared_row) {
            const std::uint32_t* texels = texels_of(texel_row);
            if (in_order) {
                prepared = texels + columns.front();
            } else if (tinted) {
                gather_row(texels, columns.data(), count, row.data());
            } else {
                prepare_row(texels, count, tint, blend, row.data());
            }
            prepared_row = texel_row;
        }
        write_row(screen_row(screen, y, cut.left + from), prepared + from, to - from, blend);
    }
}

}  // namespace

namespace {

// The pixels a software renderer draws into: the headless screen, or the window's own surface.
// Only a software renderer owns the window's surface; asking for it under another renderer
// would take the window away from it.
SDL_Surface* software_screen(const State& s) {
    if (s.headless) return s.offscreen;
    return s.window ? SDL_GetWindowSurface(s.window) : nullptr;
}

// Screens whose pixels lie as the pictures' do, B G R A in memory; the window's may leave the
// alpha byte unused.
bool same_layout(const SDL_Surface* screen) {
    const Uint32 format = screen->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

}  // namespace

CopyTarget copy_target() {
    const State& s = state();
    if (!render().software) return {};
    // A target's copies are drawn whole, unsmoothed as SDL draws into it.
    if (render().target) {
        SDL_Surface* canvas = selected_canvas();
        return canvas ? CopyTarget{canvas, true, false} : CopyTarget{};
    }
    SDL_Surface* screen = software_screen(s);
    if (!screen || !same_layout(screen)) return {};
    return {screen, !s.headless || s.rasterise_screen, !s.headless || s.smooth_screen};
}

namespace {

// Each row of the cut is a row of its own when smoothed: the two texel rows around its centre
// mixed, over the columns that show.
void draw_smoothed(SDL_Surface* screen, const Texture& picture, const SourceRect& source,
                   SDL_BlendMode blend, const Quad& quad, const Cut& cut) {
    static std::vector<int> texel_rows;
    static std::vector<int> row_weights;
    static std::vector<std::uint32_t> mixed;
    samples_under(quad.x[0], quad.x[1], source.x, source.w, cut.left, cut.right, picture.width,
                  columns, column_weights);
    columns_kept = false;
    samples_under(quad.y[0], quad.y[3], source.y, source.h, cut.top, cut.bottom, picture.height,
                  texel_rows, row_weights);
    rows.resize(texel_rows.size());
    std::iota(rows.begin(), rows.end(), 0);
    const int first = std::min(columns.front(), columns.back());
    const int last = std::min(picture.width, std::max(columns.front(), columns.back()) + 2);
    mixed.resize(static_cast<std::size_t>(picture.width));
    const std::uint32_t* premultiplied = premultiplied_of(picture).data();
    smoothing = true;
    draw_rows(screen, quad, blend, cut, [&](int row) -> const std::uint32_t* {
        const auto at = static_cast<std::size_t>(row);
        const std::uint32_t* upper =
            premultiplied + static_cast<std::size_t>(texel_rows[at]) * picture.width;
        const auto weight = static_cast<std::uint32_t>(row_weights[at]);
        if (weight == 0) return upper;
        mix_rows(upper, upper + picture.width, weight, first, last, mixed.data());
        return mixed.data();
    });
    smoothing = false;
}

// Grown by half again or more, a copy shows its texels as blocks unless smoothed. The slight
// scaling of the whole screen in full screen does not, and smoothing every pixel of it would
// cost frames.
bool magnified(const SourceRect& source, const Quad& quad) {
    constexpr float blocky = 1.5f;
    return quad.x[1] - quad.x[0] >= blocky * std::fabs(source.w) ||
           quad.y[3] - quad.y[0] >= blocky * std::fabs(source.h);
}

}  // namespace

void draw_copy(const CopyTarget& target, const Texture& picture, const SourceRect& source,
               SDL_BlendMode blend, const Quad& quad) {
    const Cut cut = cut_to_clip(quad);
    if (cut.left >= cut.right || cut.top >= cut.bottom) return;
    if (target.smooth && magnified(source, quad)) {
        draw_smoothed(target.screen, picture, source, blend, quad, cut);
        return;
    }
    columns_under(quad.x[0], quad.x[1], source.x, source.w, cut.left, cut.right, picture.width);
    texels_under(quad.y[0], quad.y[3], source.y, source.h, cut.top, cut.bottom, picture.height,
                 rows);
    const std::uint32_t* tinted = tinted_of(picture, quad);
    const std::uint32_t* texels = tinted ? tinted : premultiplied_of(picture).data();
    const bool rising = columns.front() <= columns.back();
    const ShownSpans* shown = nullptr;
    if (shown_spans_on && blend != SDL_BLENDMODE_NONE && rising && !picture.gpu->target &&
        picture.width <= ShownSpans::widest) {
        shown = &shown_spans(picture);
        pixels_of_columns.map(columns.data(), cut.right - cut.left);
    }
    draw_rows(
        target.screen, quad, blend, cut,
        [&](int texel_row) { return texels + static_cast<std::size_t>(texel_row) * picture.width; },
        tinted != nullptr, shown);
}

namespace {

// Where a horizontal line at y crosses the parallelogram: its leftmost and rightmost points.
bool span_at(const Quad& quad, float y, float& left, float& right) {
    left = std::numeric_limits<float>::max();
    right = std::numeric_limits<float>::lowest();
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const float y0 = quad.y[i], y1 = quad.y[j];
        if ((y < std::min(y0, y1)) || (y >= std::max(y0, y1))) continue;
        const float x = quad.x[i] + (quad.x[j] - quad.x[i]) * (y - y0) / (y1 - y0);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return left < right;
}

// The texel under each pixel of a row, stepping through the picture along the affine map.
void gather_affine(const std::uint32_t* texels, int width, int height, float u, float v, float du,
                   float dv, int count, std::uint32_t* row) {
    for (int x = 0; x < count; ++x, u += du, v += dv) {
        const int column = std::clamp(floor_int(u), 0, width - 1);
        const int line = std::clamp(floor_int(v), 0, height - 1);
        row[x] = texels[static_cast<std::size_t>(line) * width + column];
    }
}

// The quad's corners on a grid of 1/256 pixel, moved by whole pixels so that its first corner
// lies in the pixel at the origin: a quad drawn elsewhere by whole pixels comes out the same.
Quad snapped_near_origin(const Quad& quad, int& origin_x, int& origin_y) {
    origin_x = static_cast<int>(std::floor(quad.x[0]));
    origin_y = static_cast<int>(std::floor(quad.y[0]));
    Quad near = quad;
    for (int i = 0; i < 4; ++i) {
        near.x[i] = std::nearbyint((quad.x[i] - static_cast<float>(origin_x)) * 256) / 256;
        near.y[i] = std::nearbyint((quad.y[i] - static_cast<float>(origin_y)) * 256) / 256;
    }
    return near;
}

}  // namespace

bool copy_parallelogram_onto_screen(const CopyTarget& target, const Texture& picture,
                                    const SourceRect& source, SDL_BlendMode blend,
                                    const Quad& drawn) {
    int origin_x, origin_y;
    const Quad quad = snapped_near_origin(drawn, origin_x, origin_y);
    // The picture's x axis runs along the top edge, its y axis down the left one.
    const float ax = quad.x[1] - quad.x[0], ay = quad.y[1] - quad.y[0];
    const float bx = quad.x[3] - quad.x[0], by = quad.y[3] - quad.y[0];
    const float det = ax * by - ay * bx;
    if (!target.screen || picture.pixels.empty() || det == 0) return false;
    const Quad bounds{{std::min({quad.x[0], quad.x[1], quad.x[2], quad.x[3]}),
                       std::max({quad.x[0], quad.x[1], quad.x[2], quad.x[3]})},
                      {std::min({quad.y[0], quad.y[1], quad.y[2], quad.y[3]}), 0, 0,
                       std::max({quad.y[0], quad.y[1], quad.y[2], quad.y[3]})},
                      {}};
    if (!target.rasterise) return true;
    const SDL_Rect& clip = render().clip_rect;
    const int clip_left = clip.x - origin_x, clip_right = clip.x + clip.w - origin_x;
    const int top = std::max(clip.y - origin_y, static_cast<int>(std::lround(bounds.y[0])));
    const int bottom =
        std::min(clip.y + clip.h - origin_y, static_cast<int>(std::lround(bounds.y[3])));
    const std::uint32_t* premultiplied = premultiplied_of(picture).data();
    // Texels a pixel to the right and a pixel down.
    const float du = source.w * by / det, dv = -source.h * ay / det;
    const float u_per_y = -source.w * bx / det, v_per_y = source.h * ax / det;
    const bool level = quad.y[0] == quad.y[1];
    static std::vector<std::uint32_t> row;
    flush_pending();
    for (int y = top; y < bottom; ++y) {
        const float centre = static_cast<float>(y) + 0.5f;
        float left, right;
        if (!span_at(quad, centre, left, right)) continue;
        const int first = std::max(clip_left, static_cast<int>(std::lround(left)));
        const int last = std::min(clip_right, static_cast<int>(std::lround(right)));
        if (first >= last) continue;
        const int count = last - first;
        row.resize(static_cast<std::size_t>(count));
        const float px = static_cast<float>(first) + 0.5f - quad.x[0];
        const float py = centre - quad.y[0];
        gather_affine(premultiplied, picture.width, picture.height,
                      source.x + du * px + u_per_y * py, source.y + dv * px + v_per_y * py, du, dv,
                      count, row.data());
        const Tint tint = tint_of(level ? colour_at(quad, centre) : quad.colour[0]);
        if (blend != SDL_BLENDMODE_NONE || !white_at_full_alpha(tint)) {
            tint_row(row.data(), count, tint);
        }
        write_row(screen_row(target.screen, y + origin_y, first + origin_x), row.data(), count,
                  blend);
    }
    return true;
}

bool fill_onto_screen(const CopyTarget& target, SDL_BlendMode blend, const Quad& quad) {
    if (!target.screen || mirrored(quad)) return false;
    const Cut cut = cut_to_clip(quad);
    if (!target.rasterise || cut.left >= cut.right || cut.top >= cut.bottom) return true;
    // The colour as a premultiplied texel of a picture in one colour, tinted by nothing.
    const SDL_Color colour = quad.colour[0];
    const auto premultiplied = [&colour](Uint8 channel) {
        return static_cast<std::uint32_t>(channel) * colour.a / 255u;
    };
    const std::uint32_t texel = static_cast<std::uint32_t>(255 - colour.a) << 24 |
                                premultiplied(colour.r) << 16 | premultiplied(colour.g) << 8 |
                                premultiplied(colour.b);
    if (blend == SDL_BLENDMODE_BLEND && colour.a == 255) blend = SDL_BLENDMODE_NONE;
    static std::vector<std::uint32_t> row;
    const int count = cut.right - cut.left;
    row.assign(static_cast<std::size_t>(count), texel);
    flush_pending();
    for (int y = cut.top; y < cut.bottom; ++y) {
        std::uint32_t* pixels = screen_row(target.screen, y, cut.left);
        if (blend == SDL_BLENDMODE_BLEND) {
            fill_row(pixels, count, texel & 0xFFFFFFu, 255u - colour.a);
        } else {
            write_row(pixels, row.data(), count, blend);
        }
    }
    return true;
}

bool copy_mirrored_onto_screen(const CopyTarget& target, const Texture& picture,
                               const SourceRect& source, SDL_BlendMode blend, const Quad& quad) {
    Quad upright = quad;
    SourceRect backwards = source;
    if (quad.x[1] < quad.x[0]) {
        std::swap(upright.x[0], upright.x[1]);
        std::swap(upright.x[3], upright.x[2]);
        backwards.x += backwards.w;
        backwards.w = -backwards.w;
    }
    if (quad.y[3] < quad.y[0]) {
        // The colours go with the corners: a gradient still runs from the quad's top.
        std::swap(upright.y[0], upright.y[3]);
        std::swap(upright.y[1], upright.y[2]);
        std::swap(upright.colour[0], upright.colour[3]);
        std::swap(upright.colour[1], upright.colour[2]);
        backwards.y += backwards.h;
        backwards.h = -backwards.h;
    }
    if (!takes(target, upright, picture)) return false;
    if (target.rasterise) draw_copy(target, picture, backwards, blend, upright);
    return true;
}

namespace {

bool copy_turned_onto_screen(const Texture& picture, const TurnStep& turn, SDL_BlendMode blend,
                             const Quad& quad) {
    const CopyTarget target = copy_target();
    if (!takes(target, quad, picture) || left_to_renderer(quad, static_cast<float>(turn.width),
                                                          static_cast<float>(turn.height), blend)) {
        return false;
    }
    const Cut cut = cut_to_clip(quad);
    const double shown =
        static_cast<double>(std::max(0, cut.right - cut.left)) * std::max(0, cut.bottom - cut.top);
    const double whole = static_cast<double>(quad.x[1] - quad.x[0]) * (quad.y[3] - quad.y[0]);
    // A turned copy that mostly shows is worth making once and keeping.
    if (shown >= whole / 2) return false;
    if (!target.rasterise || shown == 0) return true;
    texels_under(quad.x[0], quad.x[1], 0, static_cast<float>(turn.width), cut.left, cut.right,
                 turn.width, columns);
    columns_kept = false;
    texels_under(quad.y[0], quad.y[3], 0, static_cast<float>(turn.height), cut.top, cut.bottom,
                 turn.height, rows);
    // Only the columns that show are turned, counted from the first of them.
    const int first = columns.front();
    const int last = columns.back() + 1;
    for (int& column : columns)
        column -= first;
    static std::vector<std::uint32_t> turned;
    static std::vector<std::uint32_t> premultiplied;
    turned.resize(static_cast<std::size_t>(last - first));
    premultiplied.resize(turned.size());
    draw_rows(target.screen, quad, blend, cut, [&](int texel_row) {
        turned_row(picture, turn, texel_row, first, last, turned.data());
        premultiply(reinterpret_cast<const std::uint8_t*>(turned.data()), premultiplied.data(),
                    premultiplied.size());
        return premultiplied.data();
    });
    return true;
}

// Whether a sprite's turned copy would lie wholly inside the clip rectangle, wherever it is
// turned: then it shows whole, and the turn need not be worked out.
bool shows_whole(const Sprite& sprite) {
    const float radius = std::hypot(sprite.w, sprite.h) / 2;
    const float cx = sprite.x + sprite.w / 2;
    const float cy = sprite.y + sprite.h / 2;
    const SDL_FPoint first = to_destination(cx - radius, cy - radius);
    const SDL_FPoint last = to_destination(cx + radius, cy + radius);
    const SDL_Rect& clip = render().clip_rect;
    return first.x >= static_cast<float>(clip.x) && first.y >= static_cast<float>(clip.y) &&
           last.x <= static_cast<float>(clip.x + clip.w) &&
           last.y <= static_cast<float>(clip.y + clip.h);
}

}  // namespace

bool turn_large_onto_screen(const Texture& picture, const Sprite& sprite, float scale,
                            std::uint32_t colour) {
    if (render().colour == ColourMode::set || shows_whole(sprite)) return false;
    const TurnStep turn = turn_step(picture, sprite.angle);
    if (keeps_turned_copy(picture, turn)) return false;
    const float w = static_cast<float>(turn.width) * scale;
    const float h = static_cast<float>(turn.height) * scale;
    const float x = sprite.x + (sprite.w - w) / 2;
    const float y = sprite.y + (sprite.h - h) / 2;
    const SDL_FPoint first = to_destination(x, y);
    const SDL_FPoint last = to_destination(x + w, y + h);
    const SDL_Color vertex = vertex_colour(colour);
    const Quad quad{{first.x, last.x, last.x, first.x},
                    {first.y, first.y, last.y, last.y},
                    {vertex, vertex, vertex, vertex}};
    // At alpha 0 it would leave every pixel as it was.
    if (vertex.a == 0) return takes(copy_target(), quad, picture);
    const SDL_BlendMode blend =
        render().blend == BlendMode::add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    return copy_turned_onto_screen(picture, turn, blend, quad);
}

}  // namespace engine::detail

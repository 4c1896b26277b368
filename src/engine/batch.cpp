#include "engine/batch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/internal.h"
#include "engine/render.h"

namespace engine::detail {

namespace {

// The pending quads, in segments of one texture and blend mode each. Its storage only ever
// grows, so that a frame like the last allocates nothing: quads are written in place, and the
// indices, the same 0 1 2 0 2 3 for every quad, are written once for each quad of room when
// the room is made. The segments go to the renderer together, when something else needs the
// renderer or the frame ends, each as one geometry call.
struct Segment {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    int first;  // quad
    int quads;
};

struct Run {
    int quads = 0;
    int room = 0;  // quads that the storage holds
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Segment> segments;
};
Run run;

// SDL's software renderer turns a quad that is an upright rectangle of one colour into a
// rectangle copy (or, untextured, a fill). Copies sample correctly, but when one is scaled
// and cut by the clip rectangle the cut shifts its texels, and fills always blend normally,
// even when additive blending is asked for. Everything else is rasterised as triangles,
// which clip and blend correctly but map texture coordinates onto texels first..last instead
// of first..last+1: the last column and row of the source shrink to a sliver (on a 2 x 2
// texture only the first texel shows, so per-vertex colours on one came out near-black).
// Triangles therefore get their far edges pushed one texel out, into the repeated edge
// column and row that the software renderer's textures carry.
enum class UvRule { exact, software_copy, software_triangles };

inline bool upright(const Quad& q) {
    return q.x[0] == q.x[3] && q.x[1] == q.x[2] && q.y[0] == q.y[1] && q.y[3] == q.y[2];
}

// Top corners of one colour and bottom corners of another, as text is drawn.
inline bool top_to_bottom(const Quad& q) {
    const auto word = [&q](int corner) { return std::bit_cast<std::uint32_t>(q.colour[corner]); };
    return word(0) == word(1) && word(3) == word(2);
}

inline bool upright_one_colour(const Quad& q) {
    bool upright = q.x[0] == q.x[3] && q.x[1] == q.x[2] && q.y[0] == q.y[1] && q.y[3] == q.y[2];
    const auto word = [&q](int corner) { return std::bit_cast<std::uint32_t>(q.colour[corner]); };
    bool one_colour = word(0) == word(1) && word(0) == word(2) && word(0) == word(3);
    return upright && one_colour;
}

bool inside_clip(const Quad& q) {
    const SDL_Rect& clip = render().clip_rect;
    return std::min(q.x[0], q.x[1]) >= clip.x && std::max(q.x[0], q.x[1]) <= clip.x + clip.w &&
           std::min(q.y[0], q.y[3]) >= clip.y && std::max(q.y[0], q.y[3]) <= clip.y + clip.h;
}

// Moves a corner by a fraction of a pixel, too little to change which pixels the quad
// covers, so that the software renderer no longer sees a rectangle.
void keep_as_triangles(Quad& q) {
    q.x[2] += 1.0f / 64;
}

enum class Route { copy, cut_copies, triangles };

bool whole_texels(const SourceRect& source) {
    return source.x == std::floor(source.x) && source.y == std::floor(source.y) && source.w > 0 &&
           source.h > 0;
}

// How the software renderer is to draw a quad. A scaled copy that the clip rectangle cuts is
// cut here instead (see append_cut_copies): the renderer's own cut would shift the texels,
// and one reaching past the screen would first be scaled whole into a picture of its own.
Route software_route(Quad& q, const SourceRect& source) {
    if (!upright_one_colour(q)) return Route::triangles;
    bool unscaled = q.x[1] - q.x[0] == source.w && q.y[3] - q.y[0] == source.h;
    if (unscaled || inside_clip(q)) return Route::copy;
    if (q.x[1] > q.x[0] && q.y[3] > q.y[0] && whole_texels(source)) return Route::cut_copies;
    keep_as_triangles(q);
    return Route::triangles;
}

// Part of a scaled copy along one axis: whole source texels and the pixels they cover.
struct Span {
    float first_texel, texels;
    float from, to;
};

// The visible part of a scaled span from q0 to q1 (source texels src0 onwards, src_len of
// them) inside clip0..clip1: the texels that show whole, and the partly cut texel at either
// end stretched over the part of it that shows. Each maps exactly, so no texel moves.
int visible_spans(float q0, float q1, float src0, float src_len, float clip0, float clip1,
                  Span out[3]) {
    const float left = std::max(q0, clip0);
    const float right = std::min(q1, clip1);
    if (left >= right) return 0;
    const float per_texel = (q1 - q0) / src_len;
    const float texel_left = (left - q0) / per_texel;
    const float texel_right = (right - q0) / per_texel;
    const float a = std::ceil(texel_left);
    const float b = std::floor(texel_right);
    if (a > b) {
        out[0] = {src0 + std::floor(texel_left), 1, left, right};
        return 1;
    }
    int count = 0;
    if (texel_left < a) out[count++] = {src0 + a - 1, 1, left, q0 + a * per_texel};
    if (b > a) out[count++] = {src0 + a, b - a, q0 + a * per_texel, q0 + b * per_texel};
    if (texel_right > b) out[count++] = {src0 + b, 1, q0 + b * per_texel, right};
    return count;
}

// Texture coordinates of the two ends of a source span, in texels of a stored side of n.
// The software renderer truncates coordinate x n to whole texels; the small biases keep
// float error from rounding an edge down into the texel before it.
void span_uv(float first, float last, int n, UvRule rule, float& u_first, float& u_last) {
    float size = static_cast<float>(n);
    switch (rule) {
        case UvRule::exact:
            u_first = first / size;
            u_last = last / size;
            return;
        case UvRule::software_copy:
            u_first = (first + 0.25f) / size;
            u_last = (last + 0.25f) / size;
            return;
        case UvRule::software_triangles: {
            float low = (std::min(first, last) + 0.5f) / size;
            float high = std::min(1.0f, (std::max(first, last) + 1.5f) / size);
            u_first = first <= last ? low : high;
            u_last = first <= last ? high : low;
            return;
        }
    }
}

float clamp_unit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Texture coordinates of a quad's corners. SDL refuses a whole call if one coordinate lies
// outside the texture, so a source rectangle reaching past the picture is cut to its edge.
struct QuadUv {
    SDL_FPoint corner[4];
};

QuadUv quad_uv(const SourceRect& source, int stored_w, int stored_h, UvRule rule) {
    float left, right, top, bottom;
    span_uv(source.x, source.x + source.w, stored_w, rule, left, right);
    span_uv(source.y, source.y + source.h, stored_h, rule, top, bottom);
    left = clamp_unit(left);
    right = clamp_unit(right);
    top = clamp_unit(top);
    bottom = clamp_unit(bottom);
    return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
}

// What the coordinates of a quad depend on. Compared by their bits, as a zero and a negative
// zero give coordinates of different signs.
struct UvKey {
    SourceRect source;
    int stored_w, stored_h;
    UvRule rule;
};
static_assert(sizeof(UvKey) == sizeof(SourceRect) + 3 * sizeof(int), "no padding to compare");

// Particles, tiles and most sprites repeat one picture quad after quad, so the coordinates
// of the last quad are kept.
struct UvCache {
    UvKey key;
    QuadUv uv;
    bool valid = false;
};
UvCache uv_cache;

const QuadUv& uv_of(const QuadTexture& texture, const SourceRect& source, UvRule rule) {
    const UvKey key{source, texture.stored_w, texture.stored_h, rule};
    if (!uv_cache.valid || std::memcmp(&key, &uv_cache.key, sizeof key) != 0) {
        uv_cache = {key, quad_uv(source, texture.stored_w, texture.stored_h, rule), true};
    }
    return uv_cache.uv;
}

void start_run(SDL_Texture* texture, SDL_BlendMode blend) {
    if (!run.segments.empty()) {
        const Segment& last = run.segments.back();
        if (last.texture == texture && last.blend == blend) return;
    }
    run.segments.push_back({texture, blend, run.quads, 0});
}

// Out of line: it runs only while the storage is still growing.
[[gnu::noinline]] void grow() {
    run.room = std::max(1024, run.room * 2);
    const auto quads = static_cast<std::size_t>(run.room);
    run.vertices.resize(quads * 4);
    run.indices.reserve(quads * 6);
    for (std::size_t quad = run.indices.size() / 6; quad < quads; ++quad) {
        const int first = static_cast<int>(quad * 4);
        for (int offset : {0, 1, 2, 0, 2, 3})
            run.indices.push_back(first + offset);
    }
}

inline void append(const Quad& q, const QuadUv& uv) {
    if (run.quads == run.room) grow();
    ++run.segments.back().quads;
    SDL_Vertex* out = &run.vertices[static_cast<std::size_t>(run.quads++) * 4];
    // Written out, not looped: the compiler leaves a loop of four rolled up.
    out[0] = {{q.x[0], q.y[0]}, q.colour[0], uv.corner[0]};
    out[1] = {{q.x[1], q.y[1]}, q.colour[1], uv.corner[1]};
    out[2] = {{q.x[2], q.y[2]}, q.colour[2], uv.corner[2]};
    out[3] = {{q.x[3], q.y[3]}, q.colour[3], uv.corner[3]};
}

// SDL's software renderer works out texture coordinates as texel x twice the triangle's area
// in 32 bits, which overflows for a large triangle on a large texture: a picture scaled
// beyond the screen's edges comes out sheared along the triangles' seams, or the renderer
// reads outside the texture. Such triangles are therefore cut on the CPU, to the clip
// rectangle and into square tiles. Smaller triangles are left to the renderer, which maps
// them exactly. Position, texture coordinate
// and colour all vary linearly over a triangle, so each piece keeps the mapping of the
// triangle it was cut from, up to the renderer truncating each new corner to a whole texel:
// at the game's magnifications of at most three, a shift of at most three pixels.
struct ClipVertex {
    float x, y, u, v, r, g, b, a;
};

constexpr float tile_side = 256;
// A triangle cut to the clip rectangle has at most seven corners, and a tile's four cuts add
// at most four more.
constexpr int max_corners = 12;
// Twice a triangle's area, in the renderer's half-pixel units, times a texel coordinate
// must stay below 2^31; this leaves a margin of two.
constexpr double largest_area_times_texels = 1 << 30;

bool too_large(float width, float height, const QuadTexture& texture) {
    const double doubled_area = 8.0 * width * height;
    return doubled_area * std::max(texture.stored_w, texture.stored_h) >= largest_area_times_texels;
}

ClipVertex mix(const ClipVertex& p, const ClipVertex& q, float t) {
    const auto at = [t](float a, float b) { return a + (b - a) * t; };
    return {at(p.x, q.x), at(p.y, q.y), at(p.u, q.u), at(p.v, q.v),
            at(p.r, q.r), at(p.g, q.g), at(p.b, q.b), at(p.a, q.a)};
}

// Keeps the part of a convex polygon on the inner side of one clip edge: where
// side x (coordinate - bound) is not negative. Returns the new number of vertices.
int clip_polygon(const ClipVertex* in, int count, ClipVertex* out, bool on_x, float bound,
                 float side) {
    const auto inner = [&](const ClipVertex& p) { return side * ((on_x ? p.x : p.y) - bound); };
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const ClipVertex& p = in[i];
        const ClipVertex& q = in[(i + 1) % count];
        const float dp = inner(p);
        const float dq = inner(q);
        if (dp >= 0) out[kept++] = p;
        if ((dp >= 0) != (dq >= 0)) out[kept++] = mix(p, q, dp / (dp - dq));
    }
    return kept;
}

ClipVertex clip_vertex(const Quad& q, const QuadUv& uv, int corner) {
    const SDL_Color& c = q.colour[corner];
    return {q.x[corner],
            q.y[corner],
            uv.corner[corner].x,
            uv.corner[corner].y,
            static_cast<float>(c.r),
            static_cast<float>(c.g),
            static_cast<float>(c.b),
            static_cast<float>(c.a)};
}

SDL_Vertex vertex_of(const ClipVertex& p) {
    const auto byte = [](float value) {
        return static_cast<Uint8>(std::clamp(std::nearbyint(value), 0.0f, 255.0f));
    };
    return {{p.x, p.y}, {byte(p.r), byte(p.g), byte(p.b), byte(p.a)}, {p.u, p.v}};
}

// A convex polygon as a fan, two triangles to each quad slot of the run (the last one
// degenerate when the count is odd).
void append_polygon(const ClipVertex* polygon, int count) {
    for (int i = 1; i + 1 < count; i += 2) {
        if (run.quads == run.room) grow();
        ++run.segments.back().quads;
        SDL_Vertex* out = &run.vertices[static_cast<std::size_t>(run.quads++) * 4];
        out[0] = vertex_of(polygon[0]);
        out[1] = vertex_of(polygon[i]);
        out[2] = vertex_of(polygon[i + 1]);
        out[3] = vertex_of(polygon[std::min(i + 2, count - 1)]);
    }
}

struct Bounds {
    float left, top, right, bottom;
};

// Cuts a convex polygon to a rectangle; each of the four cuts adds at most one corner.
// Returns the corners left, in `polygon`.
int cut_to(ClipVertex* polygon, int count, const Bounds& box) {
    ClipVertex other[max_corners];
    count = clip_polygon(polygon, count, other, true, box.left, 1);
    count = clip_polygon(other, count, polygon, true, box.right, -1);
    count = clip_polygon(polygon, count, other, false, box.top, 1);
    return clip_polygon(other, count, polygon, false, box.bottom, -1);
}

Bounds bounds_of(const ClipVertex* polygon, int count) {
    Bounds box{polygon[0].x, polygon[0].y, polygon[0].x, polygon[0].y};
    for (int i = 1; i < count; ++i) {
        box = {std::min(box.left, polygon[i].x), std::min(box.top, polygon[i].y),
               std::max(box.right, polygon[i].x), std::max(box.bottom, polygon[i].y)};
    }
    return box;
}

void append_tiled(const ClipVertex* polygon, int count, const QuadTexture& texture) {
    const Bounds box = bounds_of(polygon, count);
    if (!too_large(box.right - box.left, box.bottom - box.top, texture)) {
        append_polygon(polygon, count);
        return;
    }
    for (float top = std::floor(box.top / tile_side) * tile_side; top < box.bottom;
         top += tile_side) {
        for (float left = std::floor(box.left / tile_side) * tile_side; left < box.right;
             left += tile_side) {
            ClipVertex tile[max_corners];
            std::copy(polygon, polygon + count, tile);
            const int corners = cut_to(tile, count, {left, top, left + tile_side, top + tile_side});
            append_polygon(tile, corners);
        }
    }
}

void append_clipped(const Quad& q, const QuadUv& uv, const QuadTexture& texture) {
    const SDL_Rect& clip = render().clip_rect;
    const Bounds clip_box{static_cast<float>(clip.x), static_cast<float>(clip.y),
                          static_cast<float>(clip.x + clip.w), static_cast<float>(clip.y + clip.h)};
    for (const auto& triangle : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
        ClipVertex polygon[max_corners];
        for (int i = 0; i < 3; ++i) {
            polygon[i] = clip_vertex(q, uv, triangle[static_cast<size_t>(i)]);
        }
        append_tiled(polygon, cut_to(polygon, 3, clip_box), texture);
    }
}

bool needs_cutting(const Quad& q, const QuadTexture& texture) {
    const auto [left, right] = std::minmax({q.x[0], q.x[1], q.x[2], q.x[3]});
    const auto [top, bottom] = std::minmax({q.y[0], q.y[1], q.y[2], q.y[3]});
    return too_large(right - left, bottom - top, texture);
}

}  // namespace

namespace {

// A scaled copy cut by the clip rectangle, as up to nine copies of whole texels.
void append_cut_copies(const QuadTexture& texture, const SourceRect& source, Quad quad) {
    const SDL_Rect& clip = render().clip_rect;
    Span across[3];
    Span down[3];
    const int columns =
        visible_spans(quad.x[0], quad.x[1], source.x, source.w, static_cast<float>(clip.x),
                      static_cast<float>(clip.x + clip.w), across);
    const int rows =
        visible_spans(quad.y[0], quad.y[3], source.y, source.h, static_cast<float>(clip.y),
                      static_cast<float>(clip.y + clip.h), down);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Span& x = across[column];
            const Span& y = down[row];
            quad.x[0] = quad.x[3] = x.from;
            quad.x[1] = quad.x[2] = x.to;
            quad.y[0] = quad.y[1] = y.from;
            quad.y[2] = quad.y[3] = y.to;
            const SourceRect piece{x.first_texel, y.first_texel, x.texels, y.texels};
            append(quad, uv_of(texture, piece, UvRule::software_copy));
        }
    }
}

}  // namespace

void forget_covered_by(const Quad& opaque) {
    if (!upright(opaque)) return;
    const SDL_Rect& clip = render().clip_rect;
    const bool covers = std::min(opaque.x[0], opaque.x[1]) <= clip.x &&
                        std::max(opaque.x[0], opaque.x[1]) >= clip.x + clip.w &&
                        std::min(opaque.y[0], opaque.y[3]) <= clip.y &&
                        std::max(opaque.y[0], opaque.y[3]) >= clip.y + clip.h;
    if (!covers) return;
    batch_discard();
    canvas_covered();
}

// A gradient would go to the triangles; straight onto the screen it is a copy too.
bool copyable_shape(const Quad& quad) {
    return upright(quad) && top_to_bottom(quad);
}

void batch_quad(const QuadTexture& texture, const SourceRect& source, SDL_BlendMode blend,
                Quad& quad) {
    forget_what_it_covers(quad, blend);
    if (!render().software) {
        start_run(texture.texture, blend);
        append(quad, uv_of(texture, source, UvRule::exact));
        return;
    }
    const Route route = software_route(quad, source);
    start_run(texture.texture, blend);
    if (route == Route::copy) {
        append(quad, uv_of(texture, source, UvRule::software_copy));
    } else if (route == Route::cut_copies) {
        append_cut_copies(texture, source, quad);
    } else if (needs_cutting(quad, texture)) {
        append_clipped(quad, uv_of(texture, source, UvRule::software_triangles), texture);
    } else {
        append(quad, uv_of(texture, source, UvRule::software_triangles));
    }
}

void batch_fill(SDL_BlendMode blend, Quad& quad) {
    start_run(nullptr, blend);
    if (render().software && blend == SDL_BLENDMODE_ADD && upright_one_colour(quad)) {
        keep_as_triangles(quad);
    }
    append(quad, QuadUv{});
}

// The screen's clearing to black at the start of a frame, while it waits (see batch_clear).
bool clear_pending = false;

bool batch_clear(int w, int h) {
    SDL_Rect view;
    SDL_RenderGetViewport(state().renderer, &view);
    const SDL_Rect& clip = render().clip_rect;
    const auto whole = [w, h](const SDL_Rect& rect) {
        return rect.x == 0 && rect.y == 0 && rect.w == w && rect.h == h;
    };
    clear_pending = whole(view) && whole(clip);
    return clear_pending;
}

void batch_submit() {
    if (clear_pending) {
        clear_pending = false;
        SDL_SetRenderDrawColor(state().renderer, 0, 0, 0, 255);
        SDL_RenderClear(state().renderer);
    }
    if (run.quads == 0) {
        run.segments.clear();
        return;
    }
    const State& s = state();
    SDL_Renderer* renderer = s.renderer;
    const bool dropped = s.headless && !s.rasterise_screen && !render().target;
    if (renderer && render().target) canvas_before_renderer();
    for (const Segment& segment : run.segments) {
        if (!renderer || dropped || segment.quads == 0) continue;
        if (segment.texture) {
            SDL_SetTextureBlendMode(segment.texture, segment.blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, segment.blend);
        }
        SDL_RenderGeometry(renderer, segment.texture,
                           run.vertices.data() + static_cast<std::size_t>(segment.first) * 4,
                           segment.quads * 4, run.indices.data(), segment.quads * 6);
    }
    run.quads = 0;
    run.segments.clear();
}

bool batch_pending_uses(const SDL_Texture* texture) {
    if (!texture || run.quads == 0) return false;
    return std::any_of(run.segments.begin(), run.segments.end(),
                       [texture](const Segment& segment) { return segment.texture == texture; });
}

void batch_discard() {
    clear_pending = false;
    run.quads = 0;
    run.segments.clear();
}

}  // namespace engine::detail

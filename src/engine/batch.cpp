#include "engine/batch.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/internal.h"
#include "engine/render.h"

namespace engine::detail {

namespace {

// The pending run. Its storage only ever grows, so that a frame like the last allocates
// nothing: quads are written in place, and the indices, the same 0 1 2 0 2 3 for every
// quad, are written once for each quad of room when the room is made.
struct Run {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int quads = 0;
    int room = 0;  // quads that the storage holds
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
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

UvRule software_rule(Quad& q, const SourceRect& source) {
    if (!upright_one_colour(q)) return UvRule::software_triangles;
    bool unscaled = q.x[1] - q.x[0] == source.w && q.y[3] - q.y[0] == source.h;
    if (unscaled || inside_clip(q)) return UvRule::software_copy;
    keep_as_triangles(q);
    return UvRule::software_triangles;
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
    if (run.texture == texture && run.blend == blend) return;
    batch_submit();
    run.texture = texture;
    run.blend = blend;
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
    SDL_Vertex* out = &run.vertices[static_cast<std::size_t>(run.quads++) * 4];
    // Written out, not looped: the compiler leaves a loop of four rolled up.
    out[0] = {{q.x[0], q.y[0]}, q.colour[0], uv.corner[0]};
    out[1] = {{q.x[1], q.y[1]}, q.colour[1], uv.corner[1]};
    out[2] = {{q.x[2], q.y[2]}, q.colour[2], uv.corner[2]};
    out[3] = {{q.x[3], q.y[3]}, q.colour[3], uv.corner[3]};
}

}  // namespace

void batch_quad(const QuadTexture& texture, const SourceRect& source, SDL_BlendMode blend,
                Quad& quad) {
    start_run(texture.texture, blend);
    const UvRule rule = render().software ? software_rule(quad, source) : UvRule::exact;
    append(quad, uv_of(texture, source, rule));
}

void batch_fill(SDL_BlendMode blend, Quad& quad) {
    start_run(nullptr, blend);
    if (render().software && blend == SDL_BLENDMODE_ADD && upright_one_colour(quad)) {
        keep_as_triangles(quad);
    }
    append(quad, QuadUv{});
}

void batch_submit() {
    if (run.quads == 0) return;
    SDL_Renderer* renderer = state().renderer;
    if (renderer) {
        if (run.texture) {
            SDL_SetTextureBlendMode(run.texture, run.blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, run.blend);
        }
        SDL_RenderGeometry(renderer, run.texture, run.vertices.data(), run.quads * 4,
                           run.indices.data(), run.quads * 6);
    }
    run.quads = 0;
}

bool batch_pending_uses(const SDL_Texture* texture) {
    return texture && run.quads > 0 && run.texture == texture;
}

void batch_discard() {
    run.quads = 0;
    run.texture = nullptr;
}

}  // namespace engine::detail

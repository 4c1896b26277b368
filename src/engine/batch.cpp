#include "engine/batch.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/internal.h"
#include "engine/render.h"

namespace engine::detail {

namespace {

struct Run {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};
Run run;

SDL_Color colour_of(std::uint32_t argb) {
    return {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
            static_cast<Uint8>(argb >> 24)};
}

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

bool upright_one_colour(const Corner c[4]) {
    bool upright = c[0].x == c[3].x && c[1].x == c[2].x && c[0].y == c[1].y && c[3].y == c[2].y;
    bool one_colour = c[0].argb == c[1].argb && c[0].argb == c[2].argb && c[0].argb == c[3].argb;
    return upright && one_colour;
}

bool inside_clip(const Corner c[4]) {
    const SDL_Rect& clip = render().clip_rect;
    return std::min(c[0].x, c[1].x) >= clip.x && std::max(c[0].x, c[1].x) <= clip.x + clip.w &&
           std::min(c[0].y, c[3].y) >= clip.y && std::max(c[0].y, c[3].y) <= clip.y + clip.h;
}

// Moves a corner by a fraction of a pixel, too little to change which pixels the quad
// covers, so that the software renderer no longer sees a rectangle.
void keep_as_triangles(Corner c[4]) {
    c[2].x += 1.0f / 64;
}

UvRule software_rule(Corner c[4], const SourceRect& source) {
    if (!upright_one_colour(c)) return UvRule::software_triangles;
    bool unscaled = c[1].x - c[0].x == source.w && c[3].y - c[0].y == source.h;
    if (unscaled || inside_clip(c)) return UvRule::software_copy;
    keep_as_triangles(c);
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

void start_run(SDL_Texture* texture, SDL_BlendMode blend) {
    if (run.texture == texture && run.blend == blend) return;
    batch_submit();
    run.texture = texture;
    run.blend = blend;
}

void append(const Corner corners[4], const float u[4], const float v[4]) {
    int first = static_cast<int>(run.vertices.size());
    for (int i = 0; i < 4; ++i) {
        run.vertices.push_back(
            {{corners[i].x, corners[i].y}, colour_of(corners[i].argb), {u[i], v[i]}});
    }
    for (int offset : {0, 1, 2, 0, 2, 3})
        run.indices.push_back(first + offset);
}

}  // namespace

void batch_quad(const QuadTexture& texture, const SourceRect& source, SDL_BlendMode blend,
                const Corner corners[4]) {
    start_run(texture.texture, blend);
    Corner c[4] = {corners[0], corners[1], corners[2], corners[3]};
    UvRule rule = render().software ? software_rule(c, source) : UvRule::exact;
    float left, right, top, bottom;
    span_uv(source.x, source.x + source.w, texture.stored_w, rule, left, right);
    span_uv(source.y, source.y + source.h, texture.stored_h, rule, top, bottom);
    // SDL refuses a whole call if one coordinate lies outside the texture, so a source
    // rectangle reaching past the picture is cut to its edge.
    const float u[4] = {clamp_unit(left), clamp_unit(right), clamp_unit(right), clamp_unit(left)};
    const float v[4] = {clamp_unit(top), clamp_unit(top), clamp_unit(bottom), clamp_unit(bottom)};
    append(c, u, v);
}

void batch_fill(SDL_BlendMode blend, const Corner corners[4]) {
    start_run(nullptr, blend);
    Corner c[4] = {corners[0], corners[1], corners[2], corners[3]};
    if (render().software && blend == SDL_BLENDMODE_ADD && upright_one_colour(c)) {
        keep_as_triangles(c);
    }
    const float zero[4] = {0, 0, 0, 0};
    append(c, zero, zero);
}

void batch_submit() {
    if (run.indices.empty()) return;
    SDL_Renderer* renderer = state().renderer;
    if (renderer) {
        if (run.texture) {
            SDL_SetTextureBlendMode(run.texture, run.blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, run.blend);
        }
        SDL_RenderGeometry(renderer, run.texture, run.vertices.data(),
                           static_cast<int>(run.vertices.size()), run.indices.data(),
                           static_cast<int>(run.indices.size()));
    }
    run.vertices.clear();
    run.indices.clear();
}

bool batch_pending_uses(const SDL_Texture* texture) {
    return texture && !run.indices.empty() && run.texture == texture;
}

void batch_discard() {
    run.vertices.clear();
    run.indices.clear();
    run.texture = nullptr;
}

}  // namespace engine::detail

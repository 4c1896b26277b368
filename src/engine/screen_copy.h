#pragma once
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/batch.h"
#include "engine/draw2d.h"
#include "engine/texture.h"

namespace engine::detail {

// Where upright copies go: the headless screen, or nowhere when drawing goes to the renderer
// (a window, or a render target). Worked out once for many quads, as drawing them changes none
// of it.
struct CopyTarget {
    SDL_Surface* screen = nullptr;
    bool rasterise = false;  // off in fast play: the copies are taken and left undrawn
    // Scaled copies mix neighbouring texels, as a graphics card's filtering does, in a window;
    // the headless screen keeps each texel whole unless asked (headless::set_smoothing).
    bool smooth = false;
    // The "set" colour mode: the picture's alpha in the quad's colour (see copy_mask_onto_screen).
    bool mask = false;
};
CopyTarget copy_target();

// Writes an upright quad into the screen (see copy_onto_screen).
void draw_copy(const CopyTarget& target, const Texture& picture, const SourceRect& source,
               SDL_BlendMode blend, const Quad& quad);

// Whether the target's screen takes the quad at all: it has a screen, the quad has an area
// and the picture its pixels.
inline bool takes(const CopyTarget& target, const Quad& quad, const Texture& picture) {
    return target.screen && quad.x[1] > quad.x[0] && quad.y[3] > quad.y[0] &&
           !picture.pixels.empty();
}

// An untinted copy at its own size is the one the renderer blends fast.
inline bool left_to_renderer(const Quad& quad, float source_w, float source_h,
                             SDL_BlendMode blend) {
    const bool untinted = std::bit_cast<std::uint32_t>(quad.colour[0]) == 0xFFFFFFFFu &&
                          std::bit_cast<std::uint32_t>(quad.colour[3]) == 0xFFFFFFFFu;
    const bool unscaled = quad.x[1] - quad.x[0] == source_w && quad.y[3] - quad.y[0] == source_h;
    return unscaled && (blend == SDL_BLENDMODE_NONE || (blend == SDL_BLENDMODE_BLEND && untinted));
}

// Draws an upright quad in one colour or in a top-to-bottom gradient, blended, added or opaque,
// straight onto the headless screen, cut to the clip rectangle; each pixel takes the texel
// under its centre. False when the target has no screen, or the quad is one that the renderer
// copies as fast, and the quad must go to the renderer. Inline, as it decides for every
// particle.
// A mirrored quad, whose right edge lies left of its left or whose bottom lies above its top
// (a sprite of negative size), is drawn as the same copy read backwards (see draw_mirrored);
// the renderer's own mirrored copies cost more than ten times as much.
bool copy_mirrored_onto_screen(const CopyTarget& target, const Texture& picture,
                               const SourceRect& source, SDL_BlendMode blend, const Quad& quad);

inline bool mirrored(const Quad& quad) {
    return quad.x[1] < quad.x[0] || quad.y[3] < quad.y[0];
}

// A quad of the "set" colour mode, the picture's alpha in one colour, blended or added at the
// picture's own size and at whole pixels, written as the renderer writes it, to the bit. False
// for any other, which goes to the renderer.
bool copy_mask_onto_screen(const CopyTarget& target, const Texture& picture,
                           const SourceRect& source, SDL_BlendMode blend, const Quad& quad);

inline bool copy_onto_screen(const CopyTarget& target, const Texture& picture,
                             const SourceRect& source, SDL_BlendMode blend, const Quad& quad) {
    if (target.mask) return copy_mask_onto_screen(target, picture, source, blend, quad);
    if (mirrored(quad)) return copy_mirrored_onto_screen(target, picture, source, blend, quad);
    if (!takes(target, quad, picture) || left_to_renderer(quad, source.w, source.h, blend)) {
        return false;
    }
    if (target.rasterise) draw_copy(target, picture, source, blend, quad);
    return true;
}

// A quad whose opposite sides are parallel and as long: a sprite turned, sheared or swaying,
// whose texels map onto the screen by one affine map. Its corners are of one colour, or, when
// its top and bottom lie level, its top corners of one colour and its bottom ones of another.
inline bool parallelogram_shape(const Quad& quad) {
    constexpr float same = 1.0f / 64;
    const auto word = [&quad](int corner) {
        return std::bit_cast<std::uint32_t>(quad.colour[corner]);
    };
    const bool parallel = std::fabs((quad.x[1] - quad.x[0]) - (quad.x[2] - quad.x[3])) <= same &&
                          std::fabs((quad.y[1] - quad.y[0]) - (quad.y[2] - quad.y[3])) <= same;
    const bool level = quad.y[0] == quad.y[1] && quad.y[3] == quad.y[2];
    return parallel && word(0) == word(1) && word(3) == word(2) && (level || word(0) == word(3));
}

// Draws a parallelogram row by row straight onto the target's screen, each row cut to the clip
// rectangle and each pixel taking the texel under its centre, as the triangles would at about
// fifteen times the cost. False when the target has no screen and the quad must go to the
// renderer. A window that smooths its magnified copies takes magnified parallelograms here
// too: the renderer's triangles never mix texels either, whatever the texture's scale mode.
bool copy_parallelogram_onto_screen(const CopyTarget& target, const Texture& picture,
                                    const SourceRect& source, SDL_BlendMode blend,
                                    const Quad& quad);

// An upright fill in one colour, blended, added or opaque, written straight onto the target's
// screen, cut to the clip rectangle; the renderer's own blended fills cost about twice a
// blended copy. False when the target has no screen and the fill goes to the renderer.
bool fill_onto_screen(const CopyTarget& target, SDL_BlendMode blend, const Quad& quad);

// A plain sprite of the picture turned and scaled alike both ways by `scale`, in one colour,
// drawn straight onto the headless screen when less than half of its turned copy would show
// there (a large glow reaching past the screen's edges) and the angle is new: only the part
// that shows is turned, each pixel as the turned copy would show it. False when the turned
// copy is to be drawn.
bool turn_large_onto_screen(const Texture& picture, const Sprite& sprite, float scale,
                            std::uint32_t colour);
// Smaller sprites, particles among them, keep their turned copies without asking.
inline bool turn_onto_screen(const Texture& picture, const Sprite& sprite, float scale,
                             std::uint32_t colour) {
    constexpr float large_area = 256 * 256;
    return sprite.w * sprite.h > large_area &&
           turn_large_onto_screen(picture, sprite, scale, colour);
}

}  // namespace engine::detail

/*
 * Draws text with a font page onto a fresh picture, scaling the glyphs with bilinear filtering.
 * render_sample indexes the glyphs by code and picks a layout function, which measures the lines,
 * sizes a canvas with a margin, draws the guides and then lets a Setter blend the glyphs over
 * them. Measuring and drawing both skip codes the font lacks and add the same scaled advances, so
 * centring agrees with what is drawn. The index points into the font's glyph list, which must stay
 * unchanged while it is in use.
 */
#include "sample.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace fontgen {

namespace {

constexpr int margin = 12;

using GlyphMap = std::unordered_map<std::uint32_t, const PlacedGlyph*>;

std::vector<std::uint32_t> decode_utf8(const std::string& text) {
    std::vector<std::uint32_t> codes;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // The mask strips the length bits from the lead byte, and each following byte adds six
        // bits: C3 A9 gives 3, then 3 << 6 | 29 = E9 (all hexadecimal), the code of "é". The loop
        // also stops at the end of the text.
        std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k) {
            code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        codes.push_back(code);
        i += extra + 1;
    }
    return codes;
}

std::vector<std::string> split(const std::string& text, char separator) {
    // Starts with one empty part, so the result is never empty, even for empty text. wrap relies
    // on this for words.front(), and neighbouring separators give empty parts, which keeps blank
    // lines.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Adds advances only, so ink that reaches past the last advance is not counted.
float line_width(const GlyphMap& glyphs, const std::string& line, float scale) {
    float width = 0;
    for (std::uint32_t code : decode_utf8(line)) {
        if (auto found = glyphs.find(code); found != glyphs.end()) {
            width += found->second->advance * scale;
        }
    }
    return width;
}

// Breaks at spaces so that each line fits, as the game's text-in-rectangle does.
std::vector<std::string> wrap(const GlyphMap& glyphs, const std::string& text, float width,
                              float scale) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : split(text, '\n')) {
        std::vector<std::string> words = split(paragraph, ' ');
        // The first word is taken without measuring, as is the word that starts each later line. A
        // word wider than the limit therefore gets a line of its own and is not broken.
        std::string line = words.front();
        for (std::size_t i = 1; i < words.size(); ++i) {
            if (line_width(glyphs, line + ' ' + words[i], scale) <= width) {
                line += ' ' + words[i];
            } else {
                lines.push_back(line);
                line = words[i];
            }
        }
        lines.push_back(line);
    }
    return lines;
}

Rgba sample_page(const Picture& page, float u, float v) {
    // Texel centres lie at half coordinates: u = 3.5 gives fx = 3 and the plain texel 3, while u =
    // 4 gives 3.5 and an even mix of texels 3 and 4. Clamping repeats the border texels outside
    // the page.
    const float fx = std::clamp(u - 0.5f, 0.0f, page.width - 1.0f);
    const float fy = std::clamp(v - 0.5f, 0.0f, page.height - 1.0f);
    const int x0 = int(fx), y0 = int(fy);
    const int x1 = std::min(x0 + 1, page.width - 1), y1 = std::min(y0 + 1, page.height - 1);
    const float tx = fx - x0, ty = fy - y0;
    auto mix = [&](auto channel) {
        const float top = channel(page.at(x0, y0)) * (1 - tx) + channel(page.at(x1, y0)) * tx;
        const float low = channel(page.at(x0, y1)) * (1 - tx) + channel(page.at(x1, y1)) * tx;
        return static_cast<std::uint8_t>(std::lround(top * (1 - ty) + low * ty));
    };
    return {mix([](Rgba p) { return p.r; }), mix([](Rgba p) { return p.g; }),
            mix([](Rgba p) { return p.b; }), mix([](Rgba p) { return p.a; })};
}

GlyphMap index_glyphs(const FontPage& font) {
    GlyphMap glyphs;
    for (const PlacedGlyph& g : font.glyphs)
        glyphs[g.code] = &g;
    return glyphs;
}

// The two colours are on the 0 to 255 scale and alpha runs from 0 to 1: 255 over 40 at 0.5 gives
// 147.5, rounded to 148.
std::uint8_t over(float lit, std::uint8_t under, float alpha) {
    return static_cast<std::uint8_t>(std::lround(lit * alpha + under * (1 - alpha)));
}

// Guides are drawn a little lighter than a dark background and a little darker than a light.
Rgba guide_colour(Rgba background) {
    // The sum is compared with three times mid grey. The default background of 40 sums to 120 and
    // counts as dark, so each channel becomes 40 + 215 / 4 = 93.
    const bool dark = background.r + background.g + background.b < 3 * 128;
    auto shift = [&](std::uint8_t c) { return std::uint8_t(dark ? c + (255 - c) / 4 : c * 3 / 4); };
    return {shift(background.r), shift(background.g), shift(background.b), 255};
}

// Picture::at checks no bounds, so the rectangle must lie inside the canvas. The callers ensure
// this by making the canvas a margin larger on every side.
void frame(Picture& canvas, int left, int top, int width, int height, Rgba colour) {
    for (int x = left; x < left + width; ++x) {
        canvas.at(x, top) = colour;
        canvas.at(x, top + height - 1) = colour;
    }
    for (int y = top; y < top + height; ++y) {
        canvas.at(left, y) = colour;
        canvas.at(left + width - 1, y) = colour;
    }
}

// Sets single lines of text onto a canvas, keeping the pen in fractions of a pixel so that
// rounding errors do not add up along a line. It holds references only, so the font, index, style
// and canvas must outlive it.
class Setter {
public:
    Setter(const FontPage& font, const GlyphMap& glyphs, const SampleStyle& style, Picture& canvas)
        : font_(font), glyphs_(glyphs), style_(style), canvas_(canvas) {}

    void line(const std::string& text, float left, float top) {
        float pen = left;
        for (std::uint32_t code : decode_utf8(text)) {
            auto found = glyphs_.find(code);
            if (found == glyphs_.end()) continue;
            glyph(*found->second, pen, top);
            pen += found->second->advance * style_.scale;
        }
    }

private:
    // One glyph quad: every canvas pixel whose centre it covers takes the filtered page
    // texel, tinted by the gradient from the quad's top to its bottom.
    void glyph(const PlacedGlyph& g, float pen, float line_top) {
        const float s = style_.scale;
        const float left = pen + g.offset_x * s, top = line_top + g.offset_y * s;
        const float right = left + g.width * s, bottom = top + g.height * s;
        // The loops start no lower than 0 and end at the canvas size, so a glyph that reaches over
        // the edge is clipped.
        for (int y = std::max(0, int(std::floor(top))); y < canvas_.height && y < bottom; ++y) {
            for (int x = std::max(0, int(std::floor(left))); x < canvas_.width && x < right; ++x) {
                const float cx = x + 0.5f, cy = y + 0.5f;
                // Rounding down may start one pixel too early: for left = 12.6 the centre 12.5 is
                // outside, so column 13 is the first drawn. The half-open test also skips quads of
                // zero height, which keeps the division by bottom - top below valid.
                if (cx < left || cx >= right || cy < top || cy >= bottom) continue;
                const Rgba texel =
                    sample_page(font_.picture, g.x + (cx - left) / s, g.y + (cy - top) / s);
                blend(canvas_.at(x, y), texel, (cy - top) / (bottom - top));
            }
        }
    }

    void blend(Rgba& under, Rgba texel, float down) const {
        const float alpha = texel.a / 255.0f;
        auto lit = [&](std::uint8_t value, std::uint8_t tint_top, std::uint8_t tint_bottom) {
            // The tint multiplies the texel, so white letters take the gradient's colour while a
            // black rim stays black. `down` runs from 0 at the quad's top to 1 at its bottom.
            return value * (tint_top + (tint_bottom - tint_top) * down) / 255.0f;
        };
        under = {over(lit(texel.r, style_.top.r, style_.bottom.r), under.r, alpha),
                 over(lit(texel.g, style_.top.g, style_.bottom.g), under.g, alpha),
                 over(lit(texel.b, style_.top.b, style_.bottom.b), under.b, alpha), 255};
    }

    const FontPage& font_;
    const GlyphMap& glyphs_;
    const SampleStyle& style_;
    Picture& canvas_;
};

Picture set_left(const FontPage& font, const GlyphMap& glyphs, const std::string& text,
                 const SampleStyle& style) {
    const std::vector<std::string> lines = split(text, '\n');
    const float line_h = font.line_height * style.scale;
    float widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, line_width(glyphs, line, style.scale));
    Picture canvas(int(std::ceil(widest)) + 2 * margin,
                   int(std::ceil(lines.size() * line_h)) + 2 * margin, style.background);
    const Rgba guide = guide_colour(style.background);
    // One guide more than there are lines, the last marking the bottom of the text: two lines of
    // 20 give guides at 12, 32 and 52 on a canvas 64 high. They are drawn first so that the text
    // lies over them.
    for (std::size_t i = 0; i <= lines.size(); ++i) {
        const int y = std::min(canvas.height - 1, int(std::lround(margin + i * line_h)));
        for (int x = 0; x < canvas.width; ++x)
            canvas.at(x, y) = guide;
    }
    Setter setter(font, glyphs, style, canvas);
    for (std::size_t i = 0; i < lines.size(); ++i)
        setter.line(lines[i], margin, margin + i * line_h);
    return canvas;
}

Picture set_in_box(const FontPage& font, const GlyphMap& glyphs, const std::string& text,
                   const SampleStyle& style) {
    const float line_h = font.line_height * style.scale;
    Picture canvas(style.box_width + 2 * margin, style.box_height + 2 * margin, style.background);
    frame(canvas, margin, margin, style.box_width, style.box_height,
          guide_colour(style.background));
    Setter setter(font, glyphs, style, canvas);
    // Puts the middle of the first line at the middle of the box: a box of 40 and a line of 20
    // give 12 + 20 - 10 = 22.
    float top = margin + style.box_height / 2.0f - line_h / 2;
    for (const std::string& line : split(text, '\n')) {
        const float width = line_width(glyphs, line, style.scale);
        setter.line(line, margin + (style.box_width - width) / 2, top);
        top += line_h;
    }
    return canvas;
}

Picture set_wrapped(const FontPage& font, const GlyphMap& glyphs, const std::string& text,
                    const SampleStyle& style) {
    const std::vector<std::string> lines = wrap(glyphs, text, style.box_width, style.scale);
    const float line_h = font.line_height * style.scale;
    const float pitch = (style.pitch > 0 ? style.pitch : font.line_height) * style.scale;
    // The last line needs its full height and the others only the pitch: three lines with pitch 18
    // and height 24 take 2 * 18 + 24 = 60. wrap returns at least one line, so the subtraction
    // cannot wrap round.
    const int height = int(std::ceil((lines.size() - 1) * pitch + line_h));
    Picture canvas(style.box_width + 2 * margin, height + 2 * margin, style.background);
    frame(canvas, margin, margin, style.box_width, height, guide_colour(style.background));
    Setter setter(font, glyphs, style, canvas);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float width = line_width(glyphs, lines[i], style.scale);
        setter.line(lines[i], margin + (style.box_width - width) / 2, margin + i * pitch);
    }
    return canvas;
}

}  // namespace

Picture render_sample(const FontPage& font, const std::string& text, const SampleStyle& style) {
    const GlyphMap glyphs = index_glyphs(font);
    switch (style.layout) {
        case SampleLayout::box:
            return set_in_box(font, glyphs, text, style);
        case SampleLayout::wrapped:
            return set_wrapped(font, glyphs, text, style);
        case SampleLayout::left:
            break;
    }
    return set_left(font, glyphs, text, style);
}

}  // namespace fontgen

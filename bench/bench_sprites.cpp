// A frame of 10,000 rotated, scaled, tinted sprites drawn through the engine layer, against
// the same quads handed to SDL_RenderGeometry in one call, both on the headless backend's
// software renderer. The layer's share is everything it does besides rasterising: corners,
// colours, batching and the software renderer's texture coordinate rules.
#include <benchmark/benchmark.h>
#include <SDL.h>

#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

#include "engine/app.h"
#include "engine/draw2d.h"
#include "engine/headless.h"
#include "engine/internal.h"
#include "engine/screen.h"
#include "engine/texture.h"

namespace {

// Both benchmarks draw one shared picture and one shared sprite list, which main fills before it
// starts the engine. They run from the load callback, where the direct one borrows the renderer
// out of the engine's own state. The layer's loop passes sprites one by one between batch_begin
// and batch_end, while the direct loop submits vertices and indices built before timing starts.
// Each counts sprite_count items per iteration, so their rates compare directly.
constexpr int sprite_count = 10000;
constexpr int picture_side = 32;

std::vector<std::uint8_t> round_picture() {
    std::vector<std::uint8_t> rgba(picture_side * picture_side * 4);
    for (int y = 0; y < picture_side; ++y) {
        for (int x = 0; x < picture_side; ++x) {
            // The half pixel measures from pixel centres: x = 0 gives -15.5 and x = 31 gives 15.5,
            // so the disc is symmetrical.
            float dx = x - picture_side / 2.0f + 0.5f;
            float dy = y - picture_side / 2.0f + 0.5f;
            float edge = 1.0f - std::sqrt(dx * dx + dy * dy) / (picture_side / 2.0f);
            std::uint8_t* p = &rgba[(y * picture_side + x) * 4];
            p[0] = 255;
            p[1] = static_cast<std::uint8_t>(128 + 4 * x);
            p[2] = static_cast<std::uint8_t>(8 * y);
            // Alpha is full out to half the radius, then fades to nothing at the rim. At distance
            // 12, edge is 0.25 and alpha 127; in the corners edge is negative, and the clamp keeps
            // it from wrapping in the byte.
            p[3] = static_cast<std::uint8_t>(255 * std::fmax(0.0f, std::fmin(1.0f, edge * 2)));
        }
    }
    return rgba;
}

std::vector<engine::Sprite> scattered_sprites() {
    // The fixed seed repeats the same scene from run to run, so timings stay comparable.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<engine::Sprite> sprites(sprite_count);
    for (engine::Sprite& s : sprites) {
        float scale = 0.5f + unit(random);
        s.w = picture_side * scale;
        s.h = picture_side * scale;
        // The unrotated rectangle stays within 1024 by 768, though a turned corner may reach past
        // the edge.
        s.x = unit(random) * (1024 - s.w);
        s.y = unit(random) * (768 - s.h);
        s.angle = 1 + unit(random) * 358;
        // Alpha 0xC0 keeps each sprite translucent, so overlaps have to be blended; the random
        // bits fill only red, green and blue.
        s.colour = 0xC0000000 | (random() & 0xFFFFFF);
    }
    return sprites;
}

// The quads of the sprites as SDL vertices, worked out once, outside the timing.
void direct_geometry(const std::vector<engine::Sprite>& sprites, std::vector<SDL_Vertex>& vertices,
                     std::vector<int>& indices) {
    const float u[4] = {0, 1, 1, 0};
    const float v[4] = {0, 0, 1, 1};
    for (const engine::Sprite& s : sprites) {
        const float half_w = s.w / 2;
        const float half_h = s.h / 2;
        const float dx[4] = {-half_w, half_w, half_w, -half_w};
        const float dy[4] = {-half_h, -half_h, half_h, half_h};
        const float radians = s.angle * static_cast<float>(M_PI) / 180.0f;
        const float c = std::cos(radians);
        const float n = std::sin(radians);
        const SDL_Color colour{static_cast<Uint8>(s.colour >> 16),
                               static_cast<Uint8>(s.colour >> 8), static_cast<Uint8>(s.colour),
                               static_cast<Uint8>(s.colour >> 24)};
        int first = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i) {
            // Turns the corner about the sprite's centre, with y pointing down. At 90 degrees a
            // 32-pixel sprite's corner (-16, -16) lands at (16, -16), top left becoming top right.
            vertices.push_back(
                {{s.x + half_w + dx[i] * c - dy[i] * n, s.y + half_h + dx[i] * n + dy[i] * c},
                 colour,
                 {u[i], v[i]}});
        }
        // Two triangles share the diagonal from corner 0 to 2; the second sprite, with first = 4,
        // adds 4, 5, 6, 4, 6, 7.
        for (int offset : {0, 1, 2, 0, 2, 3})
            indices.push_back(first + offset);
    }
}

std::vector<std::uint8_t> picture;
std::vector<engine::Sprite> sprites;

void BM_SpritesThroughLayer(benchmark::State& state) {
    engine::Texture* texture =
        engine::texture_from_pixels(picture_side, picture_side, picture.data());
    engine::set_blend_mode(engine::BlendMode::normal);
    engine::set_colour_mode(engine::ColourMode::mix);
    for (auto _ : state) {
        engine::batch_begin();
        for (const engine::Sprite& sprite : sprites)
            engine::draw_sprite(texture, sprite);
        engine::batch_end();
    }
    state.SetItemsProcessed(state.iterations() * sprite_count);
    // The library may call this function several times while settling the iteration count, so each
    // call frees the texture it made.
    engine::texture_delete(texture);
}
BENCHMARK(BM_SpritesThroughLayer)->Unit(benchmark::kMillisecond);

void BM_SpritesDirectGeometry(benchmark::State& state) {
    SDL_Renderer* renderer = engine::detail::state().renderer;
    // The layer's texture format, so that both rasterise the same way.
    std::vector<Uint32> argb(picture_side * picture_side);
    SDL_ConvertPixels(picture_side, picture_side, SDL_PIXELFORMAT_RGBA32, picture.data(),
                      picture_side * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), picture_side * 4);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, picture_side, picture_side);
    SDL_UpdateTexture(texture, nullptr, argb.data(), picture_side * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    direct_geometry(sprites, vertices, indices);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        // SDL queues render commands, so without the flush the rasterising could fall outside the
        // iteration that asked for it.
        SDL_RenderFlush(renderer);
    }
    state.SetItemsProcessed(state.iterations() * sprite_count);
    SDL_DestroyTexture(texture);
}
BENCHMARK(BM_SpritesDirectGeometry)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    picture = round_picture();
    sprites = scattered_sprites();
    engine::headless::Options options;
    options.on_frame = [](long) { return false; };
    engine::headless::enable(options);
    engine::register_callback(engine::EVENT_LOAD, [] { benchmark::RunSpecifiedBenchmarks(); });
    return engine::start() ? 0 : 1;
}

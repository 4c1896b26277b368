#include "effects/particles.h"

#include <algorithm>
#include <cstring>

#include "core/random.h"
#include "engine/draw2d.h"
#include "engine/rounding.h"
#include "engine/texture.h"
#include "resources/draw_image.h"
#include "resources/images.h"

namespace effects {

namespace {

// turn: the degrees a spinning particle turns in t, 100 a second.
void update(TParticle& p, float t, float turn) {
    p.life = p.life - t * p.fade;
    if (!p.no_spin) p.angle = p.angle + static_cast<float>(p.spin) * turn;
    if (p.life < 0) p.dead = true;
    p.fall = p.fall + t * p.gravity;
    p.x = p.x + t * p.vx;
    // The fall is a step per update, not a speed: it is not multiplied by t.
    p.y = p.y + t * p.vy + p.fall;
    p.scale = p.scale + t * p.growth;
}

// The image of the particle being drawn. Most systems draw one image throughout, so the
// library is searched only when the name differs from the previous particle's; nothing
// changes the library during a pass.
class PassImage {
public:
    explicit PassImage(std::string& name) : name_(name) {}

    const engine::Texture* texture_of(const TParticle& p) {
        if (!same_image(p)) {
            image_ = p.image;
            image_length_ = p.image_length;
            name_.assign(p.image.data(), p.image_length);
            texture_ = resources::ImageTexture(*resources::images_current, name_);
            if (texture_) {
                width_ = static_cast<float>(texture_->width);
                height_ = static_cast<float>(texture_->height);
            }
        }
        return texture_;
    }
    // The size of the last texture found, in pixels.
    float width() const { return width_; }
    float height() const { return height_; }

private:
    // Compares whole name arrays, which emit fills with zeros past the name; a name written
    // any other way may only cost a needless lookup.
    bool same_image(const TParticle& p) const {
        return p.image_length == image_length_ &&
               std::memcmp(p.image.data(), image_.data(), sizeof image_) == 0;
    }

    std::string& name_;
    std::array<char, sizeof(TParticle::image)> image_{};
    // Longer than any name, so that the first particle looks its image up.
    std::uint8_t image_length_ = sizeof(TParticle::image) + 1;
    const engine::Texture* texture_ = nullptr;
    float width_ = 0;
    float height_ = 0;
};

// The sprite of a particle, as DrawImageEx would draw it by name with the looked-up image.
// Only the fields that change are written: offsets, source and corner colours stay unset.
void fill_sprite(const TParticle& p, const PassImage& image, engine::Sprite& sprite) {
    float scale = p.scale;
    resources::TColour colour = p.colour;  // WithAlpha (colour, 255) is the colour itself
    if (!p.shrink) {
        // Round half to even, as the game has always rounded the fading alpha.
        colour = resources::WithAlpha(p.colour, engine::nearest_int(p.life));
    } else {
        scale = p.life * p.scale / 255.0f;
    }
    sprite.w = image.width() * scale;
    sprite.h = image.height() * scale;
    sprite.x = p.x - sprite.w / 2;
    sprite.y = p.y - sprite.h / 2;
    sprite.angle = -p.angle;  // the engine turns the other way round
    sprite.colour = colour;
}

// The pass hands the engine its sprites in batches of one picture and one blend kind, written
// in place. One buffer serves every system, as passes never overlap.
class SpriteBatch {
public:
    engine::Sprite& next(const engine::Texture* texture, int blend) {
        if (texture != texture_ || blend != blend_ || next_ == sprites_.data() + sprites_.size()) {
            flush();
            texture_ = texture;
            blend_ = blend;
        }
        return *next_++;
    }

    void flush() {
        if (next_ == sprites_.data()) return;
        resources::ApplyBlendKind(blend_, 0);
        engine::draw_sprites(texture_, sprites_.data(), static_cast<int>(next_ - sprites_.data()));
        next_ = sprites_.data();
    }

private:
    std::array<engine::Sprite, 256> sprites_{};
    engine::Sprite* next_ = sprites_.data();
    const engine::Texture* texture_ = nullptr;
    int blend_ = 0;
};

SpriteBatch batch;

// The result is that of a scan which removes a dead particle by shifting every later one
// down a slot and then goes on with the next slot index: the particle that moved into the
// freed slot is passed over, so of two dead neighbours the second goes on the next pass.
// Here the same happens in one sweep that moves each survivor at most once.
void remove_dead(TParticleSystem& system) {
    int kept = 0;
    bool passed_over = false;
    for (int i = 0; i < system.count; ++i) {
        if (system.particles[i].dead && !passed_over) {
            passed_over = true;
            continue;
        }
        passed_over = false;
        if (kept != i) system.particles[kept] = system.particles[i];
        ++kept;
    }
    system.count = kept;
}

}  // namespace

TParticleSystem::TParticleSystem() : particles{} {
    draw_name_.reserve(sizeof(TParticle::image));
}

void emit(TParticleSystem& system, std::string_view image, resources::TColour colour, float x,
          float y, float vx, float vy, float scale, float fade, int blend, float angle,
          float growth, bool no_spin, bool shrink, float gravity) {
    if (system.count >= TParticleSystem::max_live) return;
    TParticle& p = system.particles[system.count];
    const std::size_t length = std::min(image.size(), p.image.size());
    std::fill(std::copy_n(image.data(), length, p.image.data()), p.image.end(), '\0');
    p.image_length = static_cast<std::uint8_t>(length);
    p.x = x;
    p.y = y;
    p.scale = scale;
    p.life = 255;
    p.vx = vx;
    p.vy = vy;
    p.colour = colour;
    p.blend = static_cast<std::uint8_t>(blend);
    p.fade = fade;
    p.dead = false;
    p.shrink = shrink;
    p.no_spin = no_spin;
    p.spin = core::Random(2) == 0 ? 1 : -1;
    p.fall = 0;
    p.growth = growth;
    p.angle = angle;
    p.gravity = gravity;
    ++system.count;
}

void set_frame_time(TParticleSystem& system, float seconds) {
    system.frame_time = seconds;
}

void process(TParticleSystem& system) {
    const float t = system.frame_time;
    // The same as spin x t x 100 for a spin of +1 or -1, with one product for the whole pass.
    const float turn = t * 100.0f;
    PassImage image(system.draw_name_);
    bool any_dead = false;
    const int count = system.count;
    for (int i = 0; i < count; ++i) {
        TParticle& p = system.particles[i];
        update(p, t, turn);
        if (p.dead) {
            any_dead = true;
            continue;
        }
        if (const engine::Texture* texture = image.texture_of(p)) {
            fill_sprite(p, image, batch.next(texture, p.blend));
        }
    }
    batch.flush();
    if (any_dead) remove_dead(system);
}

void clear_particles(TParticleSystem& system) {
    system.count = 0;
}

}  // namespace effects

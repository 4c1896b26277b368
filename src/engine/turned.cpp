// Turned copies of pictures for the software renderer, which rasterises a turned quad as
// triangles at about fifteen times the cost of a copy. A picture drawn turned is turned once
// on the CPU into a copy of its own, which is then drawn upright; quarter turns are exact,
// other angles are rounded to a step small enough that the outline moves by about a texel.
#include "engine/turned.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render.h"
#include "engine/screen_rows.h"
#include "engine/texture_gpu.h"
#include "engine/turn_ahead.h"
#include "engine/turned_parts.h"

namespace engine::detail {

namespace {

// Each picture keeps turned copies up to this many bytes, the least recently used going
// first: all the angles of a particle picture fit, a few of a large glow. All pictures
// together keep up to the total, again dropping the copies drawn longest ago first, so that a
// scene turning many large pictures (a puzzle's tiles) does not grow without bound.
constexpr std::size_t bytes_per_picture = 16u << 20;
constexpr std::size_t bytes_in_total = 64u << 20;

// Every picture's turned copies, for the total bound. Never destroyed, as pictures may outlive
// the statics at exit.
std::vector<TurnedCopies*>& all_copies() {
    static auto* all = new std::vector<TurnedCopies*>;
    return *all;
}
std::size_t total_bytes = 0;

int steps_of(const Texture& texture) {
    const int side = std::max(texture.width, texture.height);
    return side <= 128 ? 128 : side <= 256 ? 256 : 512;
}

// Sine and cosine of a step, exact at quarter turns.
void turn_of(int step, int steps, float& cosine, float& sine) {
    static constexpr float quarter_cos[] = {1, 0, -1, 0};
    static constexpr float quarter_sin[] = {0, 1, 0, -1};
    if (step % (steps / 4) == 0) {
        cosine = quarter_cos[step / (steps / 4)];
        sine = quarter_sin[step / (steps / 4)];
        return;
    }
    const double radians = 2 * M_PI * step / steps;
    cosine = static_cast<float>(std::cos(radians));
    sine = static_cast<float>(std::sin(radians));
}

// The turn of a step: its cosine and sine, and the size of the copy turned by it.
TurnStep turn_at(const Texture& texture, int step) {
    const int steps = steps_of(texture);
    const int quarter = steps / 4;
    TurnStep turn{step, 0, 0, 0, 0, (step & (quarter - 1)) == 0 && (step & quarter) != 0};
    turn_of(step, steps, turn.cosine, turn.sine);
    const float w = static_cast<float>(texture.width);
    const float h = static_cast<float>(texture.height);
    const float c = turn.cosine;
    const float s = turn.sine;
    turn.width =
        std::max(1, static_cast<int>(std::ceil(std::fabs(w * c) + std::fabs(h * s) - 1e-3f)));
    turn.height =
        std::max(1, static_cast<int>(std::ceil(std::fabs(w * s) + std::fabs(h * c) - 1e-3f)));
    return turn;
}

// The picture turned clockwise about its centre, each pixel taking the texel under its
// centre, as the renderer's triangles do; the corners around it stay transparent.
Texture* make_turned(const Texture& texture, const TurnStep& turn) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(turn.width) * turn.height * 4, 0);
    auto* out = reinterpret_cast<std::uint32_t*>(pixels.data());
    for (int y = 0; y < turn.height; ++y) {
        turned_row(texture, turn, y, 0, turn.width, out + static_cast<std::size_t>(y) * turn.width);
    }
    // Drawn straight onto the headless screen, a copy never needs the renderer's side.
    return make_texture(turn.width, turn.height, std::move(pixels), false);
}

std::size_t bytes_of(const Texture& texture) {
    return texture.pixels.capacity() * 2;  // the CPU copy and the renderer's or premultiplied
}

std::size_t bytes_of(const TurnStep& turn) {
    return static_cast<std::size_t>(turn.width) * turn.height * 4 * 2;
}

}  // namespace

TurnedCopies::TurnedCopies(const Texture& picture)
    : by_step_(static_cast<std::size_t>(steps_of(picture))),
      steps_(static_cast<int>(by_step_.size())),
      mask_(static_cast<unsigned>(steps_ - 1)),
      steps_per_degree_(static_cast<float>(steps_) / 360.0f) {
    const int quarter = steps_ / 4;
    for (int step = quarter; step < steps_; step += 2 * quarter) {
        by_step_[static_cast<std::size_t>(step)].turned.odd_quarter = true;
    }
    all_copies().push_back(this);
}

TurnedCopies::~TurnedCopies() {
    total_bytes -= bytes_;
    std::vector<TurnedCopies*>& all = all_copies();
    all.erase(std::find(all.begin(), all.end(), this));
}

// The copies looked up since the last call of turned_copies are being drawn and stay, even
// past the bounds. A copy made ahead and never drawn can go once the worker has made it.
TurnedCopies::Copy* TurnedCopies::oldest() {
    Copy* oldest = nullptr;
    for (Copy& copy : by_step_) {
        if (copy.ahead.valid() &&
            copy.ahead.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            take(copy, copy.ahead.get());
        }
        if (copy.texture && copy.used < uses_ && (!oldest || copy.used < oldest->used)) {
            oldest = &copy;
        }
    }
    return oldest;
}

void TurnedCopies::drop(Copy& copy, TurnedBuffers& kept) {
    const std::size_t bytes = bytes_of(*copy.texture);
    bytes_ -= bytes;
    total_bytes -= bytes;
    std::vector<std::uint32_t>& premultiplied = copy.texture->gpu->premultiplied;
    if (copy.texture->pixels.capacity() > kept.pixels.capacity() &&
        premultiplied.capacity() * 4 >= copy.texture->pixels.capacity()) {
        kept.pixels = std::move(copy.texture->pixels);
        kept.premultiplied = std::move(premultiplied);
    }
    copy.texture.reset();
    copy.turned.texture = nullptr;
}

void TurnedCopies::make_room(std::size_t needed, TurnedBuffers& kept) {
    while (bytes_ + needed > bytes_per_picture) {
        Copy* oldest_here = oldest();
        if (!oldest_here) break;
        drop(*oldest_here, kept);
    }
    while (total_bytes + needed > bytes_in_total) {
        TurnedCopies* owner = nullptr;
        Copy* oldest_anywhere = nullptr;
        for (TurnedCopies* copies : all_copies()) {
            Copy* candidate = copies->oldest();
            if (candidate && (!oldest_anywhere || candidate->used < oldest_anywhere->used)) {
                owner = copies;
                oldest_anywhere = candidate;
            }
        }
        if (!owner) return;
        owner->drop(*oldest_anywhere, kept);
    }
}

void TurnedCopies::make(const Texture& picture, int step) {
    Copy& copy = by_step_[static_cast<std::size_t>(step)];
    if (step == 0) {
        // Turned by no step at all, the copy is the picture itself.
        copy.turned = {&picture, static_cast<float>(picture.width),
                       static_cast<float>(picture.height), false, false};
        reach(picture, 0);
        return;
    }
    if (copy.ahead.valid()) {
        // Made room for as it was asked for; waits in the rare case that it is not done yet.
        take(copy, copy.ahead.get());
        reach(picture, step);
        return;
    }
    const TurnStep turn = turn_at(picture, step);
    TurnedBuffers kept;
    make_room(bytes_of(turn), kept);
    std::unique_ptr<Texture> made(in_parts(picture, turn) ? make_unmade(picture, turn, kept)
                                                          : make_turned(picture, turn));
    bytes_ += bytes_of(*made);
    total_bytes += bytes_of(*made);
    take(copy, std::move(made));
    // New buffers with room for the picture's larger copies hold more than was made room for.
    TurnedBuffers unused;
    make_room(0, unused);
    reach(picture, step);
}

// A copy made ahead counts as used as it is taken, so that it outlasts the copies drawn before
// it was done.
void TurnedCopies::take(Copy& copy, std::unique_ptr<Texture> made) {
    copy.used = uses_;
    copy.turned = {made.get(), static_cast<float>(made->width), static_cast<float>(made->height),
                   copy.turned.odd_quarter, made->gpu->turned_part != nullptr};
    copy.texture = std::move(made);
}

void TurnedCopies::make_ahead(const Texture& picture, float angle) {
    make_ahead(picture, turn_step(picture, angle));
}

void TurnedCopies::make_ahead(const Texture& picture, const TurnStep& turn) {
    Copy& copy = by_step_[static_cast<std::size_t>(turn.step)];
    if (turn.step == 0 || copy.texture || copy.ahead.valid()) return;
    // Counted from now, so that the copies stay within their bounds while it is made.
    TurnedBuffers kept;
    copy.used = uses_;
    make_room(bytes_of(turn), kept);
    bytes_ += bytes_of(turn);
    total_bytes += bytes_of(turn);
    // The picture outlives the worker: its copies, this one among them, go before its pixels,
    // and a future of std::async waits for the worker as it goes.
    copy.ahead = std::async(std::launch::async, [&picture, turn] {
        std::unique_ptr<Texture> made(make_turned(picture, turn));
        made->gpu->premultiplied.resize(made->pixels.size() / 4);
        pixel_rows::premultiply(made->pixels.data(), made->gpu->premultiplied.data(),
                                made->gpu->premultiplied.size());
        return made;
    });
}

// A large picture turning step by step (a glow widening its turn) has the next step's copy
// made ahead as it reaches a step: the one past it on the side away from the step reached just
// before, or both next to it as it starts turning from upright. The steps reached last are
// kept apart from the copies, which may stay from long before.
void TurnedCopies::reach(const Texture& picture, int step) {
    const auto reached = [this](int at) {
        const int wrapped = static_cast<int>(static_cast<unsigned>(at) & mask_);
        return std::find(recent_.begin(), recent_.end(), wrapped) != recent_.end();
    };
    if (reached(step)) return;
    const auto ahead = [&](int at) {
        const TurnStep next = turn_at(picture, static_cast<int>(static_cast<unsigned>(at) & mask_));
        if (next.width * next.height >= in_parts_from) make_ahead(picture, next);
    };
    const bool from_below = reached(step - 1);
    const bool from_above = reached(step + 1);
    if (from_below != from_above) {
        ahead(from_below ? step + 1 : step - 1);
    } else if (step == 0 && !from_below) {
        ahead(1);
        ahead(-1);
    }
    recent_[next_recent_] = step;
    next_recent_ = (next_recent_ + 1) % recent_.size();
}

void TurnedCopiesDeleter::operator()(TurnedCopies* copies) const {
    delete copies;
}

bool turned_copies_on = true;

bool turnable(const Texture& texture) {
    return turned_copies_on && texture.gpu && !texture.gpu->target && !texture.pixels.empty();
}

TurnStep turn_step(const Texture& texture, float angle) {
    const int steps = steps_of(texture);
    // Rounded as TurnedCopies::at rounds, so that both name the same copy.
    const int step = nearest_int(angle * (static_cast<float>(steps) / 360.0f)) & (steps - 1);
    return turn_at(texture, step);
}

// The whole row is walked from its first pixel, so that a part of it comes out exactly as
// in the whole copy.
void turned_row(const Texture& texture, const TurnStep& turn, int y, int first, int last,
                std::uint32_t* out) {
    const float w = static_cast<float>(texture.width);
    const float h = static_cast<float>(texture.height);
    const auto* source = reinterpret_cast<const std::uint32_t*>(texture.pixels.data());
    const float py = static_cast<float>(y) + 0.5f - static_cast<float>(turn.height) / 2;
    const float px = 0.5f - static_cast<float>(turn.width) / 2;
    // Turned back: u = c px + s py, v = -s px + c py, from the picture's centre.
    float u = turn.cosine * px + turn.sine * py + w / 2;
    float v = -turn.sine * px + turn.cosine * py + h / 2;
    int x = 0;
    for (; x < first; ++x, u += turn.cosine, v -= turn.sine) {
    }
    for (; x < last; ++x, u += turn.cosine, v -= turn.sine) {
        const bool inside = u >= 0 && v >= 0 && u < w && v < h;
        // Both are at least 0 here, so converting through int truncates as size_t would.
        const auto texel = static_cast<std::size_t>(static_cast<int>(v)) * texture.width +
                           static_cast<std::size_t>(static_cast<int>(u));
        out[x - first] = inside ? source[texel] : 0;
    }
}

bool keeps_turned_copy(const Texture& texture, const TurnStep& turn) {
    TextureGpu& gpu = *texture.gpu;
    if (!gpu.turned) gpu.turned.reset(new TurnedCopies(texture));
    TurnedCopies::Copy& copy = gpu.turned->by_step_[static_cast<std::size_t>(turn.step)];
    const bool asked = copy.asked || copy.texture || copy.ahead.valid();
    copy.asked = true;
    // A glow turning a step a frame is drawn without a copy at its first step, and from copies
    // made ahead from then on.
    gpu.turned->reach(texture, turn.step);
    return asked;
}

TurnedCopies& turned_copies(const Texture& texture) {
    TextureGpu& gpu = *texture.gpu;
    if (!gpu.turned) gpu.turned.reset(new TurnedCopies(texture));
    ++TurnedCopies::uses_;
    return *gpu.turned;
}

unsigned long TurnedCopies::uses_ = 0;

}  // namespace engine::detail

namespace engine {

void turn_ahead(const Texture* picture, float angle) {
    if (!picture || !detail::render().software || !detail::turnable(*picture)) return;
    detail::turned_copies(*picture).make_ahead(*picture, angle);
}

std::size_t turned_copies_bytes() {
    return detail::total_bytes;
}

std::size_t turned_copies_budget() {
    return detail::bytes_in_total;
}

}  // namespace engine

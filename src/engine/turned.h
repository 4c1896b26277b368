#pragma once
// Turned copies of pictures, drawn upright in place of turned quads on the software renderer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "engine/rounding.h"
#include "engine/texture.h"

namespace engine::detail {

struct Turned {
    const Texture* texture;
    float width, height;  // the copy's size in texels
    bool odd_quarter;     // turned by 90 or 270 degrees: its width runs along the picture's height
    bool in_parts;        // a large copy, made as far as it shows: see make_shown
};

// A turn rounded to the nearest step, as a turned copy is made for it: the copy's size and
// the step's cosine and sine.
struct TurnStep {
    int step;
    int width, height;
    float cosine, sine;
    bool odd_quarter;
};

// What is made so far of a large turned copy, made as far as it has shown: the copy's texels
// (R G B A and premultiplied) within the rectangle, the rest left transparent.
struct TurnedPart {
    const Texture* picture;
    TurnStep turn;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The pixels of the largest copy dropped to make room for a new one, which a copy made in
// parts takes over instead of new memory the system must first clear.
struct TurnedBuffers {
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint32_t> premultiplied;
};

// A picture's turned copies by step of the turn, made as they are first drawn. The lookup is
// inline, as it runs for every particle.
class TurnedCopies {
public:
    explicit TurnedCopies(const Texture& picture);
    ~TurnedCopies();
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    // The picture turned clockwise by angle degrees, rounded to the nearest step, centred where
    // the picture's centre was. Valid until the next call.
    // Starts making the copy for the angle on a worker thread, unless it is made or under way.
    void make_ahead(const Texture& picture, float angle);

    const Turned& at(const Texture& picture, float angle) {
        // Steps are a power of two, so the mask wraps negative steps too.
        const unsigned step = static_cast<unsigned>(nearest_int(angle * steps_per_degree_)) & mask_;
        Copy& copy = by_step_[step];
        copy.used = uses_;
        if (!copy.turned.texture) make(picture, static_cast<int>(step));
        return copy.turned;
    }

private:
    struct Copy {
        std::unique_ptr<Texture> texture;
        Turned turned{};  // of the texture, while there is one
        unsigned long used = 0;
        bool asked = false;                           // see keeps_turned_copy
        std::future<std::unique_ptr<Texture>> ahead;  // being made on a worker thread
    };

    friend TurnedCopies& turned_copies(const Texture& texture);
    friend bool keeps_turned_copy(const Texture& texture, const TurnStep& turn);
    void make(const Texture& picture, int step);
    void take(Copy& copy, std::unique_ptr<Texture> made);
    void make_ahead(const Texture& picture, const TurnStep& turn);
    void reach(const Texture& picture, int step);
    void make_room(std::size_t needed, TurnedBuffers& kept);
    Copy* oldest();
    void drop(Copy& copy, TurnedBuffers& kept);

    std::vector<Copy> by_step_;
    int steps_;
    unsigned mask_;  // steps - 1
    float steps_per_degree_;
    // The last steps a copy was made or asked for at, for the copies made ahead (see reach).
    std::array<int, 4> recent_{-1, -1, -1, -1};
    std::size_t next_recent_ = 0;
    std::size_t bytes_ = 0;
    // Counts lookups of every picture's copies, so that the oldest of them all can go first.
    static unsigned long uses_;
};

struct TurnedCopiesDeleter {
    void operator()(TurnedCopies* copies) const;
};

// On unless turned off: a test that measures the game's own allocations turns the copies off,
// since they grow by design up to their bound as new angles are drawn.
extern bool turned_copies_on;

// The step that a turned copy for `angle` degrees is made at.
TurnStep turn_step(const Texture& texture, float angle);
// Pixels first..last (exclusive) of row y of the picture's turned copy for the step, R G B A.
void turned_row(const Texture& texture, const TurnStep& turn, int y, int first, int last,
                std::uint32_t* out);

// Makes what is not yet made of a turned copy where it shows drawn upright at x, y, w by h
// (logical pixels, either size negative when mirrored) within the clip rectangle, so that the
// software screen's copies of it read only made texels.
void make_shown(const Texture& copy, float x, float y, float w, float h);
// Makes the rest of a turned copy made in parts, before its pixels go anywhere else.
void make_whole(const Texture& copy);

// Whether the picture keeps a turned copy for the step, or one is worth making: the step was
// asked about before (an angle drawn again is drawn from a copy). Marks the step as asked.
bool keeps_turned_copy(const Texture& texture, const TurnStep& turn);

// Whether a picture can have turned copies: its pixels are on the CPU side and stay as they are.
bool turnable(const Texture& texture);
// The turned copies of a turnable picture, made empty at the first call. The copies looked up
// until the next call count as used at the same time, the least recently used, of this picture
// or of any, going first when they outgrow their bounds.
TurnedCopies& turned_copies(const Texture& texture);

}  // namespace engine::detail

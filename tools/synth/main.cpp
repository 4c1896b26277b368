// quillmoor-synth: renders a sound effect recipe or a music/ambience score to Ogg Vorbis.
#include <cstdio>
#include <exception>
#include <string>

#include "effect.h"
#include "score.h"
#include "vorbis_writer.h"

namespace {

// Effects are short and forgiving; loops get a little more, because the coding error of the
// first and last blocks is what the ear hears at the loop point.
constexpr float kEffectQuality = 0.3f;
constexpr float kScoreQuality = 0.4f;

int usage() {
    std::fputs(
        "usage: quillmoor-synth effect RECIPE.sound OUT.ogg\n"
        "       quillmoor-synth score SCORE.score OUT.ogg\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return usage();
    const std::string mode = argv[1];
    try {
        if (mode != "effect" && mode != "score") return usage();
        const bool effect = mode == "effect";
        const synth::Mix mix = effect ? synth::render_effect(argv[2])
                                      : synth::render_score(synth::parse_score(argv[2]));
        synth::write_ogg_vorbis(argv[3], mix.interleaved(), mix.channels(),
                                static_cast<int>(mix.rate()),
                                effect ? kEffectQuality : kScoreQuality);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quillmoor-synth: %s\n", error.what());
        std::remove(argv[3]);
        return 1;
    }
    return 0;
}

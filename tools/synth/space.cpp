/*
 * Adds space with delay lines held in ring buffers. The echo reworks a signal in place through one
 * line with a filter in its feedback path, while the reverb leaves its input alone and writes only
 * the wet sound of each side. Delay state lives within one call, so each call starts from silence.
 * Outputs are as long as their inputs, so a tail is heard only as far as the input was extended
 * with silence beforehand.
 */
#include "space.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "dsp.h"

namespace synth {
namespace {

// Delays in samples at 44100 Hz, from about 25 to 37 ms; their unequal lengths keep the repeats
// from falling together.
constexpr std::array<int, 8> kCombTunings = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpassTunings = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr double kInputGain = 0.015;
constexpr double kTuningRate = 44100.0;

// Sizes 0 to 1 give 0.7 to 0.98. The result must stay below 1, or the combs would not die away and
// reverb_tail's logarithm would lose its sign.
double comb_feedback(const ReverbSetting& reverb) {
    return 0.7 + 0.28 * reverb.size;
}

class Comb {
public:
    Comb(int length, double feedback, double damp)
        : line_(length, 0.0f), feedback_(feedback), damp_(damp) {}
    float process(float x) {
        const float out = line_[pos_];
        // A one-pole lowpass inside the loop: each pass loses more of the highs, and a damp of 0
        // leaves them alone.
        store_ = static_cast<float>(out * (1.0 - damp_) + store_ * damp_);
        line_[pos_] = static_cast<float>(x + store_ * feedback_);
        if (++pos_ == line_.size()) pos_ = 0;
        return out;
    }

private:
    std::vector<float> line_;
    size_t pos_ = 0;
    double feedback_, damp_;
    float store_ = 0.0f;
};

class Allpass {
public:
    explicit Allpass(int length) : line_(length, 0.0f) {}
    // A single 1 comes out as -1 at once, then as 1 after one delay and 0.5 after two.
    float process(float x) {
        const float delayed = line_[pos_];
        line_[pos_] = x + delayed * 0.5f;
        if (++pos_ == line_.size()) pos_ = 0;
        return delayed - x;
    }

private:
    std::vector<float> line_;
    size_t pos_ = 0;
};

void reverb_side(const std::vector<float>& input, const ReverbSetting& reverb, double rate,
                 int offset, std::vector<float>& wet) {
    const double scale = rate / kTuningRate;
    std::vector<Comb> combs;
    for (int tuning : kCombTunings) {
        // The offset is added before scaling, so the shift between the sides lasts the same time
        // at any rate. At 22050 Hz, 1116 becomes 558 samples.
        combs.emplace_back(static_cast<int>((tuning + offset) * scale), comb_feedback(reverb),
                           reverb.damp * 0.4);
    }
    std::vector<Allpass> allpasses;
    for (int tuning : kAllpassTunings)
        allpasses.emplace_back(static_cast<int>((tuning + offset) * scale));
    wet.assign(input.size(), 0.0f);
    for (size_t i = 0; i < input.size(); ++i) {
        const float x = static_cast<float>(input[i] * kInputGain);
        float sum = 0.0f;
        for (Comb& comb : combs)
            sum += comb.process(x);
        for (Allpass& allpass : allpasses)
            sum = allpass.process(sum);
        wet[i] = static_cast<float>(sum * reverb.mix);
    }
}

}  // namespace

void apply_echo(std::vector<float>& signal, const EchoSetting& echo, double rate) {
    if (echo.time <= 0.0) return;
    // At least one sample, because a delay of 0 would leave an empty line and a modulo by zero.
    const size_t delay = std::max<size_t>(1, static_cast<size_t>(echo.time * rate));
    std::vector<float> line(delay, 0.0f);
    OnePoleLowpass darken;
    darken.tune(4000.0, rate);
    size_t pos = 0;
    for (float& sample : signal) {
        const float repeat = line[pos];
        // Filtering on the way in darkens even the first repeat. Apart from the filter, the
        // defaults give repeats at 0.3, 0.09 and 0.027 of the original.
        line[pos] = darken.process(static_cast<float>(sample + repeat * echo.feedback));
        sample = static_cast<float>(sample + repeat * echo.mix);
        pos = (pos + 1) % delay;
    }
}

double reverb_tail(const ReverbSetting& reverb) {
    if (reverb.mix <= 0.0) return 0.0;
    // A comb loses -20 log10(feedback) dB per pass of its ~33 ms loop; 60 dB of that is the tail.
    const double pass = kCombTunings.back() / kTuningRate;
    // Size 0.5 means a feedback of 0.84 and a tail of about 1.45 s. Size 1 would come to about
    // 12.5 s and is cut to 8.
    return std::min(8.0, 3.0 * pass / -std::log10(comb_feedback(reverb)));
}

void render_reverb(const std::vector<float>& input, const ReverbSetting& reverb, double rate,
                   std::vector<float>& wet_left, std::vector<float>& wet_right) {
    reverb_side(input, reverb, rate, 0, wet_left);
    reverb_side(input, reverb, rate, kStereoSpread, wet_right);
}

}  // namespace synth

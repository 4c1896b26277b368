/*
 * Sums voices into one or two dry channels and a mono reverb send, then turns them into the final
 * sound. add() can place voices in any order, as the buffers grow to fit; finish() comes after the
 * last of them and uses up the send. It adds echo and reverb, folds or trims the result, and sets
 * the level last, so that the level fits what is left.
 */
#include "mix.h"

#include <algorithm>
#include <cmath>

#include "dsp.h"

namespace synth {
namespace {

constexpr double kSilenceDb = -70.0;
constexpr double kTrimFade = 0.005;

}  // namespace

// Keeps the buffers equally long, which add() and finish() rely on when they share an index; in
// mono right_ stays empty.
void Mix::grow(size_t size) {
    if (size <= left_.size()) return;
    left_.resize(size, 0.0f);
    send_.resize(size, 0.0f);
    if (channels_ == 2) right_.resize(size, 0.0f);
}

void Mix::add(const std::vector<float>& voice, long start, double pan, double send) {
    // A voice that would start before zero is dropped whole, not cut.
    if (start < 0) return;
    grow(start + voice.size());
    // Maps pan to a quarter circle for constant power: the centre gives both sides about 0.707.
    // Mono takes the voice at full level.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    const float to_left = channels_ == 2 ? static_cast<float>(std::cos(angle)) : 1.0f;
    const float to_right = static_cast<float>(std::sin(angle));
    for (size_t i = 0; i < voice.size(); ++i) {
        left_[start + i] += voice[i] * to_left;
        if (channels_ == 2) right_[start + i] += voice[i] * to_right;
        send_[start + i] += static_cast<float>(voice[i] * send);
    }
}

void Mix::finish(const Finish& finish) {
    const double tail =
        reverb_tail(finish.reverb) + (finish.echo.time > 0.0 ? finish.echo.time * 8.0 : 0.0);
    // Room for the effects to ring out must exist before they run; an echo time of 0.5 s adds 4 s.
    grow(left_.size() + to_samples(tail));
    apply_echo(left_, finish.echo, rate_);
    if (channels_ == 2) apply_echo(right_, finish.echo, rate_);
    // The send is echoed too, so the repeats also reach the reverb.
    apply_echo(send_, finish.echo, rate_);
    if (finish.reverb.mix > 0.0) {
        std::vector<float> wet_left, wet_right;
        render_reverb(send_, finish.reverb, rate_, wet_left, wet_right);
        for (size_t i = 0; i < left_.size(); ++i) {
            if (channels_ == 2) {
                left_[i] += wet_left[i];
                right_[i] += wet_right[i];
            } else {
                left_[i] += 0.5f * (wet_left[i] + wet_right[i]);
            }
        }
    }
    send_.clear();
    if (finish.loop_seconds) {
        fold_loop(to_samples(*finish.loop_seconds));
    } else {
        trim_silence();
    }
    normalise(finish.peak_db, finish.loudness_db);
}

void Mix::fold_loop(long length) {
    // A sound shorter than the loop is padded with silence. The length must be above zero, as it
    // is a divisor below.
    grow(length);
    auto fold = [length](std::vector<float>& side) {
        // What rings past the end is added to the start, so it carries over the loop point: with
        // length 100, sample 250 lands on 50.
        for (size_t i = length; i < side.size(); ++i)
            side[i % length] += side[i];
        side.resize(length);
    };
    fold(left_);
    if (channels_ == 2) fold(right_);
}

void Mix::trim_silence() {
    float peak = 0.0f;
    for (float s : left_)
        peak = std::max(peak, std::abs(s));
    for (float s : right_)
        peak = std::max(peak, std::abs(s));
    // The floor follows the peak, at about 0.0003 of it, so quiet effects are not cut sooner than
    // loud ones.
    const float floor = static_cast<float>(peak * db_to_gain(kSilenceDb));
    size_t end = 0;
    for (size_t i = 0; i < left_.size(); ++i) {
        const bool loud =
            std::abs(left_[i]) > floor || (channels_ == 2 && std::abs(right_[i]) > floor);
        if (loud) end = i + 1;
    }
    // Never longer than the sound; for silence it is 0, so the loop below does not run or divide
    // by it.
    const size_t fade = std::min<size_t>(end, to_samples(kTrimFade));
    for (size_t i = end - fade; i < end; ++i) {
        const float gain = static_cast<float>(end - i) / static_cast<float>(fade);
        left_[i] *= gain;
        if (channels_ == 2) right_[i] *= gain;
    }
    // Even a silent mix keeps one sample.
    left_.resize(std::max<size_t>(end, 1));
    if (channels_ == 2) right_.resize(left_.size());
}

void Mix::normalise(double peak_db, std::optional<double> loudness_db) {
    float peak = 0.0f;
    double energy = 0.0;
    for (float s : left_)
        peak = std::max(peak, std::abs(s)), energy += s * s;
    for (float s : right_)
        peak = std::max(peak, std::abs(s)), energy += s * s;
    // Silence has no peak to divide by and is left as it is.
    if (peak <= 0.0f) return;
    double gain = db_to_gain(peak_db) / peak;
    if (loudness_db) {
        const double rms = std::sqrt(energy / (left_.size() + right_.size()));
        // The smaller gain wins, so the loudness target cannot push the peak past its limit. Peak
        // 0.5 and rms 0.1 with targets of 0 dB and -20 dB give 2 and 1, so 1 is used.
        gain = std::min(gain, db_to_gain(*loudness_db) / rms);
    }
    for (float& s : left_)
        s = static_cast<float>(s * gain);
    for (float& s : right_)
        s = static_cast<float>(s * gain);
}

std::vector<float> Mix::interleaved() const {
    if (channels_ == 1) return left_;
    std::vector<float> out(left_.size() * 2);
    for (size_t i = 0; i < left_.size(); ++i) {
        out[2 * i] = left_[i];
        out[2 * i + 1] = right_[i];
    }
    return out;
}

}  // namespace synth

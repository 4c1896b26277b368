#pragma once
// The mix bus that voices are added into, and its final shaping into a finished sound.
#include <optional>
#include <vector>

#include "space.h"

namespace synth {

struct Finish {
    EchoSetting echo;
    ReverbSetting reverb;
    double peak_db = -3.0;
    // When set, the mix is brought to this RMS level instead (dB of full scale), still never
    // peaking above `peak_db`: steady beds and sparse events then sound equally loud.
    std::optional<double> loudness_db;
    // Seamless loop of this many seconds: everything that rings on past the end is folded back
    // onto the start, so the sound continues across the loop point as if it had never stopped.
    std::optional<double> loop_seconds;
};

class Mix {
public:
    Mix(int channels, double rate) : channels_(channels), rate_(rate) {}

    int channels() const { return channels_; }
    double rate() const { return rate_; }
    long to_samples(double seconds) const { return static_cast<long>(seconds * rate_ + 0.5); }

    // Pan -1 (left) .. 1 (right), equal power; `send` is the share that reaches the reverb.
    void add(const std::vector<float>& voice, long start, double pan, double send);

    // Echo, reverb, loop folding or silence trimming, then normalisation to the peak.
    void finish(const Finish& finish);

    // Channel-interleaved samples.
    std::vector<float> interleaved() const;

private:
    void grow(size_t size);
    void fold_loop(long length);
    void trim_silence();
    void normalise(double peak_db, std::optional<double> loudness_db);

    int channels_;
    double rate_;
    std::vector<float> left_, right_, send_;
};

}  // namespace synth

#pragma once
// A mono buffer that sounds are laid into at times in seconds. A looping track wraps what runs past its
// end round to its start, so the loop has no seam.
#include <vector>

namespace synth {

constexpr int SampleRate = 44100;

class Track {
public:
    /// A track that grows as sounds are added.
    Track() = default;
    /// A track of fixed length that wraps.
    explicit Track(double loopSeconds);

    /// Adds `sound` (at SampleRate) starting at `seconds`, scaled by gain.
    void Add(double seconds, const std::vector<float>& sound, float gain = 1);
    /// Scales the track to the loudness `rms` (root mean square), or less where its loudest sample would
    /// pass `peak` (rms 0: to the peak alone), and fades the first and last milliseconds of a track that
    /// does not wrap so it starts and ends without a click.
    std::vector<float> Finish(float peak, float rms = 0) const;

private:
    std::vector<float> samples_;
    bool loop_ = false;
};

}  // namespace synth

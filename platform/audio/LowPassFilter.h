#pragma once
// A second-order (12 dB per octave) low-pass filter on a stereo stream, the kind a source's muffle uses.
namespace platform {

class LowPassFilter {
public:
    /// Filters interleaved stereo frames in place. The coefficients follow cutoffHz and sampleRate whenever
    /// they change, so a swept cutoff is heard at once; the cutoff is kept below the Nyquist frequency.
    void Process(float* stereo, int frames, float cutoffHz, int sampleRate);
    /// Forgets the past samples (a source starting afresh).
    void Reset();

private:
    void Design(float cutoffHz, int sampleRate);

    float cutoff_ = 0;
    int sampleRate_ = 0;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_[2] = {0, 0};
    float z2_[2] = {0, 0};
};

}  // namespace platform

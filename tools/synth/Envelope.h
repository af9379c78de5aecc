#pragma once
// Attack, decay, sustain, release: the loudness of a note over time, in seconds.
namespace synth {

class Envelope {
public:
    Envelope(float attack, float decay, float sustain, float release)
        : attack_(attack), decay_(decay), sustain_(sustain), release_(release) {}

    /// Level at `time` of a note held for `gate` seconds; 0 once the release is over.
    float At(float time, float gate) const;
    float Release() const { return release_; }

private:
    float Held(float time) const;

    float attack_, decay_, sustain_, release_;
};

}  // namespace synth

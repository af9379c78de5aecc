#pragma once
// The voices the sounds and the tune are made of. Each returns the note at SampleRate, release included.
#include <vector>

namespace synth {

/// A soft lead: sine and triangle with a gentle vibrato.
std::vector<float> Lead(float frequency, float seconds);
/// A plucked string, for the bass.
std::vector<float> Pluck(float frequency, float seconds);
/// Warm detuned saws, low-passed, for held chords.
std::vector<float> Pad(float frequency, float seconds);
/// A struck bell (two-operator FM); `ratio` sets how metallic it sounds.
std::vector<float> Bell(float frequency, float seconds, float ratio = 3.5f, float brightness = 2.0f);
/// A square wave softened by a low-pass, for chip-like blips and buzzers.
std::vector<float> Chip(float frequency, float seconds, float duty = 0.5f, float cutoffHz = 4000);
/// A sine whose pitch glides from one frequency to another, fading out.
std::vector<float> Glide(float fromHz, float toHz, float seconds);
std::vector<float> Kick(float seconds = 0.25f);
std::vector<float> Snare(unsigned seed);
std::vector<float> HiHat(unsigned seed);
/// Noise through a low-pass whose cutoff moves from one frequency to another, with a rise-and-fall shape.
std::vector<float> Whoosh(float fromHz, float toHz, float seconds, unsigned seed);

}  // namespace synth

#pragma once
// Small synthesis kit for the game's sounds: mono float buffers at one sample rate, tones with
// glides and decays, filtered noise, struck plastic (damped modes), bells, plucked strings and a
// room reverb. Everything is deterministic: the same recipe always gives the same samples.
#include <cstdint>
#include <vector>

namespace Kestrum::Tools::SoundGen {

constexpr int SampleRate = 22050;
constexpr double Pi = 3.14159265358979323846;

using Samples = std::vector<float>;

/// A small deterministic random source (xorshift).
class Random {
public:
    explicit Random(std::uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    /// Uniform in [0, 1).
    float Next();
    /// Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint32_t _state;
};

Samples Silence(double seconds);
int ToSamples(double seconds);
/// Adds `source` × gain into `target` from `atSeconds` on, growing `target` when needed.
void MixIn(Samples& target, const Samples& source, double atSeconds, float gain = 1.0f);

/// A sine whose frequency glides exponentially from `startHz` to `endHz`, with a short linear
/// attack and an exponential decay of time constant `decaySeconds`.
Samples Tone(double startHz, double endHz, double seconds, double attackSeconds, double decaySeconds);
/// White noise with an attack and an exponential decay.
Samples NoiseBurst(double seconds, double attackSeconds, double decaySeconds, Random& random);
/// A struck plastic part: damped sine modes at `frequencies` with their own decays and levels.
Samples Modes(const std::vector<double>& frequencies, const std::vector<double>& decays,
              const std::vector<double>& levels, double seconds);
/// A small bell (inharmonic partials), e.g. a coin.
Samples Bell(double hz, double seconds, double decaySeconds);
/// A plucked string (Karplus-Strong); `brightness` 0..1, `sustain` close to 1 rings longer.
Samples Pluck(double hz, double seconds, double brightness, double sustain, Random& random);
/// A soft pad note: detuned sines with slow attack and release.
Samples PadNote(double hz, double seconds, double attackSeconds, double releaseSeconds);

enum class FilterKind { LowPass, HighPass, BandPass };
/// A second-order filter applied in place.
void Filter(Samples& samples, FilterKind kind, double hz, double q);
/// A room reverb mixed in place: `wet` of reverb over the dry sound, `room` 0..1.
void Reverb(Samples& samples, float wet, float room, float damping);

/// Scales so the loudest sample reaches `peak`.
void Normalize(Samples& samples, float peak);
/// Linear fade of the first / last seconds.
void FadeIn(Samples& samples, double seconds);
void FadeOut(Samples& samples, double seconds);
/// Drops trailing samples below `threshold` (keeping a short fade).
void TrimTail(Samples& samples, float threshold);

/// Note number (A4 = 69) to frequency.
double Midi(double note);

}  // namespace Kestrum::Tools::SoundGen

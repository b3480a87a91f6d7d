/*
 * Builds and reshapes mono float buffers. The generators size a zeroed buffer through Silence and
 * fill it sample by sample, while the processors below them rework a caller's buffer in place. No
 * state is kept between calls except in the Random that the caller passes in, so the order in
 * which noisy sounds are made decides their samples. Filter and Reverb change the level, so a
 * Normalize meant to set the final peak has to come after them.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kestrum::Tools::SoundGen {

// The three shifts can't turn a nonzero state into zero, where the generator would stick; the
// constructor replaces a zero seed for the same reason.
float Random::Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is
    // 16777215/16777216 and never rounds up to 1.
    return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
}

// Rounds to the nearest sample (0.02 s gives 441). Negative times become 0, so the casts to size_t
// can't wrap to a huge length.
int ToSamples(double seconds) { return std::max(0, static_cast<int>(std::lround(seconds * SampleRate))); }

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(ToSamples(seconds)), 0.0f); }

void MixIn(Samples& target, const Samples& source, double atSeconds, float gain) {
    const std::size_t offset = static_cast<std::size_t>(ToSamples(atSeconds));
    // Grows only when the source ends past the target; the gap in between is filled with silence.
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i] * gain;
}

namespace {

// The decay starts counting where the attack ends, so the product peaks at 1 there. With attack
// 0.01 and decay 0.1, t = 0.11 gives 1/e, about 0.37. A zero attack starts at full level and a
// zero decay holds it.
double Envelope(double t, double attack, double decay) {
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    const double fall = decay > 0 ? std::exp(-std::max(0.0, t - attack) / decay) : 1.0;
    return rise * fall;
}

}  // namespace

Samples Tone(double startHz, double endHz, double seconds, double attackSeconds, double decaySeconds) {
    Samples out = Silence(seconds);
    double phase = 0.0;
    const double ratio = endHz / startHz;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // Equal times give equal pitch ratios: from 880 to 220 Hz the halfway point is 440, not
        // 550. Both frequencies must be above zero.
        const double hz = startHz * std::pow(ratio, std::min(1.0, t / seconds));
        // The phase is summed step by step because the frequency moves; computing it as hz times t
        // would bend the glide.
        phase += 2.0 * Pi * hz / SampleRate;
        out[i] = static_cast<float>(std::sin(phase) * Envelope(t, attackSeconds, decaySeconds));
    }
    // The decay may not have reached silence by the end. Limiting the fade to a quarter keeps
    // short tones audible: 0.04 s gets 0.01 s.
    FadeOut(out, std::min(0.02, seconds / 4));
    return out;
}

// Draws one random number per sample, so a changed length also shifts what later users of the same
// Random receive. There is no closing fade; the burst ends at whatever level the decay has
// reached.
Samples NoiseBurst(double seconds, double attackSeconds, double decaySeconds, Random& random) {
    Samples out = Silence(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        out[i] = static_cast<float>((random.Next() * 2.0 - 1.0) * Envelope(t, attackSeconds, decaySeconds));
    }
    return out;
}

// Sums one decaying sine per frequency. `decays` and `levels` need at least as many entries as
// `frequencies`, and the sum may exceed 1.
Samples Modes(const std::vector<double>& frequencies, const std::vector<double>& decays,
              const std::vector<double>& levels, double seconds) {
    Samples out = Silence(seconds);
    for (std::size_t m = 0; m < frequencies.size(); ++m) {
        // Modes from 9922.5 Hz up are left out, since anything past half the sample rate would
        // fold back as a false lower tone. A 2000 Hz Bell loses its 10800 Hz partial this way.
        if (frequencies[m] >= SampleRate * 0.45) continue;
        const double w = 2.0 * Pi * frequencies[m] / SampleRate;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            out[i] +=
                static_cast<float>(levels[m] * std::sin(w * static_cast<double>(i)) * Envelope(t, 0.0004, decays[m]));
        }
    }
    FadeOut(out, std::min(0.02, seconds / 4));  // whatever still rings ends softly
    return out;
}

Samples Bell(double hz, double seconds, double decaySeconds) {
    // Partials of a small struck metal disc; higher ones fade faster.
    static const std::array<double, 5> ratios = {1.0, 2.0, 2.76, 4.07, 5.40};
    static const std::array<double, 5> levels = {1.0, 0.45, 0.35, 0.18, 0.12};
    std::vector<double> f, d, l;
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        f.push_back(hz * ratios[i]);
        // The divisors run 1, 1.9, 2.8, 3.7, 4.6, so a decay of 0.46 s leaves the top partial 0.1
        // s.
        d.push_back(decaySeconds / (1.0 + static_cast<double>(i) * 0.9));
        l.push_back(levels[i]);
    }
    return Modes(f, d, l, seconds);
}

// A burst of noise one period long circulates in a delay line, and each round trip loses some
// level and treble. The loop length sets the pitch.
Samples Pluck(double hz, double seconds, double brightness, double sustain, Random& random) {
    Samples out = Silence(seconds);
    // The averaging filter delays by half a sample; the rest is a fractional delay line.
    const double delay = static_cast<double>(SampleRate) / hz - 0.5;
    const std::size_t length = static_cast<std::size_t>(delay) + 4;
    std::vector<float> line(length, 0.0f);
    // Excitation: noise softened by a one-pole low-pass (darker for a lower brightness).
    float lp = 0.0f;
    // Brightness 1 lets 0.85 of each noise step through, brightness 0 only 0.05.
    const float excitationSmoothing = static_cast<float>(0.15 + 0.8 * (1.0 - brightness));
    const std::size_t excite = static_cast<std::size_t>(delay);
    std::size_t write = 0;
    float previous = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double readPos = static_cast<double>(write) - delay;
        const double wrapped = readPos < 0 ? readPos + static_cast<double>(length) : readPos;
        const std::size_t i0 = static_cast<std::size_t>(wrapped) % length;
        const std::size_t i1 = (i0 + 1) % length;
        const float frac = static_cast<float>(wrapped - std::floor(wrapped));
        const float delayed = line[i0] * (1.0f - frac) + line[i1] * frac;
        float input = 0.0f;
        if (i < excite) {
            const float noise = random.Next() * 2.0f - 1.0f;
            lp += (noise - lp) * (1.0f - excitationSmoothing);
            input = lp;
        }
        // Averaging two neighbours dampens high frequencies more than low ones, so the tone
        // darkens as it rings. `sustain` scales every round trip; above 1 the string would grow
        // instead of fading.
        const float averaged = 0.5f * (delayed + previous);
        previous = delayed;
        const float y = input + static_cast<float>(sustain) * averaged;
        line[write] = y;
        write = (write + 1) % length;
        out[i] = y;
    }
    // A string cut off mid-ring would click: let it go over the last quarter (at most 0.3 s).
    const std::size_t release = std::min(out.size() / 4, static_cast<std::size_t>(ToSamples(0.3)));
    for (std::size_t i = 0; i < release; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(release);
        out[out.size() - 1 - i] *= x * x;
    }
    return out;
}

// Nine sines, three harmonics in three tunings, beat slowly against each other: at 440 Hz the
// upper copy is about 1 Hz off. Attack and release must be above zero, as both are divisors.
Samples PadNote(double hz, double seconds, double attackSeconds, double releaseSeconds) {
    Samples out = Silence(seconds);
    static const std::array<double, 3> detune = {1.0, 1.0023, 0.9979};
    static const std::array<double, 3> harmonicLevels = {1.0, 0.28, 0.08};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        double v = 0.0;
        for (double d : detune)
            for (std::size_t h = 0; h < harmonicLevels.size(); ++h)
                v += harmonicLevels[h] *
                     std::sin(2.0 * Pi * hz * d * static_cast<double>(h + 1) * t + static_cast<double>(h));
        const double rise = std::min(1.0, t / attackSeconds);
        // Measured back from the end, so an attack and release longer than the note overlap and it
        // never reaches full level.
        const double fall = std::clamp((seconds - t) / releaseSeconds, 0.0, 1.0);
        // A slow swell keeps the pad breathing.
        const double swell = 0.85 + 0.15 * std::sin(2.0 * Pi * 0.23 * t);
        // The nine levels add up to 4.08, so dividing by 4 keeps the peak close to 1.
        out[i] = static_cast<float>(v / 4.0 * rise * rise * fall * swell);
    }
    return out;
}

void Filter(Samples& samples, FilterKind kind, double hz, double q) {
    // The cap keeps the angle below pi, where alpha stays positive and the feedback settles. `q`
    // must be above zero.
    const double w0 = 2.0 * Pi * std::min(hz, SampleRate * 0.45) / SampleRate;
    const double cosw = std::cos(w0), alpha = std::sin(w0) / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
        case FilterKind::LowPass:
            b0 = (1 - cosw) / 2;
            b1 = 1 - cosw;
            b2 = (1 - cosw) / 2;
            break;
        case FilterKind::HighPass:
            b0 = (1 + cosw) / 2;
            b1 = -(1 + cosw);
            b2 = (1 + cosw) / 2;
            break;
        case FilterKind::BandPass:
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
    }
    const double a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
    // The history starts at silence, and the length is unchanged, so ringing past the last sample
    // is cut.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& s : samples) {
        const double x = s;
        const double y = (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        s = static_cast<float>(y);
    }
}

void Reverb(Samples& samples, float wet, float room, float damping) {
    // Parallel damped combs into series all-passes, tuned for this sample rate.
    static const std::array<int, 8> combDelays = {558, 594, 638, 678, 711, 758, 797, 838};
    static const std::array<int, 4> allpassDelays = {278, 221, 170, 112};
    // Room 0.5 gives 0.84 and room 1 gives 0.98; the value must stay below 1 for the echoes to die
    // out.
    const float feedback = 0.7f + 0.28f * room;
    const std::size_t tail = static_cast<std::size_t>(SampleRate) * 2;
    const std::size_t dryLength = samples.size();
    // Two seconds of silent input give the combs time to ring out; TrimTail later removes what is
    // too quiet.
    samples.resize(dryLength + tail, 0.0f);
    Samples out(samples.size(), 0.0f);
    for (int d : combDelays) {
        std::vector<float> buffer(static_cast<std::size_t>(d), 0.0f);
        std::size_t pos = 0;
        float store = 0.0f;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const float y = buffer[pos];
            // A low-pass inside the loop: higher damping makes each repeat duller than the last.
            store = y * (1.0f - damping) + store * damping;
            buffer[pos] = samples[i] * 0.015f + store * feedback;
            pos = (pos + 1) % buffer.size();
            out[i] += y;
        }
    }
    for (int d : allpassDelays) {
        std::vector<float> buffer(static_cast<std::size_t>(d), 0.0f);
        std::size_t pos = 0;
        for (float& s : out) {
            const float b = buffer[pos];
            buffer[pos] = s + b * 0.5f;
            s = b - s;
            pos = (pos + 1) % buffer.size();
        }
    }
    // The dry sound stays at full level, so the sum can be louder than the input.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = samples[i] + out[i] * wet;
    TrimTail(samples, 0.0005f);
}

void Normalize(Samples& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale and would divide by zero.
    if (loudest <= 0.0f) return;
    const float gain = peak / loudest;
    for (float& s : samples) s *= gain;
}

void FadeIn(Samples& samples, double seconds) {
    const std::size_t n = std::min(samples.size(), static_cast<std::size_t>(ToSamples(seconds)));
    for (std::size_t i = 0; i < n; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(n);
}

// Counts from the end, so the last sample becomes exactly 0; a length of zero samples changes
// nothing.
void FadeOut(Samples& samples, double seconds) {
    const std::size_t n = std::min(samples.size(), static_cast<std::size_t>(ToSamples(seconds)));
    for (std::size_t i = 0; i < n; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// The threshold is a fraction of the loudest sample, not an absolute level. The 1e-6 floor lets
// the scan run through a fully silent buffer, which ends up at most 221 samples long.
void TrimTail(Samples& samples, float threshold) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    std::size_t end = samples.size();
    while (end > 0 && std::abs(samples[end - 1]) < threshold * std::max(loudest, 1e-6f)) --end;
    // Keeps 0.01 s past the last loud sample, so the fade falls on the quiet remainder when there
    // is that much of it.
    end = std::min(samples.size(), end + static_cast<std::size_t>(ToSamples(0.01)));
    samples.resize(end);
    FadeOut(samples, 0.01);
}

// Twelve steps double the frequency: 81 gives 880 Hz. Fractions give pitches between the keys.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

}  // namespace Kestrum::Tools::SoundGen

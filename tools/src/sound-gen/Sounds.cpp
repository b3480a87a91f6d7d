#include "Sounds.h"

#include <cmath>

namespace Kestrum::Tools::SoundGen {

namespace {

// ---- effects ----

/// A soft interface click: a band-passed tick and two short high partials.
Samples ButtonClick1() {
    Random random(11);
    Samples s = Silence(0.06);
    Samples tick = NoiseBurst(0.012, 0.0003, 0.0025, random);
    Filter(tick, FilterKind::BandPass, 3400, 1.2);
    MixIn(s, tick, 0.0, 0.9f);
    MixIn(s, Tone(2350, 2250, 0.05, 0.0005, 0.009), 0.0, 0.45f);
    MixIn(s, Tone(1180, 1150, 0.05, 0.0005, 0.014), 0.0, 0.3f);
    Filter(s, FilterKind::LowPass, 7000, 0.7);
    FadeOut(s, 0.01);
    Normalize(s, 0.45f);
    return s;
}

/// A rounder "pop" for primary buttons: a quick downward glide.
Samples ButtonClick2() {
    Random random(12);
    Samples s = Silence(0.1);
    MixIn(s, Tone(880, 430, 0.07, 0.001, 0.024), 0.0, 0.8f);
    MixIn(s, Tone(1760, 900, 0.05, 0.001, 0.01), 0.0, 0.15f);
    Samples air = NoiseBurst(0.01, 0.0005, 0.002, random);
    Filter(air, FilterKind::BandPass, 2500, 1.0);
    MixIn(s, air, 0.0, 0.3f);
    FadeOut(s, 0.015);
    Normalize(s, 0.5f);
    return s;
}

/// Picking a brick up: a light plastic tick with a little body.
Samples TakeBrick(double pitch, std::uint32_t seed) {
    Random random(seed);
    Samples s = Silence(0.12);
    Samples tick = NoiseBurst(0.006, 0.0002, 0.0012, random);
    Filter(tick, FilterKind::HighPass, 2500, 0.7);
    MixIn(s, tick, 0.0, 0.6f);
    MixIn(s, Modes({1850 * pitch, 3120 * pitch, 4470 * pitch}, {0.03, 0.017, 0.009}, {1.0, 0.55, 0.3}, 0.12), 0.0,
          0.8f);
    MixIn(s, Tone(420 * pitch, 380 * pitch, 0.08, 0.002, 0.02), 0.0, 0.25f);
    FadeOut(s, 0.02);
    Normalize(s, 0.5f);
    return s;
}

/// A brick seating on its studs: a sharp snap followed by a smaller second click.
Samples PasteBrick(double pitch, std::uint32_t seed) {
    Random random(seed);
    Samples s = Silence(0.2);
    Samples snap = NoiseBurst(0.006, 0.0001, 0.0011, random);
    Filter(snap, FilterKind::HighPass, 1800, 0.7);
    MixIn(s, snap, 0.0, 0.8f);
    const std::vector<double> modes = {2300 * pitch, 3650 * pitch, 5150 * pitch, 930 * pitch};
    MixIn(s, Modes(modes, {0.026, 0.015, 0.008, 0.045}, {1.0, 0.6, 0.35, 0.45}, 0.2), 0.0, 0.9f);
    Samples second =
        Modes({modes[0] * 1.13, modes[1] * 1.09, modes[3] * 1.05}, {0.018, 0.01, 0.03}, {0.8, 0.4, 0.3}, 0.15);
    MixIn(s, second, 0.017, 0.45f);
    Samples body = Tone(260 * pitch, 200 * pitch, 0.12, 0.001, 0.035);
    MixIn(s, body, 0.0, 0.35f);
    FadeOut(s, 0.03);
    Normalize(s, 0.7f);
    return s;
}

/// A soft thud with a short rattle, for a preview changing state.
Samples DropBrick() {
    Random random(31);
    Samples s = Silence(0.3);
    MixIn(s, Tone(150, 62, 0.18, 0.002, 0.06), 0.0, 1.0f);
    Samples rumble = NoiseBurst(0.12, 0.001, 0.03, random);
    Filter(rumble, FilterKind::LowPass, 650, 0.8);
    MixIn(s, rumble, 0.0, 0.7f);
    MixIn(s, Modes({1500, 2650}, {0.02, 0.012}, {0.5, 0.3}, 0.1), 0.012, 0.25f);
    Filter(s, FilterKind::HighPass, 40, 0.7);
    FadeOut(s, 0.05);
    Normalize(s, 0.6f);
    return s;
}

/// Bricks bumping in the box: a few small plastic hits fading out.
Samples BrickFall(std::uint32_t seed) {
    Random random(seed);
    Samples s = Silence(0.3);
    const int hits = 3 + static_cast<int>(random.Next() * 3.0f);
    double at = 0.0;
    float level = 1.0f;
    for (int i = 0; i < hits; ++i) {
        const double f = random.Range(1900, 3300);
        MixIn(s, Modes({f, f * random.Range(1.55f, 1.75f), f * 0.47}, {0.018, 0.01, 0.03}, {1.0, 0.5, 0.35}, 0.1), at,
              level);
        Samples tick = NoiseBurst(0.004, 0.0001, 0.0008, random);
        Filter(tick, FilterKind::HighPass, 2200, 0.7);
        MixIn(s, tick, at, level * 0.5f);
        at += random.Range(0.025f, 0.06f);
        level *= random.Range(0.45f, 0.7f);
    }
    FadeOut(s, 0.04);
    Normalize(s, 0.55f);
    return s;
}

/// A coin: two bright bell tones a fifth apart, with a touch of room.
Samples Coins(double root, std::uint32_t seed) {
    Random random(seed);
    Samples s = Silence(0.45);
    MixIn(s, Bell(root, 0.4, 0.16), 0.0, 0.7f);
    MixIn(s, Bell(root * 1.4983, 0.35, 0.14), 0.055, 0.6f);
    Samples shimmer = NoiseBurst(0.02, 0.0005, 0.004, random);
    Filter(shimmer, FilterKind::HighPass, 6000, 0.7);
    MixIn(s, shimmer, 0.0, 0.15f);
    Reverb(s, 0.25f, 0.4f, 0.5f);
    FadeOut(s, 0.08);
    Normalize(s, 0.38f);
    return s;
}

/// The finished model: a party popper and a rising arpeggio with sparkles.
Samples Confetti() {
    Random random(71);
    Samples s = Silence(1.8);
    Samples pop = NoiseBurst(0.2, 0.001, 0.03, random);
    Filter(pop, FilterKind::BandPass, 1400, 0.9);
    MixIn(s, pop, 0.0, 0.9f);
    MixIn(s, Tone(160, 70, 0.1, 0.001, 0.03), 0.0, 0.6f);
    const double notes[] = {72, 76, 79, 84, 88};  // C major, rising
    for (int i = 0; i < 5; ++i) {
        Random pluckRandom(100 + static_cast<std::uint32_t>(i));
        MixIn(s, Pluck(Midi(notes[i]), 1.2, 0.65, 0.996, pluckRandom), 0.06 + 0.075 * i, 0.55f);
    }
    MixIn(s, Bell(Midi(96), 1.0, 0.5), 0.06 + 0.075 * 5, 0.25f);
    for (int i = 0; i < 14; ++i) {
        const double at = random.Range(0.1f, 1.1f);
        MixIn(s, Bell(random.Range(2800, 5200), 0.25, 0.06), at, random.Range(0.05f, 0.12f));
    }
    Filter(s, FilterKind::HighPass, 60, 0.7);
    Reverb(s, 0.35f, 0.7f, 0.4f);
    FadeOut(s, 0.3);
    Normalize(s, 0.7f);
    return s;
}

/// Not this one: a gentle two-note "bonk" going down.
Samples TakeBrickError() {
    Samples s = Silence(0.32);
    auto note = [](double hz) {
        Samples n = Tone(hz, hz * 0.98, 0.16, 0.004, 0.05);
        Samples third = Tone(hz * 3, hz * 2.94, 0.16, 0.004, 0.025);
        MixIn(n, third, 0.0, 0.18f);
        return n;
    };
    MixIn(s, note(Midi(64)), 0.0, 0.8f);
    MixIn(s, note(Midi(59)), 0.11, 0.8f);
    Filter(s, FilterKind::LowPass, 2500, 0.7);
    FadeOut(s, 0.04);
    Normalize(s, 0.5f);
    return s;
}

// ---- ambient music ----

struct Chord {
    double bass;              // note number
    std::vector<double> pad;  // note numbers
    std::vector<double> arp;  // note numbers, low to high
    double bell;              // note number, 0 for none
};

struct PieceSettings {
    double bpm;
    int barsPerChord;
    std::vector<Chord> chords;
    /// Arpeggio steps per beat (2: eighths, 1: quarters) and the order of chord tones.
    int stepsPerBeat;
    std::vector<int> pattern;  // index into arp, -1 rest
    float arpLevel, padLevel, bassLevel, bellLevel;
    double arpBrightness;
    std::uint32_t seed;
};

/// Renders three passes and keeps the middle one, so that the reverb and the pad's release that
/// ring over the end are already present at the start: the clip loops without a seam.
Samples RenderPiece(const PieceSettings& p) {
    const double beat = 60.0 / p.bpm;
    const double bar = beat * 4.0;
    const double cycle = bar * p.barsPerChord * static_cast<double>(p.chords.size());
    Samples track = Silence(cycle * 3.0 + 4.0);
    for (int pass = 0; pass < 3; ++pass) {
        const double passStart = cycle * pass;
        for (std::size_t c = 0; c < p.chords.size(); ++c) {
            const Chord& chord = p.chords[c];
            const double chordStart = passStart + bar * p.barsPerChord * static_cast<double>(c);
            const double chordLength = bar * p.barsPerChord;
            for (double note : chord.pad)
                MixIn(track, PadNote(Midi(note), chordLength + 1.2, 0.9, 1.4), chordStart - 0.3, p.padLevel);
            for (int b = 0; b < p.barsPerChord; ++b) {
                Random bassRandom(p.seed + static_cast<std::uint32_t>(c * 16 + b));
                Samples bass = Pluck(Midi(chord.bass), bar + 0.5, 0.25, 0.9985, bassRandom);
                Filter(bass, FilterKind::LowPass, 700, 0.7);
                MixIn(track, bass, chordStart + bar * b, p.bassLevel);
            }
            const int steps = p.barsPerChord * 4 * p.stepsPerBeat;
            for (int step = 0; step < steps; ++step) {
                const int index = p.pattern[static_cast<std::size_t>(step) % p.pattern.size()];
                if (index < 0) continue;
                const double note = chord.arp[static_cast<std::size_t>(index) % chord.arp.size()];
                Random pluckRandom(p.seed * 31u + static_cast<std::uint32_t>(c * 257 + step));
                // Accents on the beat, a softer touch in between.
                const bool onBeat = step % p.stepsPerBeat == 0;
                const float level = p.arpLevel * (onBeat ? 1.0f : 0.72f) * pluckRandom.Range(0.9f, 1.0f);
                // Played by hand: a few milliseconds early or late.
                const double humanize = pluckRandom.Range(-0.008f, 0.008f);
                MixIn(track, Pluck(Midi(note), 1.6, p.arpBrightness, 0.9965, pluckRandom),
                      chordStart + beat * step / p.stepsPerBeat + humanize + 0.01, level);
            }
            if (chord.bell > 0) MixIn(track, Bell(Midi(chord.bell), 2.5, 1.0), chordStart + 0.01, p.bellLevel);
        }
    }
    Filter(track, FilterKind::HighPass, 45, 0.7);
    Filter(track, FilterKind::LowPass, 6500, 0.7);
    Reverb(track, 0.5f, 0.82f, 0.45f);
    Samples loop(track.begin() + ToSamples(cycle), track.begin() + ToSamples(cycle * 2.0));
    Normalize(loop, 0.55f);
    return loop;
}

Samples CalmMorning() {
    PieceSettings p;
    p.bpm = 90;
    p.barsPerChord = 2;
    // F major 7, D minor 9, B flat major 7, C with suspended colours.
    p.chords = {
        {41, {53, 57, 60, 64}, {65, 69, 72, 76}, 88},
        {38, {50, 53, 57, 60, 64}, {62, 65, 69, 72}, 0},
        {46, {50, 53, 57, 58}, {65, 70, 74, 77}, 86},
        {48, {55, 57, 60, 62}, {67, 69, 72, 74}, 0},
    };
    p.stepsPerBeat = 2;
    p.pattern = {0, 2, 1, 3, 2, 1, 3, -1, 0, 2, 1, 3, 2, 3, 1, -1};
    p.arpLevel = 0.2f;
    p.padLevel = 0.11f;
    p.bassLevel = 0.32f;
    p.bellLevel = 0.07f;
    p.arpBrightness = 0.45;
    p.seed = 1001;
    return RenderPiece(p);
}

Samples CalmEvening() {
    PieceSettings p;
    p.bpm = 76;
    p.barsPerChord = 2;
    // G major 9, E minor 7, C major 7, D six: a slow music-box lullaby.
    p.chords = {
        {43, {55, 59, 62, 66}, {71, 74, 78, 81}, 83},
        {40, {52, 55, 59, 62}, {67, 71, 74, 79}, 0},
        {36, {52, 55, 59, 60}, {67, 71, 72, 76}, 79},
        {38, {54, 57, 59, 62}, {66, 69, 71, 74}, 0},
    };
    p.stepsPerBeat = 1;
    p.pattern = {0, 2, 1, 3, 2, -1, 1, 0};
    p.arpLevel = 0.24f;
    p.padLevel = 0.12f;
    p.bassLevel = 0.3f;
    p.bellLevel = 0.06f;
    p.arpBrightness = 0.7;
    p.seed = 2002;
    return RenderPiece(p);
}

Samples QuietWorkshop() {
    PieceSettings p;
    p.bpm = 70;
    p.barsPerChord = 2;
    // A minor 7 to F major 7: two chords breathing slowly.
    p.chords = {
        {45, {57, 60, 64, 67}, {69, 72, 76, 79}, 0},
        {41, {57, 60, 64, 65}, {69, 72, 76, 77}, 84},
    };
    p.stepsPerBeat = 2;
    p.pattern = {0, -1, 2, -1, 1, -1, 3, -1, 2, -1, -1, 1, -1, -1, 0, -1};
    p.arpLevel = 0.22f;
    p.padLevel = 0.13f;
    p.bassLevel = 0.28f;
    p.bellLevel = 0.06f;
    p.arpBrightness = 0.4;
    p.seed = 3003;
    return RenderPiece(p);
}

}  // namespace

std::vector<SoundRecipe> AllSounds() {
    const float effects = 0.3f;
    const float music = -0.05f;
    return {
        {"Sounds/ButtonClick1", effects, ButtonClick1},
        {"Sounds/ButtonClick2", effects, ButtonClick2},
        {"Sounds/TakeBrick1", effects, [] { return TakeBrick(1.0, 21); }},
        {"Sounds/TakeBrick2", effects, [] { return TakeBrick(1.08, 22); }},
        {"Sounds/PasteBrick1", effects, [] { return PasteBrick(1.0, 41); }},
        {"Sounds/PasteBrick2", effects, [] { return PasteBrick(0.94, 42); }},
        {"Sounds/PasteBrick3", effects, [] { return PasteBrick(1.06, 43); }},
        {"Sounds/DropBrick", effects, DropBrick},
        {"Sounds/BrickFall1", effects, [] { return BrickFall(51); }},
        {"Sounds/BrickFall2", effects, [] { return BrickFall(52); }},
        {"Sounds/BrickFall3", effects, [] { return BrickFall(53); }},
        {"Sounds/Coins1", effects, [] { return Coins(Midi(91), 61); }},
        {"Sounds/Coins2", effects, [] { return Coins(Midi(93), 62); }},
        {"Sounds/Confetti", effects, Confetti},
        {"Sounds/TakeBrickError", effects, TakeBrickError},
        {"Sounds/Ambient/CalmMorning", music, CalmMorning},
        {"Sounds/Ambient/CalmEvening", music, CalmEvening},
        {"Sounds/Ambient/QuietWorkshop", music, QuietWorkshop},
    };
}

}  // namespace Kestrum::Tools::SoundGen

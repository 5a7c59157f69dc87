#include "shell/SoundSynth.h"
#include "shell/SynthNoise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>

namespace ostrel {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTau = 2 * kPi;
constexpr double kRate = SoundSynth::SAMPLE_RATE;
constexpr double kHighest = 0.45 * kRate; // partials above this would fold back as harsh tones

/// One component of a tone: a multiple of its frequency (not always whole, for bells) and a weight.
struct Partial {
    double ratio;
    double weight;
};

const std::vector<Partial> kSine = {{1, 1}};
const std::vector<Partial> kBrass = {{1, 1}, {2, 0.75}, {3, 0.55}, {4, 0.4}, {5, 0.28}, {6, 0.18}, {7, 0.1}};
const std::vector<Partial> kSoftSquare = {{1, 1}, {3, 0.3}, {5, 0.15}, {7, 0.08}};

using Noise = SynthNoise;

/// A state-variable filter that stays stable however its centre moves.
class Filter {
public:
    enum Mode { LowPass, BandPass };
    Filter(Mode mode, double q) : _mode(mode), _k(1.0 / q) {}
    double Step(double in, double centre) {
        double g = std::tan(kPi * std::clamp(centre, 20.0, kHighest) / kRate);
        double a1 = 1.0 / (1.0 + g * (g + _k)), a2 = g * a1, a3 = g * a2;
        double v3 = in - _ic2;
        double v1 = a1 * _ic1 + a2 * v3;
        double v2 = _ic2 + a2 * _ic1 + a3 * v3;
        _ic1 = 2 * v1 - _ic1;
        _ic2 = 2 * v2 - _ic2;
        return _mode == LowPass ? v2 : v1;
    }

private:
    Mode _mode;
    double _k;
    double _ic1 = 0, _ic2 = 0;
};

size_t At(double seconds) {
    return static_cast<size_t>(std::lround(std::max(0.0, seconds) * kRate));
}

/// Rises over `attack`, then dies away with time constant `tau`: struck and plucked things.
auto Strike(double attack, double tau) {
    return [=](double t) { return t < attack ? t / attack : std::exp(-(t - attack) / tau); };
}

/// Swells in over `attack`, holds, and fades out over the last `release` of `length`: blown things.
auto Blow(double attack, double length, double release) {
    return [=](double t) {
        double in = t < attack ? std::sin(0.5 * kPi * t / attack) : 1.0;
        double out = t > length - release ? std::max(0.0, (length - t) / release) : 1.0;
        return in * in * out;
    };
}

/// Adds a tone from `start` for `length` seconds: the partials of freq(t), shaped by env(t), where t
/// counts from the tone's start.
template <class Freq, class Env>
void AddTone(std::vector<float>& out, double start, double length, Freq freq,
             const std::vector<Partial>& partials, Env env, double gain) {
    size_t first = At(start), last = std::min(out.size(), At(start + length));
    std::vector<double> phase(partials.size(), 0.0);
    for (size_t i = first; i < last; ++i) {
        double t = static_cast<double>(i - first) / kRate, f = freq(t), sum = 0;
        for (size_t k = 0; k < partials.size(); ++k) {
            double fk = f * partials[k].ratio;
            if (fk < kHighest) sum += partials[k].weight * std::sin(phase[k]);
            phase[k] += kTau * fk / kRate;
        }
        out[i] += static_cast<float>(gain * env(t) * sum);
    }
}

/// A tone of a fixed frequency.
void AddNote(std::vector<float>& out, double start, double length, double hz,
             const std::vector<Partial>& partials, const std::function<double(double)>& env, double gain) {
    AddTone(
        out, start, length, [hz](double) { return hz; }, partials, env, gain);
}

/// Adds filtered noise from `start` for `length` seconds, the filter centred on centre(t).
template <class Centre, class Env>
void AddNoise(std::vector<float>& out, double start, double length, Noise& noise, Filter filter,
              Centre centre, Env env, double gain) {
    size_t first = At(start), last = std::min(out.size(), At(start + length));
    for (size_t i = first; i < last; ++i) {
        double t = static_cast<double>(i - first) / kRate;
        out[i] += static_cast<float>(gain * env(t) * filter.Step(noise.Next(), centre(t)));
    }
}

/// Short fades at both ends (no click when a one-shot starts or stops) and the peak set to `peak`.
std::vector<float> Finish(std::vector<float> out, float peak) {
    size_t fadeIn = std::min(out.size(), At(0.003)), fadeOut = std::min(out.size(), At(0.015));
    for (size_t i = 0; i < fadeIn; ++i)
        out[i] *= static_cast<float>(i) / fadeIn;
    for (size_t i = 0; i < fadeOut; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / fadeOut;
    float loudest = 0;
    for (float s : out)
        loudest = std::max(loudest, std::abs(s));
    if (loudest > 0)
        for (float& s : out)
            s *= peak / loudest;
    return out;
}

// Coin "ka-ching": a dull tick of the coin hitting the till, then a bright ring of metal partials.
std::vector<float> PurchaseSuccess(size_t n) {
    std::vector<float> out(n, 0.0f);
    Noise noise(20);
    AddNoise(
        out, 0.0, 0.05, noise, Filter(Filter::BandPass, 2.5), [](double) { return 3200.0; },
        Strike(0.001, 0.012), 0.6);
    AddNote(out, 0.0, 0.08, 1318.5, {{1, 1}, {2.76, 0.4}}, Strike(0.001, 0.02), 0.35);
    const std::vector<Partial> ring = {{1, 1}, {1.5, 0.55}, {2.0, 0.35}, {2.52, 0.25}};
    AddNote(out, 0.075, 0.425, 2093.0, ring, Strike(0.002, 0.14), 0.5);
    AddNote(out, 0.085, 0.415, 2637.0, ring, Strike(0.002, 0.11), 0.3);
    return Finish(std::move(out), 0.8f);
}

// Error buzz: two falling soft-square notes, slightly detuned against each other so they beat.
std::vector<float> PurchaseFail(size_t n) {
    std::vector<float> out(n, 0.0f);
    for (auto [start, hz] : {std::pair{0.0, 233.1}, std::pair{0.19, 174.6}}) {
        AddNote(out, start, 0.19, hz, kSoftSquare, Blow(0.008, 0.19, 0.05), 0.5);
        AddNote(out, start, 0.19, hz * 1.012, kSoftSquare, Blow(0.008, 0.19, 0.05), 0.35);
    }
    return Finish(std::move(out), 0.75f);
}

// War horn: a low brass call (low, yet with enough overtones for a phone's small speaker) that scoops up into
// pitch, a fifth above it, breath at the start.
std::vector<float> BattleStartHorn(size_t n) {
    std::vector<float> out(n, 0.0f);
    auto horn = [](double base) {
        return [base](double t) {
            double scoop = 1.0 - 0.06 * std::exp(-t / 0.07);
            double vibrato = 1.0 + 0.004 * std::sin(kTau * 5.0 * t) * std::clamp((t - 0.35) / 0.3, 0.0, 1.0);
            return base * scoop * vibrato;
        };
    };
    const std::vector<Partial> bright = {{1, 1},    {2, 0.8}, {3, 0.65}, {4, 0.5}, {5, 0.38},
                                         {6, 0.28}, {7, 0.2}, {8, 0.14}, {9, 0.1}, {10, 0.07}};
    AddTone(out, 0.0, 1.5, horn(146.83), bright, Blow(0.16, 1.5, 0.4), 0.55);
    AddTone(out, 0.06, 1.44, horn(220.0), kBrass, Blow(0.2, 1.44, 0.4), 0.25);
    Noise noise(22);
    AddNoise(
        out, 0.0, 0.35, noise, Filter(Filter::LowPass, 0.7), [](double) { return 900.0; }, Strike(0.05, 0.08),
        0.15);
    return Finish(std::move(out), 0.8f);
}

// Crowd cheer: a swelling babble of voices (band-limited noise with a fast flutter), a few rising
// "woo"s above it and scattered clapping.
std::vector<float> VictoryCheering(size_t n) {
    std::vector<float> out(n, 0.0f);
    Noise noise(23);
    Filter flutterFilter(Filter::LowPass, 0.7);
    std::vector<double> flutter(n); // many mouths opening and closing: slow random loudness
    for (double& f : flutter)
        f = flutterFilter.Step(noise.Next(), 14.0);
    double loudest = 1e-9;
    for (double f : flutter)
        loudest = std::max(loudest, std::abs(f));
    Filter band(Filter::BandPass, 1.1), soften(Filter::LowPass, 0.7), body(Filter::BandPass, 1.4);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double level = Blow(0.3, 2.0, 0.6)(t) * (0.75 + 0.25 * flutter[i] / loudest);
        double crowd =
            soften.Step(band.Step(noise.Next(), 1200.0), 2600.0) + 0.6 * body.Step(noise.Next(), 500.0);
        out[i] += static_cast<float>(0.6 * level * crowd);
    }
    const std::vector<Partial> voice = {{1, 1}, {2, 0.6}, {3, 0.35}, {4, 0.15}, {5, 0.08}};
    for (int i = 0; i < 14; ++i) {
        double start = noise.Range(0.05, 1.1), length = noise.Range(0.4, 0.8), base = noise.Range(300, 650);
        double rise = noise.Range(0.1, 0.25), wobble = noise.Range(5, 7);
        auto woo = [=](double t) {
            return base * (1 + rise * t / length) * (1 + 0.015 * std::sin(kTau * wobble * t));
        };
        AddTone(out, start, length, woo, voice, Blow(0.08, length, 0.2), 0.05);
    }
    for (int i = 0; i < 40; ++i) {
        double start = noise.Range(0.2, 1.75);
        AddNoise(
            out, start, 0.04, noise, Filter(Filter::BandPass, 1.2), [](double) { return 1800.0; },
            Strike(0.001, 0.007), noise.Range(0.2, 0.45));
    }
    return Finish(std::move(out), 0.7f);
}

// Fanfare: three quick calls and a leap to the fifth, a step down, then the fifth held over a chord.
std::vector<float> VictoryFanfares(size_t n) {
    std::vector<float> out(n, 0.0f);
    const double C5 = 523.25, E5 = 659.25, G5 = 783.99, C4 = 261.63, E4 = 329.63, G4 = 392.0;
    for (double start : {0.0, 0.13, 0.26})
        AddNote(out, start, 0.11, C5, kBrass, Blow(0.012, 0.11, 0.04), 0.45);
    AddNote(out, 0.39, 0.5, G5, kBrass, Blow(0.015, 0.5, 0.08), 0.45);
    AddNote(out, 0.92, 0.24, E5, kBrass, Blow(0.015, 0.24, 0.06), 0.45);
    auto held = [G5](double t) {
        return G5 * (1 + 0.005 * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.4));
    };
    AddTone(out, 1.2, 1.3, held, kBrass, Blow(0.02, 1.3, 0.6), 0.45);
    for (double hz : {C4, E4, G4})
        AddNote(out, 1.2, 1.3, hz, kBrass, Blow(0.12, 1.3, 0.7), 0.18);
    return Finish(std::move(out), 0.8f);
}

// Magic whoosh-pop: air rushing up through a rising filter, a sparkle climbing with it, then a pop.
std::vector<float> MergeSound(size_t n) {
    std::vector<float> out(n, 0.0f);
    Noise noise(25);
    auto sweep = [](double t) { return 500.0 * std::pow(10.0, std::min(t, 0.42) / 0.42); };
    auto rush = [](double t) {
        double s = t < 0.38 ? std::sin(0.5 * kPi * t / 0.38) : std::max(0.0, 1.0 - (t - 0.38) / 0.06);
        return s * s;
    };
    AddNoise(out, 0.0, 0.45, noise, Filter(Filter::BandPass, 2.0), sweep, rush, 0.7);
    const std::vector<Partial> bell = {{1, 1}, {2.0, 0.3}, {3.0, 0.1}};
    double sparkle[] = {1567.98, 2093.0, 2637.02};
    for (int i = 0; i < 3; ++i)
        AddNote(out, 0.1 + 0.1 * i, 0.3, sparkle[i], bell, Strike(0.002, 0.1), 0.22);
    auto pop = [](double t) { return 350.0 + 850.0 * std::exp(-t / 0.015); };
    AddTone(out, 0.42, 0.18, pop, {{1, 1}, {2, 0.15}}, Strike(0.002, 0.045), 0.9);
    AddNoise(
        out, 0.42, 0.02, noise, Filter(Filter::BandPass, 1.0), [](double) { return 2500.0; },
        Strike(0.0005, 0.003), 0.3);
    return Finish(std::move(out), 0.8f);
}

// Soft thump and poof: a low falling knock as the orb lands, then a puff of dust that darkens away.
std::vector<float> UnitFinishSpawn(size_t n) {
    std::vector<float> out(n, 0.0f);
    auto knock = [](double t) { return 70.0 + 160.0 * std::exp(-t / 0.03); };
    AddTone(out, 0.0, 0.4, knock, {{1, 1}, {2, 0.35}, {3, 0.1}}, Strike(0.003, 0.09), 1.0);
    Noise noise(26);
    auto darken = [](double t) { return 400.0 + 2100.0 * std::exp(-t / 0.08); };
    AddNoise(out, 0.01, 0.49, noise, Filter(Filter::LowPass, 0.7), darken, Strike(0.012, 0.12), 0.6);
    return Finish(std::move(out), 0.8f);
}

// The battle loop: 16 bars at 120 beats a minute in A minor (Am F C G, twice through with a second
// melody), a plucked bass on the beats, a soft pad on each chord, a bell melody over it, and a light
// kick and hat. Every note ends inside the loop, so its end runs into its start without a seam.
std::vector<float> BattleLoop(size_t n) {
    std::vector<float> out(n, 0.0f);
    const double beat = 60.0 / 120.0, bar = 4 * beat;
    const size_t bars = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(n) / kRate / bar));
    auto hz = [](int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); };
    // Chord roots (semitones from A4) and their triads: Am, F, C, G.
    const int roots[4] = {-12, -16, -9, -14};
    const int thirds[4][3] = {{0, 3, 7}, {0, 4, 7}, {0, 4, 7}, {0, 4, 7}};
    // Two melodies of eight eighth-notes per bar (semitones from A4; 99 rests).
    const int tuneA[4][8] = {{0, 99, 3, 7, 99, 5, 3, 99},
                             {-4, 99, 0, 3, 99, 5, 3, 0},
                             {3, 99, 7, 10, 99, 7, 5, 3},
                             {2, 99, -2, 2, 5, 99, 2, -2}};
    const int tuneB[4][8] = {{12, 99, 10, 7, 99, 7, 5, 3},
                             {8, 99, 7, 5, 99, 3, 5, 99},
                             {7, 99, 10, 12, 99, 10, 7, 99},
                             {5, 3, 2, 99, -2, 99, 2, 99}};
    const std::vector<Partial> pluck = {{1, 1}, {2, 0.5}, {3, 0.25}, {4, 0.12}};
    const std::vector<Partial> bell = {{1, 1}, {2, 0.25}, {3, 0.08}, {4.02, 0.05}};
    Noise noise(27);
    for (size_t b = 0; b < bars; ++b) {
        const size_t chord = b % 4;
        const double start = static_cast<double>(b) * bar;
        for (int k = 0; k < 3; ++k) {
            double f = hz(roots[chord] + 12 + thirds[chord][k]);
            AddNote(out, start, bar - 0.02, f, kSoftSquare, Blow(0.25, bar - 0.02, 0.4), 0.05);
            AddNote(out, start, bar - 0.02, f * 1.004, kSine, Blow(0.3, bar - 0.02, 0.4), 0.04);
        }
        for (int q = 0; q < 4; ++q) {
            double at = start + q * beat;
            int step = (q == 3) ? 7 : 0; // the fifth on the last beat walks the bass on
            AddNote(out, at, beat * 0.9, hz(roots[chord] + step), pluck, Strike(0.004, 0.16), 0.32);
            // Kick on every beat, hat on the off-beats.
            auto kick = [](double t) { return 48.0 + 90.0 * std::exp(-t / 0.025); };
            AddTone(out, at, 0.22, kick, {{1, 1}}, Strike(0.002, 0.07), q % 2 ? 0.22 : 0.3);
            AddNoise(
                out, at + beat / 2, 0.05, noise, Filter(Filter::BandPass, 1.5), [](double) { return 7000.0; },
                Strike(0.001, 0.012), 0.07);
        }
        if (b % 8 >= 4 || b >= 8) { // the melody comes in after four bars of accompaniment
            const int(&tune)[8] = b >= 8 ? tuneB[chord] : tuneA[chord];
            for (int e = 0; e < 8; ++e) {
                if (tune[e] == 99) continue;
                double at = start + e * beat / 2;
                AddNote(out, at, beat * 0.95, hz(tune[e]), bell, Strike(0.003, 0.22), 0.16);
            }
        }
    }
    // No fades at the ends: the loop joins itself; only the peak is set.
    float loudest = 0;
    for (float v : out)
        loudest = std::max(loudest, std::abs(v));
    if (loudest > 0)
        for (float& v : out)
            v *= 0.7f / loudest;
    return out;
}

} // namespace

std::vector<float> SoundSynth::MakeMusic(float seconds) {
    return BattleLoop(At(seconds));
}

float SoundSynth::Length(FxType type) {
    switch (type) {
    case FxType::PurchaseSuccess:
        return 0.5f;
    case FxType::PurchaseFail:
        return 0.4f;
    case FxType::BattleStartHorn:
        return 1.5f;
    case FxType::VictoryCheering:
        return 2.0f;
    case FxType::VictoryFanfares:
        return 2.5f;
    case FxType::MergeSound:
        return 0.6f;
    case FxType::UnitFinishSpawn:
        return 0.5f;
    default:
        return 0.0f;
    }
}

std::vector<float> SoundSynth::Make(FxType type) {
    size_t n = At(Length(type));
    switch (type) {
    case FxType::PurchaseSuccess:
        return PurchaseSuccess(n);
    case FxType::PurchaseFail:
        return PurchaseFail(n);
    case FxType::BattleStartHorn:
        return BattleStartHorn(n);
    case FxType::VictoryCheering:
        return VictoryCheering(n);
    case FxType::VictoryFanfares:
        return VictoryFanfares(n);
    case FxType::MergeSound:
        return MergeSound(n);
    case FxType::UnitFinishSpawn:
        return UnitFinishSpawn(n);
    default:
        return {};
    }
}

bool SoundSynth::Fill(AudioClip& clip, FxType type) {
    // A loaded recording, or one named for the mixer to load, always wins over a synthesised sound.
    if (clip.hasSamples() || !clip.file().empty()) return false;
    // Made once per run: every load of the scene creates a manager, and the sounds never change.
    static std::map<FxType, std::vector<float>> made;
    auto it = made.find(type);
    if (it == made.end()) it = made.emplace(type, Make(type)).first;
    if (it->second.empty()) return false;
    return clip.SetSamples(it->second, SAMPLE_RATE);
}

} // namespace ostrel

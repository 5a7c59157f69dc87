#include "battle/UnitSoundSynth.h"
#include "shell/SynthNoise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace ostrel {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr double kRate = UnitSoundSynth::SAMPLE_RATE;

using Curve = std::function<double(double)>;

/// Noise seeded from the clip's name, so two clips of a kind differ and each is repeatable.
using Noise = SynthNoise;

/// Rises over `attack` seconds, then dies away with time constant `tau`.
Curve Hit(double attack, double tau) {
    return [=](double t) { return t < attack ? t / attack : std::exp(-(t - attack) / tau); };
}

/// A glide from `from` to `to` Hz, exponential over `time` seconds.
Curve Glide(double from, double to, double time) {
    return [=](double t) { return from * std::pow(to / from, std::min(t / time, 1.0)); };
}

/// A tone of a few partials that follows freq(t), shaped by env(t), added from `start`.
void Tone(std::vector<float>& out, double start, const Curve& freq, const Curve& env, double gain,
          std::initializer_list<double> partials = {1.0}) {
    double phase = 0;
    for (size_t i = static_cast<size_t>(start * kRate); i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate - start, sum = 0, k = 1;
        for (double weight : partials)
            sum += weight * std::sin(phase * k++);
        phase += kTau * freq(t) / kRate;
        out[i] += static_cast<float>(gain * env(t) * sum);
    }
}

/// Noise through a resonant band-pass centred on centre(t), shaped by env(t), added from `start`.
void Hiss(std::vector<float>& out, double start, Noise& noise, const Curve& centre, double q,
          const Curve& env, double gain) {
    double low = 0, band = 0;
    for (size_t i = static_cast<size_t>(start * kRate); i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate - start;
        double f = 2 * std::sin(std::numbers::pi * std::clamp(centre(t), 40.0, 0.2 * kRate) / kRate);
        low += f * band;
        band += f * (noise.Next() - low - band / q);
        out[i] += static_cast<float>(gain * env(t) * band);
    }
}

uint32_t Seed(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return h;
}

bool Has(const std::string& name, const char* word) {
    return name.find(word) != std::string::npos;
}

} // namespace

std::vector<float> UnitSoundSynth::Make(const std::string& clipName, float seconds) {
    std::vector<float> out(static_cast<size_t>(std::lround(std::max(0.05f, seconds) * kRate)), 0.0f);
    Noise noise(Seed(clipName));
    // The second clip of a kind is pitched a little lower so the two alternate audibly.
    const double pitch = clipName.back() == '2' ? 0.85 : 1.0;
    const double len = static_cast<double>(out.size()) / kRate;
    if (Has(clipName, "Sword") || Has(clipName, "Slash")) {
        Hiss(out, 0, noise, Glide(1800, 5200, len * 0.5), 1.5, Hit(0.03, 0.06), 0.8); // the swing
        Tone(out, 0.05, [=](double) { return 1250 * pitch; }, Hit(0.002, 0.09), 0.35,
             {1, 0.5, 0.2}); // blade ring
    } else if (Has(clipName, "Bow") || Has(clipName, "Shot")) {
        Tone(out, 0, Glide(260 * pitch, 180 * pitch, 0.1), Hit(0.002, 0.07), 0.6, {1, 0.4, 0.25}); // string
        Hiss(out, 0.02, noise, Glide(3000, 1200, len), 2.0, Hit(0.02, len / 3), 0.5); // the shaft's whoosh
    } else if (Has(clipName, "Bash") || Has(clipName, "Slam")) {
        const double base = Has(clipName, "Slam") ? 55 : 120 * pitch;
        Tone(out, 0, Glide(base * 1.6, base, 0.08), Hit(0.003, len / 4), 0.9, {1, 0.6, 0.3});
        Hiss(
            out, 0, noise, [](double) { return 700.0; }, 0.8, Hit(0.002, 0.05), 0.7); // the impact
    } else if (Has(clipName, "Bite") || Has(clipName, "Hit")) {
        for (double at : {0.0, 0.07})
            Hiss(
                out, at, noise, [=](double) { return 1600 * pitch; }, 1.2, Hit(0.002, 0.03),
                0.8); // two snaps
        Tone(out, 0, Glide(180, 90, 0.15), Hit(0.004, 0.08), 0.4);
    } else if (Has(clipName, "Boom") || Has(clipName, "Puff")) {
        const bool boom = Has(clipName, "Boom");
        Tone(out, 0, Glide(boom ? 90 : 220, boom ? 35 : 120, len), Hit(0.005, len / 3), boom ? 1.0 : 0.4);
        Hiss(out, 0, noise, Glide(boom ? 900 : 2400, 200, len), 0.7, Hit(0.004, len / 3), boom ? 1.0 : 0.7);
    } else if (Has(clipName, "Throw")) {
        Hiss(
            out, 0, noise, Glide(500, 2500, len), 1.8,
            [=](double t) { return std::sin(std::numbers::pi * t / len); }, 0.7);
    } else if (Has(clipName, "Heal")) {
        int n = 0;
        for (double hz : {784.0, 988.0, 1175.0, 1568.0}) // a rising arpeggio of soft chimes
            Tone(out, 0.12 * n++, [=](double) { return hz; }, Hit(0.01, 0.25), 0.3, {1, 0.2});
    } else { // casts: a shimmering glide over a hiss
        const bool ice = Has(clipName, "Ice");
        Tone(out, 0, Glide(ice ? 900 : 300, ice ? 1800 : 700, len), Hit(0.05, len / 2), 0.4,
             {1, 0.3, 0.3, 0.15});
        Hiss(out, 0, noise, Glide(ice ? 6000 : 1200, ice ? 3000 : 2800, len), 1.2, Hit(0.03, len / 2), 0.5);
    }
    // Short fades at both ends (no click), then the peak set below full scale.
    const size_t fadeIn = std::min(out.size(), static_cast<size_t>(0.003 * kRate));
    const size_t fadeOut = std::min(out.size(), static_cast<size_t>(0.02 * kRate));
    for (size_t i = 0; i < fadeIn; ++i)
        out[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    float loudest = 0;
    for (float s : out)
        loudest = std::max(loudest, std::abs(s));
    if (loudest > 0)
        for (float& s : out)
            s *= 0.8f / loudest;
    return out;
}

bool UnitSoundSynth::Fill(AudioClip& clip) {
    if (clip.hasSamples() || !clip.file().empty()) return false;
    return clip.SetSamples(Make(clip.GetName(), clip.length()), SAMPLE_RATE);
}

} // namespace ostrel

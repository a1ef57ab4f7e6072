/*
 * Synthesises a sound from its name: the name picks a recipe, the recipe adds tones, noise bursts
 * or a loop into a silent mono buffer of fixed length, and the sum is clamped to the sample range.
 * Tone, Burst and Loop add to what is there and stay within the buffer, so layers can overlap
 * freely. The name also seeds the noise, so a sound comes out the same each time it is made. A
 * name without a recipe gives an empty buffer.
 */
#include "host/window/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>
#include <string>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A small deterministic noise source (xorshift), seeded by the sound's name.
class Noise {
public:
    // Mixes the name into the state byte by byte, so different names usually give different noise.
    explicit Noise(std::string_view seed) {
        for (char c : seed) {
            state_ = (state_ ^ static_cast<std::uint8_t>(c)) * 16777619u;
        }
        // Xorshift never leaves zero once there; setting the lowest bit guarantees a nonzero
        // start.
        state_ |= 1;
    }
    // The state runs from 1 to 2^32 - 1, so the result lies strictly between -1 and 1. Each call
    // advances the state, so the order in which a recipe draws its noise is part of how it sounds.
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_ = 2166136261u;
};

// A one-pole low-pass filter: smooths noise into rumble or hiss.
class LowPass {
public:
    // The factor lies between 0 and 1: a higher cutoff brings it nearer 1, and the output follows
    // the input faster.
    explicit LowPass(double cutoff) : a_(1 - std::exp(-kTwoPi * cutoff / kSoundRate)) {}
    // Moves the output a fixed share of the way to the input. As it depends on the previous
    // output, samples must be fed in order and one filter kept for a whole sound.
    double operator()(double x) { return y_ += a_ * (x - y_); }

private:
    double a_;
    double y_ = 0;
};

using Samples = std::vector<float>;

// The length is cut to whole samples. The buffer does not grow later, so this fixes how long the
// sound is.
Samples Silence(double seconds) {
    return Samples(static_cast<std::size_t>(seconds * kSoundRate), 0.0f);
}

double TimeOf(std::size_t i) {
    return static_cast<double>(i) / kSoundRate;
}

// Adds a tone: frequency `f`, from `start` for `length` seconds, an attack and an exponential
// decay; `shape` 0 is a sine, 1 a softened square.
void Tone(Samples& out, double start, double length, double f, double gain, double decay,
          double shape = 0, double slide = 0) {
    const auto first = static_cast<std::size_t>(start * kSoundRate);
    const auto count = static_cast<std::size_t>(length * kSoundRate);
    // The phase is summed step by step instead of computed as f * t, so a sliding pitch moves
    // without jumps. `slide` is in hertz per second: f = 40 and slide = 30 reach 85 Hz after 1.5
    // s.
    double phase = 0;
    // Whatever would run past the end of the buffer is dropped, and a start beyond it adds
    // nothing.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = TimeOf(i);
        phase += kTwoPi * (f + slide * t) / kSoundRate;
        const double sine = std::sin(phase);
        // Tanh flattens the sine's peaks: shape 1 drives it sevenfold, close to a square wave,
        // while 0.1 drives it by 1.6 and only rounds it.
        const double wave = shape > 0 ? std::tanh(sine * (1 + 6 * shape)) : sine;
        // Three factors: a 4 ms rise, the decay and a 10 ms fade before the end, so a tone neither
        // starts nor stops with a click. With decay 10 the level is down to 37% after 0.1 s.
        const double envelope =
            std::min(1.0, t / 0.004) * std::exp(-t * decay) * std::min(1.0, (length - t) / 0.01);
        out[first + i] += static_cast<float>(gain * envelope * wave);
    }
}

// Adds filtered noise in a window with a decay: clicks, thuds, hiss.
void Burst(Samples& out, Noise& noise, double start, double length, double cutoff, double gain,
           double decay) {
    // The filter starts from rest for each burst, but the noise is the caller's and runs on, so
    // repeated bursts differ in detail.
    LowPass filter(cutoff);
    const auto first = static_cast<std::size_t>(start * kSoundRate);
    const auto count = static_cast<std::size_t>(length * kSoundRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = TimeOf(i);
        // Unlike Tone there is no fade at the end, so the decay has to do that work: 30 over 0.15
        // s leaves exp(-4.5), about 1%.
        const double envelope = std::min(1.0, t / 0.002) * std::exp(-t * decay);
        out[first + i] += static_cast<float>(gain * envelope * filter(noise.Next()));
    }
}

// Fills a loop's whole length: `voice(t)` per sample, faded at both ends so it joins itself.
void Loop(Samples& out, const std::function<double(double)>& voice) {
    // Taken from the buffer and not from a parameter, so the closing fade meets the real last
    // sample.
    const double length = TimeOf(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        // Rises over the first 50 ms and falls over the last 50 ms, so both ends are near zero.
        // `voice` is called once per sample in rising time, which the noise and filters captured
        // by the recipes rely on.
        const double edge = std::min({1.0, t / 0.05, (length - t) / 0.05});
        out[i] += static_cast<float>(edge * voice(t));
    }
}

// Equal temperament, a factor of two per 12 semitones: 12 gives 880 Hz, -12 gives 220 and 3 about
// 523.
double Note(int semitonesFromA4) {
    return 440 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A slow piece: a pad on each chord of `chords` (semitones from A4) and a plucked line above.
Samples Music(std::string_view name, double seconds, const std::vector<std::vector<int>>& chords,
              double beat, double brightness) {
    Samples out = Silence(seconds);
    Noise noise(name);
    const double bar = beat * 4;
    // Only whole bars are played: 60 s at a beat of 0.9 has bars of 3.6 s, so 16 bars fill 57.6 s
    // and the rest holds just the last notes' tails.
    const auto bars = static_cast<int>(seconds / bar);
    for (int b = 0; b < bars; ++b) {
        // The chords repeat in turn for as long as there are bars. The list and each chord must
        // not be empty, as their sizes are used as divisors.
        const auto& chord = chords[static_cast<std::size_t>(b) % chords.size()];
        for (int note : chord) {
            // The pad has two layers, one an octave down and one at pitch that is quieter at these
            // brightness values and fades faster. Both ring 0.3 s into the next bar, so the chords
            // overlap instead of leaving a gap.
            Tone(out, b * bar, bar + 0.3, Note(note - 12), 0.05, 0.4);
            Tone(out, b * bar, bar + 0.3, Note(note), 0.03 * brightness, 0.8);
        }
        for (int step = 0; step < 4; ++step) {
            // One draw decides both whether the step plays, about 40% of the time, and which note
            // it takes. A pick of 0.57 gives 5, and 5 % 3 = 2 takes the third note of a triad, an
            // octave up.
            const double pick = noise.Next();
            if (pick > 0.2) {
                const int note =
                    chord[static_cast<std::size_t>(std::abs(pick) * 10) % chord.size()] + 12;
                // Lasts one and a half beats, so neighbouring notes overlap.
                Tone(out, b * bar + step * beat, beat * 1.5, Note(note), 0.05 * brightness, 3, 0.2);
            }
        }
    }
    return out;
}

// Built once, on the first call, and returned by reference. The transparent std::less<> lets a
// string_view be looked up without making a std::string. Recipes that use no noise ignore the name
// they are given.
const std::map<std::string, std::function<Samples(std::string_view)>, std::less<>>& Recipes() {
    static const std::map<std::string, std::function<Samples(std::string_view)>, std::less<>>
        recipes{
            {"FX_Ambient",
             [](std::string_view name) {
                 // Twelve seconds hold two whole swells of 6 s and 660 periods of the 55 Hz hum,
                 // so both are in step where the loop joins.
                 Samples out = Silence(12);
                 Noise noise(name);
                 LowPass wind(180);
                 Loop(out, [&](double t) {
                     return 0.25 * wind(noise.Next()) * (0.6 + 0.4 * std::sin(kTwoPi * t / 6)) +
                            0.03 * std::sin(kTwoPi * 55 * t);
                 });
                 return out;
             }},
            {"FX_Bleep",
             [](std::string_view) {
                 Samples out = Silence(0.3);
                 Tone(out, 0, 0.12, 1320, 0.3, 10, 0.3);
                 return out;
             }},
            {"FX_Car",
             [](std::string_view name) {
                 Samples out = Silence(4);
                 Noise noise(name);
                 LowPass rumble(120);
                 Loop(out, [&](double t) {
                     // Swings between 0 and 1 to pulse the rumble 28 times a second; the hum at 56
                     // Hz is its octave. Both complete whole periods in 4 s.
                     const double firing = 0.5 + 0.5 * std::sin(kTwoPi * 28 * t);
                     return 0.4 * rumble(noise.Next()) * firing + 0.1 * std::sin(kTwoPi * 56 * t);
                 });
                 return out;
             }},
            {"FX_CarDoor",
             [](std::string_view name) {
                 Samples out = Silence(0.8);
                 Noise noise(name);
                 // The two bursts draw from one noise source, so swapping them would change both.
                 Burst(out, noise, 0, 0.6, 300, 0.9, 9);
                 Tone(out, 0, 0.4, 70, 0.4, 10);
                 Burst(out, noise, 0.05, 0.1, 3000, 0.15, 40);
                 return out;
             }},
            {"FX_CarStart",
             [](std::string_view name) {
                 Samples out = Silence(2.5);
                 Noise noise(name);
                 // Bursts of 0.15 s every 0.17 s leave short gaps, and the sixth ends at 1.0 s,
                 // just where the rising tone and its rumble come in.
                 for (int i = 0; i < 6; ++i) {
                     Burst(out, noise, i * 0.17, 0.15, 400, 0.6, 12);
                 }
                 Tone(out, 1.0, 1.5, 40, 0.35, 1, 0.5, 30);
                 Burst(out, noise, 1.0, 1.5, 150, 0.5, 1);
                 return out;
             }},
            {"FX_ClockTick",
             [](std::string_view name) {
                 Samples out = Silence(0.15);
                 Noise noise(name);
                 Burst(out, noise, 0, 0.03, 6000, 0.8, 120);
                 Tone(out, 0, 0.05, 2400, 0.15, 80);
                 return out;
             }},
            {"FX_CrowbarCrank",
             [](std::string_view name) {
                 Samples out = Silence(1.5);
                 Noise noise(name);
                 // Slides down from 180 to 102 Hz over 1.3 s; the last burst sets in shortly
                 // before it ends.
                 Tone(out, 0, 1.3, 180, 0.2, 1, 0.8, -60);
                 Burst(out, noise, 0, 1.3, 900, 0.3, 1.5);
                 Burst(out, noise, 1.25, 0.25, 2500, 0.8, 14);
                 return out;
             }},
            {"FX_CuttingWire",
             [](std::string_view name) {
                 Samples out = Silence(0.5);
                 Noise noise(name);
                 Burst(out, noise, 0, 0.08, 7000, 0.8, 50);
                 Tone(out, 0.02, 0.3, 3000, 0.1, 20);
                 return out;
             }},
            {"FX_Fall",
             [](std::string_view name) {
                 Samples out = Silence(1.2);
                 Noise noise(name);
                 Burst(out, noise, 0, 1.0, 200, 1.0, 5);
                 Tone(out, 0, 0.5, 55, 0.5, 7);
                 return out;
             }},
            {"FX_Footstep",
             [](std::string_view name) {
                 Samples out = Silence(0.2);
                 Noise noise(name);
                 Burst(out, noise, 0, 0.15, 700, 0.6, 30);
                 return out;
             }},
            {"FX_GasCan",
             [](std::string_view name) {
                 Samples out = Silence(2);
                 Noise noise(name);
                 for (int i = 0; i < 5; ++i) {
                     // Each burst is a little brighter than the one before, the cutoff rising from
                     // 500 to 820 Hz.
                     Burst(out, noise, i * 0.35, 0.3, 500 + i * 80, 0.35, 8);
                 }
                 return out;
             }},
            {"FX_GateOpen",
             [](std::string_view name) {
                 Samples out = Silence(5.5);
                 Noise noise(name);
                 // Creeps up from 90 to 142 Hz under the steady hiss; the heavy burst at 5.1 s
                 // overlaps its end and fills the buffer to 5.5 s.
                 Tone(out, 0, 5.2, 90, 0.2, 0.2, 0.9, 10);
                 Burst(out, noise, 0, 5.2, 1200, 0.25, 0.3);
                 Burst(out, noise, 5.1, 0.4, 400, 0.9, 10);
                 return out;
             }},
            {"FX_Keypad_Button",
             [](std::string_view) {
                 Samples out = Silence(0.12);
                 Tone(out, 0, 0.08, 1760, 0.3, 40, 0.4);
                 return out;
             }},
            {"FX_Keypad_Fail",
             [](std::string_view) {
                 Samples out = Silence(0.7);
                 // Two buzzing tones with a 30 ms gap, the second a fifth lower.
                 Tone(out, 0, 0.25, 330, 0.3, 2, 0.8);
                 Tone(out, 0.28, 0.35, 220, 0.3, 2, 0.8);
                 return out;
             }},
            {"FX_Keypad_Open",
             [](std::string_view) {
                 Samples out = Silence(0.8);
                 // Climbs a major triad, C, E and G. The starts are 0.12 s apart and the first
                 // tones last 0.2 s, so each runs into the next.
                 Tone(out, 0, 0.2, Note(3), 0.25, 6, 0.3);
                 Tone(out, 0.12, 0.2, Note(7), 0.25, 6, 0.3);
                 Tone(out, 0.24, 0.45, Note(10), 0.25, 5, 0.3);
                 return out;
             }},
            {"FX_OpenFuseBox",
             [](std::string_view name) {
                 Samples out = Silence(0.9);
                 Noise noise(name);
                 Burst(out, noise, 0, 0.3, 2500, 0.6, 18);
                 // The two partials stand 2 to 3 in frequency, and the higher one is softer and
                 // fades sooner.
                 Tone(out, 0, 0.6, 620, 0.15, 6, 0.1);
                 Tone(out, 0, 0.6, 930, 0.1, 7, 0.1);
                 return out;
             }},
            {"FX_OpenInventory",
             [](std::string_view name) {
                 Samples out = Silence(0.4);
                 Noise noise(name);
                 Burst(out, noise, 0, 0.3, 3500, 0.35, 9);
                 // Glides up from 600 to 780 Hz in 0.2 s.
                 Tone(out, 0, 0.2, 600, 0.1, 12, 0, 900);
                 return out;
             }},
            {"FX_Pickup",
             [](std::string_view) {
                 Samples out = Silence(0.5);
                 // A short E followed by the B a fifth above, which starts before the first has
                 // ended.
                 Tone(out, 0, 0.15, Note(7), 0.25, 8);
                 Tone(out, 0.09, 0.35, Note(14), 0.25, 6);
                 return out;
             }},
            {"FX_PouringGas",
             [](std::string_view name) {
                 Samples out = Silence(3);
                 Noise noise(name);
                 LowPass pour(900);
                 Loop(out, [&](double t) {
                     // The 3.1 Hz swell makes 9.3 turns in 3 s and so does not meet itself at the
                     // join; the fades in Loop cover that.
                     return 0.3 * pour(noise.Next()) * (0.7 + 0.3 * std::sin(kTwoPi * 3.1 * t));
                 });
                 return out;
             }},
            {"FX_PowerGenerator",
             [](std::string_view name) {
                 Samples out = Silence(5);
                 Noise noise(name);
                 LowPass rattle(300);
                 Loop(out, [&](double t) {
                     // Tanh squares off the 50 Hz hum, the 100 Hz sine adds its octave, and the
                     // noise is pulsed 12 times a second.
                     return 0.12 * std::tanh(3 * std::sin(kTwoPi * 50 * t)) +
                            0.05 * std::sin(kTwoPi * 100 * t) +
                            0.15 * rattle(noise.Next()) * (0.5 + 0.5 * std::sin(kTwoPi * 12 * t));
                 });
                 return out;
             }},
            {"FX_Rope",
             [](std::string_view name) {
                 Samples out = Silence(1.8);
                 Noise noise(name);
                 // Falls from 240 to 144 Hz while the noise carries on for another 0.4 s.
                 Tone(out, 0, 1.2, 240, 0.12, 1.5, 0.7, -80);
                 Burst(out, noise, 0, 1.6, 1500, 0.2, 2);
                 return out;
             }},
            {"FX_ScrewDriver",
             [](std::string_view name) {
                 Samples out = Silence(1);
                 Noise noise(name);
                 // Eight clicks 0.11 s apart; the last ends at 0.82 s and leaves a short silence.
                 for (int i = 0; i < 8; ++i) {
                     Burst(out, noise, i * 0.11, 0.05, 5000, 0.5, 70);
                 }
                 return out;
             }},
            {"FX_Summon",
             [](std::string_view) {
                 Samples out = Silence(3);
                 // An A minor chord whose notes all rise by 4 Hz per second. As the rise is the
                 // same in hertz and not in pitch, the chord slowly drifts out of tune.
                 for (int note : {-12, -9, -5, 0}) {
                     Tone(out, 0, 2.9, Note(note), 0.08, 0.6, 0, 4);
                 }
                 // Enters later, a semitone above the chord's upper octave, and slides down
                 // against it.
                 Tone(out, 0.4, 2.5, Note(13), 0.04, 1, 0, -6);
                 return out;
             }},
            {"FX_TurnPage",
             [](std::string_view name) {
                 Samples out = Silence(0.45);
                 Noise noise(name);
                 Burst(out, noise, 0, 0.35, 4500, 0.45, 10);
                 return out;
             }},
            {"Music_MainMenu",
             [](std::string_view name) {
                 return Music(name, 60, {{0, 3, 7}, {-4, 0, 3}, {-7, -4, 0}, {-2, 2, 5}}, 0.9, 1);
             }},
            {"Music_Background",
             [](std::string_view name) {
                 // Bars of 6 s, so 20 of them fill the 120 s exactly.
                 return Music(name, 120, {{-5, -2, 2}, {-7, -3, 0}}, 1.5, 0.5);
             }},
            {"Music_Full",
             [](std::string_view name) {
                 // The same minor chord is moved up a semitone, back, and then a semitone below,
                 // in quick bars of 1.8 s.
                 return Music(name, 90, {{0, 3, 7}, {1, 4, 8}, {0, 3, 7}, {-1, 2, 6}}, 0.45, 1.2);
             }},
            {"Music_Credits",
             [](std::string_view name) {
                 return Music(name, 150, {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}}, 1.1,
                              0.9);
             }},
        };
    return recipes;
}

} // namespace

// Callers must be ready for an empty result, which means that no recipe goes by exactly this name.
std::vector<float> SynthesizeSound(std::string_view name) {
    const auto& recipes = Recipes();
    const auto it = recipes.find(name);
    if (it == recipes.end()) {
        return {};
    }
    Samples samples = it->second(name);
    // Layers are summed without scaling and may pass full level: the car door's gains alone add up
    // to 1.45.
    for (float& sample : samples) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    return samples;
}

/*
 * Turns short synthesis recipes into finished mono clips. A recipe evaluates a function of time
 * sample by sample, sums separate notes into a silent buffer, or does both, and kRecipes ties it
 * to a name and a loop flag. make() looks the name up, renders, sets the peak level and fades the
 * ends of one-shots. shared() tries two stores first: a list kept for the whole run, then the bake
 * cache, with make() as the last resort. A recipe's place in kRecipes is also its slot in that
 * list.
 */
#include "platform/audio/SynthClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>

#include "platform/audio/AudioClips.h"
#include "platform/runtime/BakeCache.h"

namespace platform {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kRate = SynthClips::kSampleRate;

// Seeded white noise in [-1, 1]; each clip has its own seed so clips do not depend on each other.
class Noise {
 public:
  // The shifts and xors cannot leave an all-zero state, so a seed of 0 becomes 1; otherwise the
  // noise would be one constant value.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The state runs from 1 to 4294967295, so the quotient lies between just above 0 and 2.
    return static_cast<float>(state_ / 2147483647.5 - 1.0);
  }
  float uniform(float a, float b) { return a + (b - a) * (next() * 0.5f + 0.5f); }

 private:
  uint32_t state_;
};

// One-pole low-pass; cut-off may change per sample for sweeps.
class LowPass {
 public:
  float process(float x, double cutoffHz) {
    // The share of the gap to the input that one sample closes: 1800 Hz gives 1 - exp(-0.236),
    // about 0.21. It stays within 0 to 1 for a positive cut-off, so the output cannot overshoot
    // the input.
    double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kRate);
    y_ += static_cast<float>(a) * (x - y_);
    return y_;
  }

 private:
  float y_ = 0.0f;
};

// State-variable band-pass: a resonant peak at the centre, q = 1 / Q.
class BandPass {
 public:
  explicit BandPass(float q = 0.5f) : q_(q) {}
  float process(float x, double centreHz) {
    // The centre is capped at 8000 Hz, where f reaches 2 sin(30°) = 1, because larger steps push
    // this feedback loop towards instability. The order below matters too: low_ takes the old
    // band_, then high uses the new low_.
    auto f = static_cast<float>(2.0 * std::sin(kPi * std::min(centreHz, kRate / 6.0) / kRate));
    low_ += f * band_;
    float high = x - low_ - q_ * band_;
    band_ += f * high;
    return band_;
  }

 private:
  float q_;
  float low_ = 0.0f;
  float band_ = 0.0f;
};

// An oscillator whose frequency may glide; phase in cycles.
class Osc {
 public:
  double step(double hz) {
    // Returns the phase before advancing it, so a fresh oscillator starts at 0. Adding hz / kRate
    // per sample keeps the wave continuous while hz changes, which computing hz * t would not.
    double p = phase_;
    phase_ += hz / kRate;
    phase_ -= std::floor(phase_);
    return p;
  }

 private:
  double phase_ = 0.0;
};

float sine(double cycles) { return static_cast<float>(std::sin(kTwoPi * cycles)); }
// Softly rounded square: reedy without harsh aliasing.
float softSquare(double cycles, float drive) { return std::tanh(drive * sine(cycles)) / std::tanh(drive); }
// Odd harmonics falling like a triangle wave, enough for a bell-ish tone.
float mellow(double cycles) { return sine(cycles) - sine(3 * cycles) / 9.0f + sine(5 * cycles) / 25.0f; }

// Attack-decay envelope: linear rise, then exponential fall with time constant decay.
float env(double t, double attack, double decay) {
  // Negative time is silence, which lets chest() pass t - 0.35 for a sound that starts later.
  if (t < 0.0) return 0.0f;
  if (t < attack) return static_cast<float>(t / attack);
  // One decay after the attack the level is 0.37, and after seven it is about 0.001, low enough
  // for addNote() to stop there.
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

// 1 inside [start, start + length] with 5 ms ramps in and 10 ms out.
float gate(double t, double start, double length) {
  // The nearer edge decides. gate(t, 0.21, 0.19) is 0 up to 0.21 s, full from 0.215 s, starts down
  // at 0.39 s and is 0 again at 0.40 s.
  double v = std::min((t - start) / 0.005, (start + length - t) / 0.01);
  return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

using Samples = std::vector<float>;

// Calls fn once per sample in rising time order. Recipes depend on this, since their oscillators,
// filters and noise carry state from one call to the next.
Samples render(double seconds, const std::function<float(double)>& fn) {
  Samples s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = fn(static_cast<double>(i) / kRate);
  return s;
}

// A decaying plucked or struck note added into s from start seconds.
void addNote(Samples& s, double start, double hz, double decay, float amp, float (*wave)(double)) {
  auto first = static_cast<size_t>(start * kRate);
  // A note that runs past the buffer is cut at its end; one that starts beyond it adds nothing,
  // because last is then below first.
  size_t last = std::min(s.size(), first + static_cast<size_t>(decay * 7.0 * kRate));
  for (size_t i = first; i < last; ++i) {
    double t = static_cast<double>(i - first) / kRate;
    s[i] += amp * env(t, 0.004, decay) * wave(hz * t);
  }
}

// Folds everything past loopFrames back onto the start, so a ringing tail carries across the seam.
void wrapTail(Samples& s, size_t loopFrames) {
  // For music(), with 432000 frames and a loop of 384000, frame 384000 is added to frame 0 and the
  // final second lands on the first. loopFrames is the divisor, so it must not be 0.
  for (size_t i = loopFrames; i < s.size(); ++i) s[i % loopFrames] += s[i];
  s.resize(loopFrames);
}

void normalise(Samples& s, float peak) {
  float top = 0.0f;
  for (float v : s) top = std::max(top, std::fabs(v));
  // Silence has no peak to scale by and stays as it is, which avoids a division by zero.
  if (top <= 0.0f) return;
  for (float& v : s) v *= peak / top;
}

// Short fades at both ends so a one-shot never starts or stops on a step.
void fadeEdges(Samples& s) {
  // Each fade takes at most a quarter of the clip, so the two cannot overlap. Unshortened, they
  // last about 48 and 288 samples. Under four samples both lengths are 0 and the loops, with their
  // divisions, do not run.
  size_t in = std::min(s.size() / 4, static_cast<size_t>(0.001 * kRate));
  size_t out = std::min(s.size() / 4, static_cast<size_t>(0.006 * kRate));
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

Samples click() {
  Noise n(11);
  return render(0.03, [&](double t) {
    return 0.35f * n.next() * env(t, 0.0002, 0.0015) + sine(2200 * t) * env(t, 0.0005, 0.006);
  });
}

Samples pop() {
  // The pitch climbs from 380 to 1280 Hz over the clip, so the phase must be accumulated.
  Osc o;
  return render(0.09, [&](double t) { return sine(o.step(380 + 900 * (t / 0.09))) * env(t, 0.002, 0.022); });
}

Samples coin() {
  Samples s(static_cast<size_t>(0.5 * kRate), 0.0f);
  // The plus turns the captureless lambda into the plain function pointer that addNote() takes.
  auto bright = +[](double c) { return sine(c) + 0.3f * sine(2 * c); };
  addNote(s, 0.0, 987.77, 0.03, 0.7f, bright);
  addNote(s, 0.075, 1318.51, 0.12, 0.9f, bright);
  return s;
}

Samples win() {
  Samples s(static_cast<size_t>(1.2 * kRate), 0.0f);
  const double notes[] = {523.25, 659.25, 783.99};
  // Starts at 0, 0.12 and 0.24 s, so the chord at 0.36 s falls on the next step of the same
  // rhythm.
  for (int i = 0; i < 3; ++i) addNote(s, 0.12 * i, notes[i], 0.12, 0.6f, mellow);
  addNote(s, 0.36, 1046.50, 0.22, 0.8f, mellow);
  addNote(s, 0.36, 659.25, 0.22, 0.35f, mellow);
  addNote(s, 0.36, 783.99, 0.22, 0.35f, mellow);
  return s;
}

Samples lose() {
  Samples s(static_cast<size_t>(1.3 * kRate), 0.0f);
  const double notes[] = {392.00, 369.99, 349.23};
  for (int i = 0; i < 3; ++i) {
    addNote(
        s, 0.2 * i, notes[i], 0.09, 0.6f, +[](double c) { return softSquare(c, 2.0f); });
  }
  // The last note bypasses addNote() because its pitch swings by 1.2 percent, about 4 Hz, and
  // needs a running phase. It enters at 0.6 s, one 0.2 s step after the third note.
  Osc o;
  LowPass lp;
  auto first = static_cast<size_t>(0.6 * kRate);
  for (size_t i = first; i < s.size(); ++i) {
    double t = static_cast<double>(i - first) / kRate;
    double hz = 329.63 * (1.0 + 0.012 * std::sin(kTwoPi * 6.0 * t));  // a sad wobble on the last note
    s[i] += 0.6f * lp.process(softSquare(o.step(hz), 2.0f), 1800) * env(t, 0.01, 0.25);
  }
  return s;
}

Samples chest() {
  Noise n(23);
  Osc creak;
  LowPass lp;
  LowPass lp2;
  Samples s = render(1.0, [&](double t) {
    float v = 0.0f;
    if (t < 0.35) {
      double hz = 70 + 25 * std::sin(kTwoPi * 9 * t) + 40 * t;
      float saw = static_cast<float>(2.0 * creak.step(hz) - 1.0);
      // The half sine is 0 at 0 and at 0.35 s, so the creak begins and ends without a step
      // although the branch cuts it off.
      float shape = static_cast<float>(std::sin(kPi * t / 0.35));
      v += 0.8f * lp2.process(lp.process(saw + 0.05f * n.next(), 700), 700) * shape;
    }
    v += sine(90 * (t - 0.35)) * env(t - 0.35, 0.002, 0.06);  // the lid lands
    return v;
  });
  // A separate generator keeps the sparkle pitches the same however much noise the creak draws.
  Noise pick(29);
  for (int k = 0; k < 10; ++k) {  // sparkles
    addNote(s, 0.4 + 0.045 * k, pick.uniform(1900, 3800), 0.05, 0.35f, sine);
  }
  return s;
}

Samples tick() {
  Noise n(31);
  return render(0.025, [&](double t) {
    return sine(1800 * t) * env(t, 0.0003, 0.004) + 0.3f * n.next() * env(t, 0.0001, 0.001);
  });
}

Samples spin() {
  Noise n(37);
  BandPass bp(0.8f);
  Samples s = render(0.8, [&](double t) {
    // The band climbs from 400 to 3000 Hz under a swell that returns to zero; the clicks added
    // afterwards run from 0.05 to 0.71 s.
    double centre = 400 + 2600 * (t / 0.8);
    float shape = static_cast<float>(std::sin(kPi * t / 0.8));
    return 1.5f * bp.process(n.next(), centre) * shape * shape;
  });
  for (int k = 0; k < 12; ++k) addNote(s, 0.05 + 0.06 * k, 1700, 0.004, 0.35f, sine);
  return s;
}

Samples siren() {
  // 2 s with a 1 Hz sweep: whole cycles of both the sweep and the tone, so the loop has no seam.
  Osc o;
  // The sweep's upper and lower halves cancel over each second, leaving 800 cycles a second and
  // 1600 for the clip.
  return render(2.0, [&](double t) {
    double c = o.step(800 + 250 * std::sin(kTwoPi * t));
    return 0.8f * sine(c) + 0.2f * sine(2 * c);
  });
}

Samples engine() {
  // 55 Hz saw-like stack over 1 s with an 8 Hz throb: every partial completes whole cycles.
  return render(1.0, [&](double t) {
    float v = 0.0f;
    for (int k = 1; k <= 8; ++k) v += sine(55.0 * k * t) / static_cast<float>(k);
    v += 0.5f * sine(27.5 * t);
    return v * static_cast<float>(1.0 + 0.15 * std::sin(kTwoPi * 8 * t));
  });
}

Samples whoosh() {
  Noise n(41);
  BandPass bp(1.0f);
  return render(0.45, [&](double t) {
    double u = t / 0.45;
    // Rises from 300 to 2500 Hz at the midpoint and falls back, peaking together with the
    // loudness.
    double centre = 300 + 2200 * std::sin(kPi * u);
    float shape = static_cast<float>(std::sin(kPi * u));
    return bp.process(n.next(), centre) * shape;
  });
}

Samples wrong() {
  LowPass lp;
  return render(0.42, [&](double t) {
    float v = softSquare(140 * t, 4.0f) + softSquare(147 * t, 4.0f);  // two close tones beat harshly
    // The tones are 7 Hz apart, so they beat seven times a second. Gating ahead of the filter lets
    // it smooth the gate's edges as well.
    return lp.process(v * (gate(t, 0.0, 0.16) + gate(t, 0.21, 0.19)), 1500);
  });
}

Samples stamp() {
  Noise n(43);
  LowPass lp;
  Osc o;
  return render(0.22, [&](double t) {
    // The pitch drops from 120 Hz towards 45 Hz and passes about 73 Hz at 0.03 s.
    float thump = sine(o.step(45 + 75 * std::exp(-t / 0.03))) * env(t, 0.001, 0.05);
    float slap = lp.process(n.next(), 3000) * env(t, 0.0005, 0.015);
    return thump + 1.5f * slap;
  });
}

Samples paper() {
  Noise n(47);
  Noise crackle(53);
  BandPass bp;
  float level = 0.0f;
  // Starting at 0 makes the first sample draw a level. The lambda holds level and nextChange by
  // reference, so they last between calls.
  double nextChange = 0.0;
  return render(0.4, [&](double t) {
    if (t >= nextChange) {  // crinkles: the loudness jumps every 8–25 ms
      level = crackle.uniform(0.1f, 1.0f);
      nextChange = t + crackle.uniform(0.008f, 0.025f);
    }
    float shape = static_cast<float>(std::sin(kPi * t / 0.4));
    return bp.process(n.next(), 3200) * level * shape;
  });
}

Samples shot() {
  Noise n(59);
  LowPass body;
  return render(0.35, [&](double t) {
    // crack and boom take alternate values from one generator. Separate statements fix the order
    // of the draws; within one sum it would be up to the compiler, and the samples could differ
    // between builds.
    float crack = n.next() * env(t, 0.0003, 0.03);
    float boom = body.process(n.next(), 600) * env(t, 0.001, 0.1) * 3.0f;
    return crack + boom + 0.6f * sine(70 * t) * env(t, 0.001, 0.05);
  });
}

Samples explosion() {
  Noise n(61);
  LowPass lp;
  LowPass lp2;
  return render(1.5, [&](double t) {
    // Falls from 2000 Hz towards 200 Hz, about 862 Hz at 0.15 s, so the roar darkens as it dies.
    // Two equal filters in series cut the highs more steeply than one.
    double cutoff = 200 + 1800 * std::exp(-t / 0.15);
    float roar = lp2.process(lp.process(n.next(), cutoff), cutoff) * env(t, 0.005, 0.45) * 4.0f;
    return roar + 0.5f * sine(40 * t) * env(t, 0.005, 0.3);
  });
}

Samples music() {
  // Four bars at 120 bpm, C – Am – F – G: soft pad, plucked bass on each beat, eighth-note arpeggio.
  const double bar = 2.0;
  const double beat = 0.5;
  // The extra second holds notes still ringing after the last bar: the final bass note starts at
  // 7.5 s and lasts 1.26 s, to 8.76 s.
  Samples s(static_cast<size_t>((4 * bar + 1.0) * kRate), 0.0f);
  const double chords[4][3] = {
      {261.63, 329.63, 392.00}, {220.00, 261.63, 329.63}, {174.61, 220.00, 261.63}, {196.00, 246.94, 293.66}};
  for (int b = 0; b < 4; ++b) {
    auto first = static_cast<size_t>(b * bar * kRate);
    auto count = static_cast<size_t>(bar * kRate);
    for (size_t i = 0; i < count; ++i) {
      double t = static_cast<double>(i) / kRate;
      // The pad rises from 0 over 0.15 s and sinks back over the bar's last 0.25 s, so chord
      // changes do not click.
      float shape = static_cast<float>(std::min({1.0, t / 0.15, (bar - t) / 0.25}));
      float v = 0.0f;
      for (double hz : chords[b]) v += sine(hz * t) + 0.15f * sine(2 * hz * t);
      s[first + i] += 0.12f * v * shape;
    }
    for (int k = 0; k < 4; ++k) addNote(s, b * bar + k * beat, chords[b][0] / 2, 0.18, 0.5f, mellow);
    // Walks the chord an octave up in the order 0 1 2 0 1 2 0 1, restarting with each bar.
    for (int k = 0; k < 8; ++k) {
      addNote(s, b * bar + k * beat / 2, chords[b][k % 3] * 2, 0.08, 0.18f, sine);
    }
  }
  wrapTail(s, static_cast<size_t>(4 * bar * kRate));
  return s;
}

struct Recipe {
  const char* name;
  Samples (*make)();
  bool loop;
};

// Names must be unique, since the search returns the first match and the cache entry is built from
// the name.
const Recipe kRecipes[] = {
    {"click", click, false},   {"pop", pop, false},
    {"coin", coin, false},     {"win", win, false},
    {"lose", lose, false},     {"chest", chest, false},
    {"tick", tick, false},     {"spin", spin, false},
    {"siren", siren, true},    {"engine", engine, true},
    {"whoosh", whoosh, false}, {"wrong", wrong, false},
    {"stamp", stamp, false},   {"paper", paper, false},
    {"shot", shot, false},     {"explosion", explosion, false},
    {"music", music, true},
};

// The result points into kRecipes, which lets shared() turn it into an index by subtraction.
const Recipe* findRecipe(std::string_view name) {
  for (const Recipe& r : kRecipes) {
    if (name == r.name) return &r;
  }
  return nullptr;
}

}  // namespace

const std::vector<std::string>& SynthClips::names() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> v;
    for (const Recipe& r : kRecipes) v.emplace_back(r.name);
    return v;
  }();
  return list;
}

ClipPtr SynthClips::make(std::string_view name) {
  const Recipe* r = findRecipe(name);
  if (!r) return nullptr;
  Samples s = r->make();
  // Loops get a lower peak than one-shots and skip the fades, which would be heard as a dip on
  // each pass.
  normalise(s, r->loop ? 0.6f : 0.8f);
  if (!r->loop) fadeEdges(s);
  return std::make_shared<const AudioClip>(r->name, kSampleRate, 1, std::move(s));
}

ClipPtr SynthClips::shared(std::string_view name) {
  static std::vector<ClipPtr> made(std::size(kRecipes));
  const Recipe* r = findRecipe(name);
  if (!r) return nullptr;
  ClipPtr& slot = made[static_cast<size_t>(r - kRecipes)];
  if (slot) return slot;
  // Synthesis costs more than reading the samples back; the recipes are code, keyed by its hash.
  const std::string entry = std::string("clip-") + r->name;
  const uint64_t key = textHash(r->name, PRECINCT_SOURCE_HASH);
  BakeCache& cache = BakeCache::shared();
  Samples cached;
  // The callback refuses a size that is zero or not a whole number of floats by returning null.
  // Otherwise it offers the resized vector as the destination, and the clip then takes that vector
  // over without a copy.
  if (cache.loadInto(entry, key, [&](size_t size) -> void* {
        if (size == 0 || size % sizeof(float) != 0) return nullptr;
        cached.resize(size / sizeof(float));
        return cached.data();
      })) {
    slot = std::make_shared<const AudioClip>(r->name, kSampleRate, 1, std::move(cached));
    return slot;
  }
  // Not null here, because the name was already found above.
  slot = make(name);
  const Samples& s = slot->samples();
  ByteWriter w;
  w.putBytes(s.data(), s.size() * sizeof(float));
  cache.store(entry, key, w.bytes);
  return slot;
}

bool SynthClips::loopable(std::string_view name) {
  const Recipe* r = findRecipe(name);
  return r && r->loop;
}

// Goes through shared(), so the first call loads or renders each clip not yet made and later calls
// reuse them.
void SynthClips::addAll(AudioClips& clips) {
  for (const Recipe& r : kRecipes) clips.add(shared(r.name));
}

}  // namespace platform

/*
 * Applies commands to a fixed set of voice slots and renders them as stereo. Each block mixes the
 * voices into their group buses, runs every bus in use through its filter and gain, sums them,
 * then applies the master gain and clips. Gains move by ramps that advance one step per frame. A
 * voice frees its slot when its clip ends or its stop fade reaches zero, and generations keep late
 * commands away from a slot's next voice.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <utility>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// NaN and infinity become silence, since one such sample would also stick in a group's filter
// state. Gains above 1 are allowed.
float clampGain(float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; }

}  // namespace

// Starts from the current value, so a change in mid-ramp causes no jump. Going from 1 to 0 over
// 240 frames gives a step of -1/240.
void Mixer::Ramp::set(float to, int rampFrames) {
  target = to;
  if (rampFrames <= 0 || value == to) {
    value = to;
    step = 0.0f;
  } else {
    step = (to - value) / static_cast<float>(rampFrames);
  }
}

// buses_ takes its size from groups_, so groups_ must be declared first. At least one voice and
// one group exist, which keeps bus 0 valid as the fallback.
Mixer::Mixer(const MixerDef& def)
    : sampleRate_(def.sampleRate),
      rampSeconds_(def.rampSeconds),
      rampFrames_(0),
      voices_(static_cast<size_t>(std::max(1, def.voices))),
      groups_(static_cast<size_t>(std::max(1, def.groups))),
      buses_(groups_.size() * kBlockFrames * kChannels, 0.0f) {
  assert(def.sampleRate > 0);
  setSampleRate(def.sampleRate);
}

void Mixer::setSampleRate(int rate) {
  assert(rate > 0);
  sampleRate_ = rate;
  // The default 0.005 s at 48000 Hz gives 240 frames. Ramps already running keep their old step.
  rampFrames_ = static_cast<int>(std::lround(rampSeconds_ * static_cast<float>(rate)));
  for (Voice& v : voices_) retune(v);
  for (Group& g : groups_) refilter(g);
}

void Mixer::retune(Voice& voice) const {
  if (!voice.clip) return;
  // A 44100 Hz clip at pitch 1 on 48000 Hz output advances 0.91875 clip frames per output frame.
  voice.step = static_cast<double>(voice.clip->sampleRate()) / sampleRate_ * voice.pitch;
}

// A cutoff of 1000 Hz at 48000 Hz gives a coefficient of about 0.123. Must run again whenever the
// cutoff or the sample rate changes.
void Mixer::refilter(Group& group) const {
  // One-pole low-pass: y += a (x − y), a = 1 − e^(−2π fc / fs).
  group.coefficient = group.cutoffHz > 0.0f
                          ? 1.0f - std::exp(-2.0f * kPi * group.cutoffHz / static_cast<float>(sampleRate_))
                          : 0.0f;
}

// The group commands carry the group index in c.slot.
void Mixer::apply(const MixerCommand& c) {
  switch (c.type) {
    case MixerCommand::Type::Start:
      start(c.slot, c.generation, c.clip, c.params);
      break;
    case MixerCommand::Type::Update:
      update(c.slot, c.generation, c.params);
      break;
    case MixerCommand::Type::Stop:
      stop(c.slot, c.generation);
      break;
    case MixerCommand::Type::StopAll:
      stopAll();
      break;
    case MixerCommand::Type::GroupVolume:
      setGroupVolume(c.slot, c.value);
      break;
    case MixerCommand::Type::GroupLowPass:
      setGroupLowPass(c.slot, c.value);
      break;
    case MixerCommand::Type::MasterVolume:
      setMasterVolume(c.value);
      break;
  }
}

void Mixer::start(int slot, uint32_t generation, ClipPtr clip, const VoiceParams& params) {
  // Generation 0 is refused because occupant() returns 0 for a free slot.
  if (slot < 0 || slot >= voiceCapacity() || generation == 0) return;
  Voice& v = voices_[static_cast<size_t>(slot)];
  if (!clip || clip->frames() == 0) {
    v = Voice{};  // nothing to play: the slot reads free at once
    return;
  }
  // Replaces whatever the slot held without a fade, so the caller should pick a free one.
  v.clip = std::move(clip);
  v.generation = generation;
  v.position = 0.0;
  v.stopping = false;
  v.gain.set(clampGain(params.volume),
             0);  // a fresh voice starts at its level; the clip brings its own attack
  v.pitch = std::clamp(std::isfinite(params.pitch) ? params.pitch : 1.0f, kMinPitch, kMaxPitch);
  v.loop = params.loop;
  // An unknown group falls back to bus 0, so renderBlock() can index the buses unchecked.
  v.group = params.group >= 0 && params.group < groupCapacity() ? params.group : 0;
  retune(v);
}

// Null when the slot is empty or has passed to another generation, which turns late updates and
// stops into no-ops.
Mixer::Voice* Mixer::find(int slot, uint32_t generation) {
  if (slot < 0 || slot >= voiceCapacity()) return nullptr;
  Voice& v = voices_[static_cast<size_t>(slot)];
  return v.clip && v.generation == generation ? &v : nullptr;
}

void Mixer::update(int slot, uint32_t generation, const VoiceParams& params) {
  Voice* v = find(slot, generation);
  // A voice that is fading out takes no updates: a new gain target would pull it away from zero
  // and it would not be released.
  if (!v || v->stopping) return;
  v->gain.set(clampGain(params.volume), rampFrames_);
  v->pitch = std::clamp(std::isfinite(params.pitch) ? params.pitch : 1.0f, kMinPitch, kMaxPitch);
  v->loop = params.loop;
  v->group = params.group >= 0 && params.group < groupCapacity() ? params.group : 0;
  retune(*v);
}

void Mixer::stop(int slot, uint32_t generation) {
  Voice* v = find(slot, generation);
  if (!v || v->stopping) return;
  v->stopping = true;
  v->gain.set(0.0f, rampFrames_);
  // Frees the slot at once when the voice is already silent or the ramp has no frames; otherwise
  // mixVoice() frees it after the fade.
  if (v->gain.value == 0.0f) *v = Voice{};
}

void Mixer::stopAll() {
  for (int i = 0; i < voiceCapacity(); ++i) stop(i, voices_[static_cast<size_t>(i)].generation);
}

uint32_t Mixer::occupant(int slot) const {
  if (slot < 0 || slot >= voiceCapacity()) return 0;
  const Voice& v = voices_[static_cast<size_t>(slot)];
  return v.clip ? v.generation : 0;
}

bool Mixer::audible(int slot) const {
  return occupant(slot) != 0 && !voices_[static_cast<size_t>(slot)].stopping;
}

double Mixer::position(int slot) const {
  return occupant(slot) != 0 ? voices_[static_cast<size_t>(slot)].position : 0.0;
}

void Mixer::setGroupVolume(int group, float volume) {
  if (group < 0 || group >= groupCapacity()) return;
  groups_[static_cast<size_t>(group)].gain.set(clampGain(volume), rampFrames_);
}

void Mixer::setGroupLowPass(int group, float cutoffHz) {
  if (group < 0 || group >= groupCapacity()) return;
  Group& g = groups_[static_cast<size_t>(group)];
  g.cutoffHz = std::isfinite(cutoffHz) ? std::max(0.0f, cutoffHz) : 0.0f;
  refilter(g);
}

void Mixer::setMasterVolume(float volume) { master_.set(clampGain(volume), rampFrames_); }

// A bus holds only kBlockFrames frames, so longer requests are split: 1000 frames become 256, 256,
// 256 and 232.
void Mixer::render(float* out, int frames) {
  while (frames > 0) {
    int n = std::min(frames, kBlockFrames);
    renderBlock(out, n);
    out += static_cast<ptrdiff_t>(n) * kChannels;
    frames -= n;
  }
}

void Mixer::renderBlock(float* out, int frames) {
  const size_t busSize = static_cast<size_t>(kBlockFrames) * kChannels;
  for (Voice& v : voices_) {
    if (!v.clip) continue;
    Group& g = groups_[static_cast<size_t>(v.group)];
    float* bus = buses_.data() + static_cast<size_t>(v.group) * busSize;
    // The first voice on a bus clears it for this block, so buses without voices cost neither
    // clearing nor mixing.
    if (!g.touched) {
      std::memset(bus, 0, sizeof(float) * static_cast<size_t>(frames) * kChannels);
      g.touched = true;
    }
    mixVoice(v, bus, frames);
  }

  std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * kChannels);
  for (size_t gi = 0; gi < groups_.size(); ++gi) {
    Group& g = groups_[gi];
    if (!g.touched) {
      g.gain.skip(frames);  // a fade on a silent bus still ends on time
      continue;
    }
    const float* bus = buses_.data() + gi * busSize;
    for (int f = 0; f < frames; ++f) {
      float gain = g.gain.next();
      for (int c = 0; c < kChannels; ++c) {
        float x = bus[f * kChannels + c];
        if (g.coefficient > 0.0f) {
          g.state[c] += g.coefficient * (x - g.state[c]);
          x = g.state[c];
        }
        out[f * kChannels + c] += x * gain;
      }
    }
    // Reset so that the next block clears the bus again before adding to it.
    g.touched = false;
  }

  for (int f = 0; f < frames; ++f) {
    float gain = master_.next();
    for (int c = 0; c < kChannels; ++c) {
      float& s = out[f * kChannels + c];
      // Clipping comes last, so loud sums on the buses can still be brought down by the master
      // gain.
      s = std::clamp(s * gain, -1.0f, 1.0f);
    }
  }
}

// Expects the position to be inside the clip: start() sets 0 on a clip with frames, and the end of
// the loop wraps or frees the voice.
void Mixer::mixVoice(Voice& v, float* bus, int frames) {
  const float* data = v.clip->samples().data();
  const int channels = v.clip->channels();
  const int length = v.clip->frames();
  for (int f = 0; f < frames; ++f) {
    int i = static_cast<int>(v.position);
    float frac = static_cast<float>(v.position - i);
    int j = i + 1;
    // A looping voice blends its last frame into its first, so the seam is interpolated too.
    if (j >= length) j = v.loop ? 0 : -1;  // past the end a one-shot fades into silence
    float gain = v.gain.next();
    if (channels == 1) {
      float a = data[i];
      float b = j >= 0 ? data[j] : 0.0f;
      // At position 2.25, with samples 0.4 and 0.8 around it and gain 1, this gives 0.5.
      float s = (a + (b - a) * frac) * gain;
      bus[f * kChannels] += s;
      bus[f * kChannels + 1] += s;
    } else {
      for (int c = 0; c < kChannels; ++c) {
        float a = data[i * kChannels + c];
        float b = j >= 0 ? data[j * kChannels + c] : 0.0f;
        bus[f * kChannels + c] += (a + (b - a) * frac) * gain;
      }
    }
    if (v.stopping && v.gain.value == 0.0f) {
      // Resetting the voice drops its clip reference, so data may no longer be valid and the loop
      // must end here.
      v = Voice{};
      return;
    }
    v.position += v.step;
    if (v.position >= length) {
      if (!v.loop) {
        v = Voice{};
        return;
      }
      // One step can be longer than a short clip, so a single subtraction would not do: with
      // length 4, position 13.5 wraps to 1.5.
      v.position = std::fmod(v.position, static_cast<double>(length));
    }
  }
}

}  // namespace platform

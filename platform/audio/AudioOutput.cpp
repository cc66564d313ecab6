/*
 * Lets the game thread drive a mixer that may be running on the audio thread. Each request becomes
 * a numbered command in a queue; render() applies what waits, mixes, then publishes each slot's
 * occupant and the last serial applied. The game side compares that serial with its own records to
 * tell whether a slot's published state is current. Without a device the same code runs on the
 * caller's thread, with commands applied at once and time moved by advance() or pull().
 */
#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/EngineLogItems.h"
#include "platform/runtime/Log.h"

namespace platform {
namespace {

constexpr int kScratchFrames = 1024;

}  // namespace

AudioOutput::AudioOutput(const AudioOutputDef& def)
    : mixer_(def.mixer),
      queue_(static_cast<size_t>(std::max(16, def.queueCapacity))),
      occupants_(static_cast<size_t>(mixer_.voiceCapacity())),
      slots_(static_cast<size_t>(mixer_.voiceCapacity())),
      scratch_(static_cast<size_t>(kScratchFrames) * Mixer::kChannels),
      sampleRate_(mixer_.sampleRate()),
      groupCapacity_(mixer_.groupCapacity()) {}

AudioOutput::~AudioOutput() { closeDevice(); }

bool AudioOutput::openDevice(const AudioDeviceDef& def) {
  if (device_) return true;
  device_ = AudioDevice::open(def, &AudioOutput::renderCallback, this);
  if (!device_) return false;
  // The device is still paused: nothing else touches the mixer yet.
  mixer_.setSampleRate(device_->sampleRate());
  sampleRate_ = device_->sampleRate();
  device_->resume();
  return true;
}

void AudioOutput::closeDevice() {
  if (!device_) return;
  // Must come before the drain: with the callback gone, this thread may pop the queue and touch
  // the mixer.
  device_.reset();  // returns once the callback has finished for good
  drainAndPublish();
}

void AudioOutput::renderCallback(void* self, float* out, int frames) {
  static_cast<AudioOutput*>(self)->render(out, frames);
}

void AudioOutput::render(float* out, int frames) {
  // Starts from the old value so that a block with no commands publishes the same serial again.
  uint64_t last = applied_.load(std::memory_order_relaxed);
  MixerCommand command;
  while (queue_.pop(command)) {
    mixer_.apply(command);
    last = command.serial;
  }
  command = MixerCommand{};  // the clip reference goes with the queue slot, not at the next block
  mixer_.render(out, frames);
  for (size_t i = 0; i < occupants_.size(); ++i) {
    occupants_[i].store(mixer_.occupant(static_cast<int>(i)), std::memory_order_relaxed);
  }
  applied_.store(last, std::memory_order_release);  // publishes the occupants above with it
}

// Does the work of render() without producing sound. The caller must make sure the callback cannot
// run meanwhile, by having no device or by holding its lock.
void AudioOutput::drainAndPublish() {
  uint64_t last = applied_.load(std::memory_order_relaxed);
  MixerCommand command;
  while (queue_.pop(command)) {
    mixer_.apply(command);
    last = command.serial;
  }
  for (size_t i = 0; i < occupants_.size(); ++i) {
    occupants_[i].store(mixer_.occupant(static_cast<int>(i)), std::memory_order_relaxed);
  }
  applied_.store(last, std::memory_order_release);
}

void AudioOutput::send(MixerCommand command) {
  // Serials start from 1 and follow sending order, so one applied value covers all commands before
  // it.
  command.serial = ++serial_;
  if (!device_) {
    // No other thread: the game thread is the mixer's only user and applies at once.
    queue_.push(std::move(command));
    drainAndPublish();
    return;
  }
  // Passed without a move, so the command is still whole for the second push if the queue is full.
  if (queue_.push(command)) return;
  // Full (the device has stalled): apply what waits while the callback is held off, then queue.
  device_->lock();
  drainAndPublish();
  device_->unlock();
  queue_.push(std::move(command));
}

bool AudioOutput::slotFree(int slot, uint64_t applied) const {
  const Slot& s = slots_[static_cast<size_t>(slot)];
  // An empty occupant alone is not enough. If a start with serial 7 is queued and 6 is applied,
  // the occupant still reads 0 although the slot is taken.
  return s.lastSerial <= applied &&
         occupants_[static_cast<size_t>(slot)].load(std::memory_order_relaxed) == 0;
}

VoiceHandle AudioOutput::play(ClipPtr clip, const VoiceParams& params) {
  if (!clip || clip->frames() == 0) return {};
  // The acquire pairs with the release in render(), so the occupants read afterwards are at least
  // as new as this serial.
  const uint64_t applied = applied_.load(std::memory_order_acquire);
  const int count = static_cast<int>(slots_.size());
  for (int k = 0; k < count; ++k) {
    // The search begins after the slot used last and wraps: with four slots and the cursor at 3 it
    // tries 3, 0, 1, 2.
    int i = (cursor_ + k) % count;
    if (!slotFree(i, applied)) continue;
    cursor_ = (i + 1) % count;
    Slot& s = slots_[static_cast<size_t>(i)];
    // A fresh generation makes handles to the slot's earlier voice fail the comparison in
    // update(), stop() and isPlaying().
    s.generation = nextGeneration_++;
    if (nextGeneration_ == 0) nextGeneration_ = 1;  // 0 means "no voice"
    s.wanted = true;
    MixerCommand c;
    c.type = MixerCommand::Type::Start;
    c.slot = i;
    c.generation = s.generation;
    c.params = params;
    c.clip = std::move(clip);
    send(std::move(c));
    // send() has just advanced serial_, so this records the number of the start command.
    s.startSerial = s.lastSerial = serial_;
    return VoiceHandle{i, s.generation};
  }
  if (!warnedBusy_) {
    warnedBusy_ = true;
    log::warning(EngineLogItem::AudioVoicesBusy,
                 "All " + std::to_string(count) + " voices busy: sound " + clip->name() + " dropped");
  }
  return {};
}

void AudioOutput::update(VoiceHandle voice, const VoiceParams& params) {
  if (!voice.valid() || voice.slot >= static_cast<int>(slots_.size())) return;
  Slot& s = slots_[static_cast<size_t>(voice.slot)];
  if (s.generation != voice.generation || !s.wanted) return;
  MixerCommand c;
  c.type = MixerCommand::Type::Update;
  c.slot = voice.slot;
  c.generation = voice.generation;
  c.params = params;
  send(std::move(c));
  s.lastSerial = serial_;
}

void AudioOutput::stop(VoiceHandle voice) {
  if (!voice.valid() || voice.slot >= static_cast<int>(slots_.size())) return;
  Slot& s = slots_[static_cast<size_t>(voice.slot)];
  if (s.generation != voice.generation || !s.wanted) return;
  // Cleared at once, so isPlaying() turns false before the mixer has handled the stop, and a
  // second stop sends nothing. The slot itself is not reusable until slotFree() agrees.
  s.wanted = false;
  MixerCommand c;
  c.type = MixerCommand::Type::Stop;
  c.slot = voice.slot;
  c.generation = voice.generation;
  send(std::move(c));
  s.lastSerial = serial_;
}

void AudioOutput::stopAll() {
  MixerCommand c;
  c.type = MixerCommand::Type::StopAll;
  send(std::move(c));
  // One command covers all slots, so each takes its serial and none is reused before the mixer has
  // applied it.
  for (Slot& s : slots_) {
    s.wanted = false;
    s.lastSerial = serial_;
  }
}

bool AudioOutput::isPlaying(VoiceHandle voice) const {
  if (!voice.valid() || voice.slot >= static_cast<int>(slots_.size())) return false;
  const Slot& s = slots_[static_cast<size_t>(voice.slot)];
  if (s.generation != voice.generation || !s.wanted) return false;
  if (s.startSerial > applied_.load(std::memory_order_acquire)) return true;  // the mixer has not seen it yet
  // Once the start is applied, a different occupant means the voice has ended.
  return occupants_[static_cast<size_t>(voice.slot)].load(std::memory_order_relaxed) == voice.generation;
}

int AudioOutput::voicesInUse() const {
  const uint64_t applied = applied_.load(std::memory_order_acquire);
  int used = 0;
  // Counts slots that cannot be reused yet, including silent ones whose last command is still
  // queued.
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i) used += slotFree(i, applied) ? 0 : 1;
  return used;
}

void AudioOutput::setMasterVolume(float volume) {
  masterVolume_ = volume;
  MixerCommand c;
  c.type = MixerCommand::Type::MasterVolume;
  c.value = volume;
  send(std::move(c));
}

void AudioOutput::setGroupVolume(int group, float volume) {
  MixerCommand c;
  c.type = MixerCommand::Type::GroupVolume;
  c.slot = group;
  c.value = volume;
  send(std::move(c));
}

void AudioOutput::setGroupLowPass(int group, float cutoffHz) {
  MixerCommand c;
  c.type = MixerCommand::Type::GroupLowPass;
  c.slot = group;
  c.value = cutoffHz;
  send(std::move(c));
}

void AudioOutput::advance(double seconds) {
  // With a device the audio thread sets the pace. The negated test also turns away NaN.
  if (device_ || !(seconds > 0.0)) return;
  double exact = seconds * sampleRate_ + carry_;
  auto frames = static_cast<long long>(std::floor(exact));
  // The lost fraction is carried over so that short steps do not drift: 484.8 frames render 484
  // and leave 0.8 for the next call.
  carry_ = exact - static_cast<double>(frames);
  while (frames > 0) {
    // Rendered in pieces that fit the scratch buffer: 2500 frames go as 1024, 1024 and 452.
    int n = static_cast<int>(std::min<long long>(frames, kScratchFrames));
    render(scratch_.data(), n);
    frames -= n;
  }
}

void AudioOutput::pull(float* out, int frames) {
  if (device_) {
    // The callback owns the mixer while a device is open, so the caller gets silence rather than a
    // second reader.
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * Mixer::kChannels, 0.0f);
    return;
  }
  render(out, frames);
}

}  // namespace platform

#include "audio/eq/eq_source.h"

#include <algorithm>
#include <cmath>

#include "audio/eq/eq_bands.h"
#include "audio/soft_clip.h"

namespace calyphon::audio {

namespace {

constexpr float kGainFloor = 1e-10f;
// Samples this quiet count as silence, so the sections' state never sinks into denormals.
constexpr float kSilence = 1e-10f;
// A linear gain difference below which a band keeps its coefficients, so a steady setting costs
// no trigonometry on the render thread.
constexpr float kRedesignThreshold = 1e-4f;
// Switching the equaliser on or off cross-fades between the two signals over this long (a boosted
// band would otherwise jump the waveform), and a changed preamplifier gain moves over as long.
constexpr std::uint32_t kFadeMs = 5;

// Zero, negative and NaN gains all become the floor (-200 dB).
float floored(float gain) { return gain > kGainFloor ? gain : kGainFloor; }

std::optional<SectionCoefficients> design_band(std::size_t band, float gain, std::uint32_t sample_rate) {
  const EqBand& wanted = kEqBandTable[band];
  return design_section(wanted.kind, wanted.frequency_hz, static_cast<float>(sample_rate), kEqBandQ,
                        20.0f * std::log10(gain));
}

// Passes its input through unchanged; stands in for a band the sample rate cannot carry.
SectionCoefficients flat_section() { return *design_section(SectionKind::Peaking, 1000.0f, 44100.0f, kEqBandQ, 0.0f); }

// The samples, of every channel, that a fade lasts.
std::size_t fade_samples(std::uint32_t sample_rate, std::uint16_t channels) {
  return std::max<std::size_t>(std::size_t{sample_rate} * kFadeMs / 1000, 1) * channels;
}

}  // namespace

EqSource::EqSource(std::unique_ptr<DecoderSource> inner, EqCells cells)
    : inner_(std::move(inner)),
      cells_(std::move(cells)),
      sample_rate_(inner_->sample_rate()),
      channels_(inner_->channels()),
      applied_enabled_(cells_.eq_enabled->load(std::memory_order_relaxed)),
      preamp_(cells_.preamp->load(), fade_samples(sample_rate_, channels_)),
      wet_(applied_enabled_ ? 1.0f : 0.0f, fade_samples(sample_rate_, channels_)) {
  for (std::size_t band = 0; band < kEqBands; ++band) {
    applied_gains_[band] = floored((*cells_.eq_gains)[band].load());
    filters_.set_coefficients(band, design_band(band, applied_gains_[band], sample_rate_).value_or(flat_section()));
  }
}

std::size_t EqSource::read(float* out, std::size_t count) {
  const std::size_t got = inner_->read(out, count);
  for (std::size_t done = 0; done < got;) {
    // The sample that brings the count to a multiple of the interval is the first to hear the
    // poll; a run goes from it up to the next such sample, not included.
    const std::uint64_t position = (sample_counter_ + 1) % kPollInterval;
    if (position == 0) [[unlikely]]
      poll();
    const std::size_t run = std::min(got - done, static_cast<std::size_t>(kPollInterval - position));
    filter_run(out + done, run);
    sample_counter_ += run;
    done += run;
  }
  return got;
}

void EqSource::filter_run(float* samples, std::size_t count) {
  if (ramping()) [[unlikely]] {
    const std::size_t done = ramped(samples, count);
    samples += done;
    count -= done;
  }
  if (!applied_enabled_) {
    advance_channel(count);
    return;
  }
  const float preamp = preamp_.level();
  for (std::size_t i = 0; i < count; ++i) {
    const float y = samples[i] * preamp;
    samples[i] = std::fabs(y) < kSilence ? 0.0f : y;
  }
  // Channels 0 and 1 are filtered, the others are not. Whole frames go through both banks at
  // once; a frame cut by the run's edges goes sample by sample.
  std::size_t i = 0;
  auto single = [&] {
    if (channel_ < 2) samples[i] = filters_.process(samples[i], channel_);
    advance_channel(1);
    ++i;
  };
  if (channels_ == 1) {
    while (i < count) single();
  } else {
    while (i < count && channel_ != 0) single();
    for (; i + channels_ <= count; i += channels_) filters_.process(samples[i], samples[i + 1]);
    while (i < count) single();
  }
  soft_clip(samples, count);
  filters_.reset_runaway_sections();
}

float EqSource::equalised(float x) {
  float y = x * preamp_.step();
  if (std::fabs(y) < kSilence) y = 0.0f;
  if (channel_ < 2) y = filters_.process(y, channel_);
  return soft_clip(y);
}

std::size_t EqSource::ramped(float* samples, std::size_t count) {
  std::size_t i = 0;
  for (; i < count && ramping(); ++i) {
    const float x = samples[i];
    const float wet = equalised(x);
    const float weight = wet_.step();
    // At either end the one signal alone, as the steady stage gives it.
    samples[i] = weight == 1.0f ? wet : weight == 0.0f ? x : x + (wet - x) * weight;
    advance_channel(1);
  }
  filters_.reset_runaway_sections();
  return i;
}

void EqSource::poll() {
  const std::uint64_t frames = kPollInterval / channels_;
  const std::uint64_t played = cells_.frames_played->fetch_add(frames, std::memory_order_relaxed) + frames;
  cells_.position_secs->store(static_cast<double>(played) / static_cast<double>(sample_rate_));

  applied_enabled_ = cells_.eq_enabled->load(std::memory_order_relaxed);
  wet_.head_for(applied_enabled_ ? 1.0f : 0.0f);
  // Heard only through the equaliser: while it is off, a changed gain waits to move until it is
  // switched back on.
  preamp_.head_for(cells_.preamp->load());
  if (!applied_enabled_) return;
  for (std::size_t band = 0; band < kEqBands; ++band) {
    const float gain = floored((*cells_.eq_gains)[band].load());
    if (!(std::fabs(gain - applied_gains_[band]) > kRedesignThreshold)) continue;
    // A band that cannot be designed keeps what it had; its filter state always carries on.
    if (auto c = design_band(band, gain, sample_rate_)) filters_.set_coefficients(band, *c);
    applied_gains_[band] = gain;
  }
}

}  // namespace calyphon::audio

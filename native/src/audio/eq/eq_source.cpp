#include "audio/eq/eq_source.h"

#include <cmath>

#include "audio/eq/eq_bands.h"

namespace calyphon::audio {

namespace {

constexpr float kGainFloor = 1e-10f;
// A linear gain difference below which a band keeps its coefficients, so a steady setting costs
// no trigonometry on the render thread.
constexpr float kRedesignThreshold = 1e-4f;

// Zero, negative and NaN gains all become the floor (-200 dB).
float floored(float gain) { return gain > kGainFloor ? gain : kGainFloor; }

std::optional<SectionCoefficients> design_band(std::size_t band, float gain, std::uint32_t sample_rate) {
  const EqBand& spec = kEqBandTable[band];
  return design_section(spec.kind, spec.frequency_hz, static_cast<float>(sample_rate), kEqBandQ,
                        20.0f * std::log10(gain));
}

// Passes its input through unchanged; stands in for a band the sample rate cannot carry.
SectionCoefficients flat_section() {
  return *design_section(SectionKind::Peaking, 1000.0f, 44100.0f, kEqBandQ, 0.0f);
}

}  // namespace

EqSource::EqSource(std::unique_ptr<DecoderSource> inner, EqCells cells)
    : inner_(std::move(inner)),
      cells_(std::move(cells)),
      applied_preamp_(cells_.preamp->load()),
      sample_rate_(inner_->sample_rate()),
      channels_(inner_->channels()),
      applied_enabled_(cells_.eq_enabled->load(std::memory_order_relaxed)) {
  for (std::size_t band = 0; band < kEqBands; ++band) {
    applied_gains_[band] = floored((*cells_.eq_gains)[band].load());
    const SectionCoefficients c = design_band(band, applied_gains_[band], sample_rate_).value_or(flat_section());
    left_filters_[band].c = c;
    right_filters_[band].c = c;
  }
}

void EqSource::poll() {
  const std::uint64_t frames = kPollInterval / channels_;
  const std::uint64_t played = cells_.frames_played->fetch_add(frames, std::memory_order_relaxed) + frames;
  cells_.position_secs->store(static_cast<double>(played) / static_cast<double>(sample_rate_));

  applied_enabled_ = cells_.eq_enabled->load(std::memory_order_relaxed);
  applied_preamp_ = cells_.preamp->load();
  if (!applied_enabled_) return;
  for (std::size_t band = 0; band < kEqBands; ++band) {
    const float gain = floored((*cells_.eq_gains)[band].load());
    if (!(std::fabs(gain - applied_gains_[band]) > kRedesignThreshold)) continue;
    // A band that cannot be designed keeps what it had; its filter state always carries on.
    if (auto c = design_band(band, gain, sample_rate_)) {
      left_filters_[band].c = *c;
      right_filters_[band].c = *c;
    }
    applied_gains_[band] = gain;
  }
}

}  // namespace calyphon::audio

#pragma once
// The ten equaliser bands, in the order of the shared gain cells.

#include <array>

#include "audio/eq/filter_design.h"

namespace calyphon::audio {

struct EqBand {
  float frequency_hz;
  SectionKind kind;
};

inline constexpr float kEqBandQ = 1.41f;

inline constexpr std::array<EqBand, 10> kEqBandTable{{
    {32.0f, SectionKind::LowShelf},
    {64.0f, SectionKind::Peaking},
    {125.0f, SectionKind::Peaking},
    {250.0f, SectionKind::Peaking},
    {500.0f, SectionKind::Peaking},
    {1000.0f, SectionKind::Peaking},
    {2000.0f, SectionKind::Peaking},
    {4000.0f, SectionKind::Peaking},
    {8000.0f, SectionKind::Peaking},
    {16000.0f, SectionKind::HighShelf},
}};

}  // namespace calyphon::audio

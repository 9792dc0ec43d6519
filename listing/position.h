// Positions in a text are offsets from its start; this one value stands for
// "no such position" wherever a search can fail.
#pragma once

#include <cstddef>

namespace listing {

inline constexpr std::size_t no_position = static_cast<std::size_t>(-1);

}  // namespace listing

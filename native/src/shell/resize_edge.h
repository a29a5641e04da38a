#pragma once
// Where a frameless window can be resized from: a band a few pixels wide along each side, with
// larger corners so that a diagonal resize is easy to hit.

#include <optional>

namespace calyphon::shell {

enum class ResizeEdge { NorthWest, North, NorthEast, West, East, SouthWest, South, SouthEast };

inline constexpr double kResizeBorder = 4;   // px from a side
inline constexpr double kResizeCorner = 12;  // px along a side from a corner

// The edge under a pointer at (x, y) in a window of the given size, or none inside it.
std::optional<ResizeEdge> resize_edge_at(double x, double y, double width, double height);

}  // namespace calyphon::shell

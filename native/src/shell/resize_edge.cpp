/*
 * Maps a pointer position to the resize edge or corner under it, using the border band and corner
 * lengths declared in the header.
 */
#include "shell/resize_edge.h"

namespace calyphon::shell {

std::optional<ResizeEdge> resize_edge_at(double x, double y, double width, double height) {
  if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
  const bool left = x < kResizeBorder, right = x >= width - kResizeBorder;
  const bool top = y < kResizeBorder, bottom = y >= height - kResizeBorder;
  if (!left && !right && !top && !bottom) return std::nullopt;
  // On the band, near a corner: the corner.
  const bool near_left = x < kResizeCorner, near_right = x >= width - kResizeCorner;
  const bool near_top = y < kResizeCorner, near_bottom = y >= height - kResizeCorner;
  // A pointer on the top or bottom band within kResizeCorner of a side also counts as that side;
  // e.g. width 800, x 5, y 2: left is false, but top and near_left are true, so west holds and the
  // result is NorthWest.
  const bool west = left || ((top || bottom) && near_left);
  const bool east = right || ((top || bottom) && near_right);
  const bool north = top || ((left || right) && near_top);
  const bool south = bottom || ((left || right) && near_bottom);
  if (north && west) return ResizeEdge::NorthWest;
  if (north && east) return ResizeEdge::NorthEast;
  if (south && west) return ResizeEdge::SouthWest;
  if (south && east) return ResizeEdge::SouthEast;
  if (north) return ResizeEdge::North;
  if (south) return ResizeEdge::South;
  return west ? ResizeEdge::West : ResizeEdge::East;
}

}  // namespace calyphon::shell

/*
 * Checks resize_edge_at on a 320 by 490 window. A point within kResizeBorder of a side maps to
 * that side, and a point in a band within kResizeCorner of a corner maps to the corner. Points
 * inside the window or beyond it map to no edge.
 */
#include "shell/resize_edge.h"

#include <gtest/gtest.h>

namespace calyphon::shell {
namespace {

struct EdgeCase {
  const char* where;
  double x, y;
  std::optional<ResizeEdge> edge;
};

TEST(ResizeEdge, BandsAlongTheSidesWithLargerCorners) {
  const double w = 320, h = 490;
  const EdgeCase cases[] = {
      {"inside", 160, 245, std::nullopt},
      {"just inside the left band", kResizeBorder, 245, std::nullopt},
      {"left side", 0, 245, ResizeEdge::West},
      {"right side", w - 1, 245, ResizeEdge::East},
      {"top side", 160, 0, ResizeEdge::North},
      {"bottom side", 160, h - kResizeBorder, ResizeEdge::South},
      {"top-left corner", 0, 0, ResizeEdge::NorthWest},
      {"top band near the right corner", w - kResizeCorner, 1, ResizeEdge::NorthEast},
      {"top band just clear of the right corner", w - kResizeCorner - 1, 1, ResizeEdge::North},
      {"left band near the bottom corner", 1, h - kResizeCorner, ResizeEdge::SouthWest},
      {"bottom-right corner", w - 1, h - 1, ResizeEdge::SouthEast},
      {"near a corner but off the bands", kResizeCorner - 1, kResizeCorner - 1, std::nullopt},
      {"outside the window", w, 245, std::nullopt},
  };
  // An x equal to kResizeBorder already lies outside the left band, while a y equal to h -
  // kResizeBorder lies inside the bottom one.
  for (const auto& c : cases) EXPECT_EQ(resize_edge_at(c.x, c.y, w, h), c.edge) << c.where;
}

}  // namespace
}  // namespace calyphon::shell

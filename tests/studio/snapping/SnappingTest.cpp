// The grid and the alignment guides' arithmetic: where a moving line lands, and which guides
// it shows.
#include <gtest/gtest.h>

#include <climits>

#include "AlignmentGuides.h"
#include "SnapGrid.h"

namespace {

using Studio::SnapAxis;
using Studio::SnapToGrid;
using Studio::TAxisLines;
using Studio::TMovingLines;

struct TGridCase {
  long long Value;
  int Step;
  long long Snapped;
};

TEST(SnapToGrid, RoundsToTheNearestMultipleOnBothSidesOfZero) {
  const TGridCase cases[] = {
      {0, 8, 0},
      {3, 8, 0},
      {4, 8, 8},
      {11, 8, 8},
      {12, 8, 16},
      {-3, 8, 0},
      {-4, 8, 0},
      {-5, 8, -8},
      {-12, 8, -8},
      {-13, 8, -16},
      {105, 8, 104},
      {-250, 8, -248},
      {7, 5, 5},
      {8, 5, 10},
      {123, 1, 123},
      {-7, 1, -7},
      {17, 0, 17},
      {17, -8, 17},
      {100, 128, 128},
      // Far from zero the arithmetic neither wraps nor loses the grid.
      {static_cast<long long>(INT_MAX), 8, static_cast<long long>(INT_MAX) + 1},
      {static_cast<long long>(INT_MIN), 8, static_cast<long long>(INT_MIN)},
  };
  for (const TGridCase& c : cases)
    EXPECT_EQ(SnapToGrid(c.Value, c.Step), c.Snapped) << c.Value << " on a step of " << c.Step;
}

TEST(UsableGridStep, KeepsTheStepWithinItsBounds) {
  EXPECT_EQ(Studio::UsableGridStep(0), 1);
  EXPECT_EQ(Studio::UsableGridStep(-5), 1);
  EXPECT_EQ(Studio::UsableGridStep(8), 8);
  EXPECT_EQ(Studio::UsableGridStep(100000), Studio::kLargestGridStep);
}

TEST(AxisLines, FindsTheNearestLineWithinReach) {
  const TAxisLines lines({40, 10, 25, 40, -30});
  struct TCase {
    int At, Reach;
    std::optional<int> Found;
  };
  const TCase cases[] = {
      {10, 4, 10},
      {13, 4, 10},
      {14, 4, 10},
      {15, 4, std::nullopt},
      {21, 4, 25},
      {36, 4, 40},
      {44, 4, 40},
      {45, 4, std::nullopt},
      {-27, 4, -30},
      {-100, 4, std::nullopt},
      {1000, 4, std::nullopt},
      {17, 8, 10},  // 10 and 25 are 7 and 8 away: the nearer
      {32, 8, 25},  // 25 and 40 both 7 and 8 away
  };
  for (const TCase& c : cases) EXPECT_EQ(lines.Nearest(c.At, c.Reach), c.Found) << c.At;
  // Of two as near, the lower.
  EXPECT_EQ(TAxisLines({10, 20}).Nearest(15, 5), 10);
  EXPECT_EQ(TAxisLines().Nearest(0, 4), std::nullopt);
  EXPECT_TRUE(lines.Holds(25));
  EXPECT_FALSE(lines.Holds(26));
}

TEST(SnapAxis, LinesUpWithTheNearestLineOfAnotherComponent) {
  // Another box from 100 to 163, its centre at 131.
  const TAxisLines others({100, 131, 163});
  // A box of 32 pixels whose left edge the pointer put 3 right of the other's left edge: its
  // right edge then stands on the other's centre too.
  auto snap = SnapAxis({{103, 118, 134}, 103}, others, 8);
  EXPECT_EQ(snap.Shift, -3);
  EXPECT_EQ(snap.Guides, std::vector<int>({100, 131}));
  // Its centre nearer to the other's centre than any edge to an edge: the centres line up.
  snap = SnapAxis({{114, 129, 145}, 114}, others, 8);
  EXPECT_EQ(snap.Shift, 2);
  EXPECT_EQ(snap.Guides, std::vector<int>({131}));
  // A box as wide as the other, one off: both edges and the centre are guides.
  snap = SnapAxis({{101, 132, 164}, 101}, others, 8);
  EXPECT_EQ(snap.Shift, -1);
  EXPECT_EQ(snap.Guides, std::vector<int>({100, 131, 163}));
}

TEST(SnapAxis, FallsBackToTheGridAwayFromOtherLines) {
  const TAxisLines others({100, 131, 163});
  // Nothing within reach: the left edge goes to the nearest point of the grid.
  auto snap = SnapAxis({{203, 218, 234}, 203}, others, 8);
  EXPECT_EQ(snap.Shift, -3);
  EXPECT_TRUE(snap.Guides.empty());
  // An edge a handle moves goes to the grid by itself.
  snap = SnapAxis({{210}, 210}, others, 8);
  EXPECT_EQ(snap.Shift, -2);
  snap = SnapAxis({{220}, 220}, TAxisLines(), 16);
  EXPECT_EQ(snap.Shift, 4);
}

TEST(SnapAxis, AStepOfOneSnapsNothing) {
  const auto snap = SnapAxis({{103, 118, 134}, 103}, TAxisLines({100}), 1);
  EXPECT_EQ(snap.Shift, 0);
  EXPECT_TRUE(snap.Guides.empty());
}

}  // namespace

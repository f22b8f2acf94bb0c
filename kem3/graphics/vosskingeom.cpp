// Frame, grip, slot, sizing and snapping arithmetic of skinned windows.
#include "kem3/graphics/vosskingeom.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// Any Index other than 1-3, including 0, gives the upper-left corner at (0, 0). For Index 3 on a
// 100 x 50 target with a 10 x 8 part, the result is (90, 42).
TPoint VosCornerPosition(int Index, int Width, int Height, int W, int H) {
  switch (Index) {
    case 1:
      return {Width - W, 0};
    case 2:
      return {0, Height - H};
    case 3:
      return {Width - W, Height - H};
    default:
      return {0, 0};
  }
}

// Index must be 0-7, because w and h read S at Index. Edges are cut at their own size right after
// the corners that border them. For the lower edge (5), x is the lower-left corner's width and y
// is Height - h(5).
TRect VosPartSourceRect(int Index, int Width, int Height, const std::array<TSize, 8>& S) {
  auto w = [&](int i) { return S[static_cast<size_t>(i)].cx; };
  auto h = [&](int i) { return S[static_cast<size_t>(i)].cy; };
  TPoint at;
  switch (Index) {
    case 4:
      at = {w(0), 0};
      break;
    case 5:
      at = {w(2), Height - h(5)};
      break;
    case 6:
      at = {0, h(0)};
      break;
    case 7:
      at = {Width - w(7), h(1)};
      break;
    default:
      at = VosCornerPosition(Index, Width, Height, w(Index), h(Index));
      break;
  }
  return Bounds(at.X, at.Y, w(Index), h(Index));
}

// Edges stretch between their two corners. For Width 100, w(0) 10, w(1) 12 and h(4) 5, the upper
// edge is {10, 0, 88, 5}. Corners go where VosCornerPosition puts them.
TRect VosPartTargetRect(int Index, int Width, int Height, const std::array<TSize, 8>& S) {
  auto w = [&](int i) { return S[static_cast<size_t>(i)].cx; };
  auto h = [&](int i) { return S[static_cast<size_t>(i)].cy; };
  switch (Index) {
    case 4:
      return {w(0), 0, Width - w(1), h(4)};
    case 5:
      return {w(2), Height - h(5), Width - w(3), Height};
    case 6:
      return {0, h(0), w(6), Height - h(2)};
    case 7:
      return {Width - w(7), h(1), Width, Height - h(3)};
    default: {
      const TPoint at = VosCornerPosition(Index, Width, Height, w(Index), h(Index));
      return Bounds(at.X, at.Y, w(Index), h(Index));
    }
  }
}

// For grip 5 with Width 200, C[0].cx 16, C[1].cx 16 and FrameHeight 4, the band is {16, 0, 184,
// 4}.
TRect VosGripBand(int Grip, int Width, int Height, const std::array<TSize, 4>& C, int FrameWidth, int FrameHeight) {
  switch (Grip) {
    case 5:
      return {C[0].cx, 0, Width - C[1].cx, FrameHeight};
    case 6:
      return {C[2].cx, Height - FrameHeight, Width - C[3].cx, Height};
    case 7:
      return {0, C[0].cy, FrameWidth, Height - C[2].cy};
    case 8:
      return {Width - FrameWidth, C[1].cy, Width, Height - C[3].cy};
    default:
      return {};
  }
}

TRect VosSlotRect(const TVosSlotMargins& S, int Width, int Height) {
  // In 64 bits: margins and sizes of any value add up without overflow, and
  // the result is clipped to the window before it is narrowed again.
  const std::int64_t w = Width, h = Height;
  std::int64_t left, right, top, bottom;
  if (S.CenterX) {
    // Centred: with Width 300, Left 10 and S.Width 100, left is 150 + 10 - 50 = 110 and right is
    // 210.
    left = w / 2 + S.Left - S.Width / 2;
    right = left + S.Width;
  } else {
    // With Width 300, Left -40 gives 260, Right 20 gives 280, and Right -50 gives the absolute
    // coordinate 50.
    left = S.Left < 0 ? S.Left + w : S.Left;
    right = S.Right >= 0 ? w - S.Right : -std::int64_t{S.Right};
  }
  if (S.CenterY) {
    top = h / 2 + S.Top - S.Height / 2;
    bottom = top + S.Height;
  } else {
    top = S.Top < 0 ? S.Top + h : S.Top;
    bottom = S.Bottom >= 0 ? h - S.Bottom : -std::int64_t{S.Bottom};
  }
  // max(extent, 0) keeps clamp's lower bound no greater than its upper bound when the window size
  // is negative; every edge then becomes 0.
  auto clip = [](std::int64_t v, std::int64_t extent) {
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::max<std::int64_t>(extent, 0)));
  };
  return {clip(left, w), clip(top, h), clip(right, w), clip(bottom, h)};
}

// The grips pair up by the direction they resize in: 1 and 4 are opposite diagonal corners, as are
// 2 and 3, while 5/6 resize vertically and 7/8 horizontally.
int VosGripCursorKind(int Grip) {
  switch (Grip) {
    case 1:
    case 4:
      return 1;
    case 2:
    case 3:
      return 2;
    case 5:
    case 6:
      return 3;
    case 7:
    case 8:
      return 4;
    default:
      return 0;
  }
}

namespace {

// One axis of a sizing drag: Low and High are the edges, MovesLow whether the
// drag moves the low edge (else the high one, when MovesHigh).
void SizeAxis(int& Low, int& High, int Delta, bool MovesLow, bool MovesHigh, int Min, int Max, int Floor) {
  if (MovesLow) Low += Delta;
  if (MovesHigh) High += Delta;
  // The moved low edge gives way, so High stays put. Otherwise High is set, also on an axis the
  // grip does not touch (for example the width under grip 5).
  auto setSize = [&](int size) {
    if (MovesLow) {
      Low = High - size;
    } else {
      High = Low + size;
    }
  };
  // Min, then Max, then Floor: Floor is applied last, so it wins over a Max below it. With Min 50,
  // a width of 30 becomes 50.
  if (Min >= 0 && High - Low < Min) setSize(Min);
  if (Max >= 0 && High - Low > Max) setSize(Max);
  if (High - Low < Floor) setSize(Floor);
}

}  // namespace

TRect VosSizingBounds(const TRect& Start, TPoint Delta, int Grip, const TVosSizeLimits& Limits, TSize MinSize) {
  TRect r = Start;
  // Each grip sets at most one edge per axis; grips outside 1-8 move nothing, and only the limits
  // then apply.
  const bool left = Grip == 1 || Grip == 3 || Grip == 7;
  const bool right = Grip == 2 || Grip == 4 || Grip == 8;
  const bool top = Grip == 1 || Grip == 2 || Grip == 5;
  const bool bottom = Grip == 3 || Grip == 4 || Grip == 6;
  SizeAxis(r.Left, r.Right, Delta.X, left, right, Limits.MinWidth, Limits.MaxWidth, std::max(MinSize.cx, 1));
  SizeAxis(r.Top, r.Bottom, Delta.Y, top, bottom, Limits.MinHeight, Limits.MaxHeight, std::max(MinSize.cy, 1));
  // This runs after sizing: only the left or top edge moves here, and the right and bottom edges
  // stay where sizing put them.
  if (r.Left < 0) r.Left = 0;
  if (r.Top < 0) r.Top = 0;
  return r;
}

TRect VosSnapToArea(const TRect& Bounds, const TRect& Area, int Distance) {
  if (Distance <= 0) return Bounds;
  // The lambda returns the shift for one axis. When both edges are equally near, the low edge is
  // chosen. With Distance 10, Left 5 and Area.Left 0, toLow is 5 and the shift is -5.
  auto snap = [Distance](int low, int high, int areaLow, int areaHigh) {
    const int toLow = std::abs(low - areaLow), toHigh = std::abs(high - areaHigh);
    if (toLow <= Distance && toLow <= toHigh) return areaLow - low;
    if (toHigh <= Distance) return areaHigh - high;
    return 0;
  };
  TRect r = Bounds;
  OffsetRect(r, snap(r.Left, r.Right, Area.Left, Area.Right), snap(r.Top, r.Bottom, Area.Top, Area.Bottom));
  return r;
}

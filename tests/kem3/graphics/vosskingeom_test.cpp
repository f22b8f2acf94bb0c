// The skin engine's arithmetic: reading values of a definition, regions of
// bands and spans, frame parts, grips, slots, sizing and snapping.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "kem3/graphics/vosskingeom.h"
#include "kem3/graphics/vosskinpixels.h"
#include "kem3/graphics/vosskinregion.h"
#include "kem3/graphics/vosskinvalues.h"

namespace {

// Each text goes through all four readers, and the rows show what each makes of it. An integer
// needs the whole text to be an optional sign and digits, so " 5" and "5x" give the fallback.
// Values past the range stop at plus or minus kVosMaxInt. A colour needs exactly six hex digits. A
// flag is true only for a text that reads as a nonzero integer.
TEST(VosSkinValues, ReadEveryValueKindOrFallBack) {
  struct Case {
    const char* text;
    int integer;  // VosReadInt(text, -99)
    TColor rgb;
    TColor bgr;
    bool flag;
  };
  // VosReadColorRGB puts the first written pair, red, in the low byte of TColor, so "FF0000" gives
  // 0x0000FF. VosReadColorBGR keeps the bytes in written order. "123456" is both a colour and an
  // integer held at kVosMaxInt, while "12345" has too few digits for a colour.
  const Case cases[] = {
      {"12", 12, clNone, clNone, true},
      {"-7", -7, clNone, clNone, true},
      {"+3", 3, clNone, clNone, true},
      {"0", 0, clNone, clNone, false},
      {"99999999999", kVosMaxInt, clNone, clNone, true},
      {"-99999999999", -kVosMaxInt, clNone, clNone, true},
      {" 5", -99, clNone, clNone, false},
      {"5x", -99, clNone, clNone, false},
      {"-", -99, clNone, clNone, false},
      {"", -99, clNone, clNone, false},
      {"FF0000", -99, 0x0000FF, 0xFF0000, false},  // red as RGB; blue as written
      {"0000ff", -99, 0xFF0000, 0x0000FF, false},
      {"123456", kVosMaxInt, 0x563412, 0x123456, true},
      {"12345", 12345, clNone, clNone, true},
      {"12345g", -99, clNone, clNone, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(VosReadInt(c.text, -99), c.integer);
    EXPECT_EQ(VosReadColorRGB(c.text), c.rgb);
    EXPECT_EQ(VosReadColorBGR(c.text), c.bgr);
    EXPECT_EQ(VosReadFlag(c.text), c.flag);
  }
  // Style letters match in either case, and any other letter adds nothing, so "xyz" gives the
  // empty set.
  EXPECT_EQ(VosReadFontStyle("bIu"), (TFontStyles{fsBold, fsItalic, fsUnderline}));
  EXPECT_EQ(VosReadFontStyle("xyz"), TFontStyles{});
}

// Passes are split by ';' and fields by ','; a pass is a colour, an optional alpha and "(x,y)"
// offsets. Alpha defaults to 255 and is cut to 255, and empty passes and fields are skipped. An
// unreadable colour becomes clNone but keeps its pass. Offsets are cut to kVosMaxTextOffset, and
// Min/Max span them: (2,-1) and (-3,4) give {-3,-1,2,4}. Simple holds only in the rows whose first
// pass has alpha 255 and a sole (0,0) offset.
TEST(VosSkinValues, TextDrawingsSplitIntoPassesAndOffsets) {
  struct Case {
    const char* text;
    size_t passes;
    TColor firstColor;
    int firstAlpha;
    size_t firstOffsets;
    TRect firstExtent;  // MinX, MinY, MaxX, MaxY
    bool simple;
  };
  const Case cases[] = {
      {"000000,255,(0,0)", 1, 0, 255, 1, {0, 0, 0, 0}, true},
      {"ffffff,128", 1, 0xFFFFFF, 128, 1, {0, 0, 0, 0}, false},  // alpha alone is not simple
      {"0000ff,255,(1,1)", 1, 0x0000FF, 255, 1, {0, 0, 1, 1}, false},
      {"101010,(2,-1),(-3,4)", 1, 0x101010, 255, 2, {-3, -1, 2, 4}, false},
      {"000000,200,(1,1);ffffff,255,(0,0)", 2, 0, 200, 1, {0, 0, 1, 1}, false},
      {" ; ;000000, ,(0,0), ", 1, 0, 255, 1, {0, 0, 0, 0}, true},
      {"nocolour,255,(0,0)", 1, clNone, 255, 1, {0, 0, 0, 0}, true},
      {"000000,999,(500,-500)", 1, 0, 255, 1, {0, -kVosMaxTextOffset, kVosMaxTextOffset, 0}, false},
      {"000000,12,(x,1),(1", 1, 0, 12, 1, {0, 0, 0, 0}, false},
      {"", 0, 0, 0, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TVosSkinText t = VosParseTextDrawing(c.text);
    ASSERT_EQ(t.Drawings.size(), c.passes);
    EXPECT_EQ(t.Simple, c.simple);
    // An empty text has no passes, so there is no first pass to check.
    if (!c.passes) continue;
    const TVosSkinTextDrawing& d = t.Drawings[0];
    EXPECT_EQ(d.Color, c.firstColor);
    EXPECT_EQ(d.Alpha, c.firstAlpha);
    EXPECT_EQ(d.Offsets.size(), c.firstOffsets);
    EXPECT_EQ((TRect{d.MinX, d.MinY, d.MaxX, d.MaxY}), c.firstExtent);
  }
  // Lists are cut at 64 passes of 64 offsets.
  std::string many, offsets = "000000";
  // Each list is built 100 long, past both caps.
  for (int i = 0; i < 100; ++i) many += "000000;", offsets += ",(1,1)";
  EXPECT_EQ(VosParseTextDrawing(many).Drawings.size(), static_cast<size_t>(kVosMaxTextPasses));
  EXPECT_EQ(VosParseTextDrawing(offsets).Drawings[0].Offsets.size(), static_cast<size_t>(kVosMaxTextOffsets));
}

// Per pixel, as the region must answer.
bool InRects(const std::vector<TRect>& Rects, int X, int Y) {
  // PtInRect counts the left and top edges but not the right and bottom ones, so every rect is
  // half-open, the same pixels the region is checked against.
  for (const TRect& r : Rects)
    if (PtInRect(r, Point(X, Y))) return true;
  return false;
}

TEST(VosRegion, SetOperationsAgreeWithPixelsAndStayInBands) {
  // A fixed seed gives the same rectangles on every run, so a failure repeats.
  std::mt19937 random(7);
  auto someRects = [&](int n) {
    std::vector<TRect> rects;
    for (int i = 0; i < n; ++i) {
      // Left and top lie in 0..29 and the last two values in 0..11. A 0 there makes an empty
      // rectangle, and no rectangle reaches past 40.
      const int l = static_cast<int>(random() % 30), t = static_cast<int>(random() % 30);
      rects.push_back(Bounds(l, t, static_cast<int>(random() % 12), static_cast<int>(random() % 12)));
    }
    return rects;
  };
  auto regionOf = [](const std::vector<TRect>& rects) {
    TVosRegion r;
    // The operands start from an empty region and are built by Union too, so Union is exercised
    // even in the subtract and intersect rounds.
    for (const TRect& rect : rects) r = r.Union(TVosRegion::FromRect(rect));
    return r;
  };
  struct Op {
    const char* name;
    // The member pointer lets one loop run all three operations; keep says whether a pixel belongs
    // to the result, given whether it lies in a and in b.
    TVosRegion (TVosRegion::*call)(const TVosRegion&) const;
    bool (*keep)(bool, bool);
  };
  const Op ops[] = {
      {"union", &TVosRegion::Union, [](bool a, bool b) { return a || b; }},
      {"subtract", &TVosRegion::Subtract, [](bool a, bool b) { return a && !b; }},
      {"intersect", &TVosRegion::Intersect, [](bool a, bool b) { return a && b; }},
  };
  for (int round = 0; round < 40; ++round) {
    const std::vector<TRect> a = someRects(4), b = someRects(4);
    for (const Op& op : ops) {
      SCOPED_TRACE(op.name);
      const TVosRegion result = (regionOf(a).*op.call)(regionOf(b));
      // The grid from -1 to 44 covers every rectangle (at most 29 + 11 = 40) and a border outside
      // all of them.
      for (int y = -1; y < 45; ++y)
        for (int x = -1; x < 45; ++x)
          ASSERT_EQ(result.Contains(x, y), op.keep(InRects(a, x, y), InRects(b, x, y))) << x << "," << y;
      // Bands lie apart, in order, and no two touching bands hold the same spans.
      const auto& bands = result.Bands();
      // Band order and merging are checked on every result, not only pixel membership.
      for (size_t i = 1; i < bands.size(); ++i) {
        ASSERT_LE(bands[i - 1].Bottom, bands[i].Top);
        ASSERT_FALSE(bands[i - 1].Bottom == bands[i].Top && bands[i - 1].Spans == bands[i].Spans);
      }
    }
  }
}

// Row 0 is magenta for x < 3, giving {0,0,3,1}; row 1 for x < 2, giving {0,1,2,2}; row 2 for x <
// 1, giving {0,2,1,3}. Both pixel formats must read the same.
TEST(VosRegion, BuildsFromTheRunsOfAMaskColour) {
  // A rounded corner: magenta where x + y < 3, in a 24-bit and a 32-bit picture.
  for (TPixelFormat format : {pf24bit, pf32bit}) {
    TBitmap corner;
    corner.SetPixelFormat(format);
    corner.SetSize(5, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) corner.SetPixelColor(x, y, x + y < 3 ? kVosOutsideColor : TColor{0x203040});
    const TVosRegion outside = TVosRegion::FromColor(corner, kVosOutsideColor);
    // One band per distinct row: three rows of runs, the fourth row has none.
    EXPECT_EQ(outside.Rects(), (std::vector<TRect>{{0, 0, 3, 1}, {0, 1, 2, 2}, {0, 2, 1, 3}}));
    EXPECT_EQ(outside.BoundingBox(), (TRect{0, 0, 3, 3}));
    // No pixel has the show-through colour, so its region is empty.
    EXPECT_TRUE(TVosRegion::FromColor(corner, kVosShowThroughColor).Empty());
  }
  // Identical rows become one band.
  TBitmap stripes;
  stripes.SetPixelFormat(pf24bit);
  stripes.SetSize(4, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 4; ++x) stripes.SetPixelColor(x, y, x % 2 ? kVosOutsideColor : clBlack);
  // Every row is magenta at x = 1 and x = 3, so all six rows merge into one band.
  EXPECT_EQ(TVosRegion::FromColor(stripes, kVosOutsideColor).Bands().size(), 1u);
}

// A negative left counts back from the right edge (300 - 10 = 290). A negative right or bottom is
// an absolute coordinate (-190 gives 190), and a positive one is a margin from its edge (560 - 5 =
// 555). A centred slot is placed mid-window and then shifted by left or top: (96 - 16) / 2 = 40 to
// 56, and (21 - 10) / 2 + 3 = 8 to 18. Vertically (11 - 9) / 2 - 7 = -6 to 3, and its top is held
// at 0.
TEST(VosSkinGeometry, SlotRectanglesFollowTheirMargins) {
  struct Case {
    TVosSlotMargins slot;
    int w, h;
    TRect expected;
  };
  // A negative window size yields an empty slot. Extreme margins are clamped into the window
  // instead of overflowing, so INT_MIN reaches each edge and INT_MAX gives the inverted
  // {560,96,0,0}.
  const Case cases[] = {
      {{0, 0, 0, 0}, 300, 100, {0, 0, 300, 100}},                      // fills the window
      {{-10, 0, -50, 0}, 300, 100, {290, 0, 50, 100}},                 // inverted spans are kept as they are
      {{5, 25, 5, 5}, 560, 96, {5, 25, 555, 91}},                      // margins from every edge
      {{28, 4, -190, -22}, 560, 96, {28, 4, 190, 22}},                 // absolute right and bottom
      {{0, 5, 0, -21, true, false, 16, 0}, 96, 560, {40, 5, 56, 21}},  // centred across
      {{3, -7, 0, 0, true, true, 10, 9}, 21, 11, {8, 0, 18, 3}},       // both centred, shifted, held inside
      {{0, 0, 0, 0, true, true, 7, 7}, 15, 15, {4, 4, 11, 11}},        // division toward zero
      {{0, 0, 0, 0, true, true, 7, 7}, -5, -5, {0, 0, 0, 0}},          // no window, no slot
      // Margins at the ends of the integers: no overflow, nothing beyond the window.
      {{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, 560, 96, {0, 0, 560, 96}},
      {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, 560, 96, {560, 96, 0, 0}},
      {{INT_MAX, INT_MIN, 0, 0, true, true, INT_MIN, INT_MAX}, 560, 96, {560, 0, 560, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(VosSlotRect(c.slot, c.w, c.h), c.expected);
}

// Sizes 0..3 are the corners and 4..7 the bands. Part 1 is 11 wide, so it starts at 40 - 11 = 29
// in the source and 100 - 11 = 89 on the target. Part 4 takes its 1x3 source right of part 0's
// width 10 and stretches from 10 to 89 on the target. Part 6 runs down from 9 to 50 - 7 = 43.
TEST(VosSkinGeometry, FramePartsAndGripBandsSitBetweenTheirCorners) {
  const std::array<TSize, 8> sizes{TSize{10, 9}, {11, 8}, {12, 7}, {13, 6}, {1, 3}, {2, 4}, {5, 1}, {6, 2}};
  struct Case {
    int part;
    TRect source;  // in a 40 x 30 picture
    TRect target;  // on a 100 x 50 target
  };
  const Case cases[] = {
      {0, {0, 0, 10, 9}, {0, 0, 10, 9}},     {1, {29, 0, 40, 8}, {89, 0, 100, 8}},
      {2, {0, 23, 12, 30}, {0, 43, 12, 50}}, {3, {27, 24, 40, 30}, {87, 44, 100, 50}},
      {4, {10, 0, 11, 3}, {10, 0, 89, 3}},   {5, {12, 26, 14, 30}, {12, 46, 87, 50}},
      {6, {0, 9, 5, 10}, {0, 9, 5, 43}},     {7, {34, 8, 40, 10}, {94, 8, 100, 44}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    EXPECT_EQ(VosPartSourceRect(c.part, 40, 30, sizes), c.source);
    EXPECT_EQ(VosPartTargetRect(c.part, 100, 50, sizes), c.target);
  }
  // Band grips 5..8 reach between corners, 4 thick at the sides and 3 at top and bottom. Grip 5
  // spans 8 to 100 - 9 = 91, and grip 7 spans 7 to 50 - 5 = 45; corner grip 1 has no band.
  const std::array<TSize, 4> corners{TSize{8, 7}, {9, 6}, {10, 5}, {11, 4}};
  EXPECT_EQ(VosGripBand(5, 100, 50, corners, 4, 3), (TRect{8, 0, 91, 3}));
  EXPECT_EQ(VosGripBand(6, 100, 50, corners, 4, 3), (TRect{10, 47, 89, 50}));
  EXPECT_EQ(VosGripBand(7, 100, 50, corners, 4, 3), (TRect{0, 7, 4, 45}));
  EXPECT_EQ(VosGripBand(8, 100, 50, corners, 4, 3), (TRect{96, 6, 100, 46}));
  EXPECT_EQ(VosGripBand(1, 100, 50, corners, 4, 3), TRect{});
}

// A grip at index i is reported as i + 1 and no grip as 0, and the lower index wins. (2,2) lies in
// grips[0] and grips[4] and gives 1; (98,2) lies in grips[4] and grips[7] and gives 5.
TEST(VosSkinGeometry, TheFirstGripInOrderWinsAndGivesItsCursor) {
  std::array<TVosRegion, 8> grips;
  grips[0] = TVosRegion::FromRect({0, 0, 8, 8});    // upper-left corner
  grips[4] = TVosRegion::FromRect({0, 0, 100, 4});  // upper band, under the corner too
  grips[7] = TVosRegion::FromRect({96, 0, 100, 50});
  const struct {
    TPoint at;
    int grip;
    int cursor;
  } cases[] = {{{2, 2}, 1, 1}, {{50, 1}, 5, 3}, {{98, 2}, 5, 3}, {{98, 20}, 8, 4}, {{50, 20}, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(VosGripAt(grips, c.at), c.grip);
    EXPECT_EQ(VosGripCursorKind(c.grip), c.cursor);
  }
}

// The rows show that the limits give a minimum width of 200 and a maximum of 500 by 300. Grip 1
// moves left and top: (150,0) would leave 150 wide, so left stops at 400 - 200 = 200. Grip 4 moves
// right and bottom, and 700 by 500 is held at 500 by 300. Grip 8 moving -250 would leave 50 wide,
// so right stops at 300.
TEST(VosSkinGeometry, SizingMovesTheGripsEdgesWithinTheLimits) {
  const TRect start{100, 100, 400, 200};
  const TVosSizeLimits limits{200, 60, 500, 300};
  struct Case {
    int grip;
    TPoint delta;
    TRect expected;
  };
  const Case cases[] = {
      {1, {-10, -20}, {90, 80, 400, 200}},
      {1, {150, 0}, {200, 100, 400, 200}},    // below the minimum width the right edge stays
      {4, {400, 400}, {100, 100, 600, 400}},  // held at the largest size
      {3, {5, 5}, {105, 100, 400, 205}},
      {5, {30, -30}, {100, 70, 400, 200}},  // a band moves one edge only
      {8, {-250, 0}, {100, 100, 300, 200}},
      {7, {-150, 0}, {0, 100, 400, 200}},  // a negative left is cut at 0
  };
  for (const Case& c : cases) EXPECT_EQ(VosSizingBounds(start, c.delta, c.grip, limits, {1, 1}), c.expected);
  // Without limits the window keeps its corners.
  EXPECT_EQ(VosSizingBounds(start, {-400, -400}, 4, {}, {24, 20}), (TRect{100, 100, 124, 120}));
  // A zero last argument still leaves 1 by 1: left and top stop at 399 and 199, one pixel short of
  // the fixed corner.
  EXPECT_EQ(VosSizingBounds(start, {400, 400}, 1, {}, {0, 0}), (TRect{399, 199, 400, 200}));
}

// Each axis snaps on its own, and a shift keeps the size. An edge within distance of the area's
// edge, inside or outside, moves to it: 8 and 9 go to 0, while 11 stays. Right 1275 shifts by 5.
// With distance 0 nothing moves. In the last row left is 0 away and right 4, so left wins.
TEST(VosSkinGeometry, ADraggedWindowSnapsToTheNearerEdgeWithinTheBuffer) {
  const TRect area{0, 0, 1280, 770};
  struct Case {
    TRect bounds;
    int distance;
    TRect expected;
  };
  const Case cases[] = {
      {{8, 9, 108, 59}, 10, {0, 0, 100, 50}},
      {{11, 300, 111, 350}, 10, {11, 300, 111, 350}},
      {{1175, 715, 1275, 765}, 10, {1180, 720, 1280, 770}},
      {{-6, 300, 94, 350}, 10, {0, 300, 100, 350}},
      {{8, 9, 108, 59}, 0, {8, 9, 108, 59}},
      {{0, 5, 1276, 60}, 10, {0, 0, 1276, 55}},  // both edges near: the nearer one
  };
  for (const Case& c : cases) EXPECT_EQ(VosSnapToArea(c.bounds, area, c.distance), c.expected);
}

}  // namespace

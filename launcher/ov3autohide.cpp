// Auto-hide: screen areas, hide edge, countdown and slide.
#include "launcher/ov3autohide.h"

#include <algorithm>
#include <cstdint>
#include <utility>

// The edge strips stop CornerSize short of each end, where the corners lie. With W=1920, H=1080,
// E=2, C=10, area 0 is (10,0,1910,2) and area 4 is (0,0,10,10).
TRect ScreenAreaRect(int Area, int W, int H, int E, int C) {
  switch (Area) {
    case 0:
      return Rect(C, 0, W - C, E);
    case 1:
      return Rect(C, H - E, W - C, H);
    case 2:
      return Rect(0, C, E, H - C);
    case 3:
      return Rect(W - E, C, W, H - C);
    case 4:
      return Rect(0, 0, C, C);
    case 5:
      return Rect(W - C, 0, W, C);
    case 6:
      return Rect(0, H - C, C, H);
    case 7:
      return Rect(W - C, H - C, W, H);
    // An area outside 0-7 gets a rectangle whose right and bottom lie before its left and top, so
    // it holds no point.
    default:
      return Rect(0, 0, -1, -1);
  }
}

bool AreaInSet(int Area, int AreaMode, TOvHideEdge Edge, std::string_view CustomAreas) {
  if (Area < 0 || Area >= kScreenAreaCount) return false;
  // Custom mode looks for the area's digit anywhere in the text. In "0,4,5" the commas are skipped
  // and areas 0, 4 and 5 match; areas are single digits because of the range test above.
  if (AreaMode == 1) return CustomAreas.find(static_cast<char>('0' + Area)) != std::string_view::npos;
  // The edge and the corners at its two ends.
  static constexpr int kSets[4][3] = {{0, 4, 5}, {1, 6, 7}, {2, 4, 6}, {3, 5, 7}};
  // The edge's enum value is the row index, so heTop (0) picks {0, 4, 5}: the top strip and the
  // top-left and top-right corners.
  const int* Set = kSets[Edge];
  return Area == Set[0] || Area == Set[1] || Area == Set[2];
}

// On a tie at exactly half the screen, a vertical bar goes right and a horizontal one goes to the
// bottom. For example, a bar whose top is at Y 540 on a 1080-high screen hides at the bottom.
TOvHideEdge ChooseHideEdge(bool Vertical, TPoint BarPos, int ScreenWidth, int ScreenHeight) {
  if (Vertical) return BarPos.X < ScreenWidth / 2 ? heLeft : heRight;
  return BarPos.Y >= ScreenHeight / 2 ? heBottom : heTop;
}

// Left+Right is compared with the work area's Left+Right, which avoids halving and its rounding. A
// bar at 100..300 (sum 400) in a work area 0..1920 (sum 1920) docks left.
TOvHideEdge TurnedBarEdge(bool Vertical, const TRect& Before, const TRect& WorkArea) {
  // Twice the centres, in 64 bits: a bar stored far off the screen stays comparable.
  if (Vertical)
    return std::int64_t(Before.Left) + Before.Right <= std::int64_t(WorkArea.Left) + WorkArea.Right ? heLeft : heRight;
  return std::int64_t(Before.Top) + Before.Bottom <= std::int64_t(WorkArea.Top) + WorkArea.Bottom ? heTop : heBottom;
}

// Right and Bottom count as inside here, while HideTick treats them as outside the bar.
bool PointInArea(const TRect& Area, TPoint P) {
  return P.X >= Area.Left && P.X <= Area.Right && P.Y >= Area.Top && P.Y <= Area.Bottom;
}

// A step of 0 becomes 1 and a step of 50 becomes 20.
int ClampSlideStep(int Step) { return std::clamp(Step, 1, 20); }
int ClampSlideInterval(int Interval) { return std::clamp(Interval, 1, 100); }

void TOvAutoHide::AutoHideChanged() {
  if (Settings.AutoHide && CanComeBack()) {
    // A hidden bar waits for its way back; hiding it again would take its
    // place off the screen for home.
    if (FHidden) return;
    FHideTimerOn = true;
    ResetCountdown();
  } else {
    FHideTimerOn = false;
    FShowTimerOn = false;
    // A bar already on its way home slides on to it.
    if (Showing()) return;
    // RestoreHomePosition moves nothing unless the bar is hidden, so a bar on show stays where it
    // is.
    FSlideTimerOn = false;
    RestoreHomePosition();
  }
}

void TOvAutoHide::SetCanComeBack(bool Value) {
  FHookInstalled = Value;
  AutoHideChanged();
}

void TOvAutoHide::SetScreenAreas(TSize Screen, int EdgeSize, int CornerSize,
                                 const std::function<void(int Area, const TRect& AreaRect)>& SetArea) {
  try {
    // Areas go to SetArea in order 0 to 7. A throw part way leaves the later areas unset.
    for (int Area = 0; Area < kScreenAreaCount; ++Area)
      SetArea(Area, ScreenAreaRect(Area, Screen.cx, Screen.cy, EdgeSize, CornerSize));
  } catch (...) {
    // With the areas unset, CanComeBack is false, so AutoHideChanged brings a hidden bar home
    // before the error goes on.
    FAreasSet = false;
    AutoHideChanged();
    throw;
  }
  // Only a way back regained changes anything: a countdown under way goes on.
  if (!std::exchange(FAreasSet, true)) AutoHideChanged();
}

void TOvAutoHide::ReturnHome() {
  RestoreHomePosition();
  FShowTimerOn = false;
  FHideTimerOn = Settings.AutoHide && CanComeBack();
  ResetCountdown();
}

void TOvAutoHide::ResetCountdown() {
  // The delay is counted in hide ticks: 2000 ms / 250 = 8 ticks. A negative delay counts as 0, and
  // nothing is reset while the hide timer is off.
  if (FHideTimerOn) FCountdown = std::max(Settings.HideDelay, 0) / kHideTimerInterval;
}

void TOvAutoHide::HideTick() {
  if (!Settings.AutoHide || !CanComeBack()) {
    FHideTimerOn = false;
    return;
  }
  const bool WasSliding = FSlideTimerOn;
  FSlideTimerOn = false;
  const TRect Bar = FPlace.BarBounds();
  const TPoint Cursor = FPlace.CursorPos();
  // The bar's Right and Bottom count as outside it.
  const bool Outside = Cursor.X < Bar.Left || Cursor.X >= Bar.Right || Cursor.Y < Bar.Top || Cursor.Y >= Bar.Bottom;
  if (!FPlace.HideBlocked() && (Outside || FForcedHide)) {
    if (FCountdown > 0) {
      --FCountdown;
      return;
    }
    // A bar that was still sliding is not at home, so its earlier home is kept.
    if (!WasSliding) FHome = Bar.TopLeft();
    StartHide();
    return;
  }
  ResetCountdown();
}

void TOvAutoHide::StartHide() {
  const TRect Bar = FPlace.BarBounds();
  const TSize Screen = FPlace.ScreenSize();
  FEdge = ChooseHideEdge(Vertical, Bar.TopLeft(), Screen.cx, Screen.cy);
  FPlace.CloseHint();
  FHidden = true;
  FForcedHide = true;
  FHideTimerOn = false;
  FSlideTimerOn = true;
  // A negative step marks a hide. With AtOnce, the slide runs to its end here instead of on the
  // timer.
  FStep = -ClampSlideStep(Settings.SlideStep);
  if (!Settings.AtOnce) return;
  // Each step moves at least one pixel towards a bound, so this ends; the
  // bound on the count only guards against a window that will not move.
  for (int Guard = 0; FSlideTimerOn && Guard < 1000000; ++Guard) SlideTick();
  FSlideTimerOn = false;
}

// The sign of FStep gives the direction. A hide stops once the bar is wholly off the screen; a
// show moves towards FHome without passing it and ends on the tick after arriving.
void TOvAutoHide::SlideTick() {
  const TRect Bar = FPlace.BarBounds();
  const TSize Screen = FPlace.ScreenSize();
  const bool Hiding = FStep < 0;
  int Left = Bar.Left, Top = Bar.Top;
  switch (FEdge) {
    case heTop:
      if (Hiding) {
        // Hiding upwards with height 30 and step -5 from Top 0, the bar takes 6 ticks to reach
        // -30. The next tick stops the slide, since -30 + 30 < 1.
        if (Top + Bar.Height() < 1) {
          FSlideTimerOn = false;
          return;
        }
        Top += FStep;
      } else {
        if (Top >= FHome.Y) return EndShowBar();
        Top = std::min(Top + FStep, FHome.Y);
      }
      break;
    case heBottom:
      if (Hiding) {
        if (Top >= Screen.cy) {
          FSlideTimerOn = false;
          return;
        }
        // FStep is negative while hiding, so subtracting it moves the bar down. The same holds for
        // heRight below.
        Top -= FStep;
      } else {
        if (FHome.Y >= Top) return EndShowBar();
        Top = std::max(Top - FStep, FHome.Y);
      }
      break;
    case heLeft:
      if (Hiding) {
        if (Left + Bar.Width() < 1) {
          FSlideTimerOn = false;
          return;
        }
        Left += FStep;
      } else {
        if (Left >= FHome.X) return EndShowBar();
        Left = std::min(Left + FStep, FHome.X);
      }
      break;
    case heRight:
      if (Hiding) {
        if (Left >= Screen.cx) {
          FSlideTimerOn = false;
          return;
        }
        Left -= FStep;
      } else {
        if (FHome.X >= Left) return EndShowBar();
        Left = std::max(Left - FStep, FHome.X);
      }
      break;
  }
  FPlace.MoveBar(Left, Top);
}

void TOvAutoHide::EndShowBar() {
  // The hide timer restarts whenever auto-hide is on. HideTick turns it off again if nothing can
  // call the bar back.
  FHideTimerOn = Settings.AutoHide;
  ResetCountdown();
  FSlideTimerOn = false;
  FHidden = false;
  // Shown again: the next hide waits for the pointer to leave.
  FForcedHide = false;
}

bool TOvAutoHide::AreaEntered(int Area, const TRect& AreaRect) {
  if (!FHidden) return false;
  // The rectangle is kept even for an area that does not call the bar back. ShowTick tests the
  // pointer against the last area entered.
  FShowArea = AreaRect;
  if (!AreaInSet(Area, Settings.AreaMode, FEdge, Settings.CustomAreas)) return false;
  RequestShowBar();
  return true;
}

void TOvAutoHide::RequestShowBar() {
  if (Settings.ShowDelay > 0)
    FShowTimerOn = true;
  else
    ShowBar();
}

void TOvAutoHide::ShowTick() {
  FShowTimerOn = false;
  // Only a pointer still inside the area, edges included, once the show delay has passed brings
  // the bar out.
  if (PointInArea(FShowArea, FPlace.CursorPos())) ShowBar();
}

void TOvAutoHide::ShowBar() {
  if (!FHidden) return;
  FPlace.BringToFront();
  if (!Settings.AtOnce) {
    FSlideTimerOn = true;
    FStep = ClampSlideStep(Settings.SlideStep);
    return;
  }
  FHideTimerOn = Settings.AutoHide;
  ResetCountdown();
  RestoreHomePosition();
}

void TOvAutoHide::StopAndShow() {
  // Auto-hide is cleared first, so the ending of the show (EndShowBar or the at-once path) leaves
  // the hide timer off.
  Settings.AutoHide = false;
  FHideTimerOn = false;
  FShowTimerOn = false;
  ShowBar();
}

void TOvAutoHide::RestoreHomePosition() {
  if (!FHidden) return;
  FSlideTimerOn = false;
  FPlace.MoveBar(FHome.X, FHome.Y);
  FHidden = false;
  FForcedHide = false;
}

void TOvAutoHide::HideNow() {
  if (FHidden || !CanComeBack()) return;
  FHideTimerOn = true;
  // The zero countdown and the forced flag make the HideTick below start the hide at once,
  // wherever the pointer is, unless HideBlocked holds.
  FCountdown = 0;
  FForcedHide = true;
  HideTick();
}

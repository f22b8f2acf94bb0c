// The bar's hints on fake timers and a fake window.
#include "launcher/ov3hint.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The array is indexed by the timer's integer value, so its names must stay in the enum's order
// for the logs below to read right.
const char* Name(THintTimer T) {
  static const char* Names[] = {"show", "hide", "fade", "refresh"};
  return Names[int(T)];
}

// Records each call as a space-separated log entry, for example "+show500 " for a start and "-show
// " for a stop. Text and opacity are kept in fields rather than logged.
class TFakeSide : public TOvHintSide {
 public:
  void StartTimer(THintTimer T, int Ms) override { Log += std::string("+") + Name(T) + std::to_string(Ms) + " "; }
  void StopTimer(THintTimer T) override {
    // Stops are logged only when asked for, so most expected logs below contain no "-" entries.
    if (LogStops) Log += std::string("-") + Name(T) + " ";
  }
  void ShowWindow(const WideString& Text) override {
    Shown = Text;
    Log += "show ";
  }
  void SetOpacity(int O) override { Opacity = O; }
  void HideWindow() override { Log += "hide "; }
  std::string Log;
  WideString Shown;
  // -1 means SetOpacity was never called.
  int Opacity = -1;
  bool LogStops = false;
};

}  // namespace

TEST(BarHints, PlacementBelowAndInsideTheMonitor) {
  // The monitor starts at x 1024, so the edges the hint is pushed against come from the monitor,
  // not from zero. A 100 x 40 hint is centred on the anchor's X (1500 - 50 = 1450) with its top at
  // the anchor's Y. The cases then push it inside: 1030 gives 1024, 2040 gives 2048 - 100 = 1948,
  // Y 750 gives 768 - 40 = 728, and Y -20 gives 0.
  const TRect Monitor = Rect(1024, 0, 2048, 768);  // the second monitor
  struct {
    TPoint Anchor;
    TRect Expected;
  } Cases[] = {{{1500, 100}, Bounds(1450, 100, 100, 40)},
               {{1030, 100}, Bounds(1024, 100, 100, 40)},
               {{2040, 100}, Bounds(1948, 100, 100, 40)},
               {{1500, 750}, Bounds(1450, 728, 100, 40)},
               {{1500, -20}, Bounds(1450, 0, 100, 40)}};
  for (auto& C : Cases)
    EXPECT_EQ(PlaceHint(C.Anchor, {100, 40}, Monitor), C.Expected) << C.Anchor.X << "," << C.Anchor.Y;
}

TEST(BarHints, TextFromTitleAndComment) {
  struct {
    int Title, Comment;
    const char16_t* Caption;
    const char16_t* Note;
    const char16_t* Expected;
    // Armed is false only for title 1 with comment 0, where nothing could show. Title 1 with
    // comment 1 and an empty note yields no text yet stays armed. An empty caption drops the line
    // break before the note.
    bool Armed;
  } Cases[] = {{0, 0, u"Editor", u"notes", u"Editor", true},
               {1, 0, u"Editor", u"notes", u"", false},
               {2, 0, u"Editor", u"notes", u"Editor", true},
               {0, 1, u"Editor", u"notes", u"Editor\r\nnotes", true},
               {1, 1, u"Editor", u"notes", u"notes", true},
               {2, 1, u"Editor", u"", u"Editor", true},
               {1, 1, u"Editor", u"", u"", true},
               {0, 1, u"", u"notes", u"notes", true}};
  for (auto& C : Cases) {
    EXPECT_EQ(IconHintText(C.Caption, C.Note, C.Title, C.Comment), C.Expected) << C.Title << C.Comment;
    EXPECT_EQ(IconHintsArmed(C.Title, C.Comment), C.Armed) << C.Title << C.Comment;
  }
  EXPECT_EQ(ExpandHintBreaks(u"a\\nb\\\\n\\"), u"a\r\nb\\\r\n\\");
}

TEST(BarHints, SettingsHeldToTheirLimits) {
  struct {
    int (*Clamp)(int);
    int In, Out;
  } Cases[] = {{ClampHintShowDelay, 0, 1},       {ClampHintShowDelay, 500, 500}, {ClampHintShowDelay, 99999, 1000},
               {ClampHintHideDelay, 0, 100},     {ClampHintHideDelay, -5, 100},  {ClampHintHideDelay, 9000, 5000},
               {ClampHintHideDelay, 1000, 1000}, {ClampHintPosition, -1, 0},     {ClampHintPosition, 200, 150}};
  // The cases hold show delays to 1..1000, hide delays to 100..5000 and positions to 0..150.
  for (auto& C : Cases) EXPECT_EQ(C.Clamp(C.In), C.Out) << C.In;
  TFakeSide Side;
  // Zero delays come out clamped, as the log shows: show 1 and hide 100.
  TOvBarHints Hints(Side, {0, 0, false, false});
  Hints.PointerOver({THintTarget::Icon, 1});
  Hints.ShowTimer(u"x");
  EXPECT_EQ(Side.Log, "+show1 show +hide100 +refresh100 ");
}

TEST(BarHints, MovesArmTheShowTimer) {
  struct {
    THintTarget Move;
    const char* Log;
  } Steps[] = {{{THintTarget::Icon, 3}, "+show500 "}, {{THintTarget::Icon, 3}, ""},
               {{THintTarget::Icon, 4}, "+show500 "}, {{THintTarget::Module, 0}, "+show500 "},
               {{THintTarget::None, -1}, "-show "},   {{THintTarget::Module, 0}, "+show500 "}};
  TFakeSide Side;
  Side.LogStops = true;
  // Default settings show after 500 ms.
  TOvBarHints Hints(Side, {});
  for (auto& S : Steps) {
    Side.Log.clear();
    // Moving to the same target logs nothing, and any other target starts the show timer again.
    // With stops logged, only a move to None logs a stop.
    Hints.PointerOver(S.Move);
    EXPECT_EQ(Side.Log, S.Log) << int(S.Move.Kind) << S.Move.Index;
  }
  // The target is the last one moved over, even after a None in between.
  EXPECT_EQ(Hints.Target(), (THintTarget{THintTarget::Module, 0}));
}

TEST(BarHints, ShowHideAndKeys) {
  TFakeSide Side;
  TOvBarHints Hints(Side, {500, 1000, true, false});  // no layered window: no fading
  Hints.PointerOver({THintTarget::Icon, 0});
  Side.Log.clear();
  // The escaped break is expanded before it reaches the window.
  Hints.ShowTimer(u"one\\ntwo");
  EXPECT_EQ(Side.Shown, u"one\r\ntwo");
  EXPECT_EQ(Side.Opacity, 255);
  EXPECT_EQ(Hints.State(), THintState::Shown);
  struct {
    const char* Step;
    const char* Log;
    THintState After;
  } Steps[] = {{"same", "+hide1000 +refresh100 ", THintState::Shown},
               {"other", "show +hide1000 +refresh100 ", THintState::Shown},
               {"stay", "+hide1000 ", THintState::Shown},
               {"leave", "hide ", THintState::None},
               {"again", "show +hide1000 +refresh100 ", THintState::Shown},
               {"key", "hide ", THintState::None},
               {"empty", "", THintState::None}};
  for (auto& S : Steps) {
    Side.Log.clear();
    std::string Step = S.Step;
    // The same text only rearms the hide and refresh timers, while other text shows again.
    // HideTimer(true) only rearms the hide timer, and HideTimer(false) hides.
    if (Step == "same") Hints.ShowTimer(u"one\\ntwo");
    if (Step == "other") Hints.ShowTimer(u"three");
    if (Step == "stay") Hints.HideTimer(true);
    if (Step == "leave") Hints.HideTimer(false);
    if (Step == "again") Hints.ShowTimer(u"three");
    if (Step == "key") Hints.KeyPressed();
    // Empty text shows nothing and starts no timer.
    if (Step == "empty") Hints.ShowTimer(u"");
    EXPECT_EQ(Side.Log, S.Log) << Step;
    EXPECT_EQ(Hints.State(), S.After) << Step;
  }
  EXPECT_EQ(Hints.Target().Kind, THintTarget::None);  // the key closed it
}

TEST(BarHints, FadesInStepsOfTen) {
  for (bool Fade : {true, false}) {
    TFakeSide Side;
    TOvBarHints Hints(Side, {500, 1000, Fade, true});
    Hints.PointerOver({THintTarget::Icon, 0});
    Side.Log.clear();
    Hints.ShowTimer(u"x");
    if (!Fade) {  // a fade interval of 1 ms shows and hides at once
      EXPECT_EQ(Side.Log, "show +hide1000 +refresh100 ");
      Hints.Hide();
      EXPECT_EQ(Hints.State(), THintState::None);
      continue;
    }
    // A layered fade runs on a 5 ms timer.
    EXPECT_EQ(Side.Log, "show +fade5 +refresh100 ");
    int Ticks = 0;
    while (Hints.State() == THintState::FadingIn && Ticks < 100) {
      Hints.FadeTimer();
      ++Ticks;
      if (Hints.State() == THintState::FadingIn) {
        EXPECT_EQ(Side.Opacity, Ticks * 10);
      }
    }
    // Each tick adds ten, so 25 ticks reach 250 while still fading in, and the 26th clamps to 255
    // and ends the fade.
    EXPECT_EQ(Ticks, 26);  // 10, 20 ... 250, then 255
    EXPECT_EQ(Side.Opacity, 255);
    Hints.Hide();
    EXPECT_EQ(Hints.State(), THintState::FadingOut);
    Hints.FadeTimer();
    EXPECT_EQ(Side.Opacity, 245);
    Hints.ShowTimer(u"y");  // shown again while fading out: fades back in
    EXPECT_EQ(Hints.State(), THintState::FadingIn);
    Hints.Hide();
    for (Ticks = 0; Hints.State() != THintState::None && Ticks < 100; ++Ticks) Hints.FadeTimer();
    // From 245, 24 ticks reach 5 and the 25th clamps to 0.
    EXPECT_EQ(Ticks, 25);
    EXPECT_EQ(Side.Opacity, 0);
  }
}

// The text already up shows again at the place of another icon, or of its
// icon moved elsewhere; not again for the same icon where it stood.
TEST(BarHints, TheSameTextOfAnotherPlaceShowsThere) {
  // Index, item and bounds together make the place; the cases change the index and bounds, and
  // then only the item.
  const THintTarget First{THintTarget::Icon, 1, 100, Bounds(0, 0, 64, 80)};
  struct {
    THintTarget Next;
    const char* Log;
  } Cases[] = {{First, "+hide1000 +refresh100 "},
               {{THintTarget::Icon, 3, 100, Bounds(128, 0, 64, 80)}, "show +hide1000 +refresh100 "},
               {{THintTarget::Icon, 1, 200, Bounds(0, 0, 64, 80)}, "show +hide1000 +refresh100 "}};
  for (auto& C : Cases) {
    TFakeSide Side;
    TOvBarHints Hints(Side, {500, 1000, false, false});
    Hints.PointerOver(First);
    Hints.ShowTimer(u"Editor");
    Hints.PointerOver(C.Next);
    Side.Log.clear();
    Hints.ShowTimer(u"Editor");
    EXPECT_EQ(Side.Log, C.Log) << C.Next.Index << "," << C.Next.Item;
    // Shown() reports the place where the text was last put up.
    EXPECT_EQ(Hints.Shown(), C.Next);
  }
}

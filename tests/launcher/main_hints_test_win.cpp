// The skinned bar on the screen: resting on an icon where layered windows
// are composed fades the skin's hint in with the icon's title and comment, a
// key ends it; modules show hints as their flags say; menus, moves, scrolls,
// switches to other programs and drags end a hint and a new selection takes
// it along; a right click on the caption opens the main menu.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "kem3/controls/kemmenu_win.h"
#include "kem3/controls/kemplist_win.h"
#include "kem3/controls/kemscroll_win.h"
#include "kem3/controls/vosskinner_win.h"
#include "kem3/framework/kemcfg.h"
#include "launcher/bar_folder_win.h"
#include "launcher/main_win.h"
#include "launcher/ov3cfg.h"
#include "launcher/ov3hint_win.h"
#include "launcher/ov3modctl_win.h"
#include "platform/files.h"
#include "platform/unicode_convert.h"
#include "support/temp_dir.h"
#include "support/wait_win.h"

namespace {

void PumpUntil(const std::function<bool()>& Done, DWORD Milliseconds = 15000) {
  testproc::WaitUntil(Done, Milliseconds, [] { Application->ProcessMessages(); });
}

using BarScreenWin = BarFolderWin;

}  // namespace

TEST_F(BarScreenWin, RestingOnAnIconFadesTheSkinsHintInOnPlatformTypeSeven) {
  WriteFileAtomic(Dir.file("ov3.xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ov3contents><groups><group title=\"Tools\"><icons>"
                  "<icon id=\"1\" title=\"Editor\" comment=\"notes\\nmore\" type=\"program\"/>"
                  "</icons></group></groups></ov3contents>\n");
  TfMain* Bar = NewForm<TfMain>(Application);
  cfgSetValue(ovsIconsComment, Variant(1));
  Bar->Show();
  InstallBarHintWindow(7);
  TKemPanelList* Icons = Bar->plIcons;
  const TRect R = Icons->ItemRect(0);
  const TPoint On = Icons->ClientToScreen({R.Left + R.Width() / 2, R.Top + R.Height() / 2});
  SetCursorPos(On.X, On.Y);
  SendMessageW(Icons->Handle(), WM_MOUSEMOVE, 0,
               PointToLParam(On.X - Icons->ClientOrigin().X, On.Y - Icons->ClientOrigin().Y));
  PumpUntil(IsHintWindowShown);
  auto* Hint = dynamic_cast<TOvHintWindow*>(GlobalHintWindow());
  ASSERT_TRUE(Hint && IsHintWindowShown());
  EXPECT_LT(Hint->Opacity(), 255) << "fading in";
  PumpUntil([Hint] { return Hint->Opacity() == 255; });
  EXPECT_EQ(Hint->Opacity(), 255);
  // The title as written, without the accelerator mark the panel gave it.
  EXPECT_EQ(Icons->Items(0)->Caption(), u"&Editor");
  EXPECT_EQ(Hint->Text(), u"Editor\r\nnotes\r\nmore");
  EXPECT_NE(GetWindowLongPtrW(Hint->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  EXPECT_GT(Hint->Top(), Icons->ClientToScreen({0, R.Top}).Y);
  PostMessageW(Icons->Handle(), WM_KEYDOWN, VK_SHIFT, 0);
  PumpUntil([] { return !IsHintWindowShown(); });
  EXPECT_FALSE(IsHintWindowShown());
  Bar->Free();
}

TEST_F(BarScreenWin, ARightClickOnTheCaptionOpensTheMainMenu) {
  TfMain* Bar = NewForm<TfMain>(Application);
  Bar->Show();
  TVosFormCaption* Caption = nullptr;
  for (int I = 0; I < Bar->ComponentCount() && !Caption; ++I)
    Caption = dynamic_cast<TVosFormCaption*>(Bar->Components(I));
  ASSERT_TRUE(Caption && Caption->Showing());
  PostMessageW(Caption->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, PointToLParam(20, 2));
  PostMessageW(Caption->Handle(), WM_RBUTTONUP, 0, PointToLParam(20, 2));
  PumpUntil([Bar] { return Bar->MenuOpen(); });
  TKemMenu* Menu = ActivePopupMenu();
  ASSERT_EQ(Menu, Bar->BarMenu(obmMain));
  EXPECT_TRUE(IsWindowVisible(Menu->Handle()));
  PostMessageW(Menu->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  PumpUntil([Bar] { return !Bar->MenuOpen(); });
  EXPECT_FALSE(Bar->MenuOpen());
  Bar->Free();
}

namespace {

// Rests the pointer on the client point At of Control: a move there arms the hint.
void RestOn(TWinControl* Control, TPoint At) {
  const TPoint S = Control->ClientToScreen(At);
  SetCursorPos(S.X, S.Y);
  SendMessageW(Control->Handle(), WM_MOUSEMOVE, 0, PointToLParam(At.X, At.Y));
}

TPoint ItemCentre(TKemPanelList* Icons, int Index) {
  const TRect R = Icons->ItemRect(Index);
  return {R.Left + R.Width() / 2, R.Top + R.Height() / 2};
}

TOvHintWindow* BarHint() { return dynamic_cast<TOvHintWindow*>(GlobalHintWindow()); }

}  // namespace

// The clock's hint flag is off by default (ovsShowHints): resting on it shows
// nothing until the flag is on.
TEST_F(BarScreenWin, AModuleShowsItsHintOnlyWhereItsFlagIsOn) {
  TfMain* Bar = NewForm<TfMain>(Application);
  Bar->Show();
  InstallBarHintWindow(5);
  TOvModuleControl* Clock = Bar->ModuleControl(omkAnalogClock);
  ASSERT_NE(Clock, nullptr);
  const int W = Clock->Module()->Width();
  const TPoint Face = Clock->ImagePosition() + TPoint{W / 2, W / 2};
  ASSERT_FALSE(ModuleHints[omkAnalogClock]);
  RestOn(Clock, Face);
  PumpUntil(IsHintWindowShown, 2000);  // a time in which no hint may show
  EXPECT_FALSE(IsHintWindowShown());
  ModuleHints[omkAnalogClock] = true;  // as the hints page ticks it
  RestOn(Clock, Face);
  PumpUntil(IsHintWindowShown);
  ASSERT_TRUE(IsHintWindowShown());
  EXPECT_EQ(BarHint()->Text().size(), 8u) << "hh:mm:ss";
  ModuleHints[omkAnalogClock] = false;
  Bar->Free();
}

// A hint gives way to a context menu, a move of the bar and a scroll of the
// icons; a new selection (by the wheel) takes the hint along.
TEST_F(BarScreenWin, AHintGivesWayToMenusMovesAndScrollsAndFollowsTheSelection) {
  String Icons;
  for (int I = 0; I < 40; ++I)
    Icons += "<icon id=\"" + std::to_string(I + 1) + "\" title=\"Icon" + std::to_string(I) + "\" type=\"program\"/>";
  WriteFileAtomic(Dir.file("ov3.xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ov3contents><groups><group title=\"Tools\"><icons>" +
                      Icons + "</icons></group></groups></ov3contents>\n");
  TfMain* Bar = NewForm<TfMain>(Application);
  Bar->Show();
  cfgSetValue(ovsWheelScroll, Variant("1"));  // the wheel steps through the icons
  cfgSetValueNotify(ovsWindowMove, Variant(true));
  cfgApplyChanges(*Bar);
  InstallBarHintWindow(5);  // the plain window: hides at once
  TKemPanelList* Panel = Bar->plIcons;
  int Next = 0;
  auto ShowOnNext = [&] {
    RestOn(Panel, ItemCentre(Panel, Next));
    PumpUntil(IsHintWindowShown);
    ASSERT_TRUE(IsHintWindowShown());
    EXPECT_EQ(BarHint()->Text(), u"Icon" + Utf8ToWide(std::to_string(Next)));
    ++Next;
  };

  // The wheel moves the selection from the icon under the pointer to the next.
  Panel->SetItemIndex(0);
  ShowOnNext();
  SendMessageW(Bar->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(Panel->ItemIndex(), 1);
  EXPECT_TRUE(IsHintWindowShown());
  EXPECT_EQ(BarHint()->Text(), u"Icon1");

  // A right click opens the icons menu: the hint goes.
  ShowOnNext();
  const TPoint On = ItemCentre(Panel, Next - 1);
  PostMessageW(Panel->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, PointToLParam(On.X, On.Y));
  PostMessageW(Panel->Handle(), WM_RBUTTONUP, 0, PointToLParam(On.X, On.Y));
  PumpUntil([Bar] { return Bar->MenuOpen(); });
  ASSERT_TRUE(Bar->MenuOpen());
  EXPECT_FALSE(IsHintWindowShown());
  PostMessageW(ActivePopupMenu()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  PumpUntil([Bar] { return !Bar->MenuOpen(); });

  // Pressing on the clock starts moving the bar: the hint goes at once.
  ShowOnNext();
  TOvModuleControl* Clock = Bar->ModuleControl(omkAnalogClock);
  ASSERT_NE(Clock, nullptr);
  SendMessageW(Clock->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_FALSE(IsHintWindowShown());
  SendMessageW(Clock->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));

  // A press on the scroller's track pages the icons: the hint's item has moved away.
  ShowOnNext();
  TKemPanelScroller* Scroller = Panel->Scroller();
  ASSERT_TRUE(Scroller->Visible());
  const TPoint End{Scroller->Width() - 2, Scroller->Height() / 2};
  SendMessageW(Scroller->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(End.X, End.Y));
  SendMessageW(Scroller->Handle(), WM_LBUTTONUP, 0, PointToLParam(End.X, End.Y));
  EXPECT_GT(Panel->ScrollPosition(), 0);
  EXPECT_FALSE(IsHintWindowShown());
  Bar->Free();
}

namespace {

// A bar of Count icons ("Icon0", ...) on the screen, with the hint window of
// that platform type.
TfMain* ShowBar(const TempDir& Dir, int Count, int Platform) {
  String Icons;
  for (int I = 0; I < Count; ++I)
    Icons += "<icon id=\"" + std::to_string(I + 1) + "\" title=\"Icon" + std::to_string(I) + "\" type=\"program\"/>";
  WriteFileAtomic(Dir.file("ov3.xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ov3contents><groups><group title=\"Tools\"><icons>" +
                      Icons + "</icons></group></groups></ov3contents>\n");
  TfMain* Bar = NewForm<TfMain>(Application);
  Bar->Show();
  InstallBarHintWindow(Platform);
  return Bar;
}

}  // namespace

// Another program coming to the front over the active bar ends its hint at
// once (the hide delay is long), and resting there brings none back.
TEST_F(BarScreenWin, ASwitchToAnotherProgramEndsTheHint) {
  TfMain* Bar = ShowBar(Dir, 3, 7);
  cfgSetValue(ovsHintHideDelay, Variant(5000));
  SetForegroundWindow(Bar->Handle());
  TKemPanelList* Panel = Bar->plIcons;
  RestOn(Panel, ItemCentre(Panel, 1));
  PumpUntil([] { return IsHintWindowShown() && BarHint()->Opacity() == 255; });
  ASSERT_TRUE(IsHintWindowShown());
  // The program is a thread of its own: the system tells activation between
  // threads as between programs.
  const TRect Over = Bar->BoundsRect();
  std::atomic<HWND> Other{nullptr};
  std::thread Program([&Other, Over] {
    HWND W = CreateWindowExW(0, L"BUTTON", L"other program", WS_POPUP | WS_VISIBLE | WS_BORDER, Over.Left, Over.Top,
                             Over.Width(), Over.Height(), nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    Other = W;
    MSG M;
    while (GetMessageW(&M, nullptr, 0, 0) > 0) DispatchMessageW(&M);
    DestroyWindow(W);
  });
  testproc::WaitUntil([&Other] { return Other.load() != nullptr; }, 15000, [] {});
  SetForegroundWindow(Other);
  PumpUntil([] { return !IsHintWindowShown(); }, 2000);
  EXPECT_FALSE(IsHintWindowShown());
  RestOn(Panel, ItemCentre(Panel, 1));  // a move the panel's capture may still get
  RestOn(Panel, ItemCentre(Panel, 2));
  PumpUntil(IsHintWindowShown, 1500);  // three show delays, in which no hint may come
  EXPECT_FALSE(IsHintWindowShown());
  PostThreadMessageW(GetWindowThreadProcessId(Other, nullptr), WM_QUIT, 0, 0);
  Program.join();
  Bar->Free();
}

// A hint does not stay behind over the icon that took its icon's place.
TEST_F(BarScreenWin, AnIconDraggedAwayTakesItsHintAlong) {
  TfMain* Bar = ShowBar(Dir, 4, 5);
  TKemPanelList* Panel = Bar->plIcons;
  const TPoint From = ItemCentre(Panel, 0), To = ItemCentre(Panel, 2);
  RestOn(Panel, From);
  PumpUntil(IsHintWindowShown);
  ASSERT_EQ(BarHint()->Text(), u"Icon0");
  SendMessageW(Panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(From.X, From.Y));
  const TPoint S = Panel->ClientToScreen(To);
  SetCursorPos(S.X, S.Y);
  // A drag is a run of moves: the first takes the icon to its new place.
  for (int Move = 0; Move < 2; ++Move)
    SendMessageW(Panel->Handle(), WM_MOUSEMOVE, MK_LBUTTON, PointToLParam(To.X, To.Y));
  ASSERT_EQ(Panel->Items(2)->Caption(), u"&Icon0") << "dragged";
  EXPECT_FALSE(IsHintWindowShown()) << "gone with its icon";
  SendMessageW(Panel->Handle(), WM_LBUTTONUP, 0, PointToLParam(To.X, To.Y));
  Bar->Free();
}

// At Position 100 % the hint starts below the icon's title, not over it.
TEST_F(BarScreenWin, AtPositionOneHundredTheHintLeavesTheTitleClear) {
  TfMain* Bar = ShowBar(Dir, 2, 7);
  TKemPanelList* Panel = Bar->plIcons;
  ASSERT_EQ(cfgGetInt(ovsHintPosition), 100);
  RestOn(Panel, ItemCentre(Panel, 0));
  PumpUntil(IsHintWindowShown);
  ASSERT_TRUE(IsHintWindowShown());
  EXPECT_GE(BarHint()->Top(), Panel->ClientToScreen({0, Panel->ItemRect(0).Bottom - Panel->SpaceBottom()}).Y);
  Bar->Free();
}

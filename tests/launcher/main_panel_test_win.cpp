// With moving on, a press on an empty spot of the bar's icons or group row
// moves the bar as its caption does, while one on an icon or a group button
// keeps its own meaning; all under the real mouse (SendInput).
#include <gtest/gtest.h>
#include <windows.h>

#include "kem3/controls/kembtns_win.h"
#include "kem3/controls/kemplist_win.h"
#include "kem3/framework/kemcfg.h"
#include "launcher/bar_folder_win.h"
#include "launcher/main_win.h"
#include "launcher/ov3cfg.h"
#include "launcher/user_input_win.h"
#include "platform/files.h"
#include "support/wait_win.h"

namespace {

// Each input is handled before the next is given.
void Mouse(DWORD Flags, TPoint At = {}) {
  ov3test::Mouse(Flags, {At.X, At.Y});
  Application->ProcessMessages();
}

}  // namespace

TEST_F(BarFolderWin, APressOnAnEmptySpotMovesTheBarAndOneOnAnIconOrGroupDoesNot) {
  WriteFileAtomic(Dir.file("ov3.xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ov3contents><groups>"
                  "<group title=\"Tools\"><icons><icon id=\"1\" title=\"One\" type=\"program\"/>"
                  "<icon id=\"2\" title=\"Two\" type=\"program\"/></icons></group>"
                  "<group title=\"Games\"><icons/></group></groups></ov3contents>\n");
  TfMain* Bar = NewForm<TfMain>(Application);
  Bar->Show();
  cfgSetValueNotify(ovsWindowMove, Variant(true));
  cfgSetValueNotify(ovsScreenSnap, Variant(false));
  cfgApplyChanges(*Bar);
  TKemPanelList* Icons = Bar->plIcons;
  TKemButtonSet* Groups = Bar->bsGroups;
  ASSERT_EQ(Icons->Count(), 2);
  ASSERT_EQ(Groups->ButtonCount(), 2);
  enum { PastLastIcon, PastLastGroup, FirstIcon, SecondGroup };
  const struct {
    const char* Where;
    int Press;
    TPoint Delta;  // the first icon's: to the second icon
    bool Moves;
  } Cases[] = {{"empty spot of the icons", PastLastIcon, {40, 60}, true},
               {"group row outside a button", PastLastGroup, {-30, 50}, true},
               {"an icon", FirstIcon, {}, false},
               {"a group button", SecondGroup, {}, false}};
  for (const auto& C : Cases) {
    // Screen points, taken again before each drag: the bar moves.
    const TRect I0 = Icons->ItemRect(0), I1 = Icons->ItemRect(1);
    const TKemButtonSetButton* B = Groups->Buttons(1);
    const TPoint Press[] = {Icons->ClientToScreen({I1.Right + 30, I1.Top + I1.Height() / 2}),
                            Groups->ClientToScreen({B->Left() + B->Width() + 20, B->Top() + B->Height() / 2}),
                            Icons->ClientToScreen({I0.Left + I0.Width() / 2, I0.Top + I0.Height() / 2}),
                            Groups->ClientToScreen({B->Left() + B->Width() / 2, B->Top() + B->Height() / 2})};
    const TPoint From = Press[C.Press], Delta = C.Press == FirstIcon ? TPoint{I1.Left - I0.Left, 0} : C.Delta;
    const TPoint Before = Bar->BoundsRect().TopLeft(), Expected = C.Moves ? Before + Delta : Before;
    // Pressed at From, drawn there by Delta in four steps, released.
    Mouse(MOUSEEVENTF_MOVE, From);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    for (int Step = 1; Step <= 4; ++Step)
      Mouse(MOUSEEVENTF_MOVE, {From.X + Delta.X * Step / 4, From.Y + Delta.Y * Step / 4});
    Mouse(MOUSEEVENTF_LEFTUP);
    testproc::WaitUntil([&] { return Bar->BoundsRect().TopLeft() == Expected; }, 3000,
                        [] { Application->ProcessMessages(); });
    EXPECT_EQ(Bar->BoundsRect().TopLeft(), Expected) << C.Where;
    EXPECT_TRUE(!C.Moves || !GetCapture()) << "the move ended: " << C.Where;
  }
  // The icon was dragged to the second place, and the press chose the second group.
  EXPECT_EQ(Groups->PageIndex(), 1);
  Bar->SelectGroup(0);
  EXPECT_EQ(Icons->Items(0)->Caption(), u"&Two");
  Bar->Free();
}

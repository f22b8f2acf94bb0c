// The bar's icons and group row under the real mouse (SendInput): with moving
// on, a press on an empty spot of either moves the bar as its caption does,
// while a press on an icon or a group button keeps its own behaviour.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "kem3/controls/kembtns_win.h"
#include "kem3/controls/kemplist_win.h"
#include "kem3/framework/kemcfg.h"
#include "launcher/bar_folder_win.h"
#include "launcher/main_win.h"
#include "launcher/ov3cfg.h"
#include "platform/files.h"
#include "support/wait_win.h"

namespace {

void Mouse(DWORD Flags, TPoint At = {}) {
  INPUT In{};
  In.type = INPUT_MOUSE;
  In.mi.dwFlags = Flags;
  if (Flags & MOUSEEVENTF_MOVE) {
    In.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
    In.mi.dx = MulDiv(At.X, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
    In.mi.dy = MulDiv(At.Y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
  }
  SendInput(1, &In, sizeof(In));
  Application->ProcessMessages();
}

// Pressed at From, drawn in steps by Delta, released there.
void DragBy(TPoint From, TPoint Delta) {
  Mouse(MOUSEEVENTF_MOVE, From);
  Mouse(MOUSEEVENTF_LEFTDOWN);
  for (int Step = 1; Step <= 4; ++Step)
    Mouse(MOUSEEVENTF_MOVE, {From.X + Delta.X * Step / 4, From.Y + Delta.Y * Step / 4});
  Mouse(MOUSEEVENTF_LEFTUP);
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
  // Screen points, taken again before each drag: the bar moves.
  auto ItemCentre = [Icons](int Index) {
    const TRect R = Icons->ItemRect(Index);
    return Icons->ClientToScreen({R.Left + R.Width() / 2, R.Top + R.Height() / 2});
  };
  auto PastLastIcon = [Icons] {
    const TRect R = Icons->ItemRect(1);
    return Icons->ClientToScreen({R.Right + 30, R.Top + R.Height() / 2});
  };
  auto PastLastGroup = [Groups] {
    const TKemButtonSetButton* B = Groups->Buttons(1);
    return Groups->ClientToScreen({B->Left() + B->Width() + 20, B->Top() + B->Height() / 2});
  };
  auto GroupButton = [Groups] {
    const TKemButtonSetButton* B = Groups->Buttons(1);
    return Groups->ClientToScreen({B->Left() + B->Width() / 2, B->Top() + B->Height() / 2});
  };
  auto IconOneToTwo = [&] { return TPoint{ItemCentre(1).X - ItemCentre(0).X, 0}; };
  struct {
    const char* Where;
    std::function<TPoint()> Press;
    std::function<TPoint()> Delta;
    bool Moves;
  } Cases[] = {{"empty spot of the icons", PastLastIcon,
                [] {
                  return TPoint{40, 60};
                },
                true},
               {"group row outside a button", PastLastGroup,
                [] {
                  return TPoint{-30, 50};
                },
                true},
               {"an icon", [&] { return ItemCentre(0); }, IconOneToTwo, false},
               {"a group button", GroupButton,
                [] {
                  return TPoint{0, 0};
                },
                false}};
  for (auto& C : Cases) {
    const TPoint Before = Bar->BoundsRect().TopLeft();
    const TPoint Delta = C.Delta();
    DragBy(C.Press(), Delta);
    const TPoint Expected = C.Moves ? Before + Delta : Before;
    testproc::WaitUntil([&] { return Bar->BoundsRect().TopLeft() == Expected; }, 3000,
                        [] { Application->ProcessMessages(); });
    EXPECT_EQ(Bar->BoundsRect().TopLeft(), Expected) << C.Where;
    if (C.Moves) {
      EXPECT_FALSE(GetCapture()) << "the move ended: " << C.Where;
    }
  }
  // The icon was dragged to the second place, and the press chose the second group.
  EXPECT_EQ(Groups->PageIndex(), 1);
  Bar->SelectGroup(0);
  EXPECT_EQ(Icons->Items(0)->Caption(), u"&Two");
  Bar->Free();
}

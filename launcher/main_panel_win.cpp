// The bar's group buttons and icon panel: filling them from the contents,
// starting icons from the panel, moving icons and groups by dragging, moving
// the bar from an empty spot, group keys and the mouse wheel.
#include <algorithm>
#include <optional>

#include "kem3/controls/kembase_win.h"
#include "kem3/controls/kembtns_win.h"
#include "kem3/controls/kemplist_win.h"
#include "kem3/controls/vosskinner_win.h"
#include "launcher/main_win.h"
#include "launcher/ov3barnav.h"
#include "launcher/ov3cfg.h"
#include "launcher/ov3commands.h"
#include "launcher/ov3hotkeytext.h"
#include "launcher/ov3text.h"
#include "platform/sysutils.h"
#include "platform/unicode_convert.h"
#include "platform/winapi_win.h"

namespace {

// Reads back the icon tag that AddIconItem stored in the item's data as an integer; a null item
// gives null.
TKemXmlTag* IconOfItem(const TKemPanelListItem* Item) {
  return Item ? reinterpret_cast<TKemXmlTag*>(Item->GetDataAsInteger()) : nullptr;
}

// Shift, Ctrl and Alt as the keyboard holds them now.
TShiftState ModifierState() {
  // GetKeyState returns a negative value while the key is down, so each test checks that high bit.
  TShiftState State;
  if (GetKeyState(VK_SHIFT) < 0) State.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) State.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) State.Include(ssAlt);
  return State;
}

}  // namespace

// bsGroups is made first because the panel's button-set link and its drop test both refer to it.
// OnReordered rebuilds every caption, so auto accelerators follow the new order of the groups.
void TfMain::CreateGroupControls() {
  bsGroups = new TKemButtonSet(this);
  bsGroups->SetName("bsGroups");
  bsGroups->SetParent(this);
  bsGroups->SetAlign(alTop);
  bsGroups->SetAccelModifier(amNone);
  bsGroups->SetSpaceInner(0);
  bsGroups->SetOptions(TKemButtonSetOptions{bsoDragReorder});
  bsGroups->OnChange = [this](TObject*) { bsGroupsChange(); };
  bsGroups->OnReorder = [this](TObject*, int Cur, int New, bool& Can) { bsGroupsReorder(Cur, New, Can); };
  bsGroups->OnReordered = [this](TObject*) { RebuildGroupButtons(); };

  plIcons = new TKemPanelList(this);
  plIcons->SetName("plIcons");
  plIcons->SetParent(pClient);
  plIcons->SetAlign(alClient);
  plIcons->SetStyle(plsListview);
  plIcons->SetItemWidth(64);
  // With a custom accelerator action, a pressed accelerator only reaches plIconsAccelerator with
  // the matched index and the number of matches, and RunIconPanelStep decides what happens.
  plIcons->SetAccelAction(aaCustom);
  plIcons->SetOptions(
      TKemPanelListOptions{ploNoFocusRect, ploDoubleClicks, ploRightClicks, ploDragReorder, ploNoWheelScrollBars});
  plIcons->SetSpaceTop(8);
  plIcons->SetSpaceBottom(8);
  plIcons->SetSpaceVert(8);
  plIcons->SetSpaceHorz(8);
  plIcons->SetSpaceLeft(0);
  plIcons->SetSpaceRight(0);
  // Linking the button set lets an icon be dragged onto a group button, which OnCanDropIcon and
  // OnDropIcon then handle.
  plIcons->SetButtonSet(bsGroups);
  plIcons->OnClick = [this](TObject*) { plIconsClick(); };
  plIcons->OnDblClick = [this](TObject*) { plIconsDblClick(); };
  plIcons->OnKeyPress = [this](TObject*, WideChar& Key) { plIconsKeyPress(Key); };
  plIcons->OnAccelerator = [this](TObject*, int Index, int Count) { plIconsAccelerator(Index, Count); };
  plIcons->OnChange = [this](TObject*) { UpdateActionStates(); };
  plIcons->OnReorder = [this](TObject*, int Cur, int New) { plIconsReorder(Cur, New); };
  plIcons->OnCanDropIcon = [this](TObject*, int, int But, bool& Can) {
    // Only another existing group accepts the drop: with page 2 shown and five groups, buttons 0,
    // 1, 3 and 4 accept, while 2 and 5 refuse.
    Can = But != bsGroups->PageIndex() && But >= 0 && But < static_cast<int>(FGroupList.size());
  };
  plIcons->OnDropIcon = [this](TObject*, int Idx, int But) { plIconsDropIcon(Idx, But); };

  // The icons and the group row share the bar's mouse handling.
  for (TControl* Control : {static_cast<TControl*>(plIcons), static_cast<TControl*>(bsGroups)}) {
    Control->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
      BarMouseDown(Sender, Button, Shift, X, Y);
    };
    Control->OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) {
      BarMouseMove(Sender, Shift, X, Y);
    };
    Control->OnMouseUp = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
      BarMouseUp(Sender, Button, Shift, X, Y);
    };
  }

  // Handled takes FormMouseWheel's result, so a wheel turn it does not use goes on to the form's
  // default handling.
  OnMouseWheelUp = [this](TObject*, TShiftState Shift, TPoint, bool& Handled) {
    Handled = FormMouseWheel(Shift, true);
  };
  OnMouseWheelDown = [this](TObject*, TShiftState Shift, TPoint, bool& Handled) {
    Handled = FormMouseWheel(Shift, false);
  };
}

void TfMain::BarMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Only a left press can start a drag of the bar, and none starts while there is no skinner.
  if (!FSkinner || Button != mbLeft) return;
  // An icon keeps its own press (select, start, reorder), and so does a group
  // button, whose events the row passes on with the button as Sender.
  if (Sender == plIcons) {
    // A press outside the items area, or on a spot with no item, falls through to the skinner and
    // moves the bar.
    if (PtInRect(plIcons->ItemsArea(), Point(X, Y)) && plIcons->ItemAtPos(X, Y) >= 0) return;
  } else if (Sender != bsGroups) {
    return;
  }
  FSkinner->DragMouseDown(Sender, Button, Shift, X, Y);
}

void TfMain::BarMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  // While the skinner drags, moves go only to it; otherwise only moves over the icon panel count
  // as pointer movement.
  if (FSkinner && FSkinner->Dragging()) {
    FSkinner->DragMouseMove(Sender, Shift, X, Y);
    return;
  }
  if (Sender == plIcons) BarPointerMoved();
}

void TfMain::BarMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Every release goes to the skinner first, so a drag ends whatever button is released, before
  // any right-click menu opens.
  if (FSkinner) FSkinner->DragMouseUp(Sender, Button, Shift, X, Y);
  if (Button != mbRight || !FMenus) return;
  // On the panel the menu is told whether an icon is selected. From elsewhere the third flag is
  // true only when the sender is not the group row itself, such as a group button.
  if (Sender == plIcons)
    BarRightClick({true, SelectedIcon() != nullptr, false});
  else
    BarRightClick({false, false, Sender != bsGroups});
}

// Gives -1 when the group row does not exist yet.
int TfMain::CurrentGroupIndex() const { return bsGroups ? bsGroups->PageIndex() : -1; }

TKemXmlTag* TfMain::CurrentGroup() const { return GroupAt(FGroupList, CurrentGroupIndex()); }

void TfMain::SelectGroup(int Index) {
  bsGroups->SetPageIndex(Index);
  bsGroupsChange();
}

// The titles keep FGroupList's order, so automatic accelerators are given by position. The titles
// are converted from UTF-8 only after those accelerators are added.
void TfMain::RebuildGroupButtons() {
  std::vector<String> Titles;
  Titles.reserve(FGroupList.size());
  for (const TKemXmlTag* Group : FGroupList) Titles.push_back(Group->ReadAttr("title"));
  if (cfgGetBool(ovsGroupsAutoAccel)) AssignAutoAccelerators(Titles);
  std::vector<WideString> Captions;
  Captions.reserve(Titles.size());
  for (const String& Title : Titles) Captions.push_back(Utf8ToWide(Title));
  bsGroups->SetPageCaptions(Captions);
  bsGroups->Rebuild();
}

// Idempotent: the button set may report one click twice.
void TfMain::bsGroupsChange() {
  // The panel is emptied and refilled from the contents, so a second call for the same click gives
  // the same list.
  plIcons->Clear();
  if (TKemXmlTag* Group = CurrentGroup()) {
    // The group's pictures not read yet come from the cache file in one go.
    std::optional<TIconCache::TKeepOpen> keepOpen;
    // The optional lives to the end of this block, so the cache stays open across every
    // AddIconItem call and closes after the last one.
    if (FIconCache) keepOpen.emplace(*FIconCache);
    for (TKemXmlTag* Icon : ListIcons(Group)) AddIconItem(Icon);
  }
  RefreshIconCaptions(true);
  UpdateActionStates();
}

void TfMain::AddIconItem(TKemXmlTag* Icon) {
  // The picture is the icon cache's, with its own alpha ("unknown" when it has none).
  TBitmap* picture = FIconCache ? FIconCache->GetIconBitmap(*Icon) : nullptr;
  // The caption starts empty, and RefreshIconCaptions fills it in. The alpha flag is set only when
  // the cache gave a picture.
  plIcons->AddItem(WideString(), Variant(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(Icon))), picture,
                   nullptr, picture != nullptr);
}

void TfMain::ShowIconPictures(const std::vector<TKemXmlTag*>& Icons) {
  // Only items whose icon is in Icons get a new picture; each item costs a search of that list.
  if (Icons.empty() || !FIconCache) return;
  for (int I = 0; I < plIcons->Count(); ++I) {
    TKemPanelListItem* Item = plIcons->Items(I);
    TKemXmlTag* Icon = IconOfItem(Item);
    if (!Icon || std::find(Icons.begin(), Icons.end(), Icon) == Icons.end()) continue;
    Item->Bitmap = FIconCache->GetIconBitmap(*Icon);
    Item->AlphaChannel = Item->Bitmap != nullptr;
  }
  plIcons->Invalidate();
}

// Both loops run over the same count, so Titles[I] always belongs to item I. An item without an
// icon gets an empty title but still takes part in assigning accelerators.
void TfMain::RefreshIconCaptions(bool Rebuild) {
  std::vector<String> Titles;
  Titles.reserve(plIcons->Count());
  for (int I = 0; I < plIcons->Count(); ++I) {
    const TKemXmlTag* Icon = IconOfItem(plIcons->Items(I));
    Titles.push_back(Icon ? Icon->ReadAttr("title") : String());
  }
  if (cfgGetBool(ovsIconsAutoAccel)) AssignAutoAccelerators(Titles);
  for (int I = 0; I < plIcons->Count(); ++I) plIcons->Items(I)->SetCaption(Utf8ToWide(Titles[I]));
  if (Rebuild) plIcons->Rebuild();
}

bool TfMain::IsCurrentGroupIcons(const TKemXmlTag* Element) const {
  TKemXmlTag* Group = CurrentGroup();
  // True only when Element is the icons element of the group now shown.
  return Group && Element && GroupIcons(Group) == Element;
}

TKemXmlTag* TfMain::SelectedIcon() const { return plIcons ? IconOfItem(plIcons->SelectedItem()) : nullptr; }

void TfMain::RunIconPanelStep(const TIconPanelStep& Step, int Index) {
  if (Step.CloseHint) CloseBarHint();
  // The hint is closed before the index check, so an index out of range still closes it.
  if (Index < 0 || Index >= plIcons->Count()) return;
  switch (Step.Command) {
    case ipcLaunch: {
      // The icon is read before the selection is cleared. The launch then leaves no item selected.
      TKemXmlTag* Icon = IconOfItem(plIcons->Items(Index));
      plIcons->SetItemIndex(-1);
      LaunchIcon(Icon);
      break;
    }
    case ipcClearSelection:
      plIcons->SetItemIndex(-1);
      break;
    case ipcSelect:
      plIcons->SetItemIndex(Index);
      break;
    case ipcNone:
      break;
  }
}

void TfMain::plIconsClick() {
  RunIconPanelStep(IconClickStep(false, cfgGetBool(ovsSingleClick), SelectedIcon() != nullptr), plIcons->ItemIndex());
}

void TfMain::plIconsDblClick() {
  RunIconPanelStep(IconClickStep(true, cfgGetBool(ovsSingleClick), SelectedIcon() != nullptr), plIcons->ItemIndex());
}

void TfMain::plIconsKeyPress(WideChar& Key) {
  const TIconPanelStep Step = IconKeyPressStep(Key, ModifierState(), SelectedIcon() != nullptr);
  // Setting Key to zero stops the character from going on to the panel's own key handling.
  if (Step.ConsumeKey) Key = 0;
  RunIconPanelStep(Step, plIcons->ItemIndex());
}

void TfMain::plIconsAccelerator(int Index, int Count) { RunIconPanelStep(IconAcceleratorStep(Count), Index); }

void TfMain::plIconsReorder(int CurIdx, int NewIdx) {
  // When MoveIcon refuses, nothing is redrawn, rebuilt or saved.
  if (!MoveIcon(CurrentGroup(), CurIdx, NewIdx)) return;
  // Captions are rebuilt because automatic accelerators depend on position. Hotkeys are rebuilt
  // because the order changed.
  RefreshIconCaptions(true);
  RebuildHotkeys();
  SaveContents();
}

void TfMain::plIconsDropIcon(int Idx, int ButIdx) {
  if (!MoveIconToGroup(CurrentGroup(), Idx, GroupAt(FGroupList, ButIdx))) return;
  // The panel drops the item only after the contents moved it, and the panel keeps showing the
  // same group.
  plIcons->Delete(Idx);
  RebuildHotkeys();
  SaveContents();
}

void TfMain::bsGroupsReorder(int CurIdx, int NewIdx, bool& CanReorder) {
  // The result goes back to the button set, which refuses the drag when it is false. Moving a
  // group onto its own place saves nothing.
  CanReorder = ExchangeGroups(FGroupList, CurIdx, NewIdx);
  if (!CanReorder || CurIdx == NewIdx) return;
  RebuildHotkeys();
  SaveContents();
}

bool TfMain::GroupKeyDown(std::uint16_t& Key, TShiftState Shift) {
  const int Target = GroupKeyTarget(TOvBarKey{Key, BarShiftMask(Shift)}, FPrevGroupKey, FNextGroupKey,
                                    CurrentGroupIndex(), static_cast<int>(FGroupList.size()));
  if (Target < 0) return false;
  // The key is consumed even when a running drag stops the switch.
  Key = 0;
  // Under a running icon drag the panel must keep its group: the drop names an icon of it.
  if (!plIcons->Dragging()) SelectGroup(Target);
  return true;
}

bool TfMain::FormMouseWheel(TShiftState Shift, bool Up) {
  // Neither the group nor the selection may change under a running icon drag.
  if (plIcons->Dragging()) return true;
  const TWheelScrolls Scrolls = WheelScrolls(cfgGetInt(ovsWheelScroll), cfgGetInt(ovsWheelToggle), Shift);
  // Returning false leaves the wheel to the default handling when the settings give it no job
  // here.
  if (Scrolls == wsNothing) return false;
  const int Step = WheelStep(Up, bsGroups->Direction() == bsdVerticalDown);
  if (Scrolls == wsGroups) {
    const int Target =
        WheelTarget(CurrentGroupIndex(), Step, static_cast<int>(FGroupList.size()), cfgGetBool(ovsWheelWrapGroups));
    // A negative target leaves the current group as it is.
    if (Target >= 0) SelectGroup(Target);
  } else {
    const int Target = WheelTarget(plIcons->ItemIndex(), Step, plIcons->Count(), cfgGetBool(ovsWheelWrapIcons));
    if (Target >= 0) plIcons->SetItemIndex(Target);
  }
  return true;
}

bool TfMain::FormDialogChar(WideChar Key, TShiftState Shift) { return BroadcastDialogChar(this, Key, Shift); }

void TfMain::ReadGroupKeys() {
  // GroupKeyDown compares each key press against these two parsed keys.
  FPrevGroupKey = ParseBarKey(cfgGetStr(ovsPreviousGroup));
  FNextGroupKey = ParseBarKey(cfgGetStr(ovsNextGroup));
}

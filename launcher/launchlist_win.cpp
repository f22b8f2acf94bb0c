// The launch chooser: a list of the icons of one hotkey.
#include "launcher/launchlist_win.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "kem3/controls/kemplist_win.h"
#include "kem3/controls/vosskinner_win.h"
#include "kem3/framework/kemhi_win.h"
#include "kem3/framework/kemutil_win.h"
#include "kem3/framework/kemxml.h"
#include "kem3/graphics/vosskinlist.h"
#include "launcher/ov3hotkeys.h"
#include "launcher/ov3iconcache.h"
#include "platform/screen_win.h"
#include "platform/unicode_convert.h"

namespace {

// Width of every item, and the base of the form's width in FitRows: 300 plus 2 × 8 of spacing plus
// the list's frame.
constexpr int kListWidth = 300;
constexpr int kSpace = 8;
// The skin's window record of the chooser.
constexpr const char* kListWindow = "list";

// One cache slot of the skin serves every chooser: they come and go, and the
// skin keeps a slot's textures for as long as it lives.
int ChooserCacheSlot(TVosSkin& Skin) {
  // Shared by every chooser for the process's life: the skin last served and the slot it gave out.
  static TVosSkin* SlotSkin = nullptr;
  static int Slot = -1;
  // A new slot is taken when the skin differs from the remembered one, or when the remembered slot
  // no longer falls inside the skin's slot count.
  if (SlotSkin != &Skin || Slot < 0 || Slot >= Skin.CacheSlotCount()) {
    SlotSkin = &Skin;
    Slot = Skin.AddCacheSlot();
  }
  return Slot;
}

}  // namespace

TdLaunchList::TdLaunchList(TComponent* AOwner) : TForm(AOwner) {
  SetName("dLaunchList");
  SetBorderStyle(bsNone);
  SetKeyPreview(true);
  plLaunch = new TKemPanelList(this);
  plLaunch->SetName("plLaunch");
  plLaunch->SetParent(this);
  plLaunch->SetStyle(plsListview);
  plLaunch->SetOptions(TKemPanelListOptions{ploListviewIconLeft, ploDoubleClicks, ploListviewArrangeVert,
                                            ploListviewScrollVert, ploDisallowNoSelection});
  plLaunch->SetItemWidth(kListWidth);
  plLaunch->SetSpaceTop(kSpace);
  plLaunch->SetSpaceBottom(kSpace);
  plLaunch->SetSpaceLeft(kSpace);
  plLaunch->SetSpaceRight(kSpace);
  // Double-click ends ShowModal with mrOk, so ChooseLaunchIcon returns the item under the
  // selection.
  plLaunch->OnDblClick = [this](TObject*) { SetModalResult(mrOk); };
  // Must run after plLaunch exists, since the skinner takes the list into its "client" slot.
  CreateSkinner();
  OnShow = [this](TObject*) { FormShow(); };
  OnHide = [this](TObject*) { FormHide(); };
  OnKeyDown = [this](TObject*, std::uint16_t& Key, TShiftState) { FormKeyDown(Key); };
  // Key-up and key-press are swallowed so that only FormKeyDown acts on keys.
  OnKeyUp = [](TObject*, std::uint16_t& Key, TShiftState) { Key = 0; };
  OnKeyPress = [](TObject*, WideChar& Key) { Key = 0; };
  SetMessageHandler(WM_MOUSEHOOK, [this](TMessage& M) { HandleHookMessage(M); });
  // Reporting the background as erased leaves the painting to the list and the skin.
  SetMessageHandler(WM_ERASEBKGND, [](TMessage& M) { M.Result = 1; });
}

TdLaunchList::~TdLaunchList() {
  // Covers a form destroyed while still shown, when FormHide has not removed the hook.
  if (FHookInstalled) mhRemoveHook(Handle());
}

void TdLaunchList::CreateSkinner() {
  TVosSkin* Skin = CurrentSkin();
  const int Window = Skin ? Skin->IndexOfWindow(kListWindow) : -1;
  // Without a skin, or a "list" window record in it, no skinner is made here.
  if (Window < 0) return;
  FSkinner = new TVosFormSkinner(this);
  FSkinner->SetName("skLaunch");
  FSkinner->SetParent(this);
  FSkinner->SetMovable(false);
  FSkinner->SetResizable(false);
  FSkinner->SetWindowIndex(Window);
  FSkinner->SetCacheSlot(ChooserCacheSlot(*Skin));
  FSkinner->SetSkin(Skin);
  FSkinner->AttachControl("client", plLaunch);
  plLaunch->SetFormSkinner(FSkinner);
}

void TdLaunchList::Fill(const std::vector<TKemXmlTag*>& Icons, TIconCache* Cache) {
  std::optional<TIconCache::TKeepOpen> keepOpen;
  // keepOpen lives until Fill returns, so it spans every GetIconBitmap call of the loop.
  if (Cache) keepOpen.emplace(*Cache);
  for (TKemXmlTag* Icon : Icons) {
    TBitmap* Picture = Cache ? Cache->GetIconBitmap(*Icon) : nullptr;
    // The item's data is the tag's address as an integer, and Selected turns it back; the tags
    // must outlive the chooser. The last argument is true only when there is a picture.
    plLaunch->AddItem(Utf8ToWide(Icon->ReadAttr("title")),
                      Variant(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(Icon))), Picture, nullptr,
                      Picture != nullptr);
  }
}

TKemXmlTag* TdLaunchList::Selected() const {
  const TKemPanelListItem* Item = plLaunch->SelectedItem();
  return Item ? reinterpret_cast<TKemXmlTag*>(Item->GetDataAsInteger()) : nullptr;
}

void TdLaunchList::FitRows(int Rows, int RowPitch) {
  // What the list takes beyond its items: its border, or the skin's indents.
  const int FrameWidth = plLaunch->Width() - plLaunch->ItemsArea().Width();
  const int FrameHeight = plLaunch->Height() - plLaunch->ItemsArea().Height();
  const int W = kListWidth + 2 * kSpace + FrameWidth;
  // No gap follows the last row; max keeps zero rows at 1 pixel. E.g. 3 rows, pitch 40, SpaceVert
  // 4: max(120 − 4, 1) = 116, then + 16 + FrameHeight.
  const int H = std::max(Rows * RowPitch - plLaunch->SpaceVert(), 1) + 2 * kSpace + FrameHeight;
  if (FSkinner) {
    // The skin's margins around its "client" slot come on top.
    FSkinner->FitFormToSlot("client", W, H);
    // Lays out the skin at the size FitFormToSlot just gave it.
    FSkinner->UpdateLayout(FSkinner->Width(), FSkinner->Height());
  } else {
    SetClientSize(W, H);
    plLaunch->SetBounds(0, 0, W, H);
  }
}

void TdLaunchList::FormShow() {
  // Every row as tall as the tallest item: a picture beside one line of text.
  int RowHeight = 1;
  for (int i = 0; i < plLaunch->Count(); ++i) {
    TRect R;
    plLaunch->MeasureItem(i, R);
    RowHeight = std::max(RowHeight, R.Height());
  }
  plLaunch->SetItemHeight(RowHeight);
  const int Pitch = RowHeight + plLaunch->SpaceVert();
  FitRows(plLaunch->Count(), Pitch);
  // Whole rows, as many as the work area holds; the rest scroll.
  const TRect Work = Screen->WorkAreaRect();
  if (Height() > Work.Height()) {
    // Shrinks the list by the form's overflow, then adds back the SpaceVert that FitRows
    // subtracts. Dividing ChooserListHeight by Pitch keeps whole rows.
    const int Available = plLaunch->Height() - (Height() - Work.Height()) + plLaunch->SpaceVert();
    FitRows(ChooserListHeight(plLaunch->Count(), Pitch, Available) / Pitch, Pitch);
  }
  // Centres the form in the work area.
  SetBounds(Work.Left + (Work.Width() - Width()) / 2, Work.Top + (Work.Height() - Height()) / 2, Width(), Height());
  plLaunch->SetItemIndex(0);
  // Clicks outside the chooser close it: the mouse hook reports them.
  try {
    mhInstallHook(Handle());
    FHookInstalled = true;
    // Area 0 of the hook covers the chooser's own rectangle.
    mhSetArea(Handle(), 0, 0, 1, Left(), Top(), Left() + Width(), Top() + Height());
  } catch (const Exception&) {
  }
  ForceForegroundWindow(Handle());
}

void TdLaunchList::FormHide() {
  if (FHookInstalled) mhRemoveHook(Handle());
  FHookInstalled = false;
}

void TdLaunchList::FormKeyDown(std::uint16_t& Key) {
  int Index = plLaunch->ItemIndex();
  // ChooserKeyDown may change Index; only ckrMove applies it to the list.
  switch (ChooserKeyDown(Key, plLaunch->Count(), Index)) {
    case ckrOk:
      SetModalResult(mrOk);
      break;
    case ckrMove:
      plLaunch->SetItemIndex(Index);
      break;
    case ckrCancel:
      SetModalResult(mrCancel);
      break;
    case ckrNone:
      break;
  }
  // Zeroing the key keeps it from the list's own key handling.
  Key = 0;
}

void TdLaunchList::HandleHookMessage(TMessage& Message) {
  Message.Result = 0;
  const int Kind = HookEventKind(Message.WParam);
  // Only a button press with a negative LParam cancels; every other hook event is ignored.
  if ((Kind == hekLeftDown || Kind == hekRightDown || Kind == hekMiddleDown) && static_cast<int>(Message.LParam) < 0)
    SetModalResult(mrCancel);
}

TKemXmlTag* ChooseLaunchIcon(const std::vector<TKemXmlTag*>& Icons, TIconCache* Cache, TComponent* Owner) {
  // The unique_ptr frees the form once ShowModal returns or throws, so the choice is read first.
  std::unique_ptr<TdLaunchList> List(new TdLaunchList(Owner));
  List->Fill(Icons, Cache);
  return List->ShowModal() == mrOk ? List->Selected() : nullptr;
}

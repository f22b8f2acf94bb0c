// The bar under its skin: the form skinner with the caption, the program's
// icon, the icon panel and the group buttons in the skin's slots "caption",
// "icon", "client" and "group"; the bar's orientation from the skin's "mode";
// the icon metrics; and a change of skin while the program runs.
#include <algorithm>

#include "kem3/controls/kembtns_win.h"
#include "kem3/controls/kemplist_win.h"
#include "kem3/controls/vosskinner_win.h"
#include "kem3/dialogs/kemmsg_win.h"
#include "kem3/framework/kemcfg.h"
#include "kem3/framework/kemlan.h"
#include "kem3/graphics/vosskingeom.h"
#include "kem3/graphics/vosskinlist.h"
#include "kem3/graphics/vosskinregion.h"
#include "launcher/barmessages_win.h"
#include "launcher/main_win.h"
#include "launcher/ov3cfg.h"
#include "launcher/ov3cfg_win.h"
#include "platform/format.h"
#include "platform/sysutils.h"
#include "platform/unicode_convert.h"

namespace {

// The skin's window record of the bar.
constexpr const char* kBarWindow = "main";
// Pseudo-setting delivered when the skin or its layout was changed.
constexpr int kSkinChanged = -2;

// The skin's window record of the bar, or -1 when the skin cannot carry the
// bar: without the record, or without a slot for the icons, the group buttons
// or the caption (a bar without them could neither be used nor moved, nor
// even right-clicked). The bar then takes the plain layout.
int BarWindowOf(const TVosSkin* Skin) {
  const int window = Skin ? Skin->IndexOfWindow(kBarWindow) : -1;
  if (window < 0 || Skin->Containers().empty()) return -1;
  const TVosContainerGroup& slots = Skin->Containers().front();
  for (const char* id : {"client", "group", "caption"})
    if (IndexOfSlot(slots, id) < 0) return -1;
  return window;
}

bool VerticalMode(const String& Mode) {
  const String mode = Trim(Mode);
  return mode == "verticalup" || mode == "verticaldown";
}

// Whether the icon panel has room on a bar of Width x Height: inside the
// panel list's indents in the skin's client slot, and not all of it under the
// slots whose controls lie above it (caption, icon, group buttons).
bool IconPanelHasRoom(TVosSkin& Skin, int Window, int Width, int Height) {
  const TVosContainerGroup& slots = Skin.Containers().front();
  auto place = [&](int Index) {
    const TVosSlot& s = slots[static_cast<size_t>(Index)];
    return VosSlotRect({s.Left, s.Top, s.Right, s.Bottom, s.CenterX, s.CenterY, s.Width, s.Height}, Width, Height);
  };
  const TRect client = place(IndexOfSlot(slots, "client"));
  const TVosIndents& in = Skin.Windows()[static_cast<size_t>(Window)].PanelList.Indent;
  const TRect panel{client.Left + in.Left, client.Top + in.Top, client.Right - in.Right, client.Bottom - in.Bottom};
  if (panel.Width() < 1 || panel.Height() < 1) return false;
  TVosRegion room = TVosRegion::FromRect(panel);
  for (const char* id : {"caption", "icon", "group"}) {
    const int other = IndexOfSlot(slots, id);
    if (other >= 0) room = room.Subtract(TVosRegion::FromRect(place(other)));
  }
  return !room.Empty();
}

}  // namespace

void TfMain::RefuseUnfitSkin() {
  // The default skin that takes a refused one's place is held to the same
  // rule; the default refused leaves the plain look, so this ends.
  for (;;) {
    TVosSkin* skin = CurrentSkin();
    const int window = BarWindowOf(skin);
    if (window < 0) return;
    // The bar is turned to the skin's orientation before its layout is made.
    int w = Width(), h = Height();
    if (VerticalMode(ReadSkinLayoutValue("mode")) != (h > w)) std::swap(w, h);
    if (IconPanelHasRoom(*skin, window, w, h) || !RefuseSelectedSkin(srLayout)) return;
  }
}

void TfMain::ReportSkinRefused() {
  String title;
  const TSkinRefusal reason = TakeSkinRefusal(title);
  WideString why;
  switch (reason) {
    case srNone:
      return;
    case srTooLarge:
      why =
          WideFormatOrError(Translate("Skin_Refused_TooLarge", u"its pictures together have more than %d megapixels."),
                            {FormatArg(static_cast<int>(kVosMaxSkinPixels >> 20))});
      break;
    case srTooMany:
      why = WideFormatOrError(Translate("Skin_Refused_TooMany", u"it has more than %d entries."),
                              {FormatArg(kVosMaxSkinEntries)});
      break;
    case srLayout:
      why = Translate("Skin_Refused_Layout", u"its layout leaves the icons no room on the bar, or it cannot be drawn.");
      break;
    default:
      why = Translate("Skin_Refused_Damaged", u"its definition cannot be read.");
      break;
  }
  WideString text = WideFormatOrError(Translate("Skin_Refused", u"The skin \"%s\" cannot be used: %s"),
                                      {FormatArg(Utf8ToWide(title)), FormatArg(why)});
  text += u" ";
  text += BarWindowOf(CurrentSkin()) >= 0 ? Translate("Skin_Refused_Default", u"The default skin is used instead.")
                                          : Translate("Skin_Refused_Plain", u"The bar is shown without a skin.");
  ShowMessageBox(Translate("Skin_Refused_Caption", u"Skin not used"), text, 0);
}

void TfMain::CreateSkinner() {
  OnResize = [this](TObject*) {
    if (!MainFormCreated) return;
    ArrangeGroupButtons();
    cfgRequestSave();
  };
  SetMessageHandler(kReportSkinRefused, [this](TMessage&) { ReportSkinRefused(); });
  RefuseUnfitSkin();
  ReadSkinOrientation();
  // A bar whose shape disagrees with its skin's orientation is turned.
  if (FVertical != (Height() > Width())) TurnBar();
  ApplySkin();
  ApplyIconMetrics();
  ArrangeGroupButtons();
}

void TfMain::ApplySkin() {
  // A skin refused at its loading or here is told once the bar stands.
  if (SkinRefusalPending()) PostMessageW(Handle(), kReportSkinRefused, 0, 0);
  TVosSkin* skin = CurrentSkin();
  const int window = BarWindowOf(skin);
  if (window < 0) {
    // No skin for the bar: the plain bar, its group buttons above its icons.
    if (!FSkinner) return;
    plIcons->SetFormSkinner(nullptr);
    bsGroups->SetFormSkinner(nullptr);
    bsGroups->SetParent(this);
    bsGroups->SetAlign(alTop);
    pClient->SetParent(this);
    pClient->SetAlign(alClient);
    FSkinner->SetVisible(false);
    SetWindowRgn(Handle(), nullptr, TRUE);
    return;
  }
  if (!FSkinner) {
    FSkinner = new TVosFormSkinner(this);
    FSkinner->SetName("skMain");
    FSkinner->SetParent(this);
    FSkinner->SetAlign(alClient);
    FSkinner->SetCacheSlot(skin->AddCacheSlot());
    // A hint stays where its item was; the bar leaves it behind.
    FSkinner->OnDragStart = [this](TObject*) { CloseBarHint(); };
    FSkinner->OnDragEnd = [this](TObject*) {
      FAutoHide->SetHome({Left(), Top()});
      cfgRequestSave();
    };
    FCaption = new TVosFormCaption(this);
    FCaption->SetCaption(u"Orvanel Version 3.3");
    TVosFormSkinner::AttachFormDragHandlers(FSkinner, FCaption);
    FFormIcon = new TVosFormIcon(this);
    FGroupBox = new TVosContainer(this);
  }
  FSkinner->SetVisible(true);
  FSkinner->SetScreenSnap(cfgGetBool(ovsScreenSnap));
  FSkinner->SetMovable(cfgGetBool(ovsWindowMove));
  FSkinner->SetResizable(cfgGetBool(ovsWindowSize));
  FSkinner->SetWindowIndex(window);
  FSkinner->SetSkin(skin);
  FSkinner->AttachControl("caption", FCaption);
  FSkinner->AttachControl("icon", FFormIcon);
  FSkinner->AttachControl("client", pClient);
  FSkinner->AttachControl("group", FGroupBox);
  bsGroups->SetAlign(alNone);
  bsGroups->SetParent(FGroupBox);
  plIcons->SetFormSkinner(FSkinner);
  bsGroups->SetFormSkinner(FSkinner);
  FSkinner->SetBounds(0, 0, Width(), Height());
  FSkinner->UpdateLayout(Width(), Height());
  // The container fills its first child whenever it is placed.
  FGroupBox->SetBoundsRect(FGroupBox->BoundsRect());
}

void TfMain::TurnBar() {
  const TRect before = BoundsRect();
  // Turned about its corner, a bar as wide as the screen would reach far below
  // it: held to the work area again.
  SetBounds(Left(), Top(), Height(), Width());
  HoldBarToWorkArea(*this);
  // Left where it was, an upright bar would hang from the top edge, and hide
  // sideways from there, far from the edge that calls it back: it goes to the
  // nearest edge of its new orientation, as the align menu would put it.
  DockToEdge(TurnedBarEdge(FVertical, before, BarWorkArea()));
}

void TfMain::ReadSkinOrientation() {
  const String mode = Trim(ReadSkinLayoutValue("mode"));
  TKemButtonSetDirection direction = bsdHorizontal;
  if (mode == "verticalup") {
    direction = bsdVerticalUp;
  } else if (mode == "verticaldown") {
    direction = bsdVerticalDown;
  }
  FVertical = direction != bsdHorizontal;
  // A vertical bar hides to the left or right.
  FAutoHide->Vertical = FVertical;
  bsGroups->SetDirection(direction);
  TKemPanelListOptions options = plIcons->Options();
  if (FVertical) {
    options.Include(ploListviewArrangeVert);
    options.Include(ploListviewScrollVert);
  } else {
    options.Exclude(ploListviewArrangeVert);
    options.Exclude(ploListviewScrollVert);
  }
  plIcons->SetOptions(options);
}

void TfMain::ApplyIconMetrics() {
  int left, right, top, bottom, vertical, fade;
  if (cfgGetBool(ovsIconsOverrideSkin)) {
    left = cfgGetInt(ovsIconsSpaceLeft);
    right = cfgGetInt(ovsIconsSpaceRight);
    top = cfgGetInt(ovsIconsSpaceTop);
    bottom = cfgGetInt(ovsIconsSpaceBottom);
    vertical = cfgGetInt(ovsIconsSpaceVert);
    fade = cfgGetInt(ovsIconsFadeWidth);
  } else {
    // The skin's metrics of the bar; an unskinned bar keeps the ones it was made with.
    TVosSkin* skin = CurrentSkin();
    const int window = BarWindowOf(skin);
    if (window < 0) return;
    skin->SelectWindow(window);
    const TVosWindowRecord& w = skin->Window();
    left = w.ItemSpaceLeft;
    right = w.ItemSpaceRight;
    top = w.ItemSpaceTop;
    bottom = w.ItemSpaceBottom;
    vertical = w.ItemSpaceVertical;
    fade = w.ItemFadeWidth;
  }
  plIcons->SetItemWidth(left + right + cfgGetInt(ovsIconsSize));
  plIcons->SetSpaceTop(top);
  plIcons->SetSpaceBottom(bottom);
  plIcons->SetSpaceVert(vertical);
  plIcons->SetFadeWidth(fade);
}

void TfMain::ArrangeGroupButtons() {
  if (!FSkinner || !FSkinner->Visible() || !FSkinner->Skin()) {
    bsGroups->RealignButtons();
    return;
  }
  FSkinner->SelectInSkin();
  const TVosIndents& in = FSkinner->Skin()->GetButtonSetIndent();
  const int across = FVertical ? FGroupBox->Width() - in.Left - in.Right : FGroupBox->Height() - in.Top - in.Bottom;
  bsGroups->SetButtonHeight(std::max(across, 1));
  bsGroups->RealignButtons();
}

void TfMain::SkinConfigUpdate(int Id, const Variant& Value) {
  switch (Id) {
    case ovsScreenSnap:
      if (FSkinner) FSkinner->SetScreenSnap(Value.AsBoolean());
      break;
    case ovsWindowMove:
      if (FSkinner) FSkinner->SetMovable(Value.AsBoolean());
      break;
    case ovsWindowSize:
      if (FSkinner) FSkinner->SetResizable(Value.AsBoolean());
      break;
    case ovsIconsSize:
      if (MainFormCreated) ApplyIconMetrics();
      break;
    case ovsIconsOverrideSkin:
    case ovsIconsSpaceLeft:
    case ovsIconsSpaceRight:
    case ovsIconsSpaceTop:
    case ovsIconsSpaceBottom:
    case ovsIconsSpaceVert:
    case ovsIconsFadeWidth:
      ApplyIconMetrics();
      // The modules stand as far from the edge as the icons.
      if (MainFormCreated && Id != ovsIconsFadeWidth) ReloadModules();
      break;
    case kSkinChanged:
      SkinChanged();
      break;
    default:
      break;
  }
}

void TfMain::SkinChanged() {
  // Width and height swap about the home position: a hidden bar comes home
  // first, else the turned bar would stand half on the screen; the countdown
  // then hides it again.
  if (FAutoHide->Hidden()) {
    FAutoHide->ReturnHome();
    SyncAutoHideTimers();
  }
  SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
  const bool wasVertical = FVertical;
  RefuseUnfitSkin();
  ReadSkinOrientation();
  if (FVertical != wasVertical) TurnBar();
  ApplySkin();
  ApplyIconMetrics();
  ArrangeGroupButtons();
  SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
  RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
  MenusSkinChanged();
  // What the old shape left on the screen goes too.
  ::InvalidateRect(nullptr, nullptr, TRUE);
  // New margins, and maybe another orientation, for the modules.
  if (MainFormCreated) ApplyModules();
}

// Drop targets and the IDropTarget object OLE calls.
#include "kem3/dragdrop/droptarget_win.h"

#include <algorithm>

#include "kem3/dragdrop/dragdropfeedback.h"
#include "kem3/dragdrop/dragdroptext.h"
#include "platform/win_util_win.h"

// The IDropTarget handed to OLE. It counts its own references: OLE may hold it
// after the component is gone, so the component detaches it when freed and
// every later call answers E_UNEXPECTED. No exception leaves a method.
class TDropTargetInterface : public IDropTarget {
 public:
  // The owner is not referenced; Detach is what keeps the calls from reaching it after it is gone.
  explicit TDropTargetInterface(TCustomDropTarget* Owner) : FOwner(Owner) {}
  virtual ~TDropTargetInterface() = default;
  void Detach() { FOwner = nullptr; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Iid, void** Object) override {
    if (!Object) return E_POINTER;
    if (IsEqualIID(Iid, IID_IUnknown) || IsEqualIID(Iid, IID_IDropTarget)) {
      *Object = static_cast<IDropTarget*>(this);
      AddRef();
      return S_OK;
    }
    *Object = nullptr;
    return E_NOINTERFACE;
  }
  // Interlocked because OLE may add and drop references from other threads.
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&FRefCount); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG count = InterlockedDecrement(&FRefCount);
    if (count == 0) delete this;  // the reference count owns the object
    // Only the local count is used after the delete, since the object may be gone.
    return count;
  }

  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* DataObject, DWORD KeyState, POINTL Point, DWORD* Effect) override {
    // Each IDropTarget method goes through Guard, which checks for a detached owner and catches
    // exceptions.
    return Guard(Effect, [&](TCustomDropTarget* t) { return t->DragEnter(DataObject, KeyState, Point, Effect); });
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD KeyState, POINTL Point, DWORD* Effect) override {
    return Guard(Effect, [&](TCustomDropTarget* t) { return t->DragOver(KeyState, Point, Effect); });
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    return Guard(nullptr, [&](TCustomDropTarget* t) { return t->DragLeave(); });
  }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* DataObject, DWORD KeyState, POINTL Point, DWORD* Effect) override {
    return Guard(Effect, [&](TCustomDropTarget* t) { return t->Drop(DataObject, KeyState, Point, Effect); });
  }

 private:
  template <class F>
  HRESULT Guard(DWORD* Effect, F Call) {
    // FOwner is read once, so the call goes to the target seen at entry.
    TCustomDropTarget* target = FOwner;
    if (!target) {
      if (Effect) *Effect = DROPEFFECT_NONE;
      return E_UNEXPECTED;
    }
    try {
      return Call(target);
    } catch (...) {
      // On any exception the drag is refused and aborted; exceptions from AbortDrag are swallowed
      // as well, since none may cross into OLE.
      if (Effect) *Effect = DROPEFFECT_NONE;
      try {
        // FOwner is read again, because the failed call may have detached it.
        if (FOwner) FOwner->AbortDrag();
      } catch (...) {
      }
      return E_UNEXPECTED;
    }
  }

  // Starts at one for its creator's reference, so the Release that matches it frees the object
  // unless OLE still holds references.
  LONG FRefCount = 1;
  TCustomDropTarget* FOwner;
};

namespace {

// Scrolling starts 50 ms after DragOver first reports DROPEFFECT_SCROLL, and repeats every 50 ms
// unless OnScroll gives another interval.
constexpr unsigned kScrollStartDelay = 50;
constexpr unsigned kScrollRepeatInterval = 50;

bool Contains(const TRect& Rect, TPoint Point) {
  // Half-open: the right and bottom edges lie outside.
  return Point.X >= Rect.Left && Point.X < Rect.Right && Point.Y >= Rect.Top && Point.Y < Rect.Bottom;
}

}  // namespace

// ---- TWinControlProxy -------------------------------------------------------------

TWinControlProxy::TWinControlProxy(TCustomDropTarget* AOwner, TWinControl* AParent)
    : TWinControl(AOwner), FDropTarget(AOwner), FRegistered(AParent) {
  // Zero size plus the parent: the proxy never shows, and its window exists exactly while the
  // parent's does.
  SetBounds(0, 0, 0, 0);
  SetParent(AParent);
}

TWinControlProxy::~TWinControlProxy() {
  // Revoke here, while this class's DestroyWnd is still the one that runs.
  DestroyHandle();
}

void TWinControlProxy::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Style &= ~WS_VISIBLE;  // never seen, but made with its parent every time
}

void TWinControlProxy::CreateWnd() {
  TWinControl::CreateWnd();
  // The parent's window is registered rather than the proxy's, so each time the parent's window is
  // made anew the registration is made with it.
  HWND window = Parent()->Handle();
  const HRESULT hr = RegisterDragDrop(window, FDropTarget->DropTargetInterface());
  // A failed registration throws out of window creation.
  if (FAILED(hr)) throw EOSError("Could not register a drop target: " + SysErrorMessage(static_cast<DWORD>(hr)));
  FRegisteredWindow = window;
}

void TWinControlProxy::DestroyWnd() {
  // The parent's window may already be destroyed, and then there is nothing to revoke.
  if (FRegisteredWindow && IsWindow(FRegisteredWindow)) RevokeDragDrop(FRegisteredWindow);
  FRegisteredWindow = nullptr;
  TWinControl::DestroyWnd();
}

// ---- TCustomDropTarget: registration -------------------------------------------

TCustomDropTarget::TCustomDropTarget(TComponent* AOwner)
    : TDragDropComponent(AOwner), FInterface(new TDropTargetInterface(this)), FScrollTimer(new TTimer(this)) {
  InitDragDrop();
  // The timer stays off until DragOver reports scrolling.
  FScrollTimer->SetEnabled(false);
  FScrollTimer->OnTimer = [this](TObject* Sender) { ScrollTimerTick(Sender); };
}

TCustomDropTarget::~TCustomDropTarget() {
  // Revokes every window first, then detaches the interface so that OLE's remaining references get
  // E_UNEXPECTED, then drops the data and helper.
  Unregister(nullptr);
  FInterface->Detach();
  FDataObject.reset();
  FHelper.Reset();
}

IDropTarget* TCustomDropTarget::DropTargetInterface() const { return FInterface.Get(); }

void TCustomDropTarget::Register(TWinControl* Control) {
  // Null and already registered controls are ignored.
  if (!Control || std::find(FControls.begin(), FControls.end(), Control) != FControls.end()) return;
  // In single-target mode a new control replaces the registered ones, except while loading.
  if (!MultiTarget && !ComponentState().Contains(csLoading)) Unregister(nullptr);
  // Right after its nearest registered ancestor, so the pointer over a child finds the child.
  auto at = FControls.end();
  // The list is searched from the back for a registered control containing the new one, and the
  // new one is inserted after it: with [form, panel], an edit inside the panel goes after the
  // panel, and a control that none contains goes at the end.
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    if ((*it)->ContainsControl(Control)) {
      at = it.base();
      break;
    }
  }
  FControls.insert(at, Control);
  // Lets Notification unregister the control when it is freed.
  Control->FreeNotification(this);
  FProxies.push_back(new TWinControlProxy(this, Control));
}

// Null unregisters every control, taking them from the back.
void TCustomDropTarget::Unregister(TWinControl* Control) {
  if (!Control) {
    while (!FControls.empty()) Unregister(FControls.back());
    return;
  }
  auto it = std::find(FControls.begin(), FControls.end(), Control);
  if (it == FControls.end()) return;
  // A drag over this control loses its target.
  if (FTarget == Control) FTarget = nullptr;
  FControls.erase(it);
  Control->RemoveFreeNotification(this);
  for (TWinControlProxy* proxy : FProxies) {
    if (proxy->Registered() != Control) continue;
    // The loop stops right after erasing, so it never goes on over the changed vector.
    std::erase(FProxies, proxy);
    // The proxy is taken from the control and freed, and its destructor revokes the registration.
    proxy->SetParent(nullptr);
    proxy->Free();
    break;
  }
}

TWinControl* TCustomDropTarget::Target() const {
  // During a drag this is the control under the pointer; otherwise it is the first registered
  // control, or null with none.
  if (FTarget) return FTarget;
  return FControls.empty() ? nullptr : FControls.front();
}

void TCustomDropTarget::SetTarget(TWinControl* Value) {
  // Setting the current non-null target again changes nothing; null unregisters every control.
  if (Value == Target() && Value) return;
  // In multi-target mode a new target replaces all the others.
  if (MultiTarget && !ComponentState().Contains(csLoading)) Unregister(nullptr);
  if (Value) {
    Register(Value);
  } else {
    Unregister(nullptr);
  }
}

void TCustomDropTarget::Notification(TComponent* AComponent, TOperation Operation) {
  TDragDropComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Compared as components: a control being freed is no longer a TWinControl here.
  std::erase_if(FProxies, [&](TWinControlProxy* p) { return static_cast<TComponent*>(p) == AComponent; });
  for (TWinControl* control : FControls) {
    if (static_cast<TComponent*>(control) == AComponent) {
      Unregister(control);
      break;
    }
  }
}

void TCustomDropTarget::SetShowImage(bool Value) {
  FShowImage = Value;
  // Also turns a running drag's image on or off.
  if (FHelper) FHelper->Show(Value);
}

// ---- TCustomDropTarget: the drag ------------------------------------------------

TWinControl* TCustomDropTarget::FindTarget(TPoint ScreenPoint) {
  // Walks from the window under the point up through its parents; the first that is a registered
  // control wins.
  for (HWND window = WindowFromPoint(POINT{ScreenPoint.X, ScreenPoint.Y}); window; window = GetParent(window)) {
    TWinControl* control = FindControl(window);
    if (control && std::find(FControls.begin(), FControls.end(), control) != FControls.end()) return control;
  }
  return nullptr;
}

void TCustomDropTarget::FindScrollZone() {
  // Bit 2 marks a vertical scroll bar and bit 1 a horizontal one; with neither, the inner
  // rectangle keeps its old value.
  FScrollFlags = 0;
  const LONG_PTR style = GetWindowLongPtrW(FTarget->Handle(), GWL_STYLE);
  if (style & WS_VSCROLL) FScrollFlags |= 2;
  if (style & WS_HSCROLL) FScrollFlags |= 1;
  if (!FScrollFlags) return;
  FInnerScrollRect = FTarget->ClientRect();
  // The client rectangle is shrunk by a scroll bar's width at each scrolling edge: a 200 by 100
  // client with a vertical bar and a 17-pixel metric gives top 17 and bottom 83.
  if (FScrollFlags & 2) {
    const int margin = GetSystemMetrics(SM_CYHSCROLL);
    FInnerScrollRect.Top += margin;
    FInnerScrollRect.Bottom -= margin;
  }
  if (FScrollFlags & 1) {
    const int margin = GetSystemMetrics(SM_CXHSCROLL);
    FInnerScrollRect.Left += margin;
    FInnerScrollRect.Right -= margin;
  }
}

std::uint32_t TCustomDropTarget::GetValidDropEffect(TShiftState Shift, TPoint Point, std::uint32_t Effect) {
  const bool scrolling = AutoScroll && !FDragAutoOff && FScrollFlags != 0;
  // Scrolling counts only when AutoScroll is on, the drag has a target and the control has a bar;
  // whether the point lies inside the inner rectangle then decides the scroll effect.
  std::uint32_t result = ValidDropEffect(Shift, Effect, DragTypes, scrolling, Contains(FInnerScrollRect, Point));
  // The handler may change the effect just worked out.
  if (OnGetDropEffect) OnGetDropEffect(this, Shift, Point, result);
  return result;
}

bool TCustomDropTarget::DragOffers(TCustomDataFormat& Format) const {
  // False when there is no data object, for example after the drag was refused.
  return FDataObject && Format.HasValidFormats(*FDataObject);
}

bool TCustomDropTarget::ReadDragData(TCustomDataFormat& Format) {
  return DragOffers(Format) && Format.GetData(*FDataObject);
}

HRESULT TCustomDropTarget::DragEnter(IDataObject* DataObject, DWORD KeyState, POINTL Point, DWORD* Effect) {
  if (!Effect) return E_INVALIDARG;
  // Data and scrolling from an earlier drag are cleared before the new data object is wrapped.
  ClearData();
  StopScrolling();
  FDataObject.reset(DataObject ? new TOleDataObject(DataObject) : nullptr);
  FScrollFlags = 0;
  const TPoint screen{Point.x, Point.y};
  FTarget = FindTarget(screen);
  // Without a control under the pointer this drag goes without image and scrolling.
  FDragAutoOff = FTarget == nullptr;
  // FLastPoint is in the target's client coordinates; without a target it keeps its old value.
  if (FTarget) FLastPoint = FTarget->ScreenToClient(screen);
  if (FDataObject && HasValidFormats(*FDataObject)) {
    if (AutoScroll && FTarget) FindScrollZone();
    // With GetDataOnEnter the data is read now, and a failed read refuses the drag with
    // DV_E_CLIPFORMAT.
    if (GetDataOnEnter && !GetData(*Effect)) {
      ReleaseDataObject();
      *Effect = DROPEFFECT_NONE;
      return DV_E_CLIPFORMAT;
    }
    const TShiftState shift = ShiftStateFromKeys(KeyState);
    std::uint32_t effect = GetValidDropEffect(shift, FLastPoint, *Effect);
    DoEnter(shift, FLastPoint, effect);
    *Effect = effect;
    // A refused drag drops its data, so DragOver then reports DROPEFFECT_NONE.
    if (effect == DROPEFFECT_NONE) ReleaseDataObject();
  } else {
    ReleaseDataObject();
    *Effect = DROPEFFECT_NONE;
  }
  // The drag image helper is used only with a target and ShowImage; if it fails to start, the drag
  // goes on without an image.
  if (FShowImage && !FDragAutoOff && DataObject) {
    IDropTargetHelper* helper = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_IDropTargetHelper,
                                   reinterpret_cast<void**>(&helper))) &&
        helper) {
      FHelper = TComPtr<IDropTargetHelper>(helper);
      POINT point{Point.x, Point.y};
      if (FAILED(FHelper->DragEnter(FTarget->Handle(), DataObject, &point, *Effect))) ReleaseHelper();
    }
  }
  return S_OK;
}

HRESULT TCustomDropTarget::DragOver(DWORD KeyState, POINTL Point, DWORD* Effect) {
  if (!Effect) return E_INVALIDARG;
  // A drag that entered outside every registered control has no target and is refused at each
  // move.
  if (!FTarget) {
    *Effect = DROPEFFECT_NONE;
    return E_UNEXPECTED;
  }
  const TPoint client = FTarget->ScreenToClient(TPoint{Point.x, Point.y});
  HRESULT result = S_OK;
  if (FDataObject) {
    const TShiftState shift = ShiftStateFromKeys(KeyState);
    std::uint32_t effect = GetValidDropEffect(shift, client, *Effect);
    DoDragOver(shift, client, effect);
    *Effect = effect;
    // Started only once; ScrollTimerTick sets the timer again while scrolling goes on.
    if ((effect & DROPEFFECT_SCROLL) && !FScrollTimer->Enabled()) {
      FScrollTimer->SetInterval(kScrollStartDelay);
      FScrollTimer->SetEnabled(true);
    }
  } else {
    *Effect = DROPEFFECT_NONE;
    result = DV_E_CLIPFORMAT;
  }
  if (FHelper) {
    POINT point{Point.x, Point.y};
    // Throwing sends the failure to Guard, which aborts the drag.
    if (FAILED(FHelper->DragOver(&point, *Effect))) throw Exception("The drag image helper failed");
  }
  // Saved for ScrollTimerTick, which scrolls by the last known point.
  FLastPoint = client;
  return result;
}

HRESULT TCustomDropTarget::DragLeave() {
  // The target and helper are let go even when a step throws, and the exception is then passed on
  // to Guard; OnLeave runs only when nothing threw.
  try {
    ClearData();
    StopScrolling();
    ReleaseDataObject();
    if (FHelper) FHelper->DragLeave();
  } catch (...) {
    FTarget = nullptr;
    ReleaseHelper();
    throw;
  }
  FTarget = nullptr;
  ReleaseHelper();
  DoLeave();
  return S_OK;
}

HRESULT TCustomDropTarget::Drop(IDataObject* DataObject, DWORD KeyState, POINTL Point, DWORD* Effect) {
  if (!Effect) return E_INVALIDARG;
  StopScrolling();
  // Whatever happens below, the drag lets go of the data, the helper and the control.
  struct TEndDrop {
    TCustomDropTarget* Self;
    ~TEndDrop() {
      try {
        Self->ClearData();
      } catch (...) {
      }
      Self->ReleaseDataObject();
      Self->ReleaseHelper();
      Self->FTarget = nullptr;
    }
  } endDrop{this};
  // The data may have been released on enter after a refused effect, so the data object handed to
  // the drop is wrapped again.
  if (!FDataObject && DataObject) FDataObject.reset(new TOleDataObject(DataObject));
  HRESULT result = S_OK;
  if (FDataObject) {
    const TShiftState shift = ShiftStateFromKeys(KeyState);
    const TPoint screen{Point.x, Point.y};
    // Without a target the screen point is passed on as it is.
    const TPoint point = FTarget ? FTarget->ScreenToClient(screen) : screen;
    std::uint32_t effect = GetValidDropEffect(shift, point, *Effect) & ~DROPEFFECT_SCROLL;
    // With GetDataOnEnter the data was read on entering; otherwise it is read now, and a failed
    // read turns the drop into DROPEFFECT_NONE.
    if (GetDataOnEnter || GetData(effect)) {
      DoDrop(shift, point, effect);
    } else {
      effect = DROPEFFECT_NONE;
    }
    *Effect = effect;
  } else {
    *Effect = DROPEFFECT_NONE;
    result = E_UNEXPECTED;
  }
  if (FHelper) {
    POINT point{Point.x, Point.y};
    // The helper hears the final effect, so the image ends to match.
    FHelper->Drop(DataObject, &point, *Effect);
  }
  // A drop ends the drag as a leave does, whether it was taken or refused:
  // what the handlers showed for the drag goes.
  DoLeave();
  return result;
}

void TCustomDropTarget::AbortDrag() {
  // The steps of a drop's end, in one place, for Guard to call after an exception.
  StopScrolling();
  ReleaseDataObject();
  ReleaseHelper();
  FTarget = nullptr;
  ClearData();
  DoLeave();
}

void TCustomDropTarget::DoEnter(TShiftState Shift, TPoint Point, std::uint32_t& Effect) {
  if (OnEnter) OnEnter(this, Shift, Point, Effect);
}

void TCustomDropTarget::DoDragOver(TShiftState Shift, TPoint Point, std::uint32_t& Effect) {
  if (OnDragOver) OnDragOver(this, Shift, Point, Effect);
}

void TCustomDropTarget::DoDrop(TShiftState Shift, TPoint Point, std::uint32_t& Effect) {
  if (OnDrop) OnDrop(this, Shift, Point, Effect);
  // The handler may change the effect; a scroll bit never reaches the source.
  Effect &= ~DROPEFFECT_SCROLL;
  if (Effect == DROPEFFECT_NONE || !FDataObject) return;
  // With OptimizedMove a move is told to the source as a copy.
  if (OptimizedMove && Effect == DROPEFFECT_MOVE) Effect = DROPEFFECT_COPY;
  SetPerformedDropEffect(*FDataObject, Effect);
}

void TCustomDropTarget::DoLeave() {
  if (OnLeave) OnLeave(this);
}

void TCustomDropTarget::DoPasteDrop(std::uint32_t& Effect) {
  // A paste has no key state or point, so it passes none and the origin.
  DoDrop(TShiftState(), TPoint{0, 0}, Effect);
  // The source also hears that the paste succeeded, unless nothing was taken.
  if (Effect != DROPEFFECT_NONE && FDataObject) SetPasteSucceeded(*FDataObject, Effect);
}

void TCustomDropTarget::DoScroll(TPoint Point, TScrolDirections& Scroll, unsigned& Interval) {
  if (OnScroll) OnScroll(this, Point, Scroll, Interval);
}

// The effect is not used; each format is cleared before it is read, so no stale data is left over.
bool TCustomDropTarget::GetData(std::uint32_t) {
  ClearData();
  return DoGetData();
}

std::uint32_t TCustomDropTarget::PasteFromClipboard() {
  TComPtr<IDataObject> clipboard;
  if (FAILED(OleGetClipboard(clipboard.Put())) || !clipboard) throw Exception("Could not read the clipboard");
  FDataObject.reset(new TOleDataObject(clipboard.Get()));
  // The effect is the one the clipboard data prefers, and a failed read makes it DROPEFFECT_NONE.
  std::uint32_t effect = GetPreferredDropEffect(*FDataObject);
  if (!GetData(effect)) effect = DROPEFFECT_NONE;
  DoPasteDrop(effect);
  ReleaseDataObject();
  return effect;
}

void TCustomDropTarget::ScrollTimerTick(TObject*) {
  // The timer is stopped first and set again at the end only when scrolling goes on.
  StopScrolling();
  unsigned interval = kScrollRepeatInterval;
  TScrolDirections directions;
  // Directions come from where the point lies outside the inner rectangle: with top 17, a point at
  // y = 5 scrolls up, and a point in a corner scrolls both ways.
  if (!Contains(FInnerScrollRect, FLastPoint)) {
    if (FLastPoint.Y < FInnerScrollRect.Top) {
      directions.Include(sdUp);
    } else if (FLastPoint.Y >= FInnerScrollRect.Bottom) {
      directions.Include(sdDown);
    }
    if (FLastPoint.X < FInnerScrollRect.Left) {
      directions.Include(sdLeft);
    } else if (FLastPoint.X >= FInnerScrollRect.Right) {
      directions.Include(sdRight);
    }
  }
  // OnScroll may change the directions and the interval.
  DoScroll(FLastPoint, directions, interval);
  // With no direction the timer stays off until DragOver starts it again.
  if (directions.empty() || !FTarget) return;
  HWND window = FTarget->Handle();
  // Each direction sends one line-scroll message per tick.
  if (directions.Contains(sdUp)) SendMessageW(window, WM_VSCROLL, SB_LINEUP, 0);
  if (directions.Contains(sdDown)) SendMessageW(window, WM_VSCROLL, SB_LINEDOWN, 0);
  if (directions.Contains(sdLeft)) SendMessageW(window, WM_HSCROLL, SB_LINELEFT, 0);
  if (directions.Contains(sdRight)) SendMessageW(window, WM_HSCROLL, SB_LINERIGHT, 0);
  FScrollTimer->SetInterval(interval);
  FScrollTimer->SetEnabled(true);
}

// ---- Multi target -----------------------------------------------------------------

TCustomDropMultiTarget::TCustomDropMultiTarget(TComponent* AOwner) : TCustomDropTarget(AOwner) {
  // Copy and link are the drag types a multi target allows unless changed.
  DragTypes = TDragTypes{dtCopy, dtLink};
}

void TCustomDropMultiTarget::DoAcceptFormat(TCustomDataFormat* DataFormat, bool& Accept) {
  if (OnAcceptFormat) OnAcceptFormat(this, DataFormat, Accept);
}

bool TCustomDropMultiTarget::HasValidFormats(TDropDataObject& Data) {
  const std::vector<TCustomDataFormat*> formats = DataFormats();
  // Whether a data format finds one of its formats in the data object: asked
  // once per data format (-1: not yet), as each question goes to the source.
  std::vector<int> present(formats.size(), -1);
  bool found = false;
  // Each offered format is tried against every data format that accepts it; returning false stops
  // the enumeration.
  Data.EnumFormats([&](const TFormatEtc& offered) {
    for (std::size_t i = 0; i < formats.size(); ++i) {
      if (!formats[i]->AcceptFormat(offered)) continue;
      // Cached per data format: with three offered formats that the same data format accepts, the
      // source is asked once.
      if (present[i] < 0) present[i] = formats[i]->HasValidFormats(Data) ? 1 : 0;
      if (!present[i]) continue;
      bool accept = true;
      DoAcceptFormat(formats[i], accept);
      if (accept) {
        found = true;
        return false;  // the first accepted format decides: the rest is not asked for
      }
    }
    return true;
  });
  return found;
}

// Unlike HasValidFormats this does not stop at the first format: every accepted data format reads,
// and one success is enough for true.
bool TCustomDropMultiTarget::DoGetData() {
  if (!DataObject()) return false;
  bool result = false;
  const std::vector<TCustomDataFormat*> formats = DataFormats();
  for (TCustomDataFormat* format : formats) {
    if (!format->HasValidFormats(*DataObject())) continue;
    bool accept = true;
    DoAcceptFormat(format, accept);
    if (accept && format->GetData(*DataObject())) result = true;
  }
  return result;
}

void TCustomDropMultiTarget::ClearData() {
  const std::vector<TCustomDataFormat*> formats = DataFormats();
  // Every data format is cleared, not only those that read data.
  for (TCustomDataFormat* format : formats) format->Clear();
}

TDropTextTarget::TDropTextTarget(TComponent* AOwner)
    : TCustomDropMultiTarget(AOwner), FTextFormat(new TTextDataFormat(this)) {}

// The text the text format read from the last drop or paste.
const String& TDropTextTarget::Text() const { return FTextFormat->Text(); }

// The preferences dialog: its form built in code, its pages built from the
// model, tree navigation, the buttons' actions and Execute.
#include "kem3/dialogs/kemcfgex_win.h"

#include <algorithm>

#include "kem3/controls/kembut_win.h"
#include "kem3/controls/kemctrls_win.h"
#include "kem3/controls/kemlabel_win.h"
#include "kem3/controls/kemnote_win.h"
#include "kem3/controls/kempanel_win.h"
#include "kem3/dialogs/kemcfglayout.h"
#include "kem3/dialogs/kemcfgpage_win.h"
#include "kem3/dialogs/kemcustompage_win.h"
#include "kem3/dialogs/kemlancb_win.h"
#include "kem3/dialogs/kemskincb_win.h"
#include "kem3/framework/kemlan.h"
#include "kem3/framework/kemlanfail.h"
#include "kem3/framework/kemutil_win.h"
#include "kem3/graphics/vosskinlist.h"
#include "kem3/unicode/ucaccel.h"
#include "kem3/unicode/uccomctrls_win.h"
#include "platform/application_win.h"
#include "platform/mathutils.h"
#include "platform/unicode_convert.h"

// Points at the form only while Execute runs: set after construction, cleared first by EndDialog.
TdPreferences* dPreferences = nullptr;

namespace {

// The client size the form starts with; the height less the button row is also the least notebook
// height FitPagesHeight allows.
constexpr int kClientWidth = 750;
constexpr int kClientHeight = 500;
// Room below the tree and the notebook for the buttons' row.
constexpr int kButtonRowSpace = 49;
constexpr int kButtonRowBelow = 33;  // from the buttons' top to the client's bottom

constexpr TColor kHeaderFront = 0x808080;
constexpr TColor kHeaderHighlight = 0xA0A0A0;

// A tree node's data is the page BuildPageFrame attached; a null node gives null.
TKemConfigDlgPage* PageOf(TTreeNode* Node) { return Node ? static_cast<TKemConfigDlgPage*>(Node->Data()) : nullptr; }

// A label at the row's left (LabelPercent of the page's width) and the
// selector beside it, filled and showing the item Selected.
template <class T>
T* PlaceSelector(TWinControl* Parent, T* Selector, const String& LanId, int LabelPercent, int Top, int Selected,
                 TKemLabel*& Label) {
  // The label takes LabelPercent of the parent's width and the selector the rest: 40 percent of
  // 500 puts the selector from 200 to 500, with its label 4 pixels lower.
  const int left = LabelPercent * Parent->Width() / 100;
  auto* label = new TKemLabel(Parent);
  label->SetParent(Parent);
  label->SetBounds(0, Top + 4, left, label->Height());
  label->SetLanId(LanId);
  label->UpdateLanguage();
  Selector->SetParent(Parent);
  Selector->SetBounds(left, Top, Parent->Width() - left, Selector->Height());
  Selector->FillItems();
  Selector->SetItemIndex(Selected);
  Label = label;
  return Selector;
}

// Takes the form apart after a run, whatever happened during it.
void EndDialog(TdPreferences* Form) {
  // The global is cleared first, so nothing reaches the form through it while it is torn down.
  dPreferences = nullptr;
  // The guard's destructor frees the form after TearDown, also when TearDown throws.
  struct TFree {
    TdPreferences* Form;
    ~TFree() { Form->Free(); }
  } free{Form};
  Form->TearDown();
}

}  // namespace

TdPreferences::TdPreferences(TComponent* AOwner, TKemConfigDlg& Model) : TKemForm(AOwner), FRun(Model, *this) {
  SetFormName(Model.Name);
  Font()->SetName("Tahoma");
  Font()->SetSize(8);
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientSize(kClientWidth, kClientHeight);

  tvPages = new TUcTreeView(this);
  tvPages->SetParent(this);
  // The tree sits 8 from the left and top and leaves kButtonRowSpace below for the buttons.
  tvPages->SetBounds(8, 8, 200, kClientHeight - kButtonRowSpace);
  tvPages->SetReadOnly(true);
  tvPages->OnChanging = [this](TObject*, TTreeNode* Node, bool& Allow) { TreeChanging(Node, Allow); };
  tvPages->OnChange = [this](TObject*, TTreeNode* Node) { TreeChange(Node); };

  nbPages = new TKemNotebook(this);
  nbPages->SetParent(this);
  // The notebook starts 8 right of the tree and ends 8 from the right edge: with the tree 200
  // wide, left is 216 and width 750 - 216 - 8 = 526.
  const int left = tvPages->Width() + 16;
  nbPages->SetBounds(left, 8, kClientWidth - left - 8, kClientHeight - kButtonRowSpace);

  // Each row binds a member pointer by reference, so the loop both creates the buttons and stores
  // them in btOk, btCancel and btApply.
  const struct {
    TKemButton*& Button;
    TActionType Type;
  } buttons[] = {{btOk, atOk}, {btCancel, atCancel}, {btApply, atApply}};
  for (const auto& b : buttons) {
    b.Button = new TKemButton(this);
    b.Button->SetParent(this);
    b.Button->SetTabStop(true);
    b.Button->SetActionType(b.Type);
  }
  PlaceButtons();

  OnShow = [this](TObject*) { FormShow(); };
  OnLanguageChange = [this](TObject*) { FormLanguageChange(); };
  OnActionExecute = [this](TKemAction* Action) { FormActionExecute(Action); };
}

TdPreferences::~TdPreferences() = default;

void TdPreferences::CreateParams(TCreateParams& Params) {
  TKemForm::CreateParams(Params);
  // Clearing WS_SYSMENU removes the window menu and the title bar's close box.
  Params.Style &= ~static_cast<DWORD>(WS_SYSMENU);
}

// ---- Building -------------------------------------------------------------------------

void TdPreferences::BuildPages() {
  // One empty notebook page per model page exists before FRun builds, so NotePage finds the
  // indexes it is given.
  nbPages->ClearPages();
  for (int i = 0; i < Model().NotebookPageCount(); ++i) nbPages->AddPage(String());
  FRun.BuildPages();
}

TKemNote* TdPreferences::NotePage(const TKemConfigDlgPage& Page) const {
  const int index = Page.NotebookIndex;
  return index >= 0 && index < nbPages->PageCount() ? nbPages->GetPage(index) : nullptr;
}

void TdPreferences::BuildPageFrame(TKemConfigDlgPage& Page) {
  // The node carries the page itself, read back by PageOf; the header is stored on the page so
  // RelabelPage can restyle it.
  tvPages->Items()->AddChildObject(nullptr, Page.GetCaption(), &Page);
  TKemNote* note = NotePage(Page);
  auto* header = new TKemPanel(note);
  header->SetParent(note);
  header->SetBounds(0, 0, nbPages->Width(), KemConfigHeaderHeight);
  header->SetBevelInner(bvNone);
  header->SetBevelOuter(bvNone);
  header->SetAlignment(taLeftJustify);
  header->SetFillStyle(fsGradHorz);
  header->SetColorFront(kHeaderFront);
  header->SetColorBack(Color());
  header->SetColorHighlight(kHeaderHighlight);
  header->SetColorShadow(clBlack);
  header->SetTextStyle(tsRaised);
  StyleHeader(*header, Page.Caption);
  Page.Header = header;
}

void TdPreferences::StyleHeader(TKemPanel& Header, const WideString& Caption) {
  Header.SetParentFont(true);
  TFont* font = Header.Font();
  // The header's font is 1.25 times the size it has, rounded: 8 becomes 10.
  font->SetSize(static_cast<int>(Round(font->Size() * 1.25)));
  font->SetColor(clWhite);
  font->SetStyle({fsBold});
  Header.SetCaption(u"  " + Caption);
}

int TdPreferences::BuildPart(TKemConfigDlgPage& Page, const TKemConfigItemPart& Item, int Top) {
  return cfgBuildPage(NotePage(Page), Item.PageId, Top, Item.Columns, Item.LeftPercent, Item.WidthPercent, 0, 0, 0);
}

void TdPreferences::BuildLanguageSelector(TKemConfigDlgPage& Page, const TKemConfigItemLan& Item, int Top) {
  TKemNote* note = NotePage(Page);
  TKemLabel* label = nullptr;
  LanSelector =
      PlaceSelector(note, new TKemLanSelector(note), "Language", Item.LabelPercent, Top, CurrentLanguageIndex(), label);
  // Selector rows are recorded with their left so FieldColumn and SetFieldColumn can line them up
  // with the generated rows.
  FSelectorRows.push_back({note, label, LanSelector, nullptr, LanSelector->Left()});
}

void TdPreferences::BuildSkinSelector(TKemConfigDlgPage& Page, const TKemConfigItemSkin& Item, int Top, int LayoutTop) {
  TKemNote* note = NotePage(Page);
  TKemLabel* label = nullptr;
  SkinSelector =
      PlaceSelector(note, new TKemSkinSelector(note), "Skin", Item.LabelPercent, Top, GetSelectedSkinIndex(), label);
  // A new skin brings its own layouts, so the list is refilled.
  SkinSelector->OnChange = [this](TObject*) { FillSkinLayouts(); };
  cbLayouts = new TKemComboBox(note);
  cbLayouts->SetParent(note);
  cbLayouts->SetStyle(csDropDownList);
  // The layouts box sits under the skin selector at LayoutTop, with its left and width.
  cbLayouts->SetBounds(SkinSelector->Left(), LayoutTop, SkinSelector->Width(), cbLayouts->Height());
  FillSkinLayouts();
  FSelectorRows.push_back({note, label, SkinSelector, cbLayouts, SkinSelector->Left()});
}

void TdPreferences::PlaceCustomPage(TKemConfigDlgPage& Page, TKemCustomDlgPage& Instance, int Top) {
  Instance.CreateControls(NotePage(Page), Top);
}

void TdPreferences::FillSkinLayouts() {
  if (!SkinSelector || !cbLayouts) return;
  int keep = cbLayouts->ItemIndex();
  // The layout shown is kept; before one is chosen, the saved layout's index is used.
  if (keep < 0) keep = GetSelectedLayoutIndex();
  cbLayouts->Items()->Clear();
  if (const TStringList* layouts = GetSkinLayouts(SkinSelector->ItemIndex())) {
    for (int i = 0; i < layouts->Count(); ++i) {
      const String line = layouts->Get(i);  // "id=title"
      const size_t equals = line.find('=');
      // Each line is "id=title"; the text after the first '=' is listed, and a line with none is
      // listed whole.
      cbLayouts->Items()->Add(Utf8ToWide(equals == String::npos ? line : line.substr(equals + 1)));
    }
  }
  // An index the new skin does not have falls back to the first layout.
  if (keep >= cbLayouts->Items()->Count()) keep = 0;
  cbLayouts->SetItemIndex(keep);
}

void TdPreferences::TearDown() {
  for (const auto& page : Model().Pages) {
    // Every page's generated controls are cleared before FRun finishes.
    if (TKemNote* note = NotePage(*page)) cfgClearPage(note);
  }
  FRun.Finish();
}

// ---- Navigation -------------------------------------------------------------------------

void TdPreferences::FormShow() {
  if (tvPages->Items()->TopCount() > 0) tvPages->SetSelected(tvPages->Items()->TopItem(0));
  // Keys work at once: the pages are walked with the arrows, Tab goes on to the page.
  SetActiveControl(tvPages);
}

void TdPreferences::TreeChanging(TTreeNode* Node, bool& AllowChange) {
  const TKemConfigDlgPage* page = PageOf(Node);
  // A node without a page, or a page without items, cannot be selected.
  AllowChange = page && !page->Items.empty();
}

void TdPreferences::TreeChange(TTreeNode* Node) {
  if (const TKemConfigDlgPage* page = PageOf(Node)) nbPages->SetPageIndex(page->NotebookIndex);
}

// ---- Actions and language ------------------------------------------------------------------

void TdPreferences::FormActionExecute(TKemAction* Action) { FRun.ActionExecute(Action->Id()); }

void TdPreferences::FormLanguageChange() {
  // The generated rows' captions first: the pages line up by their new texts.
  cfgRelabel();
  FRun.LanguageChanged();
  PlaceButtons();
}

void TdPreferences::PlaceButtons() {
  constexpr int kUsualWidth = 75, kGap = 13, kPadding = 16;
  int right = kClientWidth - 8;
  // Buttons are placed right to left, Apply, Cancel, OK, each at least 75 wide or its caption plus
  // 16: from 742, a 75-wide Apply takes 667 to 742 and Cancel ends at 654.
  for (TKemButton* button : {btApply, btCancel, btOk}) {
    const int width = std::max(kUsualWidth, CaptionWidth(button, StripWideHotKey(button->Caption())) + kPadding);
    // The top follows the current client height, so placing is redone whenever the height changes.
    button->SetBounds(right - width, ClientHeight() - kButtonRowBelow, width, button->Height());
    right -= width + kGap;
  }
}

void TdPreferences::PlacePages(int NotebookHeight) {
  // The client is the notebook height plus the button row; tree and notebook share that height.
  SetClientHeight(NotebookHeight + kButtonRowSpace);
  tvPages->SetHeight(NotebookHeight);
  nbPages->SetHeight(NotebookHeight);
  PlaceButtons();
}

// ---- Lining the pages up ---------------------------------------------------------------

int TdPreferences::ControlMark(TKemConfigDlgPage& Page) {
  TKemNote* note = NotePage(Page);
  // The mark is the page's control count now; ShiftControls moves only controls added after it, by
  // Dy.
  return note ? note->ControlCount() : 0;
}

void TdPreferences::ShiftControls(TKemConfigDlgPage& Page, int Mark, int Dy) {
  TKemNote* note = NotePage(Page);
  if (!note) return;
  for (int i = Mark; i < note->ControlCount(); ++i) {
    TControl* control = note->Controls(i);
    control->SetTop(control->Top() + Dy);
  }
}

int TdPreferences::FieldColumn(TKemConfigDlgPage& Page) {
  TKemNote* note = NotePage(Page);
  if (!note) return 0;
  int column = cfgFieldColumn(note);
  for (const TSelectorRow& row : FSelectorRows) {
    if (row.Page != note) continue;
    // Reach is where the caption's text ends plus cfgCaptionGap; the column is the widest of the
    // generated rows' column, the row's usual left and that reach.
    const int reach = row.Caption->Left() + CaptionWidth(row.Caption, row.Caption->Caption()) + cfgCaptionGap;
    column = std::max({column, row.UsualLeft, reach});
  }
  return column;
}

void TdPreferences::SetFieldColumn(TKemConfigDlgPage& Page, int Column) {
  TKemNote* note = NotePage(Page);
  if (!note) return;
  cfgSetFieldColumn(note, Column);
  for (const TSelectorRow& row : FSelectorRows) {
    if (row.Page != note) continue;
    const int left = Column;
    // Captions end at the column; the selector and the layouts box below it run from the column to
    // the page's right edge.
    row.Caption->SetWidth(left - row.Caption->Left());
    for (TControl* field : {row.Selector, row.Below}) {
      if (field) field->SetBounds(left, field->Top(), note->Width() - left, field->Height());
    }
  }
}

void TdPreferences::FitPagesHeight(int Bottom) {
  // A page whose rows need more lines in the language shown makes the
  // dialog taller, never shorter than it is made.
  constexpr int kBottomSpace = 4;
  // The floor is 500 - 49 = 451; a Bottom of 470 gives a notebook of 474 and a client of 523.
  PlacePages(std::max(kClientHeight - kButtonRowSpace, Bottom + kBottomSpace));
}

void TdPreferences::RelabelPage(TKemConfigDlgPage& Page) {
  TUcTreeNodes* nodes = tvPages->Items();
  for (int i = 0; i < nodes->TopCount(); ++i) {
    // Every top node of the page takes the new caption, and its header is restyled.
    if (PageOf(nodes->TopItem(i)) == &Page) nodes->TopItem(i)->SetText(Page.Caption);
  }
  if (Page.Header) StyleHeader(*Page.Header, Page.Caption);
}

bool TdPreferences::NotifyMainForm(int Id, const Variant& Value) {
  // False when there is no application, the main form is no TKemForm, or it rejects the update.
  auto* main = dynamic_cast<TKemForm*>(Application ? Application->MainForm() : nullptr);
  return main && main->DoConfigUpdate(Id, Value);
}

void TdPreferences::LockRedraw(bool Lock) { SetRedrawLock(this, Lock); }

void TdPreferences::ReadGeneratedRows() { cfgReadPage(); }

int TdPreferences::ChosenLanguage() { return LanSelector ? LanSelector->ItemIndex() : -1; }

int TdPreferences::ChosenSkin() { return SkinSelector ? SkinSelector->ItemIndex() : -1; }

int TdPreferences::ChosenLayout() { return cbLayouts ? cbLayouts->ItemIndex() : -1; }

bool TdPreferences::SelectLanguage(int Index) {
  const bool selected = ::SelectLanguage(Index, String());
  // A language file that does not read is told at once; the language stays.
  if (!selected) ShowLanguageFailure();
  return selected;
}

bool TdPreferences::SelectSkin(int Skin, int Layout) { return ::SelectSkin(Skin, Layout); }

// ---- Execute ---------------------------------------------------------------------------------

void TKemConfigDlg::Execute() {
  // The global is set before the pages are built, so it is already set while they build and while
  // the dialog runs.
  auto* form = new TdPreferences(Application, *this);
  dPreferences = form;
  try {
    form->AfterConstruction();
    form->BuildPages();
    form->ShowModal();
  } catch (...) {
    EndDialog(form);
    throw;
  }
  EndDialog(form);
}

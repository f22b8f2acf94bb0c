// The launcher's own preference pages without their windows.
#include "launcher/ov3cfgpages.h"

#include <algorithm>
#include <memory>

#include "kem3/framework/kemres.h"
#include "kem3/framework/kemsysinfo.h"
#include "kem3/framework/kemutil.h"
#include "kem3/framework/kemxml.h"
#include "launcher/ov3cfg.h"
#include "platform/exceptions.h"
#include "platform/stringlist.h"
#include "platform/sysutils.h"

// ---- Shortcut rows

const TOvHotkeyKind& HotkeyKind(int Kind) {
  // Each entry holds the language name of the row caption, the setting number and whether the row
  // is a global shortcut with four modifier lists or a bar key with three.
  static constexpr std::array<TOvHotkeyKind, 4> kKinds{{
      {"FocusShortcut", ovsFocusShortcut, true},
      {"AutohideShortcut", ovsAutohideShortcut, true},
      // The stored "Previous group" key (Ctrl+Tab) has always stepped to the
      // next group and the "Next group" key back: each row is captioned by
      // what its key does, the stored names stay.
      {"NextGroupShortcut", ovsPreviousGroup, false},
      {"PrevGroupShortcut", ovsNextGroup, false},
  }};
  // Kind is clamped into 0..3 before the lookup, so -1 gives the focus row and 7 gives the row
  // stored as "PrevGroupShortcut".
  return kKinds.at(static_cast<size_t>(std::clamp(Kind, 0, 3)));
}

namespace {

// A bar key's lists offer only "none" and "any": a side reads as "any".
int ShownSide(TOvModSide Side, bool Global) { return Global ? Side : std::min<int>(Side, modAny); }

// Turns a modifier list's entry back into a side: a global row takes the entry as it is, clamped
// into 0..3 before the cast. A bar row shows any side above modAny as modAny, so while its list
// still shows what ShownSide made of the stored side, the stored side is written back unchanged
// instead of being widened.
TOvModSide RowSide(int Shown, TOvModSide Stored, bool Global) {
  // A bar key's list that still shows what was stored keeps the stored side.
  if (!Global && Shown == ShownSide(Stored, false)) return Stored;
  return static_cast<TOvModSide>(std::clamp(Shown, 0, 3));
}

}  // namespace

// KeyItem is the stored key index plus 1, so a stored index of -1 gives item 0, the "no key"
// entry. A bar row's fourth modifier list always shows 0, since bar keys have no Windows list.
TOvHotkeyRow HotkeyRowFromText(std::string_view Text, bool Global) {
  TOvHotkeyRow Row;
  Row.Stored = ParseHotkeyText(Text);
  Row.KeyItem = Row.Stored.KeyIndex + 1;
  Row.Modifiers = {ShownSide(Row.Stored.Ctrl, Global), ShownSide(Row.Stored.Alt, Global),
                   ShownSide(Row.Stored.Shift, Global), Global ? ShownSide(Row.Stored.Windows, true) : 0};
  return Row;
}

// Starts from the stored hotkey, so every field the row does not show is written back as it was
// read. Windows is taken from the row only for global shortcuts, and a bar key keeps its stored
// Windows side.
String HotkeyRowText(const TOvHotkeyRow& Row, bool Global) {
  TOvHotkey Hotkey = Row.Stored;
  Hotkey.KeyIndex = Row.KeyItem - 1;
  Hotkey.Ctrl = RowSide(Row.Modifiers[0], Row.Stored.Ctrl, Global);
  Hotkey.Alt = RowSide(Row.Modifiers[1], Row.Stored.Alt, Global);
  Hotkey.Shift = RowSide(Row.Modifiers[2], Row.Stored.Shift, Global);
  if (Global) Hotkey.Windows = RowSide(Row.Modifiers[3], Row.Stored.Windows, true);
  return FormatHotkeyText(Hotkey);
}

// ---- Screen areas

TOvAreaFlags AreasFromText(std::string_view Text) {
  // Each area's flag is asked of AreaInSet with the text as the set, so characters other than area
  // digits have no effect.
  TOvAreaFlags Flags{};
  for (int Area = 0; Area < kScreenAreaCount; ++Area) Flags[Area] = AreaInSet(Area, 1, heTop, Text);
  return Flags;
}

// Writes one digit per area that is on, in ascending order: areas 0, 2 and 5 give "0,2,5", and no
// areas give an empty string.
String AreasText(const TOvAreaFlags& Flags) {
  String Text;
  for (int Area = 0; Area < kScreenAreaCount; ++Area) {
    if (!Flags[Area]) continue;
    if (!Text.empty()) Text += ',';
    Text += static_cast<char>('0' + Area);
  }
  return Text;
}

TOvAreaFlags AutomaticAreas(bool Vertical, TPoint BarPos, int ScreenWidth, int ScreenHeight) {
  // The automatic set depends only on the hide edge ChooseHideEdge picks from the bar's
  // orientation, position and screen size. No text is involved.
  const TOvHideEdge Edge = ChooseHideEdge(Vertical, BarPos, ScreenWidth, ScreenHeight);
  TOvAreaFlags Flags{};
  for (int Area = 0; Area < kScreenAreaCount; ++Area) Flags[Area] = AreaInSet(Area, 0, Edge, {});
  return Flags;
}

// The bands are twice the given size plus 2 thick: an EdgeSize of 3 gives edge bands 8 pixels
// thick.
TRect AreaPictureRect(int Area, int W, int H, int EdgeSize, int CornerSize) {
  // The screen's own geometry with the picture's thicknesses.
  return ScreenAreaRect(Area, W, H, EdgeSize * 2 + 2, CornerSize * 2 + 2);
}

int AreaAt(int X, int Y, int W, int H, int EdgeSize, int CornerSize) {
  // Searches from the last area down, so where rectangles overlap, the area drawn last wins, as in
  // the picture. Rectangles are half-open, so a point on Right or Bottom lies outside.
  for (int Area = kScreenAreaCount - 1; Area >= 0; --Area) {
    const TRect R = AreaPictureRect(Area, W, H, EdgeSize, CornerSize);
    if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom) return Area;
  }
  return -1;
}

// Priority order: a pressed area with the pointer still inside previews the toggle (full red when
// on, light grey when off). Otherwise the custom set is shown when it is chosen (dark red or
// grey), and else the automatic set (light red or light grey).
int AreaColor(const TOvAreaView& View, int Area) {
  const bool On = View.Custom.at(static_cast<size_t>(Area));
  if (Area == View.Pressed && View.PressedInside) return On ? 0x0000FF : 0xC0C0C0;
  if (View.Enabled) return On ? 0x0000E0 : 0x808080;
  return View.Automatic.at(static_cast<size_t>(Area)) ? 0x8080FF : 0xC0C0C0;
}

int MonitorPictureWidth(int ScreenWidth, int ScreenHeight) {
  // Scales the width to a height of 94 (128 - 34) and adds 12: a 1920x1080 screen gives 1920 * 94
  // / 1080 = 167, plus 12 = 179. A height of 0 or less gives just 12.
  return ScreenHeight > 0 ? ScreenWidth * (128 - 34) / ScreenHeight + 12 : 12;
}

int AreaPictureWidth(int ScreenWidth, int ScreenHeight) {
  // The same scaling without the 12: 1920x1080 gives 167, and a height of 0 or less gives 0.
  return ScreenHeight > 0 ? ScreenWidth * 94 / ScreenHeight : 0;
}

// ---- Resource packages

namespace {

// An empty string when the package has no entry of that name or the entry is not a string
// resource.
String PackageString(TKemResources& Package, const char* Name) {
  auto* Entry = dynamic_cast<TKemResourceString*>(Package.Find(Name));
  return Entry ? Entry->Value : String();
}

}  // namespace

// ResourceDir is joined directly to the file names, so it must end with its delimiter. Each
// package is opened, and its directory is read only to get its "libid" and "name" strings. A
// package with library "icons", name "Classic" and file "classic.drl" would give
// "icons=Classic;classic.drl".
std::vector<String> ReadPackageList(const String& ResourceDir) {
  TStringList Files;
  FindFiles(Files, ResourceDir + "*.drl", false);
  std::vector<String> List;
  for (int i = 0; i < Files.Count(); ++i) {
    const String FileName = Files.Get(i);
    try {
      TKemResources Package(ResourceDir + FileName, true);
      Package.ReadDirectory();
      const String LibId = PackageString(Package, "libid");
      const String Name = PackageString(Package, "name");
      if (!LibId.empty() && !Name.empty()) List.push_back(LibId + "=" + Name + ";" + FileName);
    } catch (const Exception&) {
      // A damaged package offers nothing to choose.
    }
  }
  // The comparison ignores case, so entries sort by library id and then by name within a library.
  std::sort(List.begin(), List.end(), [](const String& A, const String& B) { return CompareText(A, B) < 0; });
  return List;
}

// ---- The modules page

std::vector<WideString> ModulesHelpMarkup(const WideString& DragText, const WideString& DeactivateText) {
  // The rule: a right tab filled in grey up to the layout's picture 0 (one grey pixel) at the edge.
  return {u"{s:hintline}{f909090}{tr}{pt local:0}", u"{s:hinttext}" + DragText, u"{s:hinttext}" + DeactivateText};
}

namespace {

// Type names match in any case, and any other type gives optOther, which StoreShown and Apply
// skip.
TOvParamType ParamType(const String& Type) {
  if (SameText(Type, "integer")) return optInteger;
  if (SameText(Type, "boolean")) return optBoolean;
  if (SameText(Type, "resource")) return optResource;
  return optOther;
}

// A value as the page's control gives it back, to see whether it changed.
String NormalValue(TOvParamType Type, const String& Value) {
  // Integers compare by their parsed value with 0 as the default, so "007" equals "7" and "abc"
  // equals "0". Booleans read anything that is not yes/no as false.
  switch (Type) {
    case optInteger:
      return IntToStr(StrToIntDef(Value, 0));
    case optBoolean:
      return BoolToYesNo(YesNoToBool(Value, false));
    default:
      return Value;
  }
}

struct TPackageText {
  String LibId, Name, FileName;
};

// The ';' is searched only after the '=', so "icons=Classic;classic.drl" splits into "icons",
// "Classic" and "classic.drl". A text lacking either character gives all-empty parts, which
// PackagesOf skips.
TPackageText SplitPackage(const String& Text) {
  const size_t Eq = Text.find('=');
  const size_t Semi = Text.find(';', Eq == String::npos ? 0 : Eq);
  if (Eq == String::npos || Semi == String::npos) return {};
  return {Text.substr(0, Eq), Text.substr(Eq + 1, Semi - Eq - 1), Text.substr(Semi + 1)};
}

// A linear search of the parent's children; -1 when Child is not among them.
int ChildIndex(const TKemXmlTag* Parent, const TKemXmlTag* Child) {
  for (int i = 0; i < Parent->GetChildCount(); ++i)
    if (Parent->GetChild(i) == Child) return i;
  return -1;
}

}  // namespace

// A null Modules leaves the model empty. Comment children are not records. A module without an
// "active" attribute counts as active, and a parameter without a title is captioned by its element
// name.
TOvModulesModel::TOvModulesModel(TKemXmlTag* Modules, std::vector<String> Packages) : FPackages(std::move(Packages)) {
  if (!Modules) return;
  for (int i = 0; i < Modules->GetChildCount(); ++i) {
    TKemXmlTag* Element = Modules->GetChild(i);
    if (Element->IsComment()) continue;
    TOvModuleRecord Record;
    Record.Element = Element;
    Record.Active = YesNoToBool(Element->ReadAttr("active", "yes"), true);
    if (TKemXmlTag* Params = Element->FindPath("parameters")) {
      for (int p = 0; p < Params->GetChildCount(); ++p) {
        TKemXmlTag* Param = Params->GetChild(p);
        if (Param->IsComment()) continue;
        const TOvParamType Type = ParamType(Param->ReadAttr("type"));
        Record.Params.push_back(
            {Param, Param->ReadAttr("title", Param->Name), Param->ReadAttr("list"), Type, Param->ReadAttr("value")});
      }
    }
    // Order starts as the identity, so the panel list first shows the modules in document order.
    Order.push_back(static_cast<int>(Records.size()));
    Records.push_back(std::move(Record));
  }
}

bool TOvModulesModel::CanDeactivate(int Record) const {
  // Only an element named "icons" (any case) cannot be deactivated.
  return !SameText(Records.at(static_cast<size_t>(Record)).Element->Name, "icons");
}

// Sets both the record's flag, so Apply writes it, and ActiveChanged, so Apply asks for a
// rearrangement. Toggling twice still leaves both flags set.
void TOvModulesModel::Toggle(int Record) {
  if (!CanDeactivate(Record)) return;
  TOvModuleRecord& R = Records.at(static_cast<size_t>(Record));
  R.Active = !R.Active;
  R.Changed = true;
  ActiveChanged = true;
}

// Removes the item and reinserts it at To, so Order [0,1,2,3] with Move(0, 2) gives [1,2,0,3]. An
// index out of range or From == To changes nothing and sets no flag.
void TOvModulesModel::Move(int From, int To) {
  const int Count = static_cast<int>(Order.size());
  if (From < 0 || From >= Count || To < 0 || To >= Count || From == To) return;
  const int Moved = Order[From];
  Order.erase(Order.begin() + From);
  Order.insert(Order.begin() + To, Moved);
  OrderChanged = true;
}

// Values pair with parameters by position, and extra entries on either side are ignored. The value
// is always taken, but Changed is set only when it differs from the element's value after both are
// normalized, and it is never cleared here.
void TOvModulesModel::StoreShown(int Record, const std::vector<String>& Values) {
  TOvModuleRecord& R = Records.at(static_cast<size_t>(Record));
  for (size_t i = 0; i < R.Params.size() && i < Values.size(); ++i) {
    TOvModuleParam& P = R.Params[i];
    if (P.Type == optOther) continue;
    P.Value = Values[i];
    if (NormalValue(P.Type, P.Element->ReadAttr("value")) != NormalValue(P.Type, Values[i])) R.Changed = true;
  }
}

// Goes through the packages in their sorted order, matching the library id in any case, so entry
// indexes are stable between ResourceNames and the file lookups.
std::vector<String> TOvModulesModel::PackagesOf(const String& List, bool FileNames) const {
  std::vector<String> Found;
  for (const String& Text : FPackages) {
    TPackageText P = SplitPackage(Text);
    if (!P.LibId.empty() && SameText(P.LibId, List)) Found.push_back(FileNames ? P.FileName : P.Name);
  }
  return Found;
}

std::vector<String> TOvModulesModel::ResourceNames(const String& List) const { return PackagesOf(List, false); }

// The position among the library's files; 0 also when the value is not found or the library has no
// packages.
int TOvModulesModel::ResourceIndex(const String& List, const String& Value) const {
  const std::vector<String> Files = PackagesOf(List, true);
  for (size_t i = 0; i < Files.size(); ++i)
    if (SameText(Files[i], Value)) return static_cast<int>(i);
  return 0;
}

// An index outside the library's files, including any index when the library has none, keeps the
// stored value.
String TOvModulesModel::ResourceValue(const String& List, int Index, const String& Stored) const {
  const std::vector<String> Files = PackagesOf(List, true);
  if (Index < 0 || Index >= static_cast<int>(Files.size())) return Stored;
  return Files[static_cast<size_t>(Index)];
}

// Only changed records are written: their "active" attribute and the value of every typed
// parameter. Only the ones left active are listed for reload, and each record's flag is cleared
// after writing.
TOvModulesApply TOvModulesModel::Apply() {
  TOvModulesApply Result;
  for (TOvModuleRecord& R : Records) {
    if (!R.Changed) continue;
    R.Element->WriteAttr("active", R.Active ? "yes" : "no");
    for (const TOvModuleParam& P : R.Params)
      if (P.Type != optOther) P.Element->WriteAttr("value", P.Value);
    if (R.Active) Result.Reload.push_back(R.Element->Name);
    R.Changed = false;
  }
  // Places holds the records' document positions sorted, so the records only trade the slots they
  // already occupy and other children keep theirs. The k-th record of the panel order goes to the
  // k-th place, and its current index is looked up again each step because earlier moves shift
  // children.
  if (OrderChanged && !Records.empty()) {
    TKemXmlTag* Parent = Records.front().Element->Parent();
    // The records' places in the document, filled in the panel list's order.
    std::vector<int> Places;
    for (const TOvModuleRecord& R : Records) Places.push_back(ChildIndex(Parent, R.Element));
    std::sort(Places.begin(), Places.end());
    for (size_t k = 0; k < Order.size(); ++k) {
      const int Current = ChildIndex(Parent, Records[static_cast<size_t>(Order[k])].Element);
      if (Current >= 0 && Current != Places[k]) Parent->MoveChild(Current, Places[k]);
    }
  }
  // Rearrange reports any order or activity change since the last Apply; both flags are reset so
  // the next Apply starts clean.
  Result.Rearrange = OrderChanged || ActiveChanged;
  OrderChanged = ActiveChanged = false;
  return Result;
}

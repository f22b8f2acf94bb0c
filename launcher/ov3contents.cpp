// The launcher's contents document.
#include "launcher/ov3contents.h"

#include <limits>
#include <unordered_set>

#include "kem3/framework/kemlan.h"
#include "kem3/framework/kemutil.h"
#include "launcher/ov3modrules.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/stringlist.h"
#include "platform/sysutils.h"
#include "platform/unicode_convert.h"

namespace {

// A module element as a new document gets it: the icon panel's place, or
// one of the modules.
struct TDefaultModule {
  const char* Name;
  const char* Title;
  int ImageIndex;  // -1: no image
  // The "images" resource parameter first, then the module's own parameters.
  std::vector<TOvModuleParameter> Parameters;
};

TDefaultModule DefaultModule(const TOvModuleInfo& module) {
  TDefaultModule d{module.Name, module.Title, module.ImageIndex, {}};
  // Every module gets an "images" parameter naming its library and default package.
  d.Parameters.push_back({"images", "Images", "resource", module.Library, module.Package});
  d.Parameters.insert(d.Parameters.end(), module.Parameters.begin(), module.Parameters.end());
  return d;
}

// The modules in slot order, those that stand behind the icon panel after its place.
const std::vector<TDefaultModule>& DefaultModules() {
  // Built once, on first use: the modules not behind the icon panel, then the icon panel's element
  // (no image, no parameters), then the rest.
  static const std::vector<TDefaultModule> modules = [] {
    std::vector<TDefaultModule> list;
    for (const TOvModuleInfo& module : kModules)
      if (!module.BehindIcons) list.push_back(DefaultModule(module));
    list.push_back({kIconsElementName, "Icons", -1, {}});
    for (const TOvModuleInfo& module : kModules)
      if (module.BehindIcons) list.push_back(DefaultModule(module));
    return list;
  }();
  return modules;
}

bool HasAttr(const TKemXmlTag* tag, const String& name) { return tag->Attributes.IndexOfName(name) >= 0; }

// Keeps a value the user already has.
void SetIfMissing(TKemXmlTag* tag, const String& name, const String& value) {
  if (!HasAttr(tag, name)) tag->WriteAttr(name, value);
}

// The title, type and list are always rewritten from the defaults, while "active", the image and
// each value are set only when missing. Missing elements are created on the way.
void CompleteModule(TKemXmlTag* modules, const TDefaultModule& module) {
  TKemXmlTag* element = modules->FindPath(module.Name, true);
  element->WriteAttr("title", module.Title);
  SetIfMissing(element, "active", "yes");
  if (module.ImageIndex >= 0) {
    TKemXmlTag* image = element->FindPath("image", true);
    SetIfMissing(image, "filename", "ovi.dll");
    SetIfMissing(image, "index", IntToStr(module.ImageIndex));
  }
  TKemXmlTag* parameters = element->FindPath("parameters", true);
  for (const TOvModuleParameter& p : module.Parameters) {
    TKemXmlTag* parameter = parameters->FindPath(p.Name, true);
    parameter->WriteAttr("title", p.Title);
    parameter->WriteAttr("type", p.Type);
    if (p.List) parameter->WriteAttr("list", p.List);
    SetIfMissing(parameter, "value", p.Value);
  }
  // Parameters the module no longer knows go.
  for (int i = parameters->GetChildCount() - 1; i >= 0; --i) {
    const String& name = parameters->GetChild(i)->Name;
    bool known = false;
    for (const TOvModuleParameter& p : module.Parameters) known = known || SameText(name, p.Name);
    if (!known) parameters->DeleteChild(i);
  }
}

// Copies the file to its name plus kContentsBadSuffix and returns that name. A failed copy throws
// EFCreateError with the original reason.
String SetAside(const String& fileName, const String& reason) {
  const String copy = fileName + String(kContentsBadSuffix);
  if (!CopyFileTo(fileName, copy))
    throw EFCreateError("The contents file \"" + fileName + "\" cannot be read in full (" + reason +
                        "), and it cannot be copied to \"" + copy + "\".");
  return copy;
}

// Why a read stopped, by the fault's kind: the language text and its English default.
struct TFaultText {
  TContentsFaultKind Kind;
  const char* Name;
  const char16_t* Default;
};
// Looked up by kind in ContentsSetAsideText; the first %d is the line, and the second, used only
// for nesting depth, is kContentsMaxDepth.
constexpr TFaultText kFaultTexts[] = {
    {cfkBracket, "Contents_Fault_Bracket", u"line %d holds a \"<\" that no \">\" closes"},
    {cfkCutOff, "Contents_Fault_CutOff", u"the file ends inside what begins at line %d"},
    {cfkUnclosed, "Contents_Fault_Unclosed", u"the element opened at line %d is never closed"},
    {cfkDeclaration, "Contents_Fault_Declaration", u"line %d is not the XML declaration the file must begin with"},
    {cfkTooDeep, "Contents_Fault_TooDeep", u"the elements at line %d lie nested deeper than %d levels"},
};

}  // namespace

// The lines are separated by "\r\n".
String ContentsComment() {
  return "Orvanel Version " + String(kContentsVersion) + "\r\n     Launcher Contents Definition\r\n" +
         String(kContentsNotice);
}

// The name is cut at its first dot, so "ov.launcher.exe" gives "ov.xml" in the same folder. A name
// without a dot keeps all of it.
String ContentsFileName(const String& programFileName) {
  String name = ExtractFileName(programFileName);
  return ExtractFilePath(programFileName) + name.substr(0, name.find('.')) + ".xml";
}

std::unique_ptr<TKemXml> OpenContentsDocument(const String& fileName, TContentsSetAside* SetAsideTold) {
  TContentsSetAside told;
  auto doc = std::make_unique<TKemXml>(String(), 0, false, kContentsBufferSize);
  // A missing file gives an empty document without defaults, and SetAsideTold is left as the
  // caller set it.
  if (!FileExists(fileName)) return doc;
  std::string bytes;
  try {
    bytes = ReadFileBytes(fileName);
  } catch (const Exception& e) {
    // A file that cannot be read is set aside and an empty document is returned; if even the copy
    // fails, SetAside throws.
    told.Copy = SetAside(fileName, e.Message);
    told.Error = e.Message;
    if (SetAsideTold) *SetAsideTold = told;
    return doc;
  }
  doc->LoadFromString(bytes);
  // The tree holds what the bar needs: the raw bytes go before anything is built on it.
  const bool empty = bytes.empty();
  // Swapping with an empty string releases the buffer's memory, which clear() alone need not do.
  std::string().swap(bytes);
  const bool hasContents = doc->FindPath("ov3contents") != nullptr;
  // An empty file is not set aside. A complete read without "ov3contents" sets NoContents, and
  // only an incomplete read records a fault.
  if (!empty && (!hasContents || !doc->ReadComplete())) {
    told.Copy = SetAside(fileName, hasContents ? "it ends early" : "no contents found");
    told.NoContents = doc->ReadComplete();
    if (!told.NoContents) told.Fault = ContentsFaultOf(*doc);
  }
  // Without a declaration the next start could not read what is saved now.
  if (!hasContents) doc->CreateDefault();
  if (SetAsideTold) *SetAsideTold = told;
  return doc;
}

// The reason is taken from the fault kind first, then the read error's message, then a text chosen
// by NoContents.
WideString ContentsSetAsideText(const String& fileName, const TContentsSetAside& SetAside) {
  WideString why;
  for (const TFaultText& t : kFaultTexts)
    if (t.Kind == SetAside.Fault.Kind)
      why = WideFormatOrError(Translate(t.Name, t.Default),
                              {FormatArg(SetAside.Fault.Line), FormatArg(kContentsMaxDepth)});
  if (why.empty() && !SetAside.Error.empty()) why = Utf8ToWide(SetAside.Error);
  if (why.empty())
    why = SetAside.NoContents ? Translate("Contents_Fault_NoContents", u"it holds no Orvanel contents")
                              : Translate("Contents_Fault_Other", u"not all of it is XML as Orvanel writes it");
  return WideFormatOrError(Translate("Contents_SetAside",
                                     u"The contents file %s could not be read in full: %s. The bar shows what "
                                     u"could be read; the file as it was is kept as %s."),
                           {FormatArg(Utf8ToWide(fileName)), FormatArg(why), FormatArg(Utf8ToWide(SetAside.Copy))});
}

// Adds the notice comment and the root only when the root is missing. Groups get a "Main" group
// only when they have none, and every default module is completed, so running it again changes no
// user values.
void CreateDefaultContents(TKemXml& doc) {
  if (!doc.FindPath("ov3contents")) {
    doc.Root()->AddTag(String(kXmlCommentName))->Text = ContentsComment();
    doc.Root()->AddTag("ov3contents");
  }
  TKemXmlTag* groups = doc.FindPath("ov3contents.groups", true);
  if (ListGroups(groups).empty()) groups->AddTag("group", "title=Main")->AddTag("icons");
  TKemXmlTag* modules = doc.FindPath("ov3contents.modules", true);
  for (const TDefaultModule& module : DefaultModules()) CompleteModule(modules, module);
}

void SaveContents(const TKemXml& doc, const String& fileName) { doc.SaveToFile(fileName); }

// Saves only when the document's change count differs from the last saved one, then records it;
// the result tells whether it wrote.
bool SaveChangedContents(const TKemXml& doc, const String& fileName, TContentsSaved& Saved) {
  if (Saved == doc.ChangeCount()) return false;
  SaveContents(doc, fileName);
  Saved = doc.ChangeCount();
  return true;
}

TKemXmlTag* ContentsGroups(TKemXml& doc) { return doc.FindPath("ov3contents.groups", true); }

std::vector<TKemXmlTag*> ListGroups(const TKemXmlTag* groups) {
  return groups ? groups->FindAll("group") : std::vector<TKemXmlTag*>();
}

TKemXmlTag* GroupIcons(TKemXmlTag* group, bool create) { return group ? group->FindPath("icons", create) : nullptr; }

std::vector<TKemXmlTag*> ListIcons(const TKemXmlTag* group) {
  const TKemXmlTag* icons = group ? group->FindPath("icons") : nullptr;
  return icons ? icons->FindAll("icon") : std::vector<TKemXmlTag*>();
}

// C++ keeps the sign of %, so -1 with 5 groups gives -1 and is raised to 4, and 7 gives 2. With no
// groups the result is -1.
int WrapGroupIndex(int index, int count) {
  if (count <= 0) return -1;
  int wrapped = index % count;
  return wrapped < 0 ? wrapped + count : wrapped;
}

TKemXmlTag* GroupAt(const std::vector<TKemXmlTag*>& groups, int index) {
  return index >= 0 && static_cast<size_t>(index) < groups.size() ? groups[static_cast<size_t>(index)] : nullptr;
}

// After trimming, only plain digits count, so "+5" and "-1" give -1. The guard rejects any id
// above max - 1, which leaves InitNextIconId room for id + 1.
std::int64_t IconIdOf(const TKemXmlTag* icon) {
  if (!icon) return -1;
  const String text = Trim(icon->ReadAttr("id"));
  if (text.empty()) return -1;
  constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max();
  std::int64_t id = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    // An id the counter could not step past counts as none.
    if (id > (limit - 1 - (c - '0')) / 10) return -1;
    id = id * 10 + (c - '0');
  }
  return id;
}

// The first match in group order, then icon order; a negative id finds nothing.
TKemXmlTag* FindIconById(const TKemXmlTag* groups, std::int64_t id) {
  if (id < 0) return nullptr;
  for (const TKemXmlTag* group : ListGroups(groups))
    for (TKemXmlTag* icon : ListIcons(group))
      if (IconIdOf(icon) == id) return icon;
  return nullptr;
}

std::vector<String> SplitBatchIds(std::string_view Ids) {
  std::vector<String> pieces;
  size_t start = 0;
  // Using <= processes the piece after the last comma, and empty pieces are dropped, so " 3, ,5,"
  // gives "3" and "5".
  while (start <= Ids.size()) {
    size_t comma = Ids.find(',', start);
    if (comma == std::string_view::npos) comma = Ids.size();
    String piece = Trim(Ids.substr(start, comma - start));
    if (!piece.empty()) pieces.push_back(std::move(piece));
    start = comma + 1;
  }
  return pieces;
}

std::size_t DropDanglingBatchIds(TKemXmlTag* groups) {
  // One pass over the icons for their ids: a lookup per piece would multiply
  // the icons by the pieces.
  std::unordered_set<std::int64_t> ids;
  std::vector<TKemXmlTag*> batches;
  for (const TKemXmlTag* group : ListGroups(groups))
    for (TKemXmlTag* icon : ListIcons(group)) {
      // A batch's own id is collected too, as it is a valid target.
      if (const std::int64_t id = IconIdOf(icon); id >= 0) ids.insert(id);
      if (SameText(icon->ReadAttr("type", "program"), "batch")) batches.push_back(icon);
    }
  std::size_t dropped = 0;
  for (TKemXmlTag* batch : batches) {
    TKemXmlTag* application = batch->FindPath("application");
    if (!application) continue;
    const std::vector<String> pieces = SplitBatchIds(application->ReadAttr("ids"));
    String kept;
    std::size_t gone = 0;
    for (const String& piece : pieces) {
      // A piece that is not a number parses to -1, which is never in the set, so it is dropped as
      // well.
      if (!ids.count(StrToInt64Def(piece, -1))) {
        ++gone;
        continue;
      }
      if (!kept.empty()) kept += ",";
      kept += piece;
    }
    // Batches left as they were are not rewritten, so a pass that drops nothing does not touch the
    // document.
    if (gone == 0) continue;
    application->WriteAttr("ids", kept);
    dropped += gone;
  }
  return dropped;
}

// Icons without a type count as programs, and untitled icons are skipped. Each entry reads "Title
// (Group)" with accelerator marks stripped, and carries the icon as its object.
void ListProgramIcons(const TKemXmlTag* groups, TStrings& list) {
  for (const TKemXmlTag* group : ListGroups(groups)) {
    const String groupTitle = StripAccelChars(group->ReadAttr("title"));
    for (TKemXmlTag* icon : ListIcons(group)) {
      if (!SameText(icon->ReadAttr("type", "program"), "program")) continue;
      const String title = icon->ReadAttr("title");
      if (title.empty()) continue;
      list.AddObject(StripAccelChars(title) + " (" + groupTitle + ")", icon);
    }
  }
}

void TOvIconIds::InitNextIconId(const TKemXmlTag* groups) {
  // The next id is one above the highest valid id, or 1 when there is none.
  FNextIconId = 1;
  for (const TKemXmlTag* group : ListGroups(groups))
    for (const TKemXmlTag* icon : ListIcons(group)) {
      std::int64_t id = IconIdOf(icon);
      if (id >= FNextIconId) FNextIconId = id + 1;
    }
}

// An icon without a valid id gets the counter's value, which is written and then saved through
// OnSaveContents. At the maximum the counter stops stepping.
std::int64_t TOvIconIds::GetIconId(TKemXmlTag* icon) {
  std::int64_t id = IconIdOf(icon);
  if (id >= 0) return id;
  id = FNextIconId;
  if (FNextIconId < std::numeric_limits<std::int64_t>::max()) ++FNextIconId;
  icon->WriteAttr("id", IntToStr(id));
  if (OnSaveContents) OnSaveContents();
  return id;
}

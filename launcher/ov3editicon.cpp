// The icon editor's fields: reading an icon element, writing it back, and the
// rules that let folder and icon file follow the program file.
#include "launcher/ov3editicon.h"

#include "launcher/ov3contents.h"
#include "platform/stringlist.h"
#include "platform/sysutils.h"

namespace {

// The index in Programs.Icons of the first icon whose "id" text equals Id exactly, or -1. The
// comparison is on the text, so "07" does not find the icon with id "7".
int ProgramEntryOfId(const TOvProgramIcons& Programs, const String& Id) {
  for (size_t i = 0; i < Programs.Icons.size(); ++i)
    if (Programs.Icons[i]->ReadAttr("id") == Id) return static_cast<int>(i);
  return -1;
}

}  // namespace

// Splits ListProgramIcons' text and object pairs into two parallel vectors, so a batch row's Entry
// indexes both Texts and Icons. A nil Groups gives empty lists.
TOvProgramIcons ProgramIconsOf(const TKemXmlTag* Groups) {
  TOvProgramIcons result;
  if (!Groups) return result;
  TStringList list;
  ListProgramIcons(Groups, list);
  for (int i = 0; i < list.Count(); ++i) {
    result.Texts.push_back(list.Strings(i));
    result.Icons.push_back(static_cast<TKemXmlTag*>(list.Objects(i)));
  }
  return result;
}

String UnmatchedIdText(const String& Id) { return "? (" + Id + ")"; }

// A missing "type" counts as "program", so only an explicit "batch" (in any case) reads the batch
// ids. Otherwise the three "application" attributes are read.
TOvIconFields ReadIconFields(TKemXmlTag& Icon, const TOvProgramIcons& Programs) {
  TOvIconFields f;
  f.Title = Icon.ReadAttr("title");
  f.Comment = Icon.ReadAttr("comment");
  f.Batch = SameText(Icon.ReadAttr("type", "program"), "batch");
  TKemXmlTag* application = Icon.FindPath("application", true);
  if (f.Batch) {
    // A piece that matches a program icon keeps only its entry. Any other piece keeps its text in
    // OwnId so a write can put it back. Example: ids "3, 9" with only 3 a program icon gives rows
    // {Entry k} and {Entry -1, OwnId "9"}.
    for (const String& id : SplitBatchIds(application->ReadAttr("ids"))) {
      TOvBatchRow row;
      row.Entry = ProgramEntryOfId(Programs, id);
      if (row.Entry < 0) row.OwnId = id;
      f.Programs.push_back(row);
    }
  } else {
    f.FileName = application->ReadAttr("filename");
    f.Parameters = application->ReadAttr("parameters");
    f.Folder = application->ReadAttr("folder");
  }
  TKemXmlTag* image = Icon.FindPath("image", true);
  // A blank or non-numeric index reads as 0.
  f.IconIndex = StrToIntDef(Trim(image->ReadAttr("index")), 0);
  f.IconFile = image->ReadAttr("filename");
  for (const TKemXmlTag* shortcut : Icon.FindAll("shortcut"))
    f.Shortcuts.push_back(ParseHotkeyText(shortcut->ReadAttr("key")));
  return f;
}

// The icon's "type" is not written here, and only the attributes of the current kind are written.
// A batch row with a valid entry is written as that icon's id through IconId, which may give a
// program icon its first id. Otherwise the row falls back to OwnId, and a row with neither is
// dropped. Example: rows {Entry 0 with id 5}, {OwnId "9"} and {Entry -1, no OwnId} give "5,9".
void WriteIconFields(TKemXmlTag& Icon, const TOvIconFields& f, const TOvProgramIcons& Programs,
                     const std::function<std::int64_t(TKemXmlTag*)>& IconId) {
  Icon.WriteAttr("title", f.Title);
  Icon.WriteAttr("comment", f.Comment);
  TKemXmlTag* application = Icon.FindPath("application", true);
  if (f.Batch) {
    String ids;
    for (const TOvBatchRow& row : f.Programs) {
      String id;
      if (row.Entry >= 0 && row.Entry < static_cast<int>(Programs.Icons.size()))
        id = IntToStr(IconId(Programs.Icons[static_cast<size_t>(row.Entry)]));
      else if (!row.OwnId.empty())
        id = row.OwnId;
      if (id.empty()) continue;
      if (!ids.empty()) ids += ",";
      ids += id;
    }
    application->WriteAttr("ids", ids);
  } else {
    application->WriteAttr("filename", f.FileName);
    application->WriteAttr("parameters", f.Parameters);
    application->WriteAttr("folder", f.Folder);
  }
  TKemXmlTag* image = Icon.FindPath("image", true);
  image->WriteAttr("filename", f.IconFile);
  image->WriteAttr("index", IntToStr(f.IconIndex));
  // All shortcut children go, last to first so that deleting does not shift the indexes still to
  // visit. Only hotkeys with KeyIndex >= 0 come back, so clearing a key removes its shortcut.
  for (int i = Icon.GetChildCount() - 1; i >= 0; --i)
    if (SameText(Icon.GetChild(i)->Name, "shortcut")) Icon.DeleteChild(i);
  for (const TOvHotkey& key : f.Shortcuts)
    if (key.KeyIndex >= 0) Icon.AddTag("shortcut")->WriteAttr("key", FormatHotkeyText(key));
}

// The folder follows when the program file lies under Folder plus "\", ignoring case
// ("C:\Tools\a.exe" under "c:\tools"). The icon follows when the icon file is the program file
// itself.
TOvFollowFlags FollowFlags(const String& FileName, const String& Folder, const String& IconFile) {
  TOvFollowFlags flags;
  const String file = AnsiLowerCase(FileName);
  const String prefix = AnsiLowerCase(Folder) + "\\";
  flags.Folder = file.compare(0, prefix.size(), prefix) == 0;
  flags.Icon = AnsiSameText(IconFile, FileName);
  return flags;
}

// Each flag acts once and is then cleared, so only the first new file name moves the fields.
// ExtractFilePath keeps its trailing separator, which is cut to match the folder form:
// "C:\Tools\b.exe" gives "C:\Tools".
void FollowFileName(TOvFollowFlags& Flags, const String& NewFileName, String& Folder, String& IconFile) {
  if (Flags.Folder) {
    const String path = ExtractFilePath(NewFileName);
    Folder = !path.empty() && (path.back() == '\\' || path.back() == '/') ? path.substr(0, path.size() - 1) : path;
    Flags.Folder = false;
  }
  if (Flags.Icon) {
    IconFile = NewFileName;
    Flags.Icon = false;
  }
}

// With pictures, an out-of-range index falls back to 0: (5, 3) gives 0 and (2, 3) gives 2. With
// Count 0 the index passes unchanged.
int PreviewIconIndex(int Index, int Count) { return Count > 0 && (Index < 0 || Index >= Count) ? 0 : Index; }

// The contents document: the exact default file, completing a user's file at
// every start, icon ids and lookups, safe group indexes, and files set aside.
#include "launcher/ov3contents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocation interface (g++ ships no header for it).
extern "C" {
// PeakOf treats a nonzero result as the hooks having been installed; from then on the sanitizer
// calls Allocated on each allocation and Freed on each free in the process.
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
// The free hook is given no size, so Freed asks for the size of the block being released and
// subtracts it from the live count.
size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/stringlist.h"
#include "platform/sysutils.h"
#include "platform/unicode_convert.h"
#include "support/temp_dir.h"

namespace {

// These are the exact bytes a start writes for a missing or empty file: CRLF line ends, the
// declaration, one group "Main" with an empty icons element, and five modules in a fixed order.
// Tests compare saved files with it byte for byte, so any change to the defaults must change this
// text too.
const char* const kDefaultFile =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\r\n"
    "\r\n"
    "<!-- Orvanel Version 3.3\r\n"
    "     Launcher Contents Definition\r\n"
    "     Copyright (c) 2003-2026 The Orvanel developers -->\r\n"
    "\r\n"
    "<ov3contents>\r\n"
    "  <groups>\r\n"
    "    <group title=\"Main\">\r\n"
    "      <icons/>\r\n"
    "    </group>\r\n"
    "  </groups>\r\n"
    "\r\n"
    "  <modules>\r\n"
    "    <analogclock title=\"AnalogClock\" active=\"yes\">\r\n"
    "      <image filename=\"ovi.dll\" index=\"0\"/>\r\n"
    "      <parameters>\r\n"
    "        <images title=\"Images\" type=\"resource\" list=\"ovanalogclock\" value=\"clkdashlight.drl\"/>\r\n"
    "        <secondhand title=\"SecondHand\" type=\"boolean\" value=\"No\"/>\r\n"
    "        <width title=\"Width\" type=\"integer\" value=\"72\"/>\r\n"
    "      </parameters>\r\n"
    "    </analogclock>\r\n"
    "\r\n"
    "    <calendar title=\"Calendar\" active=\"yes\">\r\n"
    "      <image filename=\"ovi.dll\" index=\"1\"/>\r\n"
    "      <parameters>\r\n"
    "        <images title=\"Images\" type=\"resource\" list=\"ovcalendar\" value=\"caldeskred.drl\"/>\r\n"
    "        <width title=\"Width\" type=\"integer\" value=\"72\"/>\r\n"
    "      </parameters>\r\n"
    "    </calendar>\r\n"
    "\r\n"
    "    <icons title=\"Icons\" active=\"yes\">\r\n"
    "      <parameters/>\r\n"
    "    </icons>\r\n"
    "\r\n"
    "    <recyclebin title=\"RecycleBin\" active=\"yes\">\r\n"
    "      <image filename=\"ovi.dll\" index=\"2\"/>\r\n"
    "      <parameters>\r\n"
    "        <images title=\"Images\" type=\"resource\" list=\"ovrecyclebin\" value=\"binclear.drl\"/>\r\n"
    "        <width title=\"Width\" type=\"integer\" value=\"72\"/>\r\n"
    "      </parameters>\r\n"
    "    </recyclebin>\r\n"
    "\r\n"
    "    <battery title=\"Battery\" active=\"yes\">\r\n"
    "      <image filename=\"ovi.dll\" index=\"4\"/>\r\n"
    "      <parameters>\r\n"
    "        <images title=\"Images\" type=\"resource\" list=\"ovpower\" value=\"battery.drl\"/>\r\n"
    "        <width title=\"Width\" type=\"integer\" value=\"72\"/>\r\n"
    "      </parameters>\r\n"
    "    </battery>\r\n"
    "  </modules>\r\n"
    "</ov3contents>\r\n";

// What the main window does at every start, up to its first save.
String StartAndSave(const String& fileName) {
  // This helper follows a start's three steps in their order: open, which may set a faulty file
  // aside, then complete, then save. Returning the file's bytes lets a test compare what two
  // starts wrote.
  auto doc = OpenContentsDocument(fileName);
  CreateDefaultContents(*doc);
  SaveContents(*doc, fileName);
  return ReadFileBytes(fileName);
}

// The document is built from bytes in memory, with no file behind it, so nothing is set aside and
// no completion runs until the caller asks for it.
std::unique_ptr<TKemXml> Parse(const String& bytes) {
  auto doc = std::make_unique<TKemXml>();
  doc->LoadFromString(bytes);
  return doc;
}

// Groups "A" (icons 3, "abc", 7) and "&B" (an icon without id, 12, a batch, an untitled one).
std::unique_ptr<TKemXml> IconsDocument() {
  // The ids cover the lookups' cases: " 7" with a leading space, the non-number "abc", an icon
  // with no id, and a second 7 later on. The highest readable id is 14, so the next id is 15.
  auto doc = Parse(
      "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>"
      "<ov3contents><groups>"
      "<group title=\"A\"><icons>"
      "<icon title=\"Save &amp;&amp; &amp;Exit\" id=\"3\"/>"
      "<icon title=\"Bad\" id=\"abc\" type=\"PROGRAM\"/>"
      "<icon title=\"Seven\" id=\" 7\"/>"
      "</icons></group>"
      "<group title=\"&#38;B\"><icons>"
      "<icon title=\"NoId\"/>"
      "<icon title=\"Twelve\" id=\"12\" type=\"program\"/>"
      "<icon title=\"Batch\" id=\"13\" type=\"batch\"/>"
      "<icon id=\"14\"/>"
      "<icon title=\"Second seven\" id=\"7\"/>"
      "</icons></group>"
      "</groups></ov3contents>");
  // The reader knows no named entities: give the first title its marks directly.
  doc->FindPath("ov3contents.groups.group.icons.icon")->WriteAttr("title", "Save && &Exit");
  // The first title now holds "&&" and "&" as characters. ListProgramIcons shows it as "Save &
  // Exit": a doubled mark becomes one and a single mark is dropped.
  return doc;
}

}  // namespace

TEST(Ov3Contents, DefaultFileOfAMissingOrEmptyFile) {
  TempDir dir;
  const String name = dir.file("ov3.xml");
  // With no file, opening yields an empty document, completion fills in the whole default tree,
  // and the save writes kDefaultFile exactly.
  EXPECT_EQ(StartAndSave(name), kDefaultFile);
  EXPECT_EQ(StartAndSave(name), kDefaultFile) << "the next start reads it back and changes nothing";
  // A zero-byte file takes the same path as a missing one.
  WriteFileAtomic(name, "");
  EXPECT_EQ(StartAndSave(name), kDefaultFile);
  EXPECT_FALSE(FileExists(name + ".bad")) << "an empty file holds nothing to keep";
}

// The user's edits touch every kind of thing completion handles. Completion then splits them:
// titles, image lists and the set of parameter tags return to the defaults, while the active flag,
// the image file, parameter values and the module order stay the user's.
TEST(Ov3Contents, CompletingKeepsTheUsersChoicesAndResetsTitles) {
  TempDir dir;
  const String name = dir.file("ov3.xml");
  auto doc = OpenContentsDocument(name);
  CreateDefaultContents(*doc);
  TKemXmlTag* modules = doc->FindPath("ov3contents.modules");
  TKemXmlTag* clock = modules->FindPath("analogclock");
  clock->WriteAttr("title", "My clock");
  clock->WriteAttr("active", "no");
  clock->FindPath("image")->WriteAttr("filename", "mine.dll");
  clock->FindPath("parameters.secondhand")->WriteAttr("value", "Yes");
  clock->FindPath("parameters.width")->WriteAttr("value", "");  // removed: comes back as the default
  clock->FindPath("parameters.images")->WriteAttr("list", "other");
  clock->FindPath("parameters")->AddTag("foreign", "title=Foreign");
  modules->FindPath("icons.parameters")->AddTag("stray");
  // Index 4 is the battery in the default order (analogclock, calendar, icons, recyclebin,
  // battery), so the order becomes battery, analogclock, calendar, icons, recyclebin. Deleting the
  // calendar next leaves four modules, and completion appends the calendar at the end.
  modules->MoveChild(4, 0);  // the battery first
  modules->DeleteChild(modules->FindPath("calendar")->GetIndex());
  doc->FindPath("ov3contents.groups.group")->WriteAttr("title", "Mine");

  // Two passes show completion is stable: the second pass starts from the first pass's result and
  // must leave it as it was.
  for (int start = 0; start < 2; ++start) {
    CreateDefaultContents(*doc);
    // The title goes back to "AnalogClock" although the user wrote "My clock", while the user's
    // "no" for active stays.
    EXPECT_EQ(clock->ReadAttr("title"), "AnalogClock");
    EXPECT_EQ(clock->ReadAttr("active"), "no");
    EXPECT_EQ(clock->ReadPathAttr("image", "filename"), "mine.dll");
    EXPECT_EQ(clock->ReadPathAttr("parameters.secondhand", "value"), "Yes");
    // An emptied value counts as missing and gets the default 72 back, whereas the user's "Yes"
    // for the second hand is kept.
    EXPECT_EQ(clock->ReadPathAttr("parameters.width", "value"), "72");
    EXPECT_EQ(clock->ReadPathAttr("parameters.images", "list"), "ovanalogclock");
    // Tags outside the default parameter set are removed, both "foreign" under the clock and
    // "stray" under the icons module's empty parameters.
    EXPECT_EQ(clock->FindPath("parameters.foreign"), nullptr);
    EXPECT_EQ(modules->FindPath("icons.parameters")->GetChildCount(), 0);
    String order;
    for (int i = 0; i < modules->GetChildCount(); ++i) order += modules->GetChild(i)->Name + " ";
    EXPECT_EQ(order, "battery analogclock icons recyclebin calendar ") << "a missing module is appended";
    // Groups are the user's: the one group keeps the title "Mine", and no "Main" group is added
    // beside it.
    EXPECT_EQ(doc->FindPath("ov3contents.groups")->GetChildCount(), 1);
    EXPECT_EQ(doc->FindPath("ov3contents.groups.group")->ReadAttr("title"), "Mine");
  }
  // One more completion after the loop must leave the serialized text unchanged.
  String once = doc->SaveToString();
  CreateDefaultContents(*doc);
  EXPECT_EQ(doc->SaveToString(), once);
}

// A groups element with no group in it counts as empty: completion adds a "Main" group together
// with its icons element.
TEST(Ov3Contents, GroupsWithoutAGroupGetMain) {
  auto doc = Parse("<?xml version=\"1.0\"?><ov3contents><groups/></ov3contents>");
  CreateDefaultContents(*doc);
  auto groups = ListGroups(ContentsGroups(*doc));
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->ReadAttr("title"), "Main");
  EXPECT_NE(GroupIcons(groups[0]), nullptr);
  EXPECT_EQ(doc->Root()->FindAll("!--").size(), 0u) << "an existing document gets no second comment";
}

TEST(Ov3Contents, CommentsAreNeitherGroupsNorIcons) {
  // The inside of "groups", and the groups then the first group's icons the next start lists.
  const std::vector<std::pair<String, String>> cases = {
      {"<!-- only a note -->", "Main/"},
      {"<!-- a --><group title=\"A\"><icons><!-- b --><icon title=\"1\"/><!-- c --><icon title=\"2\"/>"
       "</icons></group><!-- d -->",
       "A/1 2 "},
  };
  // Each case is completed, saved and parsed again, so the titles checked are what the next start
  // would list from the file. Comments placed between groups and between icons are counted as
  // neither.
  for (const auto& [inside, listed] : cases) {
    auto doc = Parse("<?xml version=\"1.0\"?><ov3contents><groups>" + inside + "</groups></ov3contents>");
    CreateDefaultContents(*doc);
    doc = Parse(doc->SaveToString());
    String titles;
    for (const TKemXmlTag* group : ListGroups(ContentsGroups(*doc))) titles += group->ReadAttr("title");
    titles += "/";
    for (const TKemXmlTag* icon : ListIcons(ListGroups(ContentsGroups(*doc)).at(0)))
      titles += icon->ReadAttr("title") + " ";
    EXPECT_EQ(titles, listed) << inside;
  }
}

TEST(Ov3Contents, AwkwardTitlesSurviveEveryStart) {
  TempDir dir;
  const String name = dir.file("ov3.xml");
  // The title mixes characters that XML must escape (angle bracket, ampersand, quotes) with a
  // backslash and non-ASCII UTF-8 bytes, and the same text is used for the group and for an icon.
  const String title =
      "<Games> & \xc3\x9cn\xc3\xaf"
      "c\xc3\xb8"
      "d\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \"\\' \xf0\x9f\x8e\xae";
  {
    auto doc = OpenContentsDocument(name);
    CreateDefaultContents(*doc);
    doc->FindPath("ov3contents.groups.group")->WriteAttr("title", title);
    GroupIcons(doc->FindPath("ov3contents.groups.group"))->AddTag("icon")->AddAttr("title", title);
    SaveContents(*doc, name);
  }
  // The first save by hand is the reference. Five further starts must each write back exactly
  // these bytes, so no start escapes a character twice or alters one.
  String first = ReadFileBytes(name);
  for (int start = 0; start < 5; ++start) EXPECT_EQ(StartAndSave(name), first);
  auto doc = OpenContentsDocument(name);
  EXPECT_EQ(doc->FindPath("ov3contents.groups.group")->ReadAttr("title"), title);
  EXPECT_EQ(doc->FindPath("ov3contents.groups.group.icons.icon")->ReadAttr("title"), title);
  EXPECT_FALSE(FileExists(name + ".bad"));
}

TEST(Ov3Contents, IconIds) {
  auto doc = IconsDocument();
  TKemXmlTag* groups = ContentsGroups(*doc);
  TOvIconIds ids;
  // InitNextIconId scans every icon and sets the next id one above the highest readable id: 14 + 1
  // = 15.
  ids.InitNextIconId(groups);
  EXPECT_EQ(ids.NextIconId(), 15);

  int saves = 0;
  // The hook counts how often handing out an id asks for the contents to be saved.
  ids.OnSaveContents = [&] { ++saves; };
  TKemXmlTag* bad = ListIcons(ListGroups(groups)[0])[1];
  EXPECT_EQ(IconIdOf(bad), -1) << "\"abc\" is no id";
  // Because "abc" reads as -1, GetIconId gives the icon the next id, 15, writes it into the
  // attribute and asks for one save. A second call reads 15 back without asking again.
  EXPECT_EQ(ids.GetIconId(bad), 15);
  EXPECT_EQ(bad->ReadAttr("id"), "15");
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(ids.GetIconId(bad), 15);
  EXPECT_EQ(ids.GetIconId(ListIcons(ListGroups(groups)[0])[0]), 3);
  EXPECT_EQ(saves, 1) << "an icon that has its id saves nothing";
  // Id 15 has been handed out, so the next id moves on to 16.
  EXPECT_EQ(ids.NextIconId(), 16);

  TKemXml empty;
  // A document with no icons and a null groups tag both start the count at 1.
  ids.InitNextIconId(ContentsGroups(empty));
  EXPECT_EQ(ids.NextIconId(), 1);
  ids.InitNextIconId(nullptr);
  EXPECT_EQ(ids.NextIconId(), 1);
  GroupIcons(ContentsGroups(empty)->AddTag("group"), true)->AddTag("icon", "id=1");
  ids.InitNextIconId(ContentsGroups(empty));
  EXPECT_EQ(ids.NextIconId(), 2) << "above the highest id, 1";

  TKemXmlTag icon(nullptr, "icon");
  // IconIdOf accepts only plain decimal digits small enough for an id. Negatives, fractions, hex,
  // a "$" prefix, values of 20 digits and even the largest 64-bit value all give -1, while "0"
  // gives 0.
  for (const char* text : {"-1", "1.5", "0x10", "$10", "99999999999999999999", "9223372036854775807", ""}) {
    icon.WriteAttr("id", text);
    EXPECT_EQ(IconIdOf(&icon), -1) << text;
  }
  icon.WriteAttr("id", "0");
  EXPECT_EQ(IconIdOf(&icon), 0);
}

TEST(Ov3Contents, SeveralHundredIconsThroughLoadAndSave) {
  TempDir dir;
  const String name = dir.file("ov3.xml");
  auto doc = OpenContentsDocument(name);
  CreateDefaultContents(*doc);
  // The default "Main" group plus four added groups makes five, so index 4 is G4. Ids g*100+i run
  // from 101 to 500 with no clash.
  for (int g = 1; g <= 4; ++g) {
    TKemXmlTag* icons = GroupIcons(ContentsGroups(*doc)->AddTag("group", "title=G" + std::to_string(g)), true);
    for (int i = 1; i <= 100; ++i) {
      TKemXmlTag* icon = icons->AddTag("icon", "id=" + std::to_string(g * 100 + i));
      // Each title needs escaping and holds non-ASCII bytes, so every icon goes through the escape
      // and unescape paths.
      icon->WriteAttr("title", "Icon <" + std::to_string(i) + "> & \xc3\xa9");
      icon->AddTag("application")->WriteAttr("filename", "C:\\Apps\\app" + std::to_string(i) + ".exe");
    }
  }
  SaveContents(*doc, name);
  const String saved = ReadFileBytes(name);
  EXPECT_EQ(StartAndSave(name), saved) << "a start reads every icon and changes nothing";
  doc = OpenContentsDocument(name);
  const std::vector<TKemXmlTag*> groups = ListGroups(ContentsGroups(*doc));
  ASSERT_EQ(groups.size(), 5u);
  EXPECT_EQ(ListIcons(groups[4]).size(), 100u);
}

// A start that changes nothing neither writes the file nor makes the document
// to compare it: a file changed behind the bar's back stays. Any change
// through the tags' operations is written.
TEST(Ov3Contents, OnlyAChangedDocumentIsSaved) {
  TempDir dir;
  const String name = dir.file("ov3.xml");
  StartAndSave(name);
  auto group = [](TKemXml& Doc) { return ListGroups(ContentsGroups(Doc))[0]; };
  // Whether the change is written, and the change.
  const std::pair<bool, std::function<void(TKemXml&)>> cases[] = {
      {false, [](TKemXml&) {}},
      {false, [&](TKemXml& Doc) { group(Doc)->WriteAttr("title", "Main"); }},  // as it was
      {false, [&](TKemXml& Doc) { group(Doc)->DeleteAttr("none"); }},
      {true, [&](TKemXml& Doc) { group(Doc)->WriteAttr("title", "Tools"); }},
      {true, [&](TKemXml& Doc) { group(Doc)->DeleteAttr("title"); }},
      {true, [&](TKemXml& Doc) { GroupIcons(group(Doc), true)->AddTag("icon"); }},
      {true, [](TKemXml& Doc) { Doc.FindPath("ov3contents")->MoveChild(0, 1); }},
      {true, [](TKemXml& Doc) { Doc.FindPath("ov3contents.modules")->DeleteChild(0); }},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // Each case opens the file afresh. The mark is taken before completion, and because the file
    // was written by a start, completion itself changes nothing.
    auto doc = OpenContentsDocument(name);
    TContentsSaved saved = doc->ChangeCount();
    CreateDefaultContents(*doc);
    cases[i].second(*doc);
    const std::string before = ReadFileBytes(name);
    // The file is overwritten so that a write can be seen: the marker text survives only if
    // SaveChangedContents did not write.
    WriteFileAtomic(name, "changed behind the bar's back");
    EXPECT_EQ(SaveChangedContents(*doc, name, saved), cases[i].first);
    EXPECT_EQ(ReadFileBytes(name) != "changed behind the bar's back", cases[i].first);
    EXPECT_FALSE(SaveChangedContents(*doc, name, saved)) << "written once";
    // The file is restored because the next case opens it.
    WriteFileAtomic(name, before);
  }
  TContentsSaved unknown;  // not known to match its file: written
  EXPECT_TRUE(SaveChangedContents(*OpenContentsDocument(name), name, unknown));
}

TEST(Ov3Contents, FindIconById) {
  auto doc = IconsDocument();
  TKemXmlTag* groups = ContentsGroups(*doc);
  EXPECT_EQ(FindIconById(groups, 12)->ReadAttr("title"), "Twelve");
  // " 7" reads as 7 and comes before the later "7" in group order, so the lookup returns the first
  // match.
  EXPECT_EQ(FindIconById(groups, 7)->ReadAttr("title"), "Seven") << "the first of equal ids, in group order";
  EXPECT_EQ(FindIconById(groups, 3)->ReadAttr("id"), "3");
  EXPECT_EQ(FindIconById(groups, 4), nullptr);
  // -1, the value for an icon with no id, never matches, and a null groups tag gives null as well.
  EXPECT_EQ(FindIconById(groups, -1), nullptr);
  EXPECT_EQ(FindIconById(nullptr, 3), nullptr);
}

TEST(Ov3Contents, ListProgramIcons) {
  auto doc = IconsDocument();
  TStringList list;
  list.Add("kept");
  // Lines are appended after what the list already holds. Each line is the title with its & marks
  // resolved, followed by the group's title in parentheses. The batch icon and the untitled icon
  // are left out, while icons with no type or with "PROGRAM" are listed.
  ListProgramIcons(ContentsGroups(*doc), list);
  EXPECT_EQ(list.Text(),
            "kept\r\nSave & Exit (A)\r\nBad (A)\r\nSeven (A)\r\nNoId (B)\r\nTwelve (B)\r\nSecond seven (B)\r\n");
  // Each line carries its icon's tag as its object. Index 2 is "Bad" because index 0 is the "kept"
  // line.
  EXPECT_EQ(list.Objects(2), ListIcons(ListGroups(ContentsGroups(*doc))[0])[1]);
}

TEST(Ov3Contents, SafeGroupIndexes) {
  // With no groups the index is -1. Otherwise it wraps in both directions modulo the count: 3 of 3
  // gives 0, 5 gives 2, -1 gives 2 and -4 gives 2.
  EXPECT_EQ(WrapGroupIndex(0, 0), -1);
  EXPECT_EQ(WrapGroupIndex(-1, 0), -1);
  EXPECT_EQ(WrapGroupIndex(3, 3), 0);
  EXPECT_EQ(WrapGroupIndex(5, 3), 2);
  EXPECT_EQ(WrapGroupIndex(-1, 3), 2);
  EXPECT_EQ(WrapGroupIndex(-4, 3), 2);
  TKemXml doc;
  std::vector<TKemXmlTag*> groups = {doc.Root()->AddTag("group")};
  // GroupAt returns null for any index outside the list, including on an empty list.
  EXPECT_EQ(GroupAt(groups, 0), groups[0]);
  EXPECT_EQ(GroupAt(groups, 1), nullptr);
  EXPECT_EQ(GroupAt(groups, -1), nullptr);
  EXPECT_EQ(GroupAt({}, 0), nullptr);
  // GroupIcons creates the icons element only when called with true, and returns null when given a
  // null group.
  EXPECT_EQ(GroupIcons(nullptr, true), nullptr);
  EXPECT_EQ(GroupIcons(groups[0]), nullptr);
  EXPECT_NE(GroupIcons(groups[0], true), nullptr);
  EXPECT_TRUE(ListIcons(nullptr).empty());
}

// A file set aside is told: which file, its copy, and the line where the
// reading stopped. A hand-edited title with one "<" in it kept 1 of 23 icons
// and went aside without a word.
TEST(Ov3Contents, FilesThatHoldMoreThanTheTreeAreSetAsideAndTold) {
  TempDir dir;
  const String name = dir.file("ov3.xml");
  const String bad = name + ".bad";
  const String full = kDefaultFile;
  // Of 23 icons, the second title holds a raw "<". Reading stops on the fourth line of the file,
  // where that icon sits, so only icon 1 is kept.
  String strayBracket = "<?xml version=\"1.0\"?>\n<ov3contents><groups><group title=\"Main\"><icons>\n";
  for (int i = 1; i <= 23; ++i)
    strayBracket += "<icon title=\"" + String(i == 2 ? "Mail <work" : "Icon") + "\" id=\"" + IntToStr(i) +
                    "\"><application filename=\"p.exe\"/></icon>\n";
  strayBracket += "</icons></group></groups></ov3contents>\n";
  // The chain of "<d>" elements under the root reaches the depth limit on the second line of the
  // file, and the further "<d/>" on the third line crosses it.
  String deep = "<?xml version=\"1.0\"?>\n<ov3contents>";
  for (int i = 1; i < kContentsMaxDepth; ++i) deep += "<d>";
  deep += "\n<d/>";
  struct TCase {
    String Bytes;
    bool KeepsGroups;  // the document read still holds the user's groups
    size_t Icons;      // of its first group
    TContentsFaultKind Kind;
    int Line;
  };
  // For cfkUnclosed, the line given is where the innermost element still open begins: "<modules>"
  // on the 14th line of the default file, and the "Main" group on the 9th.
  const std::vector<TCase> cases = {
      {"not xml at all", false, 0, cfkCutOff, 1},
      {"<!-- no declaration --><ov3contents/>", false, 0, cfkDeclaration, 1},
      {"\x89PNG\r\n\x1a\n\0\0", false, 0, cfkCutOff, 1},
      {full.substr(0, full.find("<modules>") + 5), true, 0, cfkCutOff, 14},  // cut inside a construct
      {full.substr(0, full.find("</modules>")), true, 0, cfkUnclosed, 14},   // elements left open
      {strayBracket, true, 1, cfkBracket, 4},
      {full.substr(0, full.find("<group ") + 22) + "text never closed", true, 0, cfkUnclosed, 9},
      {deep, false, 0, cfkTooDeep, 3},
      {"<?xml version=\"1.0\"?><other/>", false, 0, cfkNone, 0},  // read whole, but no contents
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    // An older copy is written first, so the check below shows that the new copy replaces it.
    WriteFileAtomic(bad, "an older copy");
    WriteFileAtomic(name, c.Bytes);
    TContentsSetAside told;
    auto doc = OpenContentsDocument(name, &told);
    EXPECT_EQ(ReadFileBytes(bad), c.Bytes) << "the copy replaces an older one";
    EXPECT_EQ(ReadFileBytes(name), c.Bytes) << "opening never writes";
    // A file cut after its groups were read keeps the user's groups, whereas damage before them
    // leaves no groups tag at all.
    EXPECT_EQ(doc->FindPath("ov3contents.groups") != nullptr, c.KeepsGroups);
    EXPECT_EQ(ListIcons(GroupAt(ListGroups(doc->FindPath("ov3contents.groups")), 0)).size(), c.Icons);
    EXPECT_EQ(told.Copy, bad);
    EXPECT_EQ(told.Fault.Kind, c.Kind);
    EXPECT_EQ(told.Fault.Line, c.Line);
    const String text = WideToUtf8(ContentsSetAsideText(name, told));
    EXPECT_NE(text.find(name + " could not be read"), String::npos) << text;
    EXPECT_NE(text.find("kept as " + bad), String::npos) << text;
    // The text names a line only when the fault has one. The "<other/>" case reads whole, has no
    // line, and is still set aside.
    if (c.Line > 0) {
      EXPECT_NE(text.find("line " + IntToStr(c.Line)), String::npos) << text;
    }
    // After a set-aside the document must still be savable, and a following start must reproduce
    // what was saved.
    ASSERT_NE(doc->FindPath("?xml"), nullptr) << "what is saved next must read back";
    CreateDefaultContents(*doc);
    SaveContents(*doc, name);
    EXPECT_EQ(StartAndSave(name), ReadFileBytes(name));
  }
  // With the old copy removed, a file that reads whole makes no copy and leaves Copy empty.
  std::filesystem::remove(bad);
  WriteFileAtomic(name, full);
  TContentsSetAside told;
  OpenContentsDocument(name, &told);
  EXPECT_FALSE(FileExists(bad)) << "a whole file is not copied";
  EXPECT_EQ(told.Copy, "");
}

// The place is found in one pass: a text as long as a large file, full of
// near misses of the closing construct of an element whose name is long.
TEST(Ov3Contents, TheFaultOfALargeFileIsFoundInOnePass) {
  // The element's name is 20,000 characters long. Each near miss matches the first 19,999
  // characters of its closing tag and then differs, so restarting a comparison at every near miss
  // would cost about 20,000 steps each time over 8 MiB.
  const String name(20000, 'n');
  String bytes = "<?xml version=\"1.0\"?>\n<" + name + ">t";
  const String nearMiss = "</" + name.substr(1) + "x";
  while (bytes.size() < 8 * 1024 * 1024) bytes += nearMiss;
  const auto start = std::chrono::steady_clock::now();
  TKemXml doc;
  doc.LoadFromString(bytes);
  const TContentsFault fault = ContentsFaultOf(doc);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  // No closing tag is ever found, so the fault is the element left open, which begins on the
  // second line.
  EXPECT_EQ(fault.Kind, cfkUnclosed);
  EXPECT_EQ(fault.Line, 2);
  EXPECT_LT(ms, 2000);
}

TEST(Ov3Contents, FileNameIsBesideTheProgramWithItsBaseName) {
  EXPECT_EQ(ContentsFileName("/opt/orvanel/ov3.exe"), "/opt/orvanel/ov3.xml");
  // The base name ends at its first dot, so "a.b.exe" gives "a.xml", and the directory is kept
  // with either kind of separator.
  EXPECT_EQ(ContentsFileName("C:\\Program Files\\a.b.exe"), "C:\\Program Files\\a.xml");
}

#if defined(__SANITIZE_ADDRESS__)
namespace {

// The heap in use, counted by the sanitizer's allocation hooks while a test
// asks for it (the hooks cannot be taken out again once installed).
struct THeapCount {
  // Counting is gated because the hooks stay installed and see every allocation in the process.
  static inline std::atomic<bool> On{false};
  static inline std::atomic<std::int64_t> Live{0};
  static inline std::atomic<std::int64_t> Peak{0};
  static void Allocated(const volatile void*, size_t size) {
    if (!On) return;
    // The addition returns the new total. The loop raises Peak only while the new total is higher,
    // and compare_exchange_weak reloads peak whenever another thread changed it first.
    const std::int64_t now = Live += static_cast<std::int64_t>(size);
    for (std::int64_t peak = Peak; now > peak && !Peak.compare_exchange_weak(peak, now);) {
    }
  }
  static void Freed(const volatile void* block) {
    // A block allocated before counting began but freed during the run lowers Live below zero.
    // Peak starts at 0, so such frees never raise it.
    if (On) Live -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(block));
  }
  // The most the heap held above what it held at the start, while run ran.
  template <class F>
  static std::int64_t PeakOf(F run) {
    // The static local installs the hooks only once per process.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(Allocated, Freed) != 0;
    EXPECT_TRUE(installed);
    // Both counters are reset, so the peak is measured above what the heap held when the run
    // began.
    Live = 0;
    Peak = 0;
    On = true;
    run();
    On = false;
    return Peak;
  }
};

}  // namespace
#endif

// A large contents file of long texts (titles, comments, parameters, a few of
// them megabytes long, with characters the file holds as references) costs a
// small multiple of its size to open, complete and save, not one copy per
// step: the file is read into one block that goes once the tree is built, and
// a save is made and compared with the file in blocks.
TEST(Ov3Contents, ALargeFileOpensAndSavesWithinAMemoryBudget) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the heap is counted through the sanitizer's hooks";
#else
  TempDir dir;
  const String name = dir.file("ov3.xml");
  {
    auto doc = std::make_unique<TKemXml>();
    CreateDefaultContents(*doc);
    String text;
    while (text.size() < 6000) text += "Long words caf\xc3\xa9 \"quoted\" C:\\Program Files\\Tool ";
    String huge;
    while (huge.size() < 2 * 1024 * 1024) huge += text;
    TKemXmlTag* icons = GroupIcons(ListGroups(ContentsGroups(*doc))[0]);
    for (int i = 0; i < 1200; ++i) {
      TKemXmlTag* icon = icons->AddTag("icon");
      icon->AddAttr("title", IntToStr(i) + " " + text.substr(0, 1500));
      icon->AddAttr("comment", text.substr(0, 3000));
      icon->AddAttr("id", IntToStr(i + 1));
      icon->AddTag("application")->AddAttr("parameters", i % 400 == 0 ? huge : text);
    }
    SaveContents(*doc, name);
  }
  const auto size = static_cast<std::int64_t>(std::filesystem::file_size(name.c_str()));
  // The file must be over 20 MiB so that the budgets below are measured on a large file.
  ASSERT_GT(size, 20 << 20);
  std::unique_ptr<TKemXml> doc;
  // This count covers opening together with completion, as a start does them.
  const std::int64_t open = THeapCount::PeakOf([&] {
    doc = OpenContentsDocument(name);
    CreateDefaultContents(*doc);
  });
  // The start's save finds the file as it is; an edit writes it anew.
  const std::int64_t save = THeapCount::PeakOf([&] {
    SaveContents(*doc, name);
    GroupIcons(ListGroups(ContentsGroups(*doc))[0])->GetChild(0)->WriteAttr("title", "Edited");
    SaveContents(*doc, name);
  });
  EXPECT_EQ(ListIcons(ListGroups(ContentsGroups(*doc))[0]).size(), 1200u);
  // The file written after the edit must read back to the same tree.
  EXPECT_EQ(OpenContentsDocument(name)->SaveToString(), doc->SaveToString());
  // Opening holds the file's bytes and the tree; saving holds only blocks beside the tree.
  EXPECT_LT(open, size * 2) << "of a file of " << size;
  EXPECT_LT(save, size / 4) << "of a file of " << size;
#endif
}

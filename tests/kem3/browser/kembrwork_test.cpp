/*
 * Exercises the browser's background listing workers against a fake system and a fake browser. It
 * covers filter matching, the file finder's order and images, the rule of one referenced worker
 * per kind, and cancelling at each gated system call. It also covers workers that outlive their
 * browser, server and share listings, searches with switches and criteria, and column and drive
 * filling. Each test fills the fake system, starts a worker through StartWorker into a
 * TBrowserWorkers, and pumps the GUI thread's synchronised calls until the workers are idle. It
 * then compares the recorded calls, entries and columns.
 */
#include "kem3/browser/kembrwork.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kem3/browser/kembrowsefilter.h"
#include "kembrwork_fakes.h"
#include "platform/unicode_convert.h"

namespace {
// Every entry has size 1500, which the column tests expect as "1500 B".
TBrowseFindData Found(const char16_t* name, std::uint32_t attributes = 0, double date = 0) {
  return {name, attributes, 1500, date};
}

// Joins the recorded calls with commas so a whole sequence compares as one string.
std::string Calls(const TFakeBrowser& b) {
  std::string s;
  for (const std::string& c : b.calls) s += (s.empty() ? "" : ",") + c;
  return s;
}

// Starts a worker of Kind after Setup has set its inputs.
template <class W, class F, class... A>
W& StartWorker(TBrowserWorkers& workers, TBrowserWorkerKind kind, TFakeBrowser& browser, TFakeBrowserSystem& system,
               F setup, A&... more) {
  // The constructor takes the kind's reference slot from the workers. Setup runs before Start, so
  // the worker's inputs are in place before its thread can read them.
  auto worker = std::make_unique<W>(workers.Reference(kind), browser, system, more...);
  W& w = *worker;
  setup(w);
  workers.Start(std::move(worker));
  return w;
}

// The order matters to other tests: index 3 is a.EXE and index 6 is b.exe. The ".", ".." and
// volume-label entries are ones the finder's output never includes.
void FillFolders(TFakeBrowserSystem& s) {
  s.folders[u"C:\\F\\"] = {Found(u"."),
                           Found(u"..", kFaDirectory),
                           Found(u"Label", kFaVolume),
                           Found(u"a.EXE"),
                           Found(u"Sub", kFaDirectory),
                           Found(u"readme"),
                           Found(u"b.exe"),
                           Found(u"c.txt"),
                           Found(u"Two", kFaDirectory)};
}
}  // namespace

TEST(BrowseFilter, WholePatternsAndExtensionlessFiles) {
  struct {
    const char16_t *name, *filter;
    bool matches;
  } rows[] = {
      {u"a.exe", u"*.EXE;*.COM", true},
      {u"A.Com", u"*.exe; *.com", true},
      {u"a.ex", u"*.EXE;", false},
      {u"a.exe", u"*.EX", false},
      {u"README", u"*.EXE;", false},
      {u"README", u"*.", true},
      {u"a.txt", u"*.", false},
      {u"x", u"*.*", true},
      {u"x.y", u"", false},
      {u"a.icns", u"*.;*.ICNS", true},
  };
  // The table shows that matching is case-insensitive, that spaces after ";" are allowed and empty
  // patterns are dropped, and that "*." matches only names without a dot. An empty filter matches
  // nothing.
  for (const auto& r : rows)
    EXPECT_EQ(BrowseFilterMatches(r.name, r.filter), r.matches) << WideToUtf8(r.name) << " " << WideToUtf8(r.filter);
}

// Folders are queued with their place among the folders (0, 1) and files with -1. Each file's
// image follows its type in this table: 11 for exe, 9 for no extension, 14 for txt.
TEST(BrowserWorkers, FileFinderListsFoldersFirstThenMatchingFiles) {
  struct {
    const char16_t* filter;
    std::vector<WideString> names;  // in queue order
    std::vector<int> at, images;
    int failAfter = -1;
  } rows[] = {
      {u"*.*",
       {u"a.EXE", u"Sub", u"readme", u"b.exe", u"c.txt", u"Two"},
       {-1, 0, -1, -1, -1, 1},
       {11, 0, 9, 11, 14, 0}},
      {u"*.EXE", {u"a.EXE", u"Sub", u"b.exe", u"Two"}, {-1, 0, -1, 1}, {11, 0, 11, 0}},
      {u"*.", {u"Sub", u"readme", u"Two"}, {0, -1, 1}, {0, 9, 0}},
      // The system fails after readme: what was found still comes, though batched.
      {u"*.*", {u"a.EXE", u"Sub", u"readme"}, {-1, 0, -1}, {11, 0, 9}, 6},
  };
  for (const auto& r : rows) {
    TFakeBrowserSystem system;
    FillFolders(system);
    system.failAfter = r.failAfter;
    TFakeBrowser browser;
    TBrowserWorkers workers;
    StartWorker<TtFileFinder>(workers, bwFiles, browser, system, [&](TtFileFinder& f) {
      f.Folder = u"C:\\F\\";
      f.Filter = r.filter;
      // The selection matches b.exe without regard to case.
      f.SelectName = u"B.EXE";
    });
    ASSERT_TRUE(PumpUntil([&] { return workers.Idle(); }));
    ASSERT_EQ(browser.entries.size(), r.names.size());
    for (size_t i = 0; i < r.names.size(); ++i) {
      const auto& e = browser.entries[i];
      EXPECT_EQ(e.name, r.names[i]);
      EXPECT_EQ(e.at, r.at[i]);
      EXPECT_EQ(e.image, r.images[i]);
      EXPECT_EQ(e.selected, e.name == u"b.exe");
      // Entries with a place are the openable folders, and those without one are files.
      EXPECT_EQ(e.data->Kind, e.at >= 0 ? bikOpenable : bikFile);
    }
    EXPECT_EQ(Calls(browser).substr(0, 6), "begin,");
    EXPECT_TRUE(Calls(browser).ends_with("end,columns"));
    // The reference slot is empty once the worker has finished.
    EXPECT_FALSE(workers.Reference(bwFiles)) << "the reference is cleared at the end";
    EXPECT_FALSE(browser.offThread);
    EXPECT_EQ(system.errorModes, 0) << "the error mode is restored";
  }
}

// The test builds workers directly to watch the reference slot without starting any thread.
TEST(BrowserWorkers, ASecondWorkerOfAKindIsRefusedWhileTheFirstIsReferenced) {
  TFakeBrowserSystem system;
  TFakeBrowser browser;
  TtBackProcess* reference = nullptr;
  TtFileFinder first(reference, browser, system);
  EXPECT_EQ(reference, &first);
  // A second worker on a slot that still holds the first throws from its constructor.
  try {
    TtFileFinder second(reference, browser, system);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Thread created while old still is referenced");
  }
  first.Cancel();
  EXPECT_EQ(reference, nullptr) << "cancelling clears the reference at once";
  {
    TtFileFinder never(reference, browser, system);
    EXPECT_EQ(reference, &never);
  }
  EXPECT_EQ(reference, nullptr) << "a worker freed before its start lets go of it";
}

// Each row holds a worker at one system call, cancels it there, then lets it
// go: nothing reaches the browser after the cancel, and the worker ends.
TEST(BrowserWorkers, CancelAtEveryStage) {
  struct {
    TBrowserWorkerKind kind;
    const char* at;
  } rows[] = {{bwFiles, "list"},  {bwFiles, "entry"},  {bwColumns, "info"},   {bwDrives, "drives"},
              {bwServers, "net"}, {bwServers, "next"}, {bwShares, "connect"}, {bwShares, "next"},
              {bwSearch, "list"}, {bwSearch, "entry"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.at) + " " + std::to_string(r.kind));
    TFakeBrowserSystem system;
    FillFolders(system);
    // The top level holds one domain, and server "\\S" has one disk share; together they give the
    // server and share workers a call at every gated point.
    system.network[u""] = {{u"WG", {}, {}, nkDomain, true, false}};
    system.shares[u"\\\\S"] = {{{u"\\\\S\\D", {}, {}, nkShare, false, true}}};
    // The worker blocks at the first system call of this name until the gate opens.
    system.gate.at = r.at;
    TFakeBrowser browser;
    TBrowserWorkers workers;
    // The column filler would write here, so it must stay empty after a cancel.
    TListItemData data;
    switch (r.kind) {
      case bwFiles:
        StartWorker<TtFileFinder>(workers, r.kind, browser, system, [](TtFileFinder& f) { f.Folder = u"C:\\F\\"; });
        break;
      case bwColumns:
        StartWorker<TtColumnFiller>(workers, r.kind, browser, system, [&](TtColumnFiller& f) {
          f.Files = {{u"C:\\F\\a.EXE", &data, 3, false, {}}};
        });
        break;
      case bwDrives:
        StartWorker<TtDriveFinder>(workers, r.kind, browser, system, [](TtDriveFinder&) {});
        break;
      case bwServers:
        StartWorker<TtServerFinder>(workers, r.kind, browser, system,
                                    [](TtServerFinder& f) { f.CheckedWorkgroups = u"wg"; });
        break;
      case bwShares:
        StartWorker<TtShareFinder>(workers, r.kind, browser, system, [](TtShareFinder& f) { f.Server = u"S"; });
        break;
      default:
        StartWorker<TtFileSearcher>(
            workers, r.kind, browser, system,
            [](TtFileSearcher& f) {
              f.Folder = u"C:\\F";
              f.Mask = u"*.*";
            },
            static_cast<TBrowserSearchSink&>(browser));
    }
    // Pumping while waiting also delivers any synchronised calls the worker queued before it
    // reached the gate, so "before" counts them.
    ASSERT_TRUE(PumpUntil([&] { return system.gate.Reached(); }));
    const size_t before = browser.calls.size();
    workers.Cancel(r.kind);
    EXPECT_FALSE(workers.Reference(r.kind));
    // The worker resumes after its cancel; none of what it finds after that may reach the browser.
    system.gate.Open();
    ASSERT_TRUE(PumpUntil([&] { return workers.Idle(); }));
    EXPECT_EQ(browser.calls.size(), before) << Calls(browser);
    EXPECT_EQ(data.Columns.Count(), 0);
  }
}

// Closing while the network hangs answers at once; the worker outlives the
// browser and never touches it again (ASan sees any use of the freed one).
TEST(BrowserWorkers, BrowserFreedWhileTheNetworkBlocks) {
  TFakeBrowserSystem system;
  system.network[u""] = {{u"WG", {}, {}, nkDomain, true, false}};
  // Both workers enumerate, so each of them blocks at its first Next.
  system.gate.at = "next";
  auto browser = std::make_unique<TFakeBrowser>();
  auto workers = std::make_unique<TBrowserWorkers>();
  StartWorker<TtServerFinder>(*workers, bwServers, *browser, system, [](TtServerFinder&) {});
  StartWorker<TtShareFinder>(*workers, bwShares, *browser, system, [](TtShareFinder& f) { f.Server = u"S"; });
  ASSERT_TRUE(PumpUntil([&] { return system.gate.Reached(); }));
  const auto start = std::chrono::steady_clock::now();
  // Freeing the workers while their threads are held retires them instead of waiting; the timing
  // check allows 500 ms for both frees.
  workers.reset();
  browser.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  // At least one retired worker is still held at the gate and so cannot be reaped yet.
  EXPECT_GE(ReapRetiredBrowserWorkers(), 1);
  system.gate.Open();
  // Once the gate opens, every retired worker finishes and nothing is left to reap.
  WaitForRetiredBrowserWorkers();
  EXPECT_EQ(ReapRetiredBrowserWorkers(), 0);
}

TEST(BrowserWorkers, ServersOfCheckedWorkgroupsAndTheMenuInSynchronisedCalls) {
  TFakeBrowserSystem system;
  system.network[u""] = {{u"Net", {}, {}, nkNetwork, true, false}};
  system.network[u"Net"] = {{u"HOME", {}, {}, nkDomain, true, false}, {u"WORK", {}, {}, nkDomain, true, false}};
  system.network[u"HOME"] = {{u"\\\\PC1", {}, u"Den", nkServer, false, false}};
  system.network[u"WORK"] = {{u"\\\\PC2", {}, {}, nkServer, false, false}};
  TFakeBrowser browser;
  TBrowserWorkers workers;
  StartWorker<TtServerFinder>(workers, bwServers, browser, system, [](TtServerFinder& f) {
    f.Workgroup = u"work";
    // Only HOME's servers are listed. WORK is the current workgroup, hence "seen current", but its
    // server is not queued.
    f.CheckedWorkgroups = u"Home,WORKS";  // whole names: WORK is not checked
    f.SelectName = u"pc1";
  });
  ASSERT_TRUE(PumpUntil([&] { return workers.Idle(); }));
  EXPECT_EQ(Calls(browser), "begin,unseen,seen,queue,seen current,end,drop");
  EXPECT_FALSE(browser.offThread) << "the menu changes only on the GUI thread";
  ASSERT_EQ(browser.entries.size(), 1u);
  EXPECT_EQ(browser.entries[0].name, u"PC1");
  EXPECT_TRUE(browser.entries[0].selected);
  // Servers are shown without their leading backslashes and with image 7; their columns are the
  // workgroup and the comment.
  EXPECT_EQ(browser.entries[0].image, 7);
  EXPECT_EQ(browser.entries[0].data->Columns.Strings(0), u"HOME");
  EXPECT_EQ(browser.entries[0].data->Columns.Strings(1), u"Den");

  // A container inside itself: the walk stops six levels down.
  system.network[u""] = system.network[u"X"] = {{u"X", {}, {}, nkContainer, true, false}};
  system.netOpens = 0;
  StartWorker<TtServerFinder>(workers, bwServers, browser, system, [](TtServerFinder&) {});
  ASSERT_TRUE(PumpUntil([&] { return workers.Idle(); }));
  EXPECT_EQ(system.netOpens, TtServerFinder::kMaxDepth);
}

TEST(BrowserWorkers, ShareOutcomesAndTheirMessages) {
  const TNetNode disk{u"\\\\S\\Data", {}, {}, nkShare, false, true};
  const TNetNode printer{u"\\\\S\\Print", {}, {}, nkShare, false, false};
  struct {
    std::uint32_t connectError;
    std::vector<std::vector<TNetNode>> blocks;
    bool shown;
    const char* message;  // caption of the box shown, "" for none
    const char* calls;
  } rows[] = {
      {0, {{printer, disk}, {disk}}, true, "", "shares,begin,queue,queue,end"},
      {0, {{printer}}, true, "No shares", "end"},
      {0, {}, false, "No shares", "end"},
      {53, {}, true, "No connection", "end"},
      {53, {}, false, "", "end"},                   // the browser moved on: no box
      {kNetConnectCancelled, {}, true, "", "end"},  // the user said no
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.calls);
    TFakeBrowserSystem system;
    system.shares[u"\\\\S"] = r.blocks;
    if (r.connectError) system.connectErrors[u"\\\\S"] = r.connectError;
    TFakeBrowser browser;
    browser.showsServer = r.shown;
    std::string shown;
    // Replaces the message hook and keeps the old one, which is put back before the checks.
    const TBrowserMessage previous = SetBrowserMessage([&](const WideString& caption, const WideString& body) {
      EXPECT_FALSE(body.empty());
      shown += WideToUtf8(caption);
    });
    TBrowserWorkers workers;
    StartWorker<TtShareFinder>(workers, bwShares, browser, system, [](TtShareFinder& f) {
      f.Server = u"S";
      f.Texts.NetworkOn = u"Shares of %s";
      f.Texts.NoSharesCaption = u"No shares", f.Texts.NoSharesBody = u"none";
      f.Texts.ConFailCaption = u"No connection", f.Texts.ConFailBody = u"failed";
    });
    ASSERT_TRUE(PumpUntil([&] { return workers.Idle(); }));
    SetBrowserMessage(previous);
    EXPECT_EQ(shown, r.message);
    EXPECT_EQ(Calls(browser), r.calls);
    // A successful connection reads every block plus one final Next that returns false: the first
    // row makes 3 calls. A failed connection makes none.
    EXPECT_EQ(system.nexts, static_cast<int>(r.blocks.size()) + (r.connectError ? 0 : 1))
        << "the listing ends at the first failure";
  }
}

namespace {
// a.EXE reads as size 10, dated 24.12.2020, named Alpha, and every other file as 300, 2.1.2021,
// Beta. Open and Close move a counter, so 0 at the end means each Open was closed.
struct FakeFields : TBrowseFieldReader {
  std::map<String, WideString> fields;
  int open = 0;
  bool Open(const WideString& path) override {
    ++open;
    fields = {{"SIZE", path.ends_with(u"a.EXE") ? u"10" : u"300"},
              {"DATE", path.ends_with(u"a.EXE") ? u"24.12.2020" : u"2.1.2021"},
              {"NAME", path.ends_with(u"a.EXE") ? u"Alpha" : u"Beta"}};
    return true;
  }
  WideString Field(const String& key) override { return fields[key]; }
  void Close() override { --open; }
};
}  // namespace

TEST(BrowserWorkers, SearchByPatternsSwitchesAndCriteria) {
  struct {
    const char16_t *mask, *criteria;
    bool recurse, hidden, readOnly, matchAll;
    std::vector<WideString> found;
  } rows[] = {
      {u"*.exe", u"", true, false, true, true, {u"C:\\F\\a.EXE", u"C:\\F\\b.exe", u"C:\\F\\Sub\\d.exe"}},
      {u"*.exe;*.txt", u"", false, false, true, true, {u"C:\\F\\a.EXE", u"C:\\F\\b.exe", u"C:\\F\\c.txt"}},
      {u"*.exe", u"", true, true, false, true, {u"C:\\F\\a.EXE", u"C:\\F\\Sub\\d.exe", u"C:\\F\\Sub\\h.exe"}},
      {u"*.exe", u"size<100;name=B*", true, false, true, true, {}},
      {u"*.exe",
       u"size<100;name=B*",
       true,
       false,
       true,
       false,
       {u"C:\\F\\a.EXE", u"C:\\F\\b.exe", u"C:\\F\\Sub\\d.exe"}},
      {u"*.exe", u"date>=1.1.2021;oops", true, false, true, true, {u"C:\\F\\b.exe", u"C:\\F\\Sub\\d.exe"}},
      {u"*.exe", u"date<31.12.2020", true, false, true, true, {u"C:\\F\\a.EXE"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(WideToUtf8(r.mask) + " " + WideToUtf8(r.criteria));
    TFakeBrowserSystem system;
    FillFolders(system);
    // Index 6 of FillFolders' listing is b.exe.
    system.folders[u"C:\\F\\"][6].Attributes = kFaReadOnly;  // b.exe
    system.folders[u"C:\\F\\"].push_back(Found(u"Loop", kFaDirectory | kFaReparsePoint));
    system.folders[u"C:\\F\\Sub\\"] = {Found(u"d.exe"), Found(u"h.exe", kFaHidden)};
    system.folders[u"C:\\F\\Loop\\"] = {Found(u"e.exe")};
    TFakeBrowser browser;
    auto fields = std::make_shared<FakeFields>();
    TBrowserWorkers workers;
    StartWorker<TtFileSearcher>(
        workers, bwSearch, browser, system,
        [&](TtFileSearcher& f) {
          // The results show the folder trimmed of its spaces and given its closing backslash.
          f.Folder = u" C:\\F ";
          f.Mask = r.mask;
          f.Criteria = r.criteria;
          f.Recurse = r.recurse, f.Hidden = r.hidden, f.ReadOnly = r.readOnly, f.MatchAll = r.matchAll;
          f.UseCriteria = true;
          f.DateOrder = "dd.mm.yyyy";
          f.Reader = fields;
        },
        static_cast<TBrowserSearchSink&>(browser));
    ASSERT_TRUE(PumpUntil([&] { return workers.Idle(); }));
    std::vector<WideString> expected = r.found;
    // The results are sorted because the order of the finds is not checked.
    std::sort(browser.found.begin(), browser.found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(browser.found, expected);
    EXPECT_TRUE(Calls(browser).ends_with("searched"));
    // Every field reader the search opened has been closed.
    EXPECT_EQ(fields->open, 0);
  }
}

TEST(BrowserWorkers, ColumnsAndDrives) {
  TFakeBrowserSystem system;
  FillFolders(system);
  system.folders[u"C:\\F\\"][3].WriteTime = 44189.5;  // a.EXE, 2020-12-24 12:00
  // Q: has type 9, which has no text among the six drive types; it shows an empty type column and
  // image -1.
  system.driveTypes = {{u"A:\\", 2}, {u"C:\\", 3}, {u"D:\\", 3}, {u"E:\\", 2}, {u"N:\\", 4}, {u"Q:\\", 9}};
  TFakeBrowser browser;
  TBrowserWorkers workers;
  TListItemData file, missing, folder;
  StartWorker<TtColumnFiller>(workers, bwColumns, browser, system, [&](TtColumnFiller& f) {
    // The folder sits at row 0 and the files at rows 1 and 2; gone.txt is not in any listing.
    f.Folders = {{u"C:\\F\\Sub", &folder, 0, false, {}}};
    f.Files = {{u"C:\\F\\a.EXE", &file, 1, false, {}}, {u"C:\\F\\gone.txt", &missing, 2, false, {}}};
    f.TypeFolder = u"Folder";
    f.DateOrder = "mm/dd/yyyy";
    // Appends an extra column to each file that is found; the folder's columns show no such value.
    f.FieldValues = [](const WideString&, TUcStringList& values) { values.Add(u"extra"); };
  });
  ASSERT_TRUE(PumpUntil([&] { return workers.Idle(); }));
  EXPECT_TRUE(Calls(browser).starts_with("filling,refresh") && Calls(browser).ends_with(",filled")) << Calls(browser);
  // All three rows are refreshed, including gone.txt, whose columns stay empty.
  EXPECT_EQ(browser.refreshedRows, 3);
  // The columns are size, lower-cased extension as type, the date in the given order, attributes
  // (four blanks when no flag is set), then the extra value.
  EXPECT_EQ(file.Columns.Text(), u"1500 B\r\nexe\r\n12/24/2020 12:00\r\n    \r\nextra\r\n");
  EXPECT_EQ(file.Size, 1500);
  EXPECT_EQ(folder.Columns.Text(), u"\r\nFolder\r\n\r\n    \r\n");
  EXPECT_EQ(missing.Columns.Count(), 0);
  // 1439.75 minutes is 23:59:45 on 24.12.2020, which rounds to the next minute. The text must roll
  // over to 25.12.2020 00:00 rather than pair the old day with 00:00.
  EXPECT_EQ(BrowseDateText(44189 + 1439.75 / 1440, "dd.mm.yyyy"), u"25.12.2020 00:00") << "not the day's own midnight";

  browser.calls.clear();
  StartWorker<TtDriveFinder>(workers, bwDrives, browser, system, [](TtDriveFinder& f) {
    f.Texts.Desktop = u"Desktop";
    f.Texts.MyDocuments = u"Documents";
    f.Texts.Compressed = u"packed";
    f.Texts.On = u"%s on %s";
    // Type i + 2 gets the text of its own number, so the type columns show digits; C: and D: (type
    // 3) show "3".
    for (int i = 0; i < 6; ++i) f.Texts.DriveTypes[i] = Utf8ToWide(std::to_string(i + 2));
    // The match is case-insensitive, so the D: entry at index 4 is the one selected.
    f.SelectPath = u"d:\\";
  });
  ASSERT_TRUE(PumpUntil([&] { return workers.Idle(); }));
  struct {
    const char16_t* name;
    int image;
    const char16_t* columns;
  } expected[] = {
      {u"Desktop", 8, u"4 KB\r\n2 KB\r\n\r\n\r\n"},
      {u"Documents", 0, u"4 KB\r\n2 KB\r\n\r\n\r\n"},
      {u"A: [VOLA]", 1, u"\r\n\r\n2\r\n\r\n"},
      {u"C: [VOLC]", 2, u"4 KB\r\n2 KB\r\n3\r\nNTFS\r\n"},
      {u"D: [VOLD]", 2, u"4 KB\r\n2 KB\r\n3\r\nNTFS (packed)\r\n"},
      {u"E: [VOLE]", 6, u"4 KB\r\n2 KB\r\n7\r\nNTFS\r\n"},
      {u"N: N on SRV", 3, u"4 KB\r\n2 KB\r\n4\r\nNTFS\r\n"},
      {u"Q: [VOLQ]", -1, u"4 KB\r\n2 KB\r\n\r\nNTFS\r\n"},
  };
  ASSERT_EQ(browser.entries.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const auto& e = browser.entries[i];
    EXPECT_EQ(e.name, expected[i].name);
    EXPECT_EQ(e.image, expected[i].image);
    EXPECT_EQ(e.data->Columns.Text(), expected[i].columns) << WideToUtf8(e.name);
    EXPECT_EQ(e.selected, i == 4);
  }
}

// A big folder's columns come from what its listing found, and the list
// hears of them a batch at a time, not a system call and a redraw a file.
TEST(BrowserWorkers, ColumnsOfABigFolderFromItsListingABatchAtATime) {
  // The first 2000 entries carry their listing's data (the true flag and Found), so the filler
  // need not ask the system about them.
  constexpr int kFiles = 2000;
  TFakeBrowserSystem system;
  TFakeBrowser browser;
  TBrowserWorkers workers;
  std::vector<TListItemData> data(kFiles + 1);
  FillFolders(system);
  StartWorker<TtColumnFiller>(workers, bwColumns, browser, system, [&](TtColumnFiller& f) {
    f.DateOrder = "dd.mm.yyyy";
    for (int i = 0; i < kFiles; ++i) {
      TColumnEntry e{u"C:\\Big\\f" + Utf8ToWide(std::to_string(i)) + u".txt", &data[i], i, true, {}};
      e.Found.Size = i;
      e.Found.Attributes = kFaReadOnly;
      f.Files.push_back(std::move(e));
    }
    // An entry the listing did not find (a search's) is asked for.
    f.Files.push_back({u"C:\\F\\c.txt", &data[kFiles], kFiles, false, {}});
  });
  ASSERT_TRUE(PumpUntil([&] { return workers.Idle(); }));
  // Only c.txt, which has no listing data, costs a FileInfo call.
  EXPECT_EQ(system.infos, 1);
  // Row 7 shows size 7 from its listing data, type txt, an empty date (its write time is 0), and
  // an R for read-only.
  EXPECT_EQ(data[7].Columns.Text(), u"7 B\r\ntxt\r\n\r\n  R \r\n");
  EXPECT_EQ(browser.refreshedRows, kFiles + 1);
  // 2001 rows in at most 40 refresh calls means about 50 rows or more per batch on average.
  EXPECT_LE(std::count(browser.calls.begin(), browser.calls.end(), "refresh"), kFiles / 50);
}

// The language manager: scanning and sorting, selection (and what it does not
// reload), lookups by index and name, fonts, listeners, and the process-wide
// manager with its settings and the lookups it gives the controls.
#include "kem3/framework/kemlan.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kem3/controls/kemlout.h"
#include "kem3/framework/kemcfg.h"
#include "kem3/framework/kemcolornames.h"
#include "kem3/framework/kemexe.h"
#include "kem3/framework/kemlanfail.h"
#include "kem3/framework/kemlantext.h"
#include "kemlan_test_support.h"
#include "platform/exception_handler.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/sysutils.h"
#include "support/temp_dir.h"

namespace {

using namespace lantest;

// Each test gets its own temporary folder and manager. Colour names are read through free
// functions and a selection rewrites them, so they are reset on both sides to keep one test's
// language out of the next.
class LanguageManagerTest : public testing::Test {
 protected:
  void SetUp() override { ResetColorNames(); }
  void TearDown() override { ResetColorNames(); }

  // Writes a tagged-block language file into the folder.
  void Add(const String& File, const String& Code, const String& Name, const String& Entries, double Scale = 1.0) {
    // Scale is set before serialising so that Lan3Bytes writes it into the file; the font test
    // reads 1.25 and 1.3125 back through the selected language.
    TLanCatalogue catalogue = Catalogue(Code, Name, Entries);
    catalogue.Scale = Scale;
    WriteFile(Dir.file(File), Lan3Bytes(catalogue));
  }
  // The "ov3" prefix decides which files count, which is why other.lan in the first test drops out
  // even though it is a valid catalogue.
  void Scan() { Manager.Scan(Dir.path().string(), "ov3"); }
  // Reads the names back in the manager's own index order, so a comparison with a list checks the
  // sort after Scan.
  std::vector<WideString> Names() const {
    std::vector<WideString> names;
    for (int i = 0; i < Manager.LanguageCount(); ++i) names.push_back(Manager.Language(i)->DisplayName);
    return names;
  }

  TempDir Dir;
  TLanguageManager Manager;
};

// The zulu file comes first by its display name, not its file name. Lowercase "deutsch" sits
// between "Afrikaans" and "English", so the sort ignores case, and code and name lookups ignore it
// too.
TEST_F(LanguageManagerTest, ScanKeepsValidFilesOfTheProgramSortedByDisplayName) {
  Add("ov3english.lan", "GB", "English", "0 A = a\n");
  Add("ov3deutsch.lan", "DE", "deutsch", "0 A = b\n");
  Add("ov3zulu.lan", "ZU", "Afrikaans", "0 A = c\n");
  Add("other.lan", "XX", "Another program's", "");
  // Damaged past a valid magic: the header promises blocks the file lacks.
  WriteFile(Dir.file("ov3broken.lan"), Lan3Bytes(Catalogue("XX", "Broken", "")).substr(0, 40));
  WriteFile(Dir.file("ov3notes.lan"), "just text");
  Scan();
  EXPECT_EQ(Names(), (std::vector<WideString>{u"Afrikaans", u"deutsch", u"English"}));
  EXPECT_EQ(Manager.CurrentLanguageIndex(), -1);
  EXPECT_EQ(Manager.IndexOfCode("de"), 1);
  EXPECT_EQ(Manager.IndexOfName(u"ENGLISH"), 2);
}

// The indices 0, 1, 2 and 4 make five slots. Slot 3 has no entry and reads as an empty text, not
// the default. ";note" binds no name but its text is still reachable by index 1.
TEST_F(LanguageManagerTest, SelectionLoadsTextsAndBindsNames) {
  Add("ov3a.lan", "US", "English", "0 Ok = OK\n1 ;note = comment\n2 Cancel = Cancel\n4 ok2 = x\n");
  Scan();
  // -1 means languages exist but none is selected; the empty-folder test shows -2 when there are
  // none at all.
  EXPECT_EQ(Manager.FindTextIndex("Ok"), -1);  // nothing selected yet
  ASSERT_TRUE(Manager.SelectLanguage(0));
  EXPECT_EQ(Manager.CurrentLanguageIndex(), 0);
  EXPECT_EQ(Manager.TextCount(), 5);
  EXPECT_EQ(Manager.FindTextIndex("ok"), 0);
  EXPECT_EQ(Manager.FindTextIndex("CANCEL"), 2);
  EXPECT_EQ(Manager.FindTextIndex(";note"), -1);
  EXPECT_EQ(Manager.FindTextIndex("Missing"), -1);
  EXPECT_EQ(Manager.Translate("cancel", u"?"), u"Cancel");
  EXPECT_EQ(Manager.Translate("Missing", u"?"), u"?");
  EXPECT_EQ(Manager.TranslateIndex(1, u"?"), u"comment");
  EXPECT_EQ(Manager.TranslateIndex(3, u"?"), u"");
  EXPECT_EQ(Manager.TranslateIndex(5, u"?"), u"?");
  EXPECT_EQ(Manager.TranslateIndex(-1, u"?"), u"?");
}

// -2 separates "no language at all" from the -1 of an unbound name, and SelectLanguage refuses an
// index into an empty list.
TEST_F(LanguageManagerTest, WithoutAnyLanguageNamesAreNotFoundAtAll) {
  Scan();
  EXPECT_EQ(Manager.FindTextIndex("Ok"), -2);
  EXPECT_EQ(Manager.Translate("Ok", u"default"), u"default");
  EXPECT_FALSE(Manager.SelectLanguage(0));
}

// Lookups ignore case, so "Same" and "SAME" collide; the name at index 0 wins and the second is
// never bound.
TEST_F(LanguageManagerTest, TheFirstOfTwoEqualNamesIsBound) {
  TLanCatalogue catalogue = Catalogue("US", "English", "0 - = first\n1 - = second\n");
  catalogue.Modules[0].Names = {"Same", "SAME"};
  // Opening the bytes directly adds a language without a folder or a Scan.
  Manager.AddLanguage(Open(Lan3Bytes(catalogue)));
  ASSERT_TRUE(Manager.SelectLanguage(0));
  EXPECT_EQ(Manager.FindTextIndex("same"), 0);
}

// The file is rewritten after the first selection. The plain reselect returns false and keeps
// "old", so the new file is not read. Passing the module name forces a read, and index 0 then
// gives the Clock module's text.
TEST_F(LanguageManagerTest, SelectingTheSelectedLanguageAgainDoesNotReload) {
  Add("ov3a.lan", "US", "English", "0 A = old\n@module Clock\n0 A = clock\n");
  Scan();
  ASSERT_TRUE(Manager.SelectLanguage(0));
  Add("ov3a.lan", "US", "English", "0 A = new\n@module Clock\n0 A = new clock\n");
  EXPECT_FALSE(Manager.SelectLanguage(0));
  EXPECT_EQ(Manager.TranslateIndex(0, u""), u"old");
  // With a module name it reads again.
  EXPECT_TRUE(Manager.SelectLanguage(0, "Clock"));
  EXPECT_EQ(Manager.TranslateIndex(0, u""), u"new clock");
}

// Index 7 is out of range and falls to the English entry (code GB) at index 1; -1 does the same,
// which "Hello" confirms. Unknown codes and names only return false.
TEST_F(LanguageManagerTest, AnIndexOutOfRangeSelectsEnglish) {
  Add("ov3a.lan", "DE", "Deutsch", "0 A = Hallo\n");
  Add("ov3b.lan", "GB", "English", "0 A = Hello\n");
  Scan();
  ASSERT_TRUE(Manager.SelectLanguage(0));
  EXPECT_TRUE(Manager.SelectLanguage(7));
  EXPECT_EQ(Manager.CurrentLanguageIndex(), 1);
  EXPECT_TRUE(Manager.SelectLanguageByCode("de"));
  EXPECT_TRUE(Manager.SelectLanguage(-1));
  EXPECT_EQ(Manager.TranslateIndex(0, u""), u"Hello");
  EXPECT_FALSE(Manager.SelectLanguageByCode("FR"));
  EXPECT_FALSE(Manager.SelectLanguageByName(u"Fran\u00e7ais"));
}

// Both failures happen after a good scan: once the file is removed, once it is shortened by 8
// bytes. Each time OnFailed gets the file path, the code known from the scan and a message, and
// Deutsch stays selected.
TEST_F(LanguageManagerTest, ALanguageThatDoesNotReadIsToldAndTheSelectionStays) {
  Add("ov3a.lan", "DE", "Deutsch", "0 A = Hallo\n");
  Add("ov3b.lan", "US", "English", "0 A = Hello\n");
  Scan();
  std::vector<TLanguageFailure> told;
  Manager.OnFailed = [&](const TLanguageFailure& failure) { told.push_back(failure); };
  ASSERT_TRUE(Manager.SelectLanguage(0));
  // Gone since the scan, then damaged past its header.
  std::filesystem::remove(Dir.path() / "ov3b.lan");
  EXPECT_FALSE(Manager.SelectLanguage(1));
  const std::string good = Lan3Bytes(Catalogue("US", "English", "0 A = Hello\n"));
  WriteFile(Dir.file("ov3b.lan"), good.substr(0, good.size() - 8));
  EXPECT_FALSE(Manager.SelectLanguage(1));
  EXPECT_EQ(Manager.Translate("A", u"default"), u"Hallo");
  ASSERT_EQ(told.size(), 2u);
  for (const TLanguageFailure& failure : told) {
    EXPECT_EQ(failure.FileName, Dir.file("ov3b.lan"));
    EXPECT_EQ(failure.Code, "US");
    EXPECT_FALSE(failure.Message.empty());
  }
}

// With nothing selected, font 0 is Tahoma 8 at scale 1. At scale 1.25, 8 gives 10 and 10 gives
// 12.5, rounded to 12. At 1.3125, 8 gives 10.5, rounded to 10. Font slot 1 and the unknown
// language 5 fall back to Tahoma 8.
TEST_F(LanguageManagerTest, FontsAndTheScaleOfTheSelectedLanguage) {
  EXPECT_EQ(Manager.CurrentFontName(0), "Tahoma");
  EXPECT_EQ(Manager.CurrentFontSize(0), 8);
  EXPECT_EQ(Manager.ScaleFontSize(8), 8);
  Add("ov3a.lan", "DE", "Deutsch", "@font Arial 9\n", 1.25);
  Add("ov3b.lan", "XX", "Other", "", 1.3125);
  Scan();
  ASSERT_TRUE(Manager.SelectLanguage(0));
  EXPECT_EQ(Manager.CurrentFontScale(), 1.25);
  EXPECT_EQ(Manager.CurrentFontName(0), "Arial");
  EXPECT_EQ(Manager.CurrentFontSize(0), 9);
  EXPECT_EQ(Manager.CurrentFontName(1), "Tahoma");
  EXPECT_EQ(Manager.CurrentFontSize(1), 8);
  EXPECT_EQ(Manager.ScaleFontSize(8), 10);
  EXPECT_EQ(Manager.ScaleFontSize(10), 12);  // 12.5: halves go to the even neighbour
  ASSERT_TRUE(Manager.SelectLanguage(1));
  EXPECT_EQ(Manager.ScaleFontSize(8), 10);  // 10.5
  EXPECT_EQ(Manager.FontName(5, 0), "Tahoma");
  EXPECT_EQ(Manager.FontSize(5, 0), 8);
}

// Bar-separated fields replace names in order; empty fields and missing fields keep the built-in
// name. So index 2 stays "Green", and "Grau 60%", the third field of Ext1, lands at 18.
TEST_F(LanguageManagerTest, ColourNamesFollowTheSelectedLanguage) {
  Add("ov3a.lan", "DE", "Deutsch",
      "0 ColorNames = Schwarz|Kastanie\n1 ColorNamesExt1 = ||Grau 60%\n2 ColorNamesExt5 = Braun 1\n");
  Scan();
  ASSERT_TRUE(Manager.SelectLanguage(0));
  EXPECT_EQ(ColorName(0), u"Schwarz");
  EXPECT_EQ(ColorName(1), u"Kastanie");
  EXPECT_EQ(ColorName(2), u"Green");
  EXPECT_EQ(ColorName(18), u"Grau 60%");
  EXPECT_EQ(ColorName(40), u"Blue 1");  // no ColorNamesExt3: the names stay
  EXPECT_EQ(ColorName(72), u"Braun 1");
}

// RegisterListener returns the id that UnregisterListener takes. The second listener's throw goes
// to the installed exception handler and the third still runs.
TEST_F(LanguageManagerTest, ListenersHearEveryChangeInOrderEvenWhenOneFails) {
  Add("ov3a.lan", "DE", "Deutsch", "");
  Add("ov3b.lan", "US", "English", "");
  Scan();
  std::vector<String> heard;
  int second = 0;
  Manager.RegisterListener([&] { heard.push_back("first"); });
  second = Manager.RegisterListener([&] {
    heard.push_back("second");
    throw Exception("broken form");
  });
  const int third = Manager.RegisterListener([&] { heard.push_back("third"); });

  std::vector<String> reported;
  // The previous handler is restored at once, so the second selection below runs with it and the
  // throw escapes only after all three listeners have run.
  TExceptionHandler previous = SetExceptionHandler([&](TObject*, std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const Exception& e) {
      reported.push_back(e.Message);
    }
  });
  EXPECT_TRUE(Manager.SelectLanguage(0));
  SetExceptionHandler(previous);
  EXPECT_EQ(heard, (std::vector<String>{"first", "second", "third"}));
  EXPECT_EQ(reported, std::vector<String>{"broken form"});

  // Without a handler the first error comes out once everyone was told.
  heard.clear();
  EXPECT_THROW(Manager.SelectLanguage(1), Exception);
  EXPECT_EQ(heard, (std::vector<String>{"first", "second", "third"}));

  Manager.UnregisterListener(second);
  Manager.UnregisterListener(third);
  heard.clear();
  EXPECT_TRUE(Manager.SelectLanguage(0));
  EXPECT_EQ(heard, std::vector<String>{"first"});
}

// The first listener removes the second during the same notification, and the removal takes effect
// before the second's turn comes.
TEST_F(LanguageManagerTest, AListenerMayUnregisterAnotherThatIsStillToCome) {
  Add("ov3a.lan", "US", "English", "");
  Scan();
  int later = 0;
  bool laterCalled = false;
  Manager.RegisterListener([&] { Manager.UnregisterListener(later); });
  later = Manager.RegisterListener([&] { laterCalled = true; });
  EXPECT_TRUE(Manager.SelectLanguage(0));
  EXPECT_FALSE(laterCalled);
}

// An old-format file with LZSS-packed names and XOR-masked texts is found by the same scan and
// selected by code like any new-format file.
TEST_F(LanguageManagerTest, OldFormatFilesTakePartLikeTheOthers) {
  WriteFile(Dir.file("ov3old.lan"),
            Lan2Bytes(Catalogue("NL", "Nederlands", "0 Yes = Ja\n"), lan2::kNamesLzss | lan2::kTextsXor));
  Add("ov3b.lan", "US", "English", "0 Yes = Yes\n");
  Scan();
  ASSERT_TRUE(Manager.SelectLanguageByCode("NL"));
  EXPECT_EQ(Manager.Translate("yes", u""), u"Ja");
}

// ---- The process-wide manager, with its folder beside the program

class ProcessLanguages : public testing::Test {
 protected:
  // The program file name is placed in the temporary folder, so the process-wide functions look
  // for languages in Dir/Language and keep settings in Dir/ov3.ini.
  void SetUp() override {
    ResetColorNames();
    std::filesystem::create_directories(Dir.path() / "Language");
    SetProgramFileName(Dir.file("ov3.exe"));
  }
  // DoneLanguages is given false here, while the tests that check the ini call it with true to
  // have the selection written.
  void TearDown() override {
    DoneLanguages(false);
    SetProgramFileName("");
    ResetColorNames();
  }
  void Add(const String& File, const String& Code, const String& Name, const String& Entries) {
    WriteFile(Dir.file("Language/" + File), Lan3Bytes(Catalogue(Code, Name, Entries)));
  }
  // The program's ini object is freed before reading, so the value comes from the file on disk.
  String Ini(const String& Section, const String& Key) {
    FreeIniFile();
    TIniFile ini(Dir.file("ov3.ini"));
    return ini.ReadString(Section, Key, "<missing>");
  }

  TempDir Dir;
};

// With no ini, the GB English entry is chosen. Out-of-range indices give an empty code and a null
// flag, while a real language has a flag.
TEST_F(ProcessLanguages, EnglishIsChosenWhenNoStoredCodeMatches) {
  Add("ov3a.lan", "AA", "Aardvark", "0 Ok = Aa\n");
  Add("ov3b.lan", "GB", "English", "0 Ok = OK\n");
  InitLanguages();
  EXPECT_EQ(LanguageCount(), 2);
  EXPECT_EQ(LanguageDisplayName(0), u"Aardvark");
  EXPECT_EQ(LanguageDisplayName(1), u"English");
  EXPECT_EQ(CurrentLanguageIndex(), 1);
  EXPECT_EQ(LanguageCode(5), "");
  EXPECT_EQ(LanguageFlag(5), nullptr);
  EXPECT_NE(LanguageFlag(0), nullptr);
}

// The stored "aa" matches "AA" regardless of case. Saving writes the code as the file spells it:
// "US", not "english".
TEST_F(ProcessLanguages, TheStoredCodeIsSelectedAndWrittenBack) {
  WriteFile(Dir.file("ov3.ini"), "[Language]\r\nCurrent=aa\r\n");
  Add("ov3a.lan", "AA", "Aardvark", "0 Ok = Aa\n");
  Add("ov3b.lan", "US", "English", "0 Ok = OK\n");
  InitLanguages();
  EXPECT_EQ(CurrentLanguageIndex(), 0);
  EXPECT_EQ(Translate("ok", u""), u"Aa");
  ASSERT_TRUE(SelectLanguageByName(u"english"));
  SaveLanguageSelection("Language", "Current");
  EXPECT_EQ(Ini("Language", "Current"), "US");
}

// A stored language that does not read, at the scan or when selected, leaves
// the program in its own texts, is told once with its file and why, and stays
// stored.
TEST_F(ProcessLanguages, AStoredLanguageThatDoesNotReadIsToldAndStaysStored) {
  // The catalogue is written with its blocks stored plain; each copy then has one block's kind set
  // to zlib, so that block can no longer be read. texts changes the ttxt block, and title changes
  // the block right after the header.
  const std::string good = Lan3Bytes(Catalogue("DE", "Deutsch", "0 Ok = Gut\n"), nullptr, false);
  std::string texts = good, title = good;  // stored bytes marked as zlib data
  PutInt32(texts, texts.rfind("ttxt") + 8, kLanBlockZlib);
  PutInt32(title, kLan3HeaderSize + 8, kLanBlockZlib);
  TLanCatalogue large = Catalogue("DE", "Deutsch", "");
  // One string more than the per-module limit, so the failure is marked as over budget rather than
  // damaged.
  large.Modules[0].Texts.assign(kLanMaxModuleStrings + 1, "x");
  large.Modules[0].Names.assign(kLanMaxModuleStrings + 1, "");
  const struct {
    const char* Name;
    std::string Bytes;
    String Stored;
    bool OverBudget;
  } cases[] = {
      {"damaged texts", texts, "DE", false},
      {"damaged title", title, "de", false},
      {"texts beyond the budget", Lan3Bytes(large), "DE", true},
  };
  // Each case rewrites the ini and initialises again. The stored code comes back exactly as
  // written, so even the lowercase "de" is kept rather than normalised or cleared.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FreeIniFile();
    WriteFile(Dir.file("ov3.ini"), "[Language]\r\nCurrent=" + c.Stored + "\r\n");
    Add("ov3english.lan", "US", "English", "0 Ok = OK\n");
    WriteFile(Dir.file("Language/ov3german.lan"), c.Bytes);
    InitLanguages();
    TLanguageFailure failure;
    ASSERT_TRUE(TakeLanguageFailure(failure));
    EXPECT_FALSE(TakeLanguageFailure(failure)) << "told once";
    EXPECT_EQ(CurrentLanguageIndex(), -1);
    EXPECT_EQ(Translate("Ok", u"built-in"), u"built-in");
    EXPECT_EQ(failure.FileName, Dir.file("Language") + PathDelim + "ov3german.lan");
    EXPECT_EQ(failure.Code, "DE");
    EXPECT_EQ(failure.OverBudget, c.OverBudget);
    cfgLanguageSaver("Language", "Current");
    DoneLanguages(true);
    EXPECT_EQ(Ini("Language", "Current"), c.Stored);
  }
}

// damaged is not over budget and uses the unreadable wording; large uses the too-large wording.
// With no language, the built-in English texts fill the same slots.
TEST_F(ProcessLanguages, TheFailureIsToldInTheLanguageShownWithTheFileAndWhy) {
  const TLanguageFailure damaged{"C:\\Orvanel\\Language\\ov3french.lan", "FR", "Block at 40", false};
  const TLanguageFailure large{"ov3french.lan", "FR", "8193 strings", true};
  // Without a language: the program's own texts.
  EXPECT_EQ(LanguageFailureCaption(), u"Language file");
  EXPECT_EQ(LanguageFailureText(damaged, true, u""),
            u"The language file C:\\Orvanel\\Language\\ov3french.lan cannot be used: it cannot be read (Block at "
            u"40).\n\nOrvanel shows its built-in texts. The language chosen in the settings stays chosen and applies "
            u"again once the file is mended.");
  Add("ov3german.lan", "DE", "Deutsch",
      "800 Language_Failed_Caption = Sprachdatei\n801 Language_Failed = Datei %s: %s\n"
      "802 Language_Failed_Unreadable = unlesbar (%s).\n803 Language_Failed_TooLarge = zu gro\xC3\x9F (%s).\n"
      "805 Language_Failed_Stays = Es bleibt %s.\n");
  InitLanguages();
  EXPECT_EQ(LanguageFailureCaption(), u"Sprachdatei");
  EXPECT_EQ(LanguageFailureText(large, false, u"Deutsch"),
            u"Datei ov3french.lan: zu gro\u00df (8193 strings).\n\nEs bleibt Deutsch.");
}

// The translate hook finds an entry by its name ignoring case, or by its index written as text:
// "1" reaches the entry named "-". An unknown key gives an empty text. DoneLanguages(true) clears
// the hook and lookups and writes "US".
TEST_F(ProcessLanguages, ControlsAndSettingsGetTheirTextsFromTheSelectedLanguage) {
  Add("ov3b.lan", "US", "English", "0 Button_Ok = &OK\n1 - = Page\n2 Methods = Slide|Jump\n");
  EXPECT_EQ(LanguageTextIndex("Button_Ok"), -2);
  InitLanguages();
  EXPECT_EQ(LanguageTextIndex("Button_Ok"), 0);
  EXPECT_EQ(LanguageText(0, u"?"), u"&OK");
  EXPECT_EQ(LanguageText(9, u"?"), u"?");
  ASSERT_TRUE(cfgTranslateHook);
  EXPECT_EQ(cfgTranslateHook("1"), u"Page");
  EXPECT_EQ(cfgTranslateHook("methods"), u"Slide|Jump");
  EXPECT_EQ(cfgTranslateHook("Unknown"), u"");
  ASSERT_TRUE(cfgLanguageSaver);

  DoneLanguages(true);
  EXPECT_EQ(LanguageTextIndex("Button_Ok"), -2);
  EXPECT_EQ(LanguageText(0, u"?"), u"?");
  EXPECT_FALSE(cfgTranslateHook);
  EXPECT_EQ(Ini("Language", "Current"), "US");
}

// The style is added before InitLanguages and still follows each selection. "kemlanfont:1" takes
// the name of language font 1, English has none and gives Tahoma, but the size stays the style's
// 11, not the font's 10.
TEST_F(ProcessLanguages, TextStylesOnLanguageFontsFollowTheSelection) {
  Add("ov3a.lan", "AA", "Aardvark", "@font Verdana 9\n@font Courier 10\n");
  Add("ov3b.lan", "US", "English", "@font Tahoma 8\n");
  ClearTextStyles();
  TKemTextStyle* style = AddTextStyle("lan", "kemlanfont:1", 11, clBlack, kaLeft, TRect{});
  InitLanguages();
  EXPECT_EQ(style->Font.Name(), "Tahoma");  // English has no font 1
  ASSERT_TRUE(SelectLanguageByName(u"Aardvark"));
  EXPECT_EQ(style->Font.Name(), "Courier");
  EXPECT_EQ(style->Font.Size(), 11);
  ClearTextStyles();
}

// With nothing selected, DoneLanguages(true) writes no Current key at all.
TEST_F(ProcessLanguages, AnEmptyFolderLeavesEveryTextItsDefault) {
  InitLanguages();
  EXPECT_EQ(LanguageCount(), 0);
  EXPECT_EQ(CurrentLanguageIndex(), -1);
  EXPECT_EQ(FindTextIndex("x"), -2);
  EXPECT_EQ(TranslateIndex(0, u"d"), u"d");
  EXPECT_EQ(CurrentLanguageFontScale(), 1.0);
  DoneLanguages(true);
  EXPECT_EQ(Ini("Language", "Current"), "<missing>");
}

}  // namespace

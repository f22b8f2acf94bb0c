// The skin list: which definitions a scan takes and in what order, the
// selection rules, and the selection kept in the settings file.
#include "kem3/graphics/vosskinlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include "kem3/framework/kemexe.h"
#include "kem3/pictures/kemimage.h"
#include "platform/inifile.h"
#include "vosskin_fixture.h"

namespace {

using namespace vosskintest;

// The trailing layout element holds a section per layout id: "a" has mode verticalup and one
// texture, and "b" is empty. The selection test relies on this.
std::string Definition(const std::string& Title, const std::string& Layouts) {
  return "<?xml version=\"1.0\"?><vosskindefinition title=\"" + Title + "\">" + Layouts +
         "<layout><a mode=\"verticalup\"><textures><texture name=\"t\"><color value=\"010203\"/></texture></textures>"
         "</a><b/></layout></vosskindefinition>";
}

// The skin list and the program file name live outside the fixture, so TearDown clears both before
// the next test.
class VosSkinListTest : public testing::Test {
 protected:
  void Add(const std::string& Folder, const std::string& Xml) {
    // An empty Folder writes straight into Skins, giving the root definition.
    const auto dir = Dir.path() / "Skins" / Folder;
    std::filesystem::create_directories(dir);
    WriteText((dir / "skin.xml").string(), Xml);
  }
  std::string Skins() const { return (Dir.path() / "Skins").string(); }
  void TearDown() override {
    FreeSkinList();
    SetProgramFileName("");
  }
  TempDir Dir;
};

// Of six folders three count. "broken" is no XML, "foreign" has another root element, and "empty"
// has no skin.xml. Only the root's place is fixed, so the others are sorted. Layouts read as
// id=title whatever their element names, comments are skipped, and none gives default=Default.
TEST_F(VosSkinListTest, AScanTakesTheRootDefinitionFirstAndSkipsWhatIsNoSkin) {
  Add("", Definition("Root", "<layouts><l id=\"a\" title=\"A\"/></layouts>"));
  Add("broken", "\x01\x02 no xml here <<<");
  Add("foreign", "<?xml version=\"1.0\"?><other title=\"X\"/>");
  Add("bare", Definition("Bare", "<layouts></layouts>"));
  Add("two",
      Definition("Two", "<layouts><x id=\"a\" title=\"First\"/><!-- c --><y id=\"b\" title=\"Second\"/></layouts>"));
  std::filesystem::create_directories(Dir.path() / "Skins" / "empty");
  // Only "bare" gets a picture, and at 8 by 6 it fits the 100 by 100 box without being enlarged.
  WritePicture((Dir.path() / "Skins" / "bare" / "skin.png").string(), 8, 6, false,
               [](int, int) { return 0xFF336699u; });

  ScanSkinsIn(Skins());
  ASSERT_EQ(GetSkinCount(), 3);
  EXPECT_EQ(GetSkinTitle(0), "Root");
  std::vector<std::pair<String, String>> found;  // title, layout lines
  for (int i = 1; i < GetSkinCount(); ++i) found.emplace_back(GetSkinTitle(i), GetSkinLayouts(i)->CommaText());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::pair<String, String>>{{"Bare", "default=Default"}, {"Two", "a=First,b=Second"}}));
  for (int i = 0; i < GetSkinCount(); ++i) {
    const std::unique_ptr<TBitmap> preview = LoadSkinPreview(i, 100, 100);
    EXPECT_EQ(preview ? preview->Width() : 0, GetSkinTitle(i) == "Bare" ? 8 : 0);
  }
  // Found but not loaded yet; the getters check their index.
  EXPECT_EQ(GetSelectedSkinIndex(), 0);
  EXPECT_EQ(GetSelectedLayoutIndex(), -1);
  // The getters give an empty title and null results for out-of-range indexes.
  EXPECT_EQ(GetSkinTitle(3), "");
  EXPECT_EQ(GetSkinLayouts(-1), nullptr);
  EXPECT_EQ(LoadSkinPreview(9, 100, 100), nullptr);
}

// Previews cost nothing until shown: the scan reads none, and one is read
// reduced to the box it is shown in, or not at all when it is too large.
TEST_F(VosSkinListTest, PreviewsAreReadOnlyWhenShownReducedAndWithinABudget) {
  for (const char* name : {"huge1", "huge2", "huge3", "wide"}) Add(name, Definition(name, ""));
  // The three huge pictures must give no preview at all.
  for (const char* name : {"huge1", "huge2", "huge3"})
    WriteLargePicture((Dir.path() / "Skins" / name / "skin.png").string(), 8000);
  WritePicture((Dir.path() / "Skins" / "wide" / "skin.png").string(), 320, 128, true,
               [](int x, int) { return x < 160 ? 0xFFFF0000u : 0x800000FFu; });
  // The clock starts before the scan, so the scan and all four preview loads share the bound
  // below.
  const auto start = std::chrono::steady_clock::now();
  ScanSkinsIn(Skins());
  ASSERT_EQ(GetSkinCount(), 4);
  for (int i = 0; i < GetSkinCount(); ++i) {
    const std::unique_ptr<TBitmap> preview = LoadSkinPreview(i, 162, 54);
    if (GetSkinTitle(i) != "wide") {
      EXPECT_EQ(preview, nullptr) << GetSkinTitle(i);
      continue;
    }
    ASSERT_NE(preview, nullptr);
    // 320 by 128 in a 162 by 54 box is limited by height: 54 / 128 scales 320 to 135.
    EXPECT_EQ(preview->Width(), 135);
    EXPECT_EQ(preview->Height(), 54);
    EXPECT_EQ(preview->PixelFormat(), pf32bit);
    // Each half keeps its colour and alpha (up to the filter's rounding).
    const TColor left = preview->PixelColor(10, 10);
    // TColor keeps red in its low byte and blue in bits 16 to 23. Preview x 130 maps near source x
    // 308, in the blue half at alpha 0x80.
    EXPECT_NEAR(left & 0xFF, 0xFF, 2);
    EXPECT_NEAR((left >> 16) & 0xFF, 0, 2);
    EXPECT_NEAR(GetPixelAlpha(*preview, 10, 10), 0xFF, 2);
    EXPECT_NEAR(GetPixelAlpha(*preview, 130, 10), 0x80, 2);
  }
  // Three pictures of 64 megapixels decoded would take many seconds here.
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 4);
}

// Steps run in order, and each sees the selection the one before left.
TEST_F(VosSkinListTest, SelectionLoadsALayoutOnceAndNamesFindTheirSkin) {
  // Two skins of one title: the root one has layout "a" only, the other "a" and "b".
  Add("", Definition("Twin", "<layouts><l id=\"a\" title=\"A\"/></layouts>"));
  Add("1", Definition("Twin", "<layouts><l id=\"a\" title=\"A\"/><l id=\"b\" title=\"B\"/></layouts>"));
  ScanSkinsIn(Skins());
  ASSERT_EQ(GetSkinCount(), 2);
  struct Step {
    const char* what;
    std::function<bool()> call;
    bool result;
    int skin, layout;
  };
  // Out-of-range indexes, and layout 1 of the root skin, which has only "a", fail and leave 0 and
  // -1. Choosing the current pair again returns false. By name, case is ignored and the first skin
  // with the layout wins.
  const Step steps[] = {
      {"bad skin", [] { return SelectSkin(-1, 0); }, false, 0, -1},
      {"bad skin", [] { return SelectSkin(2, 0); }, false, 0, -1},
      {"bad layout", [] { return SelectSkin(0, 1); }, false, 0, -1},
      {"first", [] { return SelectSkin(0, 0); }, true, 0, 0},
      {"same again", [] { return SelectSkin(0, 0); }, false, 0, 0},
      {"other skin", [] { return SelectSkin(1, 1); }, true, 1, 1},
      {"by name, the first has it", [] { return SelectSkinByName("TWIN", "A"); }, true, 0, 0},
      {"by name, only the second has it", [] { return SelectSkinByName("twin", "b"); }, true, 1, 1},
      {"by name, unknown", [] { return SelectSkinByName("Twin", "zz"); }, false, 1, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(s.call(), s.result);
    EXPECT_EQ(GetSelectedSkinIndex(), s.skin);
    EXPECT_EQ(GetSelectedLayoutIndex(), s.layout);
  }
  // Layout "b" is empty; "a" has the texture and the mode.
  EXPECT_EQ(CurrentSkin()->TextureCount(), 0);
  EXPECT_EQ(ReadSkinLayoutValue("mode"), "");
  SelectSkin(1, 0);
  EXPECT_EQ(CurrentSkin()->TextureCount(), 1);
  EXPECT_EQ(ReadSkinLayoutValue("mode"), "verticalup");
}

TEST_F(VosSkinListTest, TheSettingsFileKeepsTheSelection) {
  SetProgramFileName(Dir.file("ov3.exe"));
  Add("one", Definition("One", "<layouts><l id=\"a\" title=\"A\"/><l id=\"b\" title=\"B\"/></layouts>"));
  // Layout "B" picks index 1, an unknown layout falls back to layout 0, and an unknown or empty
  // title to skin 0. Saving always writes the title One and the layout's id, a or b.
  const struct {
    const char* title;
    const char* layout;
    int skin, selected;
  } cases[] = {{"One", "B", 0, 1}, {"One", "nosuch", 0, 0}, {"Gone", "a", 0, 0}, {"", "", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.title) + "/" + c.layout);
    GetIniFile()->WriteString("Skin", "Current", c.title);
    GetIniFile()->WriteString("Skin", "Layout", c.layout);
    ScanSkinsIn(Skins());
    LoadSkinSelection("Skin", "Current", "Layout");
    EXPECT_EQ(GetSelectedSkinIndex(), c.skin);
    EXPECT_EQ(GetSelectedLayoutIndex(), c.selected);
    SaveSkinSelection("Skin", "Current", "Layout");
    EXPECT_EQ(GetIniFile()->ReadString("Skin", "Current", ""), "One");
    EXPECT_EQ(GetIniFile()->ReadString("Skin", "Layout", ""), c.selected ? "b" : "a");
  }
  // No skins: nothing selected, nothing written.
  std::filesystem::remove_all(Dir.path() / "Skins");
  GetIniFile()->WriteString("Skin", "Current", "kept");
  ScanSkinsIn(Skins());
  LoadSkinSelection("Skin", "Current", "Layout");
  EXPECT_EQ(GetSelectedSkinIndex(), -1);
  SaveSkinSelection("Skin", "Current", "Layout");
  EXPECT_EQ(GetIniFile()->ReadString("Skin", "Current", ""), "kept");
  // With no skins, CurrentSkin still returns an object.
  EXPECT_NE(CurrentSkin(), nullptr);
}

}  // namespace

// What a skin may cost and what its numbers may be: shared pictures, budgets,
// the fallback to the default skin, number ranges, the hint's own texture copy.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "kem3/graphics/vosskin.h"
#include "kem3/graphics/vosskinlist.h"
#include "kem3/graphics/vosskinpixels.h"
#include "vosskin_fixture.h"

namespace {

using namespace vosskintest;

std::string Skin(const std::string& Title, const std::string& Layout) {
  return "<?xml version=\"1.0\"?><vosskindefinition title=\"" + Title + "\"><layout><default>" + Layout +
         "</default></layout></vosskindefinition>";
}

std::string Textures(int Count, const std::string& File, bool Stretch) {
  std::string xml = "<textures>";
  for (int i = 0; i < Count; ++i)
    xml += "<texture name=\"t" + std::to_string(i) + "\"><file name=\"" + File + "\"/>" +
           (Stretch ? "<stretch width=\"1\" height=\"1\"/>" : "") + "</texture>";
  return xml + "</textures>";
}

class VosSkinBounds : public testing::Test {
 protected:
  // Loads Xml as the layout "default" of a skin in the test folder.
  void Load(const std::string& Xml) {
    Files.SetXml(Xml);
    S.SetDefinitionFile(Files.Definition());
    S.SetLayoutId("default");
    S.Reload();
  }
  TestSkin Files;
  TVosSkin S;
};

TEST_F(VosSkinBounds, APictureNamedManyTimesIsDecodedOnceAndShared) {
  std::string glyphs = "<glyphs>";
  for (int i = 0; i < 500; ++i)
    glyphs += "<glyph name=\"g" + std::to_string(i) + "\"><image><file name=\"tex.png\"/></image></glyph>";
  Load(Skin("Shared", Textures(2000, "tex.png", true) + glyphs + "</glyphs>"));
  ASSERT_EQ(S.TextureCount(), 2000);
  ASSERT_EQ(S.GlyphCount(), 500);
  const TBitmap* picture = S.Texture(0)->Image.get();
  ASSERT_NE(picture, nullptr);
  for (int i = 0; i < S.TextureCount(); ++i) ASSERT_EQ(S.Texture(i)->Image.get(), picture) << i;
  for (int i = 0; i < S.GlyphCount(); ++i) ASSERT_EQ(S.Glyph(i)->Image.get(), picture) << i;
}

// Each budget refuses a skin before the picture or entry over it costs
// anything; the default skin takes its place, and the refusal is told once.
TEST_F(VosSkinBounds, SkinsOverTheirBudgetsGiveWayToTheDefaultSkinAtOnce) {
  const auto skins = Files.Dir.path() / "Skins";
  std::string borders = "<borders>";
  for (int i = 0; i < 5; ++i)
    borders += "<border name=\"b" + std::to_string(i) + "\">" + FrameXml("image", "big.png", 2048, 2048) + "</border>";
  // Decoding 64 megapixels, or loading 20,000 textures, takes many seconds here;
  // parts are cut up to the budget: 12 megapixels copied before the one over it.
  const struct {
    const char* title;
    std::string layout, picture;
    int side;
    TSkinRefusal reason;
    double seconds;  // the time it may take
  } cases[] = {
      {"Huge", Textures(1, "huge.png", false), "huge.png", 8000, srTooLarge, 4},
      {"Many", Textures(20000, "tex.png", true), "tex.png", 4, srTooMany, 4},
      {"Parts", borders + "</borders>", "big.png", 2048, srTooLarge, 30},
  };
  for (const auto& c : cases) {
    std::filesystem::create_directories(skins / c.title);
    WriteText((skins / c.title / "skin.xml").string(), Skin(c.title, c.layout));
    WriteLargePicture((skins / c.title / c.picture).string(), c.side);
  }
  WriteText((skins / "skin.xml").string(),
            Skin("Plain", "<textures><texture name=\"t\"><color value=\"010203\"/></texture></textures>"));
  ScanSkinsIn(skins.string());
  ASSERT_EQ(GetSkinCount(), 4);
  String title;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(SelectSkinByName(c.title, "default"));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), c.seconds);
    EXPECT_EQ(GetSelectedSkinIndex(), 0);
    EXPECT_EQ(CurrentSkin()->Texture(0)->Color, RGBColor(1, 2, 3));
    EXPECT_EQ(TakeSkinRefusal(title), c.reason);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(TakeSkinRefusal(title), srNone);  // told once
  }
  // The program refusing the default itself leaves the plain look.
  EXPECT_FALSE(RefuseSelectedSkin(srLayout));
  EXPECT_EQ(CurrentSkin()->TextureCount(), 0);
  EXPECT_EQ(TakeSkinRefusal(title), srLayout);
  EXPECT_EQ(title, "Plain");
  FreeSkinList();
}

// Each kind of number held, the slot's at the lowest integer, the window's at the highest.
TEST_F(VosSkinBounds, NumbersAreHeldToSaneRanges) {
  const std::string v = "-2147483648", w = "2147483647";
  Load(Skin("Numbers", "<containers><g><s id=\"client\" left=\"" + v + "\" width=\"" + v + "\" minwidth=\"" + w +
                           "\"/></g></containers><windows><w id=\"main\"><form><size minwidth=\"" + v +
                           "\"/><frame width=\"" + w + "\"/></form><panellist><indent left=\"" + w + "\" bottom=\"" +
                           v + "\"/></panellist></w></windows>"));
  const TVosSlot& slot = S.Containers().at(0).at(0);
  const TVosWindowRecord& window = S.Windows().at(0);
  const struct {
    const char* what;
    int got, expected;
  } checks[] = {
      {"place", slot.Left, -16384},
      {"size", slot.Width, 0},
      {"size", slot.MinWidth, 16384},
      {"size below its default -1", window.MinWidth, -1},
      {"space", window.FrameWidth, 1024},
      {"indent", window.PanelList.Indent.Left, 1024},
      {"indent", window.PanelList.Indent.Bottom, -1024},
  };
  for (const auto& c : checks) EXPECT_EQ(c.got, c.expected) << c.what;
}

// A hint's texture that stretches fills the hint's inside, whatever window
// drew before it, and leaves that window's copy as it was.
TEST_F(VosSkinBounds, TheHintTextureStretchesToTheHintsInside) {
  // Four quarters: red, green above; blue, white below.
  WritePicture(Files.File("quarters.png"), 2, 2, false, [](int x, int y) {
    static const std::uint32_t colours[2][2] = {{0xFFFF0000, 0xFF00FF00}, {0xFF0000FF, 0xFFFFFFFF}};
    return colours[y][x];
  });
  Load(Skin("Hint",
            "<textures><texture name=\"q\"><file name=\"quarters.png\"/><stretch width=\"1\" height=\"1\"/></texture>"
            "</textures><windows><w id=\"main\"><hint texture=\"q\"><interior left=\"4\" top=\"2\" right=\"6\" "
            "bottom=\"8\"/></hint></w></windows>"));
  S.SetRasterizer(NewVosBlockRasterizer());
  S.SelectWindow(0);
  auto blank = [](TBitmap& B, int Width, int Height) {
    B.SetPixelFormat(pf32bit);
    B.SetSize(Width, Height);
  };
  // The bar draws the texture at its size first.
  const int bar = S.AddCacheSlot();
  S.SelectCacheSlot(bar);
  S.ResizeTextures(560, 96);
  TBitmap barPicture, hint;
  blank(barPicture, 560, 96);
  blank(hint, 50, 40);
  S.DrawTexture(0, barPicture, 0, 0, Rect(0, 0, 560, 96));
  S.DrawHint(hint, Rect(0, 0, 50, 40), u"");
  // Inside: (4, 2) to (44, 32), 40 x 30, each quarter 20 x 15; outside cleared.
  const struct {
    int x, y;
    std::uint32_t colour;
  } cases[] = {
      {4, 2, 0xFFFF0000},   {23, 16, 0xFFFF0000}, {24, 2, 0xFF00FF00},  {4, 17, 0xFF0000FF},
      {43, 31, 0xFFFFFFFF}, {3, 2, 0x00000000},   {44, 31, 0x00000000}, {10, 32, 0x00000000},
  };
  for (const auto& c : cases) {
    std::uint32_t v;
    std::memcpy(&v, static_cast<const std::uint8_t*>(hint.ScanLine(c.y)) + 4 * c.x, 4);
    EXPECT_EQ(v, c.colour) << c.x << "," << c.y;
  }
  // The bar's slot is the current one again, its copy at the bar's size.
  EXPECT_EQ(S.CacheSlot(), bar);
  EXPECT_EQ(S.Texture(0)->Cache[static_cast<size_t>(bar)]->Width(), 560);
}

}  // namespace

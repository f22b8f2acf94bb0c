// What a skin may cost and what its numbers may be: pictures decoded once and
// shared, the pixel and entry budgets (tested with large well-formed skins and
// a time budget), the selection falling back to the default skin, numbers held
// to sane ranges, and the hint's stretched texture in a slot of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "kem3/graphics/vosskin.h"
#include "kem3/graphics/vosskinlist.h"
#include "kem3/graphics/vosskinpixels.h"
#include "vosskin_fixture.h"

namespace {

using namespace vosskintest;
using Clock = std::chrono::steady_clock;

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

double SecondsSince(Clock::time_point Start) { return std::chrono::duration<double>(Clock::now() - Start).count(); }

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
  // A window laid out makes no copy of the stretched textures it does not draw.
  S.SelectCacheSlot(S.AddCacheSlot());
  S.ResizeTextures(560, 96);
  for (int i = 0; i < S.TextureCount(); ++i) ASSERT_TRUE(S.Texture(i)->Cache.empty()) << i;
}

// The budgets hold with large well-formed skins, each refused before the
// picture or entry that goes over costs anything.
TEST_F(VosSkinBounds, SkinsOverTheirBudgetsAreRefusedAtOnce) {
  WriteLargePicture(Files.File("huge.png"), 8000);
  WriteLargePicture(Files.File("big.png"), 2048);
  const std::string frame = FrameXml("image", "big.png", 2048, 2048);
  std::string borders = "<borders>";
  for (int i = 0; i < 5; ++i) borders += "<border name=\"b" + std::to_string(i) + "\">" + frame + "</border>";
  std::string everything = Textures(8, "huge.png", true) + "<borders><border name=\"b\">" +
                           FrameXml("image", "huge.png", 8, 8) +
                           "</border></borders><glyphs><glyph name=\"g\"><image><file name=\"huge.png\"/></image>"
                           "</glyph></glyphs><forms><form name=\"f\">" +
                           FrameXml("frame", "huge.png", 8, 8) + "</form></forms>";
  std::string slots;
  for (int i = 0; i < 5000; ++i) slots += "<slot id=\"s\"/>";
  const struct {
    const char* what;
    std::string layout;
    bool tooLarge;   // else too many entries
    double seconds;  // the time it may take
  } cases[] = {
      // Decoding 64 megapixels, or loading 20,000 textures, takes many seconds here.
      {"every file names one 8000 x 8000 picture", everything, true, 4},
      {"20,000 stretched textures name one small picture", Textures(20000, "tex.png", true), false, 4},
      // Up to the budget the parts are cut: 12 megapixels copied before the one over it.
      {"parts cut from a picture count too", borders + "</borders>", true, 30},
      {"slots count", "<containers><group>" + slots + "</group></containers>", false, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Clock::time_point start = Clock::now();
    if (c.tooLarge) {
      EXPECT_THROW(Load(Skin("Big", c.layout)), EVosSkinTooLarge);
    } else {
      EXPECT_THROW(Load(Skin("Big", c.layout)), EVosSkinTooMany);
    }
    EXPECT_LT(SecondsSince(start), c.seconds);
  }
}

TEST_F(VosSkinBounds, ARefusedSkinIsNotedAndTheDefaultSkinTakesItsPlace) {
  const auto skins = Files.Dir.path() / "Skins";
  std::filesystem::create_directories(skins / "big");
  WriteText((skins / "skin.xml").string(), Skin("Plain",
                                                "<textures><texture name=\"t\"><color value=\"010203\"/>"
                                                "</texture></textures>"));
  WriteLargePicture((skins / "big" / "huge.png").string(), 8000);
  WriteText((skins / "big" / "skin.xml").string(), Skin("Big", Textures(1, "huge.png", false)));
  ScanSkinsIn(skins.string());
  ASSERT_EQ(GetSkinCount(), 2);
  String title;
  EXPECT_TRUE(SelectSkinByName("Big", "default"));
  EXPECT_EQ(GetSelectedSkinIndex(), 0);
  EXPECT_EQ(CurrentSkin()->Texture(0)->Color, RGBColor(1, 2, 3));
  EXPECT_EQ(TakeSkinRefusal(title), srTooLarge);
  EXPECT_EQ(title, "Big");
  EXPECT_EQ(TakeSkinRefusal(title), srNone);  // told once
  // The program refusing the default itself leaves the plain look.
  EXPECT_FALSE(RefuseSelectedSkin(srLayout));
  EXPECT_EQ(CurrentSkin()->TextureCount(), 0);
  EXPECT_EQ(TakeSkinRefusal(title), srLayout);
  EXPECT_EQ(title, "Plain");
  FreeSkinList();
}

TEST_F(VosSkinBounds, NumbersAreHeldToSaneRanges) {
  const std::string low = "-2147483648", high = "2147483647";
  auto slot = [](const std::string& v) {
    return "<s id=\"client\" left=\"" + v + "\" top=\"" + v + "\" right=\"" + v + "\" bottom=\"" + v + "\" width=\"" +
           v + "\" height=\"" + v + "\" minwidth=\"" + v + "\"/>";
  };
  auto window = [](const std::string& v) {
    return "<w id=\"main\"><form><size minwidth=\"" + v + "\" maxheight=\"" + v + "\"/><frame width=\"" + v +
           "\"/></form><panellist><indent left=\"" + v + "\" bottom=\"" + v + "\"/><item>" + "<space left=\"" + v +
           "\" vertical=\"" + v + "\"/><fade width=\"" + v + "\"/></item></panellist>" + "<hint><interior top=\"" + v +
           "\"/></hint></w>";
  };
  Load(Skin("Numbers", "<knobs><k name=\"k\" radius=\"" + low + "\"/><k name=\"l\" radius=\"" + high +
                           "\"/></knobs><containers><g>" + slot(low) + slot(high) + "</g></containers><windows>" +
                           window(low) + window(high) + "</windows>"));
  ASSERT_EQ(S.Windows().size(), 2u);
  const TVosSlot &a = S.Containers().at(0).at(0), &b = S.Containers().at(0).at(1);
  const TVosWindowRecord &lo = S.Windows()[0], &hi = S.Windows()[1];
  const struct {
    const char* what;
    int got, expected;
  } checks[] = {
      {"slot margin", a.Left, -16384},
      {"slot margin", b.Bottom, 16384},
      {"slot size", a.Width, 0},
      {"slot size", b.Height, 16384},
      {"min size", a.MinWidth, 0},
      {"window min", lo.MinWidth, -1},
      {"window max", hi.MaxHeight, 16384},
      {"frame band", lo.FrameWidth, 0},
      {"frame band", hi.FrameWidth, 1024},
      {"indent", lo.PanelList.Indent.Left, -1024},
      {"indent", hi.PanelList.Indent.Bottom, 1024},
      {"space", lo.ItemSpaceLeft, 0},
      {"space", hi.ItemSpaceVertical, 1024},
      {"fade", hi.ItemFadeWidth, 1024},
      {"interior", hi.HintInterior.Top, 1024},
      {"radius", S.Knobs()[0].Radius, 0},
      {"radius", S.Knobs()[1].Radius, 1024},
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
  // The bar draws the texture at its size first.
  const int bar = S.AddCacheSlot();
  S.SelectCacheSlot(bar);
  S.ResizeTextures(560, 96);
  TBitmap barPicture;
  barPicture.SetPixelFormat(pf32bit);
  barPicture.SetSize(560, 96);
  S.DrawTexture(0, barPicture, 0, 0, Rect(0, 0, 560, 96));

  TBitmap hint;
  hint.SetPixelFormat(pf32bit);
  hint.SetSize(50, 40);
  S.DrawHint(hint, Rect(0, 0, 50, 40), u"");
  auto px = [&hint](int X, int Y) {
    std::uint32_t v;
    std::memcpy(&v, static_cast<const std::uint8_t*>(hint.ScanLine(Y)) + 4 * X, 4);
    return v;
  };
  // Inside: (4, 2) to (44, 32), 40 x 30, each quarter 20 x 15.
  const struct {
    int x, y;
    std::uint32_t colour;
  } cases[] = {
      {4, 2, 0xFFFF0000},  {23, 16, 0xFFFF0000}, {24, 2, 0xFF00FF00},  {43, 16, 0xFF00FF00},
      {4, 17, 0xFF0000FF}, {23, 31, 0xFF0000FF}, {24, 17, 0xFFFFFFFF}, {43, 31, 0xFFFFFFFF},
      {3, 2, 0x00000000},  {44, 31, 0x00000000}, {10, 32, 0x00000000},  // outside: cleared
  };
  for (const auto& c : cases) EXPECT_EQ(px(c.x, c.y), c.colour) << c.x << "," << c.y;
  // The bar's slot is the current one again, its copy at the bar's size.
  EXPECT_EQ(S.CacheSlot(), bar);
  EXPECT_EQ(S.Texture(0)->Cache[static_cast<size_t>(bar)]->Width(), 560);
}

}  // namespace

// Language files of both formats: what our writers write reads back, the
// flag pictures, module choice, and damaged files that must leave a language
// invalid or raise a read error instead of reading wild.
#include "kem3/framework/kemlanfile.h"

#include <gtest/gtest.h>

#include "kem3/framework/kemlanblock.h"
#include "kem3/framework/kemstreamfmt.h"
#include "kem3/pictures/kemimage.h"
#include "kemlan_test_support.h"
#include "platform/graphics.h"
#include "platform/unicode_convert.h"
#include "support/temp_dir.h"

namespace {

using namespace lantest;

// Index 1 is left out, so it reads back empty. The \s escape and the "-" name are used, the ï and
// the euro sign are given as UTF-8, and a second module is named.
const char* const kEntries =
    "@credits First line\n"
    "@credits Second line\n"
    "@font Segoe UI 9\n"
    "@font Verdana 7\n"
    "@scale 1.25\n"
    "0 Greeting = Hello\n"
    "2 Farewell = Bye \\s\n"
    "3 - = Na\xC3\xAFve \xE2\x82\xAC\n"
    "@module Second\n"
    "0 Only = Zweites Modul\n";

// Three pixels: transparent, opaque red, half-transparent blue.
std::unique_ptr<TPNGImage> FlagPicture() {
  auto png = std::make_unique<TPNGImage>();
  png->SetPixelFormat(pf32bit);
  png->SetSize(3, 1);
  png->SetAlphaFormat(afDefined);
  auto* row = static_cast<std::uint8_t*>(png->ScanLine(0));
  // Four bytes per pixel in the order blue, green, red, alpha. The first pixel has colour bytes
  // but zero alpha, so its result shows that alpha alone decides transparency.
  const std::uint8_t pixels[12] = {9, 9, 9, 0, 0, 0, 255, 255, 255, 0, 0, 128};
  std::copy(std::begin(pixels), std::end(pixels), row);
  return png;
}

// Swaps TColor's 0x00BBGGRR layout into 0x00RRGGBB for BlendPixel and back again. For example,
// 0x00112233 becomes 0x00332211, made opaque before blending.
TColor Blended(TColor Ground, std::uint32_t Pixel) {
  const auto ground = static_cast<std::uint32_t>(((Ground & 0xFF) << 16) | (Ground & 0xFF00) | ((Ground >> 16) & 0xFF));
  const std::uint32_t mixed = BlendPixel(ground | 0xFF000000u, Pixel);
  return RGBColor((mixed >> 16) & 0xFF, (mixed >> 8) & 0xFF, mixed & 0xFF);
}

TEST(Lan3File, HeaderFieldsReadBackFromOurWriter) {
  // Both ways of storing blocks must give the same header and details.
  for (bool compress : {true, false}) {
    auto language = Open(Lan3Bytes(Catalogue("DE", "Deutsch", kEntries), nullptr, compress));
    ASSERT_TRUE(language);
    EXPECT_NE(dynamic_cast<TLanguage3*>(language.get()), nullptr);
    EXPECT_EQ(language->Code, "DE");
    EXPECT_EQ(language->DisplayName, u"Deutsch");
    // Credits, fonts and scale are read only by LoadDetails.
    language->LoadDetails();
    EXPECT_EQ(language->Credits, u"First line\r\nSecond line");
    EXPECT_EQ(language->FontNames, (std::vector<String>{"Segoe UI", "Verdana"}));
    EXPECT_EQ(language->FontSizes, (std::vector<int>{9, 7}));
    EXPECT_EQ(language->FontScale, 1.25);
    EXPECT_TRUE(language->Flag.Empty());
  }
}

TEST(Lan3File, TextsOfTheFirstOrOfANamedModule) {
  auto language = Open(Lan3Bytes(Catalogue("DE", "Deutsch", kEntries)));
  ASSERT_TRUE(language);
  TLanguageTexts first = Texts(*language);
  ASSERT_EQ(first.Texts.size(), 4u);
  EXPECT_EQ(first.Texts[0], u"Hello");
  EXPECT_EQ(first.Texts[1], u"");
  // "Bye \s" keeps its own space and adds the escaped one.
  EXPECT_EQ(first.Texts[2], u"Bye  ");
  EXPECT_EQ(first.Texts[3], u"Na\u00efve \u20ac");
  EXPECT_EQ(first.Names, (std::vector<String>{"Greeting", "", "Farewell", ""}));

  // The module is asked for as "SECOND" but written as "Second", so module names are matched
  // without regard to case.
  TLanguageTexts second = Texts(*language, "SECOND");
  EXPECT_EQ(second.Texts, std::vector<WideString>{u"Zweites Modul"});
  EXPECT_EQ(second.Names, std::vector<String>{"Only"});
  // A module the file lacks gives no texts.
  EXPECT_TRUE(Texts(*language, "Third").Texts.empty());
}

TEST(Lan3File, FlagIsDrawnWithItsTransparencyOnTheWindowAndHighlightColours) {
  auto png = FlagPicture();
  auto language = Open(Lan3Bytes(Catalogue("US", "English", ""), png.get()));
  ASSERT_TRUE(language);
  language->LoadDetails();
  // Flag is drawn over the window colour and FlagSelected over the highlight colour. ColorToRGB
  // turns those system colours into plain RGB for comparison.
  for (auto [bitmap, ground] : {std::pair{&language->Flag, ColorToRGB(clWindow)},
                                std::pair{&language->FlagSelected, ColorToRGB(clHighlight)}}) {
    ASSERT_EQ(bitmap->Width(), 3);
    ASSERT_EQ(bitmap->Height(), 1);
    EXPECT_EQ(bitmap->PixelColor(0, 0), ground);
    EXPECT_EQ(bitmap->PixelColor(1, 0), clRed);
    // 0x800000FF is alpha 128 over pure blue, the third pixel, so the result must equal the same
    // blend over each background.
    EXPECT_EQ(bitmap->PixelColor(2, 0), Blended(ground, 0x800000FFu));
  }
}

TEST(Lan3File, AScaleThatIsNoSensibleNumberIsIgnored) {
  TLanCatalogue catalogue = Catalogue("XX", "X", "");
  // Zero, a negative scale and 100 must each fall back to 1.0.
  for (double scale : {0.0, -1.0, 100.0}) {
    catalogue.Scale = scale;
    auto language = Open(Lan3Bytes(catalogue));
    ASSERT_TRUE(language);
    language->LoadDetails();
    EXPECT_EQ(language->FontScale, 1.0) << scale;
  }
}

TEST(Lan3File, UnknownTagsAreSkippedWhateverTheirPayload) {
  std::string bytes = Lan3Bytes(Catalogue("US", "English", "0 A = a\n"), nullptr, false);
  // One more block in front of the others: unknown tag, 12-byte frame + 5 bytes.
  bytes.insert(kLan3HeaderSize, std::string("zzzz\x11\0\0\0\0\0\0\0junk!", 17));
  // The added block has to be counted, or the last real block would go unread.
  PutInt32(bytes, 20, static_cast<std::int32_t>(bytes[20]) + 1);
  auto language = Open(bytes);
  ASSERT_TRUE(language);
  EXPECT_EQ(language->DisplayName, u"English");
  EXPECT_EQ(Texts(*language).Texts, std::vector<WideString>{u"a"});
}

// ---- Damaged tagged files

class Lan3Damage : public testing::Test {
 protected:
  // Written uncompressed so that fields sit at fixed offsets and can be patched.
  std::string Good = Lan3Bytes(Catalogue("US", "English", "0 A = a\n1 B = b\n"), nullptr, false);
  // The first block starts right after the header.
  static constexpr size_t kFirstSize = kLan3HeaderSize + 4;
};

TEST_F(Lan3Damage, TheUndamagedFileIsValid) { EXPECT_TRUE(Open(Good)); }

TEST_F(Lan3Damage, ABlockSmallerThanItsFrameMakesTheFileInvalid) {
  // 11 is one byte less than the 12-byte frame.
  for (std::int32_t size : {0, 11, -12}) {
    std::string bytes = Good;
    PutInt32(bytes, kFirstSize, size);
    EXPECT_FALSE(Open(bytes)) << size;
  }
}

TEST_F(Lan3Damage, ANegativeBlockCountMakesTheFileInvalid) {
  std::string bytes = Good;
  PutInt32(bytes, 20, -1);
  EXPECT_FALSE(Open(bytes));
}

TEST_F(Lan3Damage, AStringLengthBeyondItsBlockMakesTheFileInvalid) {
  std::string bytes = Good;
  // The display name's length, first thing of the first payload.
  PutInt32(bytes, kLan3HeaderSize + kLanBlockHeaderSize, 1 << 30);
  EXPECT_FALSE(Open(bytes));
  PutInt32(bytes, kLan3HeaderSize + kLanBlockHeaderSize, -5);
  EXPECT_FALSE(Open(bytes));
}

TEST_F(Lan3Damage, DamagedTextsRaiseAReadErrorFromReadTexts) {
  auto language = Open(Good);
  ASSERT_TRUE(language);
  std::string bytes = Good;
  // The last block is the texts; after the (empty) module name, the count and
  // the version comes the list's count, which the list cannot hold.
  const size_t textsBlock = bytes.rfind("ttxt");
  // The list count becomes 7 while the block holds only two entries. ReadTexts is given this
  // damaged stream even though the language was opened from good bytes.
  PutInt32(bytes, textsBlock + kLanBlockHeaderSize + 12, 7);
  TStringStream damaged(bytes);
  TLanguageTexts texts;
  EXPECT_THROW(language->ReadTexts(damaged, "", texts), EReadError);
}

TEST_F(Lan3Damage, ACompressedBlockThatIsNoZlibDataMakesTheFileInvalid) {
  std::string bytes = Good;
  // The first block, which is stored, is labelled zlib, so inflating its payload must fail.
  PutInt32(bytes, kFirstSize + 4, kLanBlockZlib);
  EXPECT_FALSE(Open(bytes));
}

TEST_F(Lan3Damage, NeitherMagicIsNoLanguage) {
  std::string bytes = Good;
  bytes[3] = 'X';
  EXPECT_FALSE(Open(bytes));
  EXPECT_FALSE(Open(""));
  // Too short to hold a header.
  EXPECT_FALSE(Open("KEM3LAN"));
}

// ---- The old format

TEST(Lan2File, HeaderAndTextsReadBackWithEveryWayOfStoringThem) {
  const TLanCatalogue catalogue = Catalogue("FR",
                                            "Fran\xC3\xA7"
                                            "ais",
                                            "0 Yes = Oui\n1 ;comment = x\n2 - = D\xC3\xA9j\xC3\xA0\n");
  // No packing, both packed, both XORed, a mix of the two, and the names alone XORed.
  const std::uint32_t ways[] = {0, lan2::kNamesLzss | lan2::kTextsLzss, lan2::kNamesXor | lan2::kTextsXor,
                                lan2::kNamesLzss | lan2::kTextsXor, lan2::kNamesXor};
  for (std::uint32_t flags : ways) {
    auto language = Open(Lan2Bytes(catalogue, flags));
    ASSERT_TRUE(language) << flags;
    EXPECT_NE(dynamic_cast<TLanguage2*>(language.get()), nullptr);
    EXPECT_EQ(language->Code, "FR");
    EXPECT_EQ(language->DisplayName, u"Fran\u00e7ais");
    language->LoadDetails();
    // The catalogue declares no fonts, yet the old format reads back these fonts and sizes.
    EXPECT_EQ(language->FontNames, (std::vector<String>{"Tahoma", "Verdana"}));
    EXPECT_EQ(language->FontSizes, (std::vector<int>{8, 8}));
    EXPECT_EQ(language->FontScale, 1.0);
    const TLanguageTexts texts = Texts(*language);
    EXPECT_EQ(texts.Texts, (std::vector<WideString>{u"Oui", u"x", u"D\u00e9j\u00e0"})) << flags;
    // A "-" name reads back empty, and a name starting with ";" is kept as written.
    EXPECT_EQ(texts.Names, (std::vector<String>{"Yes", ";comment", ""})) << flags;
  }
}

TEST(Lan2File, FlagPicturesStoredPackedOrTransformed) {
  // The two pictures differ in size and in their one coloured pixel, so a mix-up between them
  // would show.
  TBitmap normal, selected;
  normal.SetPixelFormat(pf24bit);
  normal.SetSize(4, 2);
  normal.SetPixelColor(1, 1, clRed);
  selected.SetPixelFormat(pf24bit);
  selected.SetSize(5, 3);
  selected.SetPixelColor(4, 2, clBlue);
  for (std::uint32_t flags : {0u, lan2::kPicturesLzss, lan2::kPicturesXor}) {
    auto language = Open(Lan2Bytes(Catalogue("US", "English", "0 A = a\n"), flags, &normal, &selected));
    ASSERT_TRUE(language) << flags;
    language->LoadDetails();
    ASSERT_EQ(language->Flag.Width(), 4) << flags;
    EXPECT_EQ(language->Flag.PixelColor(1, 1), clRed);
    ASSERT_EQ(language->FlagSelected.Width(), 5) << flags;
    EXPECT_EQ(language->FlagSelected.PixelColor(4, 2), clBlue);
    EXPECT_EQ(Texts(*language).Texts, std::vector<WideString>{u"a"});
  }
}

TEST(Lan2File, FlagPicturesAreLeftOutWhenAskedTo) {
  TBitmap picture;
  picture.SetSize(2, 2);
  const std::string bytes = Lan2Bytes(Catalogue("US", "English", ""), 0, &picture, &picture);
  auto language = Open(bytes);
  ASSERT_TRUE(language);
  // A static shared by every old-format language, so it is reset right after use to keep it from
  // reaching other tests.
  TLanguage2::SkipFlagPictures = true;
  language->LoadDetails();
  TLanguage2::SkipFlagPictures = false;
  EXPECT_TRUE(language->Flag.Empty());
}

TEST(Lan2File, AModuleIsFoundByNameAndAnUnknownOneGivesTheFirst) {
  const TLanCatalogue catalogue =
      Catalogue("US", "English", "0 A = first\n@module Clock\n0 A = clock\n@module Bin\n0 A = bin\n");
  auto language = Open(Lan2Bytes(catalogue, lan2::kTextsLzss));
  ASSERT_TRUE(language);
  EXPECT_EQ(Texts(*language).Texts, std::vector<WideString>{u"first"});
  // "bin" finds "Bin", because module names are matched without case here too.
  EXPECT_EQ(Texts(*language, "bin").Texts, std::vector<WideString>{u"bin"});
  EXPECT_EQ(Texts(*language, "Clock").Texts, std::vector<WideString>{u"clock"});
  // An unknown module falls back to the first.
  EXPECT_EQ(Texts(*language, "Nowhere").Texts, std::vector<WideString>{u"first"});
}

class Lan2Damage : public testing::Test {
 protected:
  std::string Good = Lan2Bytes(Catalogue("US", "English", "0 A = a\n"), 0);
};

TEST_F(Lan2Damage, HeaderCountsTheFileCannotHoldMakeItInvalid) {
  EXPECT_TRUE(Open(Good));
  // The file holds exactly one module, so zero, a negative count, two or a huge count must all be
  // refused.
  for (std::int32_t count : {0, -1, 2, 1 << 30}) {
    std::string bytes = Good;
    PutInt32(bytes, lan2::kCountAt, count);
    EXPECT_FALSE(Open(bytes)) << count;
  }
  // A header one byte short is refused.
  EXPECT_FALSE(Open(Good.substr(0, lan2::kHeaderSize - 1)));
}

TEST_F(Lan2Damage, PictureOffsetsOutsideTheFileRaiseFromTheDetails) {
  for (std::int32_t at : {static_cast<std::int32_t>(Good.size()) + 1, 1 << 30}) {
    std::string bytes = Good;
    PutInt32(bytes, lan2::kFlagsPicturesAt, at);
    // Opening reads no pictures, so the bad offset shows only when the details are loaded.
    auto language = Open(bytes);
    ASSERT_TRUE(language) << at;
    EXPECT_THROW(language->LoadDetails(), EReadError) << at;
    // Asked again, the details raise again without reading.
    EXPECT_THROW(language->LoadDetails(), EReadError) << at;
    // A failed detail reading leaves no fonts behind.
    EXPECT_TRUE(language->FontNames.empty());
  }
}

TEST_F(Lan2Damage, TextOffsetsOutsideTheFileRaiseReadErrors) {
  auto language = Open(Good);
  ASSERT_TRUE(language);
  // Names and texts offsets are each tried at -1 and one past the end.
  for (int field : {lan2::kNamesAt, lan2::kTextsAt}) {
    for (std::int32_t at : {-1, static_cast<std::int32_t>(Good.size()) + 1}) {
      std::string bytes = Good;
      PutInt32(bytes, field, at);
      TStringStream damaged(bytes);
      TLanguageTexts texts;
      EXPECT_THROW(language->ReadTexts(damaged, "", texts), EReadError) << field << " " << at;
    }
  }
}

TEST_F(Lan2Damage, TransformedLengthsBeyondTheFileRaiseReadErrors) {
  std::string bytes = Lan2Bytes(Catalogue("US", "English", "0 A = a\n"), lan2::kTextsXor);
  std::int32_t at = 0;
  // Reads the texts offset from the header as a little-endian 32-bit value. The XOR block starts
  // there with its own length.
  for (int i = 3; i >= 0; --i) at = (at << 8) | static_cast<std::uint8_t>(bytes[lan2::kTextsAt + i]);
  PutInt32(bytes, at, 1 << 30);  // the XOR block's length
  auto language = Open(bytes);
  ASSERT_TRUE(language);
  TLanguageTexts texts;
  EXPECT_THROW(language->LoadTexts("", texts), EReadError);
}

TEST(LanguageFile, FlagsLargerThanTheCapAreRefusedAndTheRestIsRead) {
  // One flag exactly at the cap, one a pixel too wide, and one 1 by 4096. A flag is kept only if
  // both sides are within the cap.
  for (auto [width, height] : {std::pair{kMaxFlagSide, kMaxFlagSide}, {kMaxFlagSide + 1, 1}, {1, 4096}}) {
    TPNGImage png;
    png.SetPixelFormat(pf24bit);
    png.SetSize(width, height);
    const TLanCatalogue catalogue = Catalogue("US", "English", "0 A = a\n");
    const bool kept = width <= kMaxFlagSide && height <= kMaxFlagSide;
    // The new format with a PNG, then the old format with packed pictures and with plain ones.
    for (const auto& language :
         {Open(Lan3Bytes(catalogue, &png)), Open(Lan2Bytes(catalogue, lan2::kPicturesLzss, &png, &png)),
          Open(Lan2Bytes(catalogue, 0, &png, &png))}) {
      ASSERT_TRUE(language) << width;
      language->LoadDetails();
      // A refused flag leaves empty bitmaps, while the display name and texts are still read.
      EXPECT_EQ(language->Flag.Width(), kept ? width : 0) << height;
      EXPECT_EQ(language->FlagSelected.Height(), kept ? height : 0) << width;
      EXPECT_EQ(language->DisplayName, u"English");
      EXPECT_EQ(Texts(*language).Texts, std::vector<WideString>{u"a"});
    }
  }
}

// ---- Files

TEST(LanguageFile, OpenedFromAFileAndReadAgainFromIt) {
  TempDir dir;
  const String name = dir.file("ov3test.lan");
  WriteFile(name, Lan3Bytes(Catalogue("US", "English", "5 Five = five\n")));
  // The texts are read later from the file by its name, which FileName records.
  auto language = OpenLanguageFile(name);
  ASSERT_TRUE(language);
  EXPECT_EQ(language->FileName, name);
  // Indices 0 to 4 are gaps, so "five" sits at 5.
  EXPECT_EQ(Texts(*language).Texts.at(5), u"five");
  EXPECT_FALSE(OpenLanguageFile(dir.file("missing.lan")));
  WriteFile(name, "plain text, no language");
  // Overwriting the file with text that has neither magic makes it no language.
  EXPECT_FALSE(OpenLanguageFile(name));
}

}  // namespace

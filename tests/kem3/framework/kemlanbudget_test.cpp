// What a language file may cost, tried with large well-formed files: the list
// reads code and title alone, the selected language stays within its budgets
// or is refused, quickly; what a file promises beyond its data is read as far
// as the data goes.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "kem3/framework/kemlanblock.h"
#include "kem3/framework/kemreadlimit.h"
#include "kemlan_test_support.h"

namespace {

using namespace lantest;

constexpr std::int64_t kMiB = 1 << 20;

double Millis(const std::function<void()>& Work) {
  const auto start = std::chrono::steady_clock::now();
  Work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Modules of Count texts "t" each, stored.
std::string Lan3Modules(const std::vector<std::pair<String, std::int32_t>>& Modules) {
  // The template's directives leave one unnamed module, which is cleared so that only the modules
  // given here are written. Each module gets Count empty names and Count texts "t", and the file
  // is written without compression.
  TLanCatalogue catalogue = Catalogue("XX", "Big", "");
  catalogue.Modules.clear();
  for (const auto& [name, count] : Modules)
    catalogue.Modules.push_back({name, std::vector<String>(count, ""), std::vector<String>(count, "t"), {}});
  return Lan3Bytes(catalogue, nullptr, false);
}

TEST(LanguageBudgets, LargeWellFormedFilesAreListedQuicklyAndRefusedWhenSelected) {
  std::string fonts = Lan3Bytes(Catalogue("XX", "Fonts", ""));
  // A payload that is one repeated byte packs at roughly a thousand to one in zlib, so forty of
  // these stay far below the 10 MiB the loop asserts.
  const std::string font = Deflated(Int32Bytes(64 * kMiB), 64 * kMiB, 'x');  // each inflating to 64 MiB
  // Each extra block has the tag "font", a size that counts its frame as well as its payload, and
  // the zlib kind.
  for (int i = 0; i < 40; ++i)
    fonts += "font" + Int32Bytes(static_cast<std::int32_t>(font.size() + kLanBlockHeaderSize)) +
             Int32Bytes(kLanBlockZlib) + font;
  // The block count at byte 20 is raised by the forty blocks appended. The old count is taken from
  // its low byte alone.
  PutInt32(fonts, 20, fonts[20] + 40);  // the block count
  // Five modules each at the per-module maximum and then "Last" with one text: each module fits on
  // its own, but reaching "Last" passes more than one reading may take.
  std::vector<std::pair<String, std::int32_t>> many;
  for (const char* name : {"M0", "M1", "M2", "M3", "M4"}) many.push_back({name, kLanMaxModuleStrings});
  many.push_back({"Last", 1});
  // In the old-format cases, 32 MiB of zeros takes 32 MiB / 144 groups of 17 bytes, about 3.9 MB.
  // 1 MiB takes 7,282 groups, about 124,000 bytes, so the section unpacks to over eight times its
  // size.
  const struct {
    const char* Name;
    std::string Bytes;
    size_t Texts;  // 0: refused
    String Module = String();
  } cases[] = {
      {"40 font blocks", fonts, 0},
      {"a module just within its budget", Lan3Modules({{"", kLanMaxModuleStrings}}), kLanMaxModuleStrings},
      {"a module just beyond it", Lan3Modules({{"", kLanMaxModuleStrings + 1}}), 0},
      {"modules passed on the way beyond the budget of one reading", Lan3Modules(many), 0, "Last"},
      {"old format: an LZSS section of 8 M empty strings",
       Lan2File("XX", lan2::kNamesLzss, ZeroLzss(Int32Bytes(8 << 20), 32 * kMiB), Int32Bytes(0)), 0},
      {"old format: an LZSS section of 1 MiB from 120 KB, out of proportion",
       Lan2File("XX", lan2::kTextsLzss, Int32Bytes(0), ZeroLzss(Int32Bytes(0), kMiB)), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The file itself stays small, so a refusal can only come from what the file unpacks to or
    // promises.
    ASSERT_LE(c.Bytes.size(), static_cast<size_t>(10 * kMiB));
    std::unique_ptr<TLanguage> language;
    // Opening must not inflate the font blocks or walk the texts, or it would take far longer than
    // this.
    EXPECT_LT(Millis([&] { language = Open(c.Bytes); }), 100.0) << "listed";
    ASSERT_TRUE(language);
    EXPECT_TRUE(language->FontNames.empty()) << "the list reads no details";
    TLanguageTexts texts;
    bool refused = false;
    // The font case throws from LoadDetails, so LoadTexts is never reached. The module cases throw
    // from LoadTexts.
    EXPECT_LT(Millis([&] {
                try {
                  language->LoadDetails();
                  language->LoadTexts(c.Module, texts);
                } catch (const EReadLimitError&) {
                  refused = true;
                }
              }),
              1000.0)
        << "selected";
    EXPECT_EQ(refused, c.Texts == 0);
    // A refused reading must leave texts empty, which is why 0 serves as the expected count for
    // every refused case.
    EXPECT_EQ(texts.Texts.size(), c.Texts);
    // Even when refused partway through the fonts, no more than the cap may have been kept.
    EXPECT_LE(language->FontNames.size(), static_cast<size_t>(kLanMaxFonts));
  }
}

TEST(LanguageBudgets, WhatAFilePromisesBeyondItsDataIsReadAsFarAsTheDataGoes) {
  const std::string lan3 = Lan3Bytes(Catalogue("XX", "T", "0 A = t\n1 B = t\n"), nullptr, false);
  // The texts block is the last block, so rfind finds its tag rather than any earlier bytes.
  const size_t texts = lan3.rfind("ttxt");
  // 14 bytes (two strings "a" and "b" with their lengths) padded to 16 become two groups of eight
  // literals, with no references after them.
  const std::string lzss = ZeroLzss(Int32Bytes(2) + Int32Bytes(1) + "a" + Int32Bytes(1) + "b", 0);
  const struct {
    const char* Name;
    std::string Bytes;
    // The texts payload starts with the module name's length, then the module count at +4. texts +
    // 4 is the block's size field, and 20 is the header's block count.
    size_t At;  // where 1 << 30 or 5 goes
    std::int32_t Value;
    std::vector<WideString> Texts;
  } cases[] = {
      {"a module count of 5 before a list of 2",
       lan3,
       static_cast<size_t>(texts + kLanBlockHeaderSize + 4),
       5,
       {u"t", u"t"}},
      {"a last block reaching past the file", lan3, texts + 4, 1 << 30, {u"t", u"t"}},
      {"a block count beyond the blocks there are", lan3, 20, 1 << 30, {u"t", u"t"}},
      {"an LZSS packed length past the file's end",
       Lan2File("XX", lan2::kTextsLzss, Int32Bytes(0), lzss),
       lan2::kHeaderSize + 4 + kLzssPackedLengthOffset,
       1 << 30,
       {u"a", u"b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string bytes = c.Bytes;
    PutInt32(bytes, c.At, c.Value);
    auto language = Open(bytes);
    ASSERT_TRUE(language);
    // Each patched promise is cut back to the data actually present, so the two texts read as if
    // undamaged.
    EXPECT_EQ(Texts(*language).Texts, c.Texts);
  }
}

}  // namespace

// What a language file may cost, tried with large well-formed files: the list
// reads code and title alone, the selected language's details and texts stay
// within their budgets or the file is refused as over budget, quickly; and
// what a file promises beyond its data is read as far as the data goes.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string_view>

#include "kem3/framework/kemlanblock.h"
#include "kem3/framework/kemreadlimit.h"
#include "kemlan_test_support.h"

namespace {

using namespace lantest;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t kMiB = 1 << 20;

// The milliseconds Work takes.
double Millis(const std::function<void()>& Work) {
  const auto start = Clock::now();
  Work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string EmptyStrings(std::int32_t Count) {
  return ModuleHead("", Count) + std::string(static_cast<size_t>(Count) * 4, '\0');
}

// A module of Count texts "t", stored.
std::string TextsBlock(std::string_view Tag, const String& Module, std::int32_t Count) {
  std::string payload = ModuleHead(Module, Count);
  for (std::int32_t i = 0; i < Count; ++i) payload += Int32Bytes(1) + "t";
  return Lan3Block(Tag, payload, false);
}

struct TBudgetCase {
  const char* Name;
  std::function<std::string()> Make;
  // What selecting the language meets: nothing (the texts read), or a refusal.
  bool Refused;
  size_t Texts = 0;
  String Module = String();
};

TEST(LanguageBudgets, LargeWellFormedFilesAreListedQuicklyAndRefusedWhenSelected) {
  const std::vector<TBudgetCase> cases = {
      {"40 font blocks, each inflating to 64 MiB",
       [] {
         const std::string font = Lan3Block("font", Deflated(Int32Bytes(64 * kMiB), 64 * kMiB, 'x'), true);
         return Lan3File("XX", "Fonts", std::vector<std::string>(40, font));
       },
       true},
      {"names and texts of 16 M empty strings each",
       [] {
         const std::string payload = Deflated(EmptyStrings(16 << 20));
         return Lan3File("XX", "Empty", {Lan3Block("ntxt", payload, true), Lan3Block("ttxt", payload, true)});
       },
       true},
      {"one module just within its budget",
       [] {
         return Lan3File("XX", "Full",
                         {TextsBlock("ntxt", "", kLanMaxModuleStrings), TextsBlock("ttxt", "", kLanMaxModuleStrings)});
       },
       false, kLanMaxModuleStrings},
      {"one module just beyond its budget",
       [] { return Lan3File("XX", "Over", {TextsBlock("ttxt", "", kLanMaxModuleStrings + 1)}); }, true},
      {"modules passed on the way beyond the budget of one reading",
       [] {
         std::vector<std::string> blocks;
         for (int i = 0; i < 5; ++i)
           for (const char* tag : {"ntxt", "ttxt"})
             blocks.push_back(TextsBlock(tag, "M" + std::to_string(i), kLanMaxModuleStrings));
         blocks.push_back(TextsBlock("ttxt", "Last", 1));
         return Lan3File("XX", "Many", blocks);
       },
       true, 0, "Last"},
      {"old format: one LZSS section of 8 M empty strings",
       [] { return Lan2File("XX", lan2::kNamesLzss, ZeroLzss(Int32Bytes(8 << 20), 32 * kMiB), Int32Bytes(0)); }, true},
      {"old format: an LZSS section unpacking to far more than the file's size",
       // 1 M zero bytes from 120 KB: within the absolute bound, not in proportion.
       [] { return Lan2File("XX", lan2::kTextsLzss, Int32Bytes(0), ZeroLzss(Int32Bytes(0), kMiB)); }, true},
      {"old format: a stored list beyond its budget",
       [] { return Lan2File("XX", 0, Int32Bytes(0), EmptyStrings(kLanMaxModuleStrings + 1).substr(12)); }, true},
  };
  for (const TBudgetCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string bytes = c.Make();
    ASSERT_LE(bytes.size(), static_cast<size_t>(10 * kMiB));
    std::unique_ptr<TLanguage> language;
    EXPECT_LT(Millis([&] { language = Open(bytes); }), 100.0) << "listed";
    ASSERT_TRUE(language);
    EXPECT_TRUE(language->FontNames.empty()) << "the list reads no details";
    TLanguageTexts texts;
    bool refused = false;
    const double ms = Millis([&] {
      try {
        language->LoadDetails();
        language->LoadTexts(c.Module, texts);
      } catch (const EReadLimitError&) {
        refused = true;
      }
    });
    EXPECT_LT(ms, 1000.0) << "selected";
    EXPECT_EQ(refused, c.Refused);
    EXPECT_EQ(texts.Texts.size(), c.Texts);
    EXPECT_LE(language->FontNames.size(), static_cast<size_t>(kLanMaxFonts));
  }
}

// ---- As far as the data goes

TEST(LanguageBudgets, WhatAFilePromisesBeyondItsDataIsReadAsFarAsTheDataGoes) {
  const std::string names = TextsBlock("ntxt", "", 2);
  const std::string texts = TextsBlock("ttxt", "", 2);
  std::string packedTexts = ZeroLzss(Int32Bytes(2) + Int32Bytes(1) + "a" + Int32Bytes(1) + "b", 0);
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::vector<WideString> Texts;
  };
  std::vector<TCase> cases;
  {
    // The count in front of the list says 5; the list holds 2.
    std::string bytes = Lan3File("XX", "Count", {names, texts});
    PutInt32(bytes, bytes.rfind("ttxt") + kLanBlockHeaderSize + 4, 5);
    cases.push_back({"a module count that disagrees with its list", bytes, {u"t", u"t"}});
  }
  {
    std::string bytes = Lan3File("XX", "Overrun", {names, texts});
    PutInt32(bytes, bytes.rfind("ttxt") + 4, 1 << 30);
    cases.push_back({"a last block reaching past the file", bytes, {u"t", u"t"}});
  }
  {
    std::string bytes = Lan3File("XX", "Count", {names, texts});
    PutInt32(bytes, 20, 1 << 30);
    cases.push_back({"a block count beyond the blocks there are", bytes, {u"t", u"t"}});
  }
  {
    std::string section = packedTexts;
    PutInt32(section, kLzssPackedLengthOffset, 1 << 30);
    cases.push_back({"an LZSS packed length past the file's end",
                     Lan2File("XX", lan2::kTextsLzss, Int32Bytes(0), section),
                     {u"a", u"b"}});
  }
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto language = Open(c.Bytes);
    ASSERT_TRUE(language);
    EXPECT_EQ(Texts(*language).Texts, c.Texts);
  }
}

}  // namespace

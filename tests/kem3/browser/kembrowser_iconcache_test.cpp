// The browser's list pictures asked of a counting fake of the system: once
// per extension, once per file only for files with pictures of their own.
#include "kem3/browser/kembrowser_iconcache.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/unicode_convert.h"

TEST(BrowserIconCache, AskedOncePerExtensionAndOncePerOwnPicture) {
  std::map<std::string, int> asked;  // "name|attributes|use" -> times
  TBrowserIconCache icons([&](const WideString& Name, std::uint32_t Attributes, bool Use) {
    ++asked[WideToUtf8(Name) + "|" + std::to_string(Attributes) + "|" + (Use ? "1" : "0")];
    return static_cast<int>(asked.size());
  });
  // A big folder painted twice: 1,000 numbers with each extension.
  const WideString folder = u"C:\\Big\\";
  const char* ext[] = {".txt", ".TXT", ".dat", "", ".exe", ".Lnk", ".ico", ".pif", ".url"};
  for (int paint = 0; paint < 2; ++paint) {
    for (int i = 0; i < 9000; ++i) icons.File(folder, Utf8ToWide("f" + std::to_string(i % 1000) + ext[i % 9]));
    icons.Folder();
    icons.Drive(u"C:\\", false);
    icons.Drive(u"De\\", true);
    if (paint == 0) {
      // Until they are read, files with pictures of their own show their type's.
      EXPECT_EQ(icons.File(folder, u"f4.exe"), icons.File(folder, u"other.exe"));
      int slices = 0;
      while (icons.ReadOwnPictures([n = 0]() mutable { return ++n < 100; })) ++slices;
      EXPECT_EQ(slices, 51) << "read a hundred at a time";
      EXPECT_NE(icons.File(folder, u"f4.exe"), icons.File(folder, u"other.exe"));
    }
  }
  std::size_t perFile = 0;  // read without made-up attributes
  for (const auto& [key, times] : asked) {
    EXPECT_EQ(times, 1) << key;
    perFile += key.starts_with("C:\\Big\\") && key.ends_with("|0|0");
  }
  EXPECT_EQ(perFile, 5 * 1000 + 1u);  // and other.exe
  for (const char* type : {"file.txt|128|1", "file.dat|128|1", "file|128|1", "file.exe|128|1", "file.lnk|128|1",
                           "\\folder|16|1", "C:\\|0|0", "De\\|16|1"})
    EXPECT_EQ(asked.count(type), 1u) << type;
  EXPECT_EQ(asked.size(), 11 + perFile);
  icons.ForgetFiles();  // another folder: the own pictures are asked again, the types are not
  const std::size_t before = asked.size();
  icons.File(folder, u"f1.exe");
  icons.File(folder, u"f2.txt");
  icons.ReadOwnPictures([] { return true; });
  EXPECT_EQ(asked["C:\\Big\\f1.exe|0|0"], 2);
  EXPECT_EQ(asked.size(), before);
}

TEST(BrowserIconCache, OwnPicturesByTheLastExtensionOfTheName) {
  for (auto [name, own] :
       {std::pair{u"a.EXE", true}, {u"f.exe.txt", false}, {u"exe", false}, {u"dir.exe\\file", false}})
    EXPECT_EQ(TBrowserIconCache::OwnPicture(name), own) << WideToUtf8(name);
}

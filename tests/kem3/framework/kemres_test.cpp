// Resource packages: every kind written by the tools' package writer and read
// back, the directory rules (first of two names in different case, one
// unpacking per entry), opening without ever truncating, hostile directories
// and payloads, and what a package may cost.
#include "kem3/framework/kemres.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "kem3/framework/kemexe.h"
#include "kem3/framework/kemlan_test_support.h"
#include "kem3/framework/kemstreamfmt.h"
#include "kem3/framework/package_test_support.h"
#include "kem3/pictures/jpeg_test_encoder.h"
#include "kem3/pictures/pngimage.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "support/peak_memory.h"
#include "support/temp_dir.h"
#include "tools/common/drlwriter.h"

namespace {

using kempack::TPackageItem;

// Builds a string-kind package item by filling a TKemResourceString and handing it to
// MakePackageItem, so the payload is laid out by the tools' writer rather than by hand.
TPackageItem StringItem(const String& name, const String& value) {
  TKemResourceString resource;
  resource.Value = value;
  return kempack::MakePackageItem(name, resource);
}

// Returns the four little-endian bytes of v; the hostile-input tests splice these in as forged
// counts, lengths and offsets.
std::string Int32(std::int32_t v) {
  TStringStream s;
  s.WriteLE<std::int32_t>(v);
  return s.DataString();
}

// Goes through WriteFileAtomic, so a package file is only ever seen whole by the reader under
// test.
void WriteFile(const String& name, const std::string& bytes) { WriteFileAtomic(name, bytes); }

// The whole package as WritePackage lays it out: a four-byte entry count, then one directory entry
// of kResourceEntrySize bytes per item, then the containers; the tests below patch bytes at
// offsets computed from that layout.
std::string PackageBytes(const std::vector<TPackageItem>& items) {
  TStringStream s;
  kempack::WritePackage(s, items);
  return s.DataString();
}

class KemResources : public ::testing::Test {
 protected:
  // Stores the package in the fixture's temporary folder and returns its full path, so each test
  // can open it by name.
  String Write(const std::vector<TPackageItem>& items, const String& name = "test.drl") {
    const String file = dir.file(name);
    WriteFile(file, PackageBytes(items));
    return file;
  }
  TempDir dir;
};

}  // namespace

TEST_F(KemResources, EveryKindRoundTrips) {
  TKemResourceStrings strings;
  strings.Strings.Add("alpha");
  strings.Strings.Add("");
  TKemResourceTable table;
  table.Values = {1, -2, 0x7FFFFFFF};
  TKemResourceBitmap image;
  image.SetImageType(ritPNG);
  auto& png = *image.SourceImage();
  png.SetPixelFormat(pf32bit);
  png.SetSize(7, 5);
  png.SetPixelColor(6, 4, 0x0000FF);
  TKemResourceFile file;
  file.Data.WriteBytes(std::string("file\0bytes", 10));
  // Six items, one of each kind plus an empty string; "back" is the fifth, which is why it is
  // Entry(4) below.
  const String name = Write({StringItem("org", "128 128"), StringItem("empty", ""),
                             kempack::MakePackageItem("list", strings), kempack::MakePackageItem("table", table),
                             kempack::MakePackageItem("back", image), kempack::MakePackageItem("data", file)});

  // The second argument true opens for reading only: such a package never creates its file, while
  // false opens for writing and creates a missing one (see
  // OpeningNeverTruncatesAndCreatesOnlyWhenWritable).
  TKemResources package(name, true);
  EXPECT_TRUE(package.IsOpen());
  EXPECT_EQ(package.Count(), 0);  // nothing until the directory is read
  package.ReadDirectory();
  ASSERT_EQ(package.Count(), 6);
  EXPECT_EQ(package.Entry(4).Dir.Name, "back");
  EXPECT_EQ(package.Entry(4).Dir.Kind, rkImage);

  // Find matches names without regard to case ("LIST", "Back" below) and returns the unpacked
  // object of the entry's kind, so each dynamic_cast also checks the kind.
  auto* org = dynamic_cast<TKemResourceString*>(package.Find("org"));
  ASSERT_NE(org, nullptr);
  EXPECT_EQ(org->Value, "128 128");
  auto* empty = dynamic_cast<TKemResourceString*>(package.Find("empty"));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->Value, "");
  auto* list = dynamic_cast<TKemResourceStrings*>(package.Find("LIST"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Strings.Count(), 2);
  EXPECT_EQ(list->Strings[0], "alpha");
  auto* values = dynamic_cast<TKemResourceTable*>(package.Find("table"));
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->Values, table.Values);
  auto* data = dynamic_cast<TKemResourceFile*>(package.Find("data"));
  ASSERT_NE(data, nullptr);
  // Compared as exactly ten bytes because the payload holds a NUL that a C string would stop at.
  EXPECT_EQ(std::string(static_cast<const char*>(data->Data.Memory()), 10), std::string("file\0bytes", 10));

  auto* back = dynamic_cast<TKemResourceBitmap*>(package.Find("back"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ImageType(), ritPNG);
  EXPECT_NE(dynamic_cast<TPNGImage*>(back->SourceImage()), nullptr);
  EXPECT_EQ(back->Bitmap().Width(), 7);
  EXPECT_EQ(back->Bitmap().Height(), 5);
  TBitmap copy;
  // GetImage copies an image entry's picture into the given bitmap and reports whether there was
  // one.
  EXPECT_TRUE(package.GetImage("Back", copy));
  EXPECT_EQ(copy.PixelColor(6, 4), 0x0000FF);
  EXPECT_FALSE(package.GetImage("org", copy));  // not an image
  EXPECT_EQ(package.Find("missing"), nullptr);
}

TEST_F(KemResources, TheFirstOfTwoNamesInDifferentCaseWins) {
  TKemResources package(Write({StringItem("Hour", "first"), StringItem("HOUR", "second")}), true);
  package.ReadDirectory();
  // Both entries stay in the directory (Count would be two); only lookup prefers the earlier one.
  auto* hour = dynamic_cast<TKemResourceString*>(package.Find("hour"));
  ASSERT_NE(hour, nullptr);
  EXPECT_EQ(hour->Value, "first");
}

TEST_F(KemResources, ASecondLookupDoesNotUnpackAgain) {
  const String name = Write({StringItem("org", "100 90")});
  TKemResources package(name, true);
  package.ReadDirectory();
  TKemResource* first = package.Find("org");
  ASSERT_NE(first, nullptr);
  // Spoil the container in the file: only a new unpacking would notice.
  {
    // fmShareDenyNone lets this handle write while the package still holds the file open for
    // reading.
    TFileStream spoil(name, fmOpenReadWrite | fmShareDenyNone);
    // Skips the count and the first directory entry to reach the packed-length field of the first
    // container's header, then writes a length no container can have.
    spoil.SetPosition(4 + kResourceEntrySize + kLzssPackedLengthOffset);
    spoil.WriteLE<std::int32_t>(-1);
  }
  // The cached object comes back by identity, proving the container was not unpacked a second
  // time.
  EXPECT_EQ(package.Find("ORG"), first);
  EXPECT_EQ(static_cast<TKemResourceString*>(first)->Value, "100 90");
  // Re-reading the directory frees the objects: now the damage shows.
  package.ReadDirectory();
  // Unpacking the spoiled header now raises EReadError instead of giving an entry.
  EXPECT_THROW(package.Find("org"), EReadError);
}

TEST_F(KemResources, ImageEntriesByTypeByte) {
  // An image payload is one type byte followed by an image block that writeBlock appends; the name
  // stays empty and is filled in below.
  auto imagePayload = [](std::uint8_t type, const std::function<void(TStream&)>& writeBlock) {
    TStringStream s;
    s.WriteLE<std::uint8_t>(type);
    writeBlock(s);
    return TPackageItem{"", rkImage, s.DataString()};
  };
  TBitmap bmp;
  bmp.SetPixelFormat(pf24bit);
  bmp.SetSize(4, 3);
  // A 9 x 6 RGB JPEG whose every sample is 200, so only its size is checked.
  const std::string jpeg = EncodeTestJpeg(9, 6, 3, JCS_RGB, std::vector<std::uint8_t>(9 * 6 * 3, 200));
  // One payload per case: a plain bitmap, a JPEG stream, a PNG type whose block is written with
  // false and no writer, and type byte 7, which no image type uses.
  std::vector<TPackageItem> items = {
      imagePayload(ristBitmap, [&](TStream& s) { WriteImageBlock(s, bmp); }),
      imagePayload(ristJPEG, [&](TStream& s) { WriteImageBlock(s, true, [&](TStream& o) { o.WriteBytes(jpeg); }); }),
      imagePayload(ristPNG, [&](TStream& s) { WriteImageBlock(s, false, nullptr); }),
      imagePayload(7, [&](TStream& s) { WriteImageBlock(s, bmp); }),
  };
  const char* names[] = {"bmp", "jpg", "absent", "unknown"};
  for (size_t i = 0; i < items.size(); ++i) items[i].Name = names[i];
  TKemResources package(Write(items), true);
  package.ReadDirectory();

  auto* b = dynamic_cast<TKemResourceBitmap*>(package.Find("bmp"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->ImageType(), ritBitmap);
  EXPECT_EQ(b->Bitmap().Width(), 4);
  auto* j = dynamic_cast<TKemResourceBitmap*>(package.Find("jpg"));
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->ImageType(), ritJPEG);
  EXPECT_EQ(j->Bitmap().Width(), 9);
  EXPECT_EQ(j->Bitmap().Height(), 6);
  // An image entry with no picture still gives an object, just with an empty bitmap.
  TKemResourceBitmap* absent = dynamic_cast<TKemResourceBitmap*>(package.Find("absent"));
  ASSERT_NE(absent, nullptr);
  EXPECT_TRUE(absent->Bitmap().Empty());
  TBitmap target;
  target.SetSize(2, 2);
  // GetImage fails on an empty picture and must leave the target untouched.
  EXPECT_FALSE(package.GetImage("absent", target));
  EXPECT_EQ(target.Width(), 2);  // unchanged
  auto* unknown = dynamic_cast<TKemResourceBitmap*>(package.Find("unknown"));
  ASSERT_NE(unknown, nullptr);
  EXPECT_TRUE(unknown->Bitmap().Empty());
  // An unknown type byte is not an error: the entry reads as ritNone with an empty bitmap.
  EXPECT_EQ(unknown->ImageType(), ritNone);
}

TEST_F(KemResources, ImagePayloadsWriteTheirSourceImage) {
  TKemResourceBitmap image;
  TStringStream none;
  image.SaveToStream(none);  // no source: an absent bitmap
  // The exact bytes of an absent picture: a zero type byte, then the 32-bit values 0 and 8.
  EXPECT_EQ(none.DataString(), std::string(1, '\0') + Int32(0) + Int32(8));
  image.SetImageType(ritBitmap);
  // Setting the type first makes SourceImage a bitmap that can take a size.
  image.SourceImage()->SetSize(2, 2);
  TStringStream bmp;
  image.SaveToStream(bmp);
  bmp.SetPosition(0);
  TKemResourceBitmap back;
  back.LoadFromStream(bmp);
  EXPECT_EQ(back.ImageType(), ritBitmap);
  EXPECT_EQ(back.Bitmap().Width(), 2);
  none.SetPosition(0);
  back.LoadFromStream(none);  // reloaded from an absent block: the picture stays
  EXPECT_EQ(back.Bitmap().Width(), 2);
  image.SetImageType(ritJPEG);
  TStringStream jpeg;
  // With the type switched to ritJPEG after the bitmap was made, saving raises
  // EInvalidGraphicOperation rather than writing a payload.
  EXPECT_THROW(image.SaveToStream(jpeg), EInvalidGraphicOperation);
}

TEST_F(KemResources, FileEntriesWriteTheNamedFile) {
  const String source = dir.file("source.bin");
  WriteFile(source, "contents");
  TKemResourceFile file;
  file.FileName = source;
  // The file resource holds only FileName; the writer takes the payload from that file, so eight
  // bytes of "contents" come back as Data.
  TKemResources package(Write({kempack::MakePackageItem("f", file)}), true);
  package.ReadDirectory();
  auto* back = dynamic_cast<TKemResourceFile*>(package.Find("f"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Data.Size(), 8);
}

TEST_F(KemResources, OpeningNeverTruncatesAndCreatesOnlyWhenWritable) {
  const String missing = dir.file("missing.drl");
  {
    // Read-only on a missing file: the object exists but is closed, its directory is empty and
    // lookups give nullptr.
    TKemResources package(missing, true);
    EXPECT_FALSE(package.IsOpen());
    package.ReadDirectory();
    EXPECT_EQ(package.Count(), 0);
    EXPECT_EQ(package.Find("x"), nullptr);
  }
  // A read-only open must not create the file.
  EXPECT_FALSE(FileExists(missing));
  {
    // A writable open creates the missing file, and it stays empty.
    TKemResources package(missing, false);
    EXPECT_TRUE(package.IsOpen());
    package.ReadDirectory();
    EXPECT_EQ(package.Count(), 0);
  }
  EXPECT_TRUE(FileExists(missing));
  EXPECT_EQ(ReadFileBytes(missing), "");

  const String existing = Write({StringItem("a", "b")});
  // Kept so the end of the test can show that no open, writable or not, truncated or rewrote the
  // file.
  const std::string before = ReadFileBytes(existing);
  {
    TKemResources writer(existing, false);
    // A second writer is refused by the share mode: empty, but the file stays.
    TKemResources second(existing, false);
    EXPECT_FALSE(second.IsOpen());
    second.ReadDirectory();
    EXPECT_EQ(second.Count(), 0);
    // Readers share with everyone, the writer denies only writing.
    TKemResources reader(existing, true);
    reader.ReadDirectory();
    EXPECT_EQ(reader.Count(), 1);
  }
  // After all three handles close, the file holds exactly its old bytes.
  EXPECT_EQ(ReadFileBytes(existing), before);
}

TEST_F(KemResources, RelativeNamesLieInTheProgramFolder) {
  Write({StringItem("a", "b")}, "rel.drl");
  SetProgramFileName(dir.file("ov3.exe"));
  {
    // A bare name is resolved against the folder of the program file set above, not the working
    // directory.
    TKemResources package("rel.drl", true);
    EXPECT_EQ(package.FileName(), dir.file("rel.drl"));
    package.ReadDirectory();
    EXPECT_EQ(package.Count(), 1);
  }
  // Reset so later tests see the default program file name again.
  SetProgramFileName("");
}

TEST_F(KemResources, APackageInMemory) {
  // The package takes ownership of the stream; with no file behind it FileName is empty.
  TKemResources package(std::make_unique<TStringStream>(PackageBytes({StringItem("a", "memory")})));
  EXPECT_TRUE(package.IsOpen());
  EXPECT_EQ(package.FileName(), "");
  package.ReadDirectory();
  auto* a = dynamic_cast<TKemResourceString*>(package.Find("A"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Value, "memory");
}

TEST_F(KemResources, HostileDirectoriesGiveNoEntries) {
  const std::string good = PackageBytes({StringItem("a", "b")});
  const String name = dir.file("bad.drl");
  auto countOf = [&](const std::string& bytes) {
    WriteFile(name, bytes);
    TKemResources package(name, true);
    package.ReadDirectory();
    return package.Count();
  };
  // The unspoiled package, as a check that countOf itself works.
  EXPECT_EQ(countOf(good), 1);
  // An empty file, then two bytes that are too short to hold the count.
  EXPECT_EQ(countOf(""), 0);
  EXPECT_EQ(countOf("\1\0"), 0);
  // A negative count over otherwise valid entries.
  EXPECT_EQ(countOf(Int32(-1) + good.substr(4)), 0);
  EXPECT_EQ(countOf(Int32(2) + good.substr(4)), 0);  // a second entry would lie past the end
  // A huge count with no entries after it must be rejected from its size alone.
  EXPECT_EQ(countOf(Int32(0x7FFFFFFF)), 0);
  // One byte short of the first whole directory entry.
  EXPECT_EQ(countOf(good.substr(0, 4 + kResourceEntrySize - 1)), 0);
}

TEST_F(KemResources, NamesEndWithinTheirBytesAndBadOffsetsAreNeverRead) {
  TKemResourceDirEntry dir1;
  // A name longer than the 256-byte field is cut to 255 characters so that the last byte is the
  // terminator.
  dir1.Name = std::string(300, 'n');
  auto bytes = dir1.ToBytes();
  EXPECT_EQ(bytes[254], 'n');
  EXPECT_EQ(bytes[255], 0);
  // A name filling all 256 bytes without a terminator is cut there.
  bytes.fill('q');
  EXPECT_EQ(TKemResourceDirEntry::FromBytes(bytes).Name, std::string(256, 'q'));

  // Three string entries; setOffset overwrites the container offset field, 264 bytes into entry
  // index, with a forged value.
  std::string file = PackageBytes({StringItem("one", "1"), StringItem("two", "2"), StringItem("three", "3")});
  auto setOffset = [&](int index, std::int32_t offset) {
    file.replace(static_cast<size_t>(4 + index * kResourceEntrySize + 264), 4, Int32(offset));
  };
  // Entry "one" points before the start of the file.
  setOffset(0, -4);
  // A container header at this offset would end one byte past the end of the file.
  setOffset(1, static_cast<std::int32_t>(file.size()) - kLzssHeaderSize + 1);
  WriteFile(dir.file("offsets.drl"), file);
  TKemResources package(dir.file("offsets.drl"), true);
  package.ReadDirectory();
  ASSERT_EQ(package.Count(), 3);
  // Bad offsets give nullptr without reading, and leave the valid third entry usable.
  EXPECT_EQ(package.Find("one"), nullptr);
  EXPECT_EQ(package.Find("two"), nullptr);
  EXPECT_NE(package.Find("three"), nullptr);
}

TEST_F(KemResources, UnknownKindsGiveNilAndBadPayloadsRaiseEachTime) {
  // Kind 9 is no known kind; the others declare more than they hold: a 50-byte string with three
  // bytes, a huge table count with nothing after it, a negative file length, and three strings of
  // which only the first, empty one is present.
  std::vector<TPackageItem> items = {{"odd", 9, "whatever"},
                                     {"short", rkString, Int32(50) + "abc"},
                                     {"table", rkTable, Int32(0x20000000)},
                                     {"file", rkFile, Int32(-3)},
                                     {"list", rkStrings, Int32(3) + Int32(0)}};
  TKemResources package(Write(items), true);
  package.ReadDirectory();
  EXPECT_EQ(package.Find("odd"), nullptr);
  for (const char* name : {"short", "table", "file", "list"}) {
    EXPECT_THROW(package.Find(name), EReadError) << name;
    EXPECT_THROW(package.Find(name), EReadError) << name;  // nothing half-loaded is kept
  }
}

// ---- What a package may cost

namespace {

using namespace std::chrono_literals;
using namespace packagetest;

// A package over an in-memory stream whose directory is already read, ready for Find.
std::unique_ptr<TKemResources> InMemory(const std::string& Bytes) {
  auto package = std::make_unique<TKemResources>(std::make_unique<TStringStream>(Bytes));
  package->ReadDirectory();
  return package;
}

// Checks that Step takes less than Time and, where that can be told, Memory.
void ExpectCostBelow(const std::function<void()>& Step, std::chrono::seconds Time, long long Memory) {
  const auto start = std::chrono::steady_clock::now();
  // PeakGrowth gives a negative value where memory cannot be measured; then only the time is
  // checked.
  const long long memory = PeakGrowth(Step);
  EXPECT_LT(std::chrono::steady_clock::now() - start, Time);
  if (memory >= 0) {
    EXPECT_LT(memory, Memory);
  }
}

// A package of string entries, entry i at block At[i]; the blocks follow the directory.
std::string PackageOfBlocks(const std::vector<std::string>& Blocks, const std::vector<int>& At) {
  std::vector<std::int32_t> offsets;
  // Blocks start right after the count and At.size() entries and follow each other; with two
  // entries and blocks of 10 and 20 bytes, their offsets are 4 + 2 * kResourceEntrySize and ten
  // bytes further.
  std::size_t offset = 4 + At.size() * kResourceEntrySize;
  for (const std::string& block : Blocks) {
    offsets.push_back(static_cast<std::int32_t>(offset));
    offset += block.size();
  }
  std::string bytes = Int32(static_cast<std::int32_t>(At.size()));
  for (size_t i = 0; i < At.size(); ++i) {
    // Entry i is named "e" plus i, of string kind, pointing at block At[i]; several entries may
    // share one block.
    const auto entry =
        TKemResourceDirEntry{"e" + std::to_string(i), rkString, 0, offsets[static_cast<size_t>(At[i])]}.ToBytes();
    bytes.append(reinterpret_cast<const char*>(entry.data()), entry.size());
  }
  for (const std::string& block : Blocks) bytes += block;
  return bytes;
}

}  // namespace

// Five entries naming one container: a picture of 2048 x 2048 (16 MiB of
// pixels) is decoded and held once; one of 8000 x 8000, 250 KB in the file,
// is refused at its header before its 256 MiB are made.
TEST_F(KemResources, EntriesNamingOneContainerShareOnePictureWithinTheBudget) {
  const std::vector<String> names = {"back", "min", "hour", "sec", "over"};
  for (const std::uint32_t side : {2048u, 8000u}) {
    SCOPED_TRACE(side);
    // Only the 8000-pixel side is over the budget.
    const bool refused = side > 2048;
    // All five names point at one container holding the blank PNG.
    auto package = InMemory(SharedContainerPackage(names, rkImage, PngPayload(BlankPng(side, side))));
    std::vector<TKemResource*> found;
    ExpectCostBelow(
        [&] {
          for (const String& name : names) {
            if (refused) {
              EXPECT_THROW(package->Find(name), EResourceBudget) << name;
            } else {
              found.push_back(package->Find(name));
            }
          }
        },
        refused ? 1s : 3s, (refused ? 16LL : 48LL) << 20);
    if (refused) continue;
    ASSERT_NE(found[0], nullptr);
    // Every name gives the same object, so the picture was decoded and held once.
    for (TKemResource* resource : found) EXPECT_EQ(resource, found[0]);
    auto* picture = static_cast<TKemResourceBitmap*>(found[0]);
    EXPECT_EQ(picture->Bitmap().Width(), 2048);
    EXPECT_TRUE(picture->SourceImage()->Empty());  // its pixels went to the result
  }
}

// "a" and "b" name one picture of 100 x 100, which counts once against the
// package's budget; "c" is another of 100 x 100, "d" one of 50 x 50.
TEST_F(KemResources, PicturesBeyondTheBudgetsOfOneAndOfThePackageAreRefused) {
  std::vector<TPackageItem> items;
  // "b" is given a 1 x 1 picture, but its offset is redirected to "a"'s container below.
  for (auto [name, side] : {std::pair{"a", 100}, {"b", 1}, {"c", 100}, {"d", 50}})
    items.push_back({name, rkImage, PngPayload(BlankPng(side, side))});
  std::string bytes = PackageBytes(items);
  bytes.replace(4 + kResourceEntrySize + 264, 4, bytes.substr(4 + 264, 4));  // "b" names the container of "a"
  const struct {
    std::int64_t Picture, Total;
    const char* Loaded;  // the entries that load, in order a to d
  } cases[] = {{9999, 1000000, "---d"}, {10000, 22499, "abc-"}};
  for (const auto& c : cases) {
    auto package = std::make_unique<TKemResources>(std::make_unique<TStringStream>(bytes));
    package->SetPixelBudget(c.Picture, c.Total);
    package->ReadDirectory();
    std::string loaded;
    for (const char* name : {"a", "b", "c", "d"}) {
      try {
        // "?" would mark an entry that gives nullptr; no case expects one.
        loaded += package->Find(name) ? name : "?";
      } catch (const EResourceBudget&) {
        loaded += "-";
      }
    }
    EXPECT_EQ(loaded, c.Loaded) << c.Picture << " " << c.Total;
  }
}

// An entry stops at 32 MiB: a string of 33 MiB, 4 MiB in the file, is
// refused. A package stops at 16 times its size: four entries whose
// containers overlap one run of 1 MiB each unpack 6 MiB, and the third would
// pass it.
TEST_F(KemResources, UnpackingStopsAtTheLimitsOfAnEntryAndOfThePackage) {
  const std::int64_t length = std::int64_t{33} << 20;
  // One container whose string declares 33 MiB, packed by ZeroLzss as zeros, so the file holds
  // about 4 MiB.
  auto large = InMemory(PackageOfBlocks({lantest::ZeroLzss(Int32(static_cast<std::int32_t>(length)), length)}, {0}));
  // Memory is checked against five times the length; refusing at the limit must not build the
  // whole string.
  ExpectCostBelow([&] { EXPECT_THROW(large->Find("e0"), EResourceBudget); }, 5s, 5 * length);

  // Each container's data is the headers after its own, a few zero bytes and
  // the run: bytes of 0x0F, which give 76 bytes for 13 wherever a group
  // starts. Every payload begins with zeros, the empty string.
  const std::string zeros(17, '\0'), run(std::size_t{1} << 20, '\x0F');
  std::vector<std::string> blocks;
  for (int i = 0; i < 4; ++i) {
    // Container i's packed length covers the 3 - i headers after it, the zeros and the run; the
    // last header covers only 17 + 1 MiB bytes.
    std::string header(kLzssHeaderSize, '\0');
    header.replace(kLzssPackedLengthOffset, 4,
                   Int32(static_cast<std::int32_t>((3 - i) * kLzssHeaderSize + zeros.size() + run.size())));
    blocks.push_back(header);
  }
  blocks.push_back(zeros);
  blocks.push_back(run);
  // Entries e0 to e3 point at the four headers, so every container overlaps the same run.
  auto package = InMemory(PackageOfBlocks(blocks, {0, 1, 2, 3}));
  for (const char* name : {"e0", "e1"}) {
    auto* text = dynamic_cast<TKemResourceString*>(package->Find(name));
    ASSERT_NE(text, nullptr) << name;
    // Each payload starts with zeros, so the string read is empty.
    EXPECT_EQ(text->Value, "") << name;
  }
  // Unpacking e2 would pass sixteen times the package's size, and e3 stays refused too.
  for (const char* name : {"e2", "e3"}) EXPECT_THROW(package->Find(name), EResourceBudget) << name;
}

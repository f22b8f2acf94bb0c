// The icon cache: its file, the pictures made from icon libraries and picture
// files, and keeping it in line with the contents document.
#include "launcher/ov3iconcache.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "kem3/framework/kemstreamfmt.h"
#include "kem3/framework/kemutil.h"
#include "kem3/graphics/kemicons.h"
#include "kem3/pictures/kemimage.h"
#include "kem3/pictures/kemresample.h"
#include "launcher/ov3contents.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sysutils.h"

namespace {

// A save writes the file in blocks of about this size.
constexpr std::int64_t kSaveBlockBytes = 1 << 20;
// Pictures are read from the file through a buffer of this size: the items
// of a group lie one after the other, so a group comes in a few reads.
constexpr std::int64_t kPictureReadBytes = 64 << 10;

// The state of an icon's file when its picture failed: size and write time,
// "none" for a missing file.
String SourceStamp(const String& FileName) {
  TFileStamp stamp;
  if (!GetFileStamp(FileName, stamp)) return "none";
  return IntToStr(stamp.Size) + ":" + IntToStr(stamp.WriteTime);
}

// The icon's "image" file, a relative name taken relative to the program folder.
String IconSource(const TKemXmlTag& Icon, const String& ProgramDir) {
  const String fileName = Icon.ReadPathAttr("image", "filename");
  return fileName.empty() ? String() : ExpandRelativePath(fileName, ProgramDir);
}

}  // namespace

std::unique_ptr<TBitmap> NewPicture(int Size) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetMemoryOnly(true);
  bitmap->SetPixelFormat(pf32bit);
  bitmap->SetSize(Size, Size);
  bitmap->SetAlphaFormat(afDefined);
  return bitmap;
}

// The cache file open for reading pictures: a few reads a group, not one an item.
struct TIconCache::TOpenFile {
  explicit TOpenFile(const String& FileName)
      : File(FileName, fmOpenRead | fmShareDenyWrite), Reads(File, kPictureReadBytes) {}
  TFileStream File;
  TReadAhead Reads;
};

TIconCache::TIconCache(const String& FileName, const String& ProgramDir, std::unique_ptr<TBitmap> Unknown)
    : FFileName(FileName),
      FProgramDir(ProgramDir),
      FAtlas(std::make_unique<TIconAtlas>()),
      FUnknown(std::move(Unknown)) {
  if (!FUnknown || FUnknown->Empty()) FUnknown = DrawUnknownIconPicture(32);
  MakeStraight32(*FUnknown);
  Load();
}

TIconCache::~TIconCache() = default;

TIconCache::TKeepOpen::~TKeepOpen() {
  if (--FCache.FKeptOpen == 0) FCache.CloseFile();
}

TStream* TIconCache::OpenFile() {
  if (FOpen) return &FOpen->Reads;
  // The places read at the load are good only in the file as it was then.
  TFileStamp now;
  if (!GetFileStamp(FFileName, now) || !(now == FStamp)) return nullptr;
  try {
    FOpen = std::make_unique<TOpenFile>(FFileName);
  } catch (const Exception&) {
    return nullptr;
  }
  return &FOpen->Reads;
}

void TIconCache::CloseFile() { FOpen.reset(); }

TBitmap* TIconCache::Picture(TIconCacheItem& Item) {
  if (Item.Bitmap) return Item.Bitmap.get();
  if (Item.Block < 0) return nullptr;
  try {
    TKeepOpen keepOpen(*this);
    if (TStream* file = OpenFile()) {
      Item.Bitmap = FAtlas->Intern(*ReadIconCachePicture(*file, Item.Block, Item.BlockSize));
      Item.Block = -1;
      return Item.Bitmap.get();
    }
  } catch (const EOutOfResources&) {
    // Short of memory the block stays: it may be read later.
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (const Exception&) {
  }
  // The block is damaged, or the file is no longer the one it lay in.
  Item.Block = -1;
  return nullptr;
}

int TIconCache::Unread() const {
  return static_cast<int>(
      std::count_if(FItems.begin(), FItems.end(), [](const auto& item) { return item->Block >= 0; }));
}

void TIconCache::RetireItems() {
  FRetired = std::move(FItems);
  FItems.clear();
  FIndex.clear();
}

void TIconCache::SetItems(std::vector<std::unique_ptr<TIconCacheItem>> Items) {
  FItems = std::move(Items);
  FIndex.clear();
  FIndex.reserve(FItems.size());
  for (const auto& item : FItems) FIndex.emplace(item->CacheIndex, item.get());
}

void TIconCache::AppendItem(std::unique_ptr<TIconCacheItem> Item) {
  FIndex.emplace(Item->CacheIndex, Item.get());
  FItems.push_back(std::move(Item));
}

bool TIconCache::Load() {
  CloseFile();
  RetireItems();
  FNextIndex = 0;
  try {
    if (!FileExists(FFileName)) return false;
    // Only the headers: the file grows with the icons (50,000 icons of 32
    // pixels take 210 MB), and a start shows one group of them.
    TFileStream file(FFileName, fmOpenRead | fmShareDenyWrite);
    if (!GetFileStamp(FFileName, FStamp)) return false;
    TReadAhead stream(file, kSaveBlockBytes);
    SetItems(ReadIconCacheHeaders(stream));
  } catch (const Exception&) {
    SetItems({});
    return false;
  } catch (const std::bad_alloc&) {
    SetItems({});
    return false;
  }
  for (const auto& item : FItems) FNextIndex = std::max(FNextIndex, item->CacheIndex + 1);
  return true;
}

void TIconCache::Save() {
  // Through the temporary file a block at a time: the file holds a picture
  // for every item (210 MB at 50,000 icons of 32 pixels), so it is never
  // made whole in memory.
  TKeepOpen keepOpen(*this);
  TStream* old = nullptr;
  if (Unread() > 0) {
    // A picture that can no longer be read is left out.
    old = OpenFile();
    if (!old)
      for (const auto& item : FItems) item->Block = -1;
  }
  const auto kept = [](const TIconCacheItem& Item) { return Item.Bitmap || Item.Block >= 0; };
  std::vector<std::int64_t> places(FItems.size(), -1);
  {
    TAtomicFileWriter file(FFileName);
    TMemoryStream block;
    std::int64_t written = 0;
    const auto write = [&] {
      file.Write({static_cast<const char*>(block.Memory()), static_cast<std::size_t>(block.Size())});
      written += block.Size();
      block.Clear();
    };
    block.WriteBytes(kIconCacheMagic);
    block.WriteLE<std::int32_t>(static_cast<std::int32_t>(
        std::count_if(FItems.begin(), FItems.end(), [&](const auto& i) { return kept(*i); })));
    for (std::size_t i = 0; i < FItems.size(); ++i) {
      const TIconCacheItem& item = *FItems[i];
      if (!kept(item)) continue;
      block.WriteLE<std::int32_t>(item.CacheIndex);
      block.WriteLE<std::uint8_t>(static_cast<std::uint8_t>(item.Size & 0xFF));
      block.WriteLE<std::int32_t>(item.Size);
      if (item.Bitmap) {
        WriteImageBlock(block, *item.Bitmap);
      } else {
        // Its bytes as they lie in the file: it stays unread.
        places[i] = written + block.Size();
        old->SetPosition(item.Block);
        for (std::int64_t left = item.BlockSize; left > 0;) {
          const std::int64_t piece = std::min(left, kSaveBlockBytes);
          block.CopyFrom(*old, piece);
          left -= piece;
          if (block.Size() >= kSaveBlockBytes) write();
        }
      }
      if (block.Size() >= kSaveBlockBytes) write();
    }
    write();
    // Our own replace of the file must not find it open.
    CloseFile();
    file.Commit();
  }
  for (std::size_t i = 0; i < FItems.size(); ++i) FItems[i]->Block = places[i];
  if (!GetFileStamp(FFileName, FStamp)) FStamp = {};
}

TIconCacheItem* TIconCache::Find(int Index) const {
  if (Index < 0) return nullptr;
  const auto found = FIndex.find(Index);
  return found == FIndex.end() ? nullptr : found->second;
}

TBitmap* TIconCache::GetBitmap(int Index) {
  if (TIconCacheItem* item = Find(Index); item && item->Valid)
    if (TBitmap* picture = Picture(*item)) return picture;
  return Unknown();
}

TBitmap* TIconCache::Unknown() {
  if (!FUnknownScaled || FUnknownScaled->Width() != IconSize) {
    try {
      auto scaled = NewPicture(std::clamp(IconSize, 1, kIconCacheMaxSize));
      ResampleBitmap(*scaled, *FUnknown, rfLanczos3, 0);
      scaled->SetAlphaFormat(afDefined);
      FUnknownRetired = std::move(FUnknownScaled);
      FUnknownScaled = std::move(scaled);
    } catch (const Exception&) {
      // Short of memory: the full-size picture stands in.
      return FUnknown.get();
    } catch (const std::bad_alloc&) {
      return FUnknown.get();
    }
  }
  return FUnknownScaled.get();
}

TBitmap* TIconCache::GetIconBitmap(const TKemXmlTag& Icon) {
  TIconCacheItem* item = Find(StrToIntDef(Icon.ReadAttr("cacheindex", "-1"), -1));
  if (!item || !item->Valid) return Unknown();
  if (TBitmap* picture = Picture(*item)) return picture;
  // Its block could not be read: the icon's source makes it again, and the
  // next save writes it.
  try {
    if (const String fileName = IconSource(Icon, FProgramDir); !fileName.empty())
      item->Bitmap = SourcePicture(fileName, StrToIntDef(Icon.ReadPathAttr("image", "index", "0"), 0), item->Size);
  } catch (const Exception&) {
  } catch (const std::bad_alloc&) {
  }
  if (!FMakingAll) FLibraries.clear();
  return item->Bitmap ? item->Bitmap.get() : Unknown();
}

bool TIconCache::MakePicture(const String& FileName, int Index, TBitmap& Bitmap) const {
  const int size = Bitmap.Width();
  const String ext = LowerCase(ExtractFileExt(FileName));
  TBitmap mask;
  if (ext != ".bmp" && ext != ".png" && ext != ".jpg") {
    TKemIcons& icons = Library(FileName);
    if (icons.GetCount() == 0) return false;
    int group = icons.FromRegisteredIcon() ? icons.DefaultGroup() : Index;
    if (group < 0 || group >= icons.GetCount()) group = 0;
    TKemIconGroup& g = *icons.GetGroup(group);
    for (;;) {
      int chosen = -1;
      const TKemIconImage* image = g.ExactImage(size, 32, &chosen);
      if (!image) image = g.BestImage(512, 32, &chosen);
      if (!image) return false;
      const bool stretch = Stretch == isAlways || (Stretch == isWhenLarger && image->Width > size);
      try {
        image->Draw(Bitmap, mask, stretch, true);
        return true;
      } catch (const Exception&) {
        // An image that cannot be decoded is skipped: the next best one stands in.
        g.Images.erase(g.Images.begin() + chosen);
        Bitmap.SetSize(size, size);
      }
    }
  }
  TBitmap picture;
  LoadBitmapFromFile(picture, FileName);
  if (picture.Empty()) return false;
  MakeStraight32(picture);
  const bool stretch = Stretch == isAlways || (Stretch == isWhenLarger && picture.Width() > size);
  DrawIconPicture(picture, nullptr, Bitmap, mask, stretch, true);
  return true;
}

TKemIcons& TIconCache::Library(const String& FileName) const {
  for (auto& [name, icons] : FLibraries)
    if (name == FileName) return *icons;
  // Bars hold many icons of one library (shell32.dll…): the last few stay loaded while the cache is made.
  if (FLibraries.size() >= kLibrariesKept) FLibraries.erase(FLibraries.begin());
  auto icons = std::make_unique<TKemIcons>();
  icons->LoadFromFile(FileName);
  FLibraries.emplace_back(FileName, std::move(icons));
  return *FLibraries.back().second;
}

std::shared_ptr<TBitmap> TIconCache::SourcePicture(const String& FileName, int Index, int Size) {
  // The file's state is part of the source: a file changed since gives another picture.
  const String key =
      FileName + "|" + IntToStr(Index) + "|" + IntToStr(Size) + "|" + IntToStr(Stretch) + "|" + SourceStamp(FileName);
  if (const auto found = FBySource.find(key); found != FBySource.end()) {
    if (std::shared_ptr<TBitmap> shared = found->second.lock()) return shared;
    FBySource.erase(found);
  }
  auto made = NewPicture(Size);
  if (!MakePicture(FileName, Index, *made) || made->Width() != Size || made->Height() != Size) return nullptr;
  std::shared_ptr<TBitmap> picture = FAtlas->Intern(*made);
  FBySource.emplace(key, picture);
  return picture;
}

bool TIconCache::AddEntry(TKemXmlTag& Icon, int Size) {
  if (Size <= 0) Size = IconSize;
  Size = std::clamp(Size, 1, kIconCacheMaxSize);
  const String fileName = IconSource(Icon, FProgramDir);
  // Without a file there is no picture to make: none is drawn into (every
  // start passes each such icon here again).
  if (fileName.empty()) {
    Icon.WriteAttr("cacheindex", "-1");
    Icon.DeleteAttr(String(kIconCacheFailedAttr));
    return false;
  }
  const int index = StrToIntDef(Icon.ReadPathAttr("image", "index", "0"), 0);
  std::shared_ptr<TBitmap> picture;
  // Short of memory or system resources, nothing is wrong with the file.
  bool shortOfMemory = false;
  try {
    picture = SourcePicture(fileName, index, Size);
  } catch (const EOutOfResources&) {
    shortOfMemory = true;
  } catch (const std::bad_alloc&) {
    shortOfMemory = true;
  } catch (const Exception&) {
  }
  if (!FMakingAll) FLibraries.clear();
  if (!picture) {
    Icon.WriteAttr("cacheindex", "-1");
    if (shortOfMemory)
      Icon.DeleteAttr(String(kIconCacheFailedAttr));
    else
      Icon.WriteAttr(String(kIconCacheFailedAttr), SourceStamp(fileName));
    return false;
  }
  auto item = std::make_unique<TIconCacheItem>();
  item->Size = Size;
  item->Bitmap = std::move(picture);
  item->Valid = true;
  item->CacheIndex = FNextIndex++;
  Icon.WriteAttr("cacheindex", IntToStr(item->CacheIndex));
  Icon.DeleteAttr(String(kIconCacheFailedAttr));
  AppendItem(std::move(item));
  return true;
}

bool TIconCache::FailedUnchanged(const TKemXmlTag& Icon) const {
  const String failed = Icon.ReadAttr(String(kIconCacheFailedAttr));
  if (failed.empty()) return false;
  const String fileName = IconSource(Icon, FProgramDir);
  return !fileName.empty() && failed == SourceStamp(fileName);
}

bool TIconCache::Sync(const TKemXmlTag* Groups) {
  for (const auto& item : FItems) item->Valid = false;
  FMakingAll = true;
  bool added = false;
  // Pictures remade at another size may have to be read from the file.
  std::optional<TKeepOpen> keepOpen(std::in_place, *this);
  for (const TKemXmlTag* group : ListGroups(Groups))
    for (TKemXmlTag* icon : ListIcons(group)) {
      if (TIconCacheItem* item = Find(StrToIntDef(icon->ReadAttr("cacheindex", "-1"), -1))) {
        item->Valid = true;
        if (item->Size != std::clamp(IconSize, 1, kIconCacheMaxSize)) {
          Refit(*icon, *item);
          added = true;
        }
      } else if (FailedUnchanged(*icon)) {
        // Its file is as it was when the picture failed: it would fail again.
      } else if (AddEntry(*icon)) {
        added = true;
      }
    }
  FMakingAll = false;
  FLibraries.clear();
  keepOpen.reset();
  // An icon that got no picture changes nothing in the file: it is written
  // only when it has new items. The cache only spares work at the next
  // start: one that cannot be written stops nothing.
  if (added) {
    try {
      Save();
    } catch (const Exception&) {
    } catch (const std::bad_alloc&) {
    }
  }
  return added;
}

void TIconCache::Refit(const TKemXmlTag& Icon, TIconCacheItem& Item) {
  const int size = std::clamp(IconSize, 1, kIconCacheMaxSize);
  std::shared_ptr<TBitmap> picture;
  try {
    if (const String fileName = IconSource(Icon, FProgramDir); !fileName.empty())
      picture = SourcePicture(fileName, StrToIntDef(Icon.ReadPathAttr("image", "index", "0"), 0), size);
  } catch (const Exception&) {
  } catch (const std::bad_alloc&) {
  }
  // A source that is gone leaves the cached picture, scaled: it is all the icon has.
  if (!picture) try {
      const TBitmap* cached = Picture(Item);
      if (!cached) return;
      auto scaled = NewPicture(size);
      ResampleBitmap(*scaled, *cached, rfLanczos3, 0);
      scaled->SetAlphaFormat(afDefined);
      picture = FAtlas->Intern(*scaled);
    } catch (const Exception&) {
    } catch (const std::bad_alloc&) {
    }
  // Short of memory the item keeps its picture at the size it has.
  if (!picture) return;
  // The old picture stays alive as the retired items do (GetBitmap).
  auto old = std::make_unique<TIconCacheItem>();
  old->Bitmap = std::exchange(Item.Bitmap, std::move(picture));
  FRetired.push_back(std::move(old));
  Item.Size = size;
  Item.Block = -1;
}

bool TIconCache::AddMissingEntries(const TKemXmlTag* Groups, std::uint64_t Deadline, std::vector<TKemXmlTag*>& Made) {
  FMakingAll = true;
  bool any = false, left = false;
  for (const TKemXmlTag* group : ListGroups(Groups)) {
    for (TKemXmlTag* icon : ListIcons(group)) {
      if (icon->Attributes.IndexOfName("cacheindex") >= 0) continue;
      if (any && TickCount() >= Deadline) {
        left = true;
        break;
      }
      AddEntry(*icon);
      Made.push_back(icon);
      any = true;
    }
    if (left) break;
  }
  FMakingAll = false;
  FLibraries.clear();
  return left;
}

void TIconCache::Rebuild(const TKemXmlTag* Groups) {
  CloseFile();
  RetireItems();
  // Every picture is made again from its file, not taken from the ones before.
  FBySource.clear();
  FNextIndex = 0;
  FMakingAll = true;
  for (const TKemXmlTag* group : ListGroups(Groups))
    for (TKemXmlTag* icon : ListIcons(group)) AddEntry(*icon);
  FMakingAll = false;
  FLibraries.clear();
}

std::unique_ptr<TBitmap> DrawUnknownIconPicture(int Size) {
  // A question mark on a 7 x 9 grid.
  static const char* const kMark[9] = {" ##### ", "##   ##", "     ##", "    ## ", "   ##  ",
                                       "   ##  ", "       ", "   ##  ", "   ##  "};
  auto bitmap = NewPicture(Size);
  const int margin = Size / 16, corner = Size / 6;
  const int cell = std::max(1, Size * 5 / 8 / 9);
  const int left = (Size - 7 * cell) / 2, top = (Size - 9 * cell) / 2;
  for (int y = 0; y < Size; ++y) {
    auto* row = static_cast<TRGBQuad*>(bitmap->ScanLine(y));
    for (int x = 0; x < Size; ++x) {
      const int dx = std::max({0, margin + corner - x, x - (Size - 1 - margin - corner)});
      const int dy = std::max({0, margin + corner - y, y - (Size - 1 - margin - corner)});
      if (x < margin || y < margin || x >= Size - margin || y >= Size - margin || dx * dx + dy * dy > corner * corner)
        continue;
      const bool edge = x == margin || y == margin || x == Size - 1 - margin || y == Size - 1 - margin ||
                        (dx * dx + dy * dy > (corner - 1) * (corner - 1) && (dx > 0 && dy > 0));
      const int gx = (x - left) / cell, gy = (y - top) / cell;
      const bool mark = x >= left && y >= top && gx < 7 && gy < 9 && kMark[gy][gx] == '#';
      const std::uint8_t v = mark ? 0x50 : edge ? 0x70 : 0xD8;
      row[x] = TRGBQuad{v, v, v, 255};
    }
  }
  return bitmap;
}

// The icon cache: every icon's picture, already drawn at the bar's icon size,
// kept in "ov3.icc" beside the program so that a start reads one small file
// instead of every executable and icon library. Each icon element of the
// contents points at its entry through "cacheindex".
//
// The file (ov3iconcachefile.h) is read at a start as far as the items'
// headers; a picture's pixels are read when it is first asked for, so a
// start costs the pictures of the group on show, not those of every icon. A
// file that is truncated or damaged in its headers is discarded whole, and
// the entries are made again from their sources; a picture damaged inside
// its block shows its source's picture, or the "unknown" one.
//
// In memory, items whose pictures are the same share one picture: every
// picture is held once, in the blocks of the cache's atlas (TIconAtlas), so a
// bar of many icons of one program costs one picture, and no picture costs a
// system object. Items made from the same source (file, index, size, stretch
// rule, and the file's size and write time) share without making it again.
//
// An icon whose picture could not be made keeps "cacheindex" "-1" and notes in
// "cachefailed" how its file was then (size and write time): later starts pass
// it over until the file changes, so a library that costs much and gives
// nothing costs it once, not at every start.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kem3/framework/kemxml.h"
#include "kem3/graphics/kemicons.h"
#include "launcher/ov3iconatlas.h"
#include "launcher/ov3iconcachefile.h"
#include "platform/bitmap.h"
#include "platform/files.h"
#include "platform/streams.h"
#include "platform/types.h"

// The icon attribute that notes the state of the file an icon's picture
// could not be made from.
inline constexpr std::string_view kIconCacheFailedAttr = "cachefailed";

// ovsIconsStretch: when pictures are scaled to the icon size.
enum TIconStretch { isAlways = 0, isWhenLarger = 1, isNever = 2 };

class TIconCache {
 public:
  // Unknown: the full-size "unknown" picture shown for icons without one.
  // Reads FileName (Load).
  TIconCache(const String& FileName, const String& ProgramDir, std::unique_ptr<TBitmap> Unknown);
  ~TIconCache();
  TIconCache(const TIconCache&) = delete;
  TIconCache& operator=(const TIconCache&) = delete;

  // ovsIconsSize (the icon size) and ovsIconsStretch (TIconStretch).
  int IconSize = 32;
  int Stretch = isAlways;

  // Reads the items' headers from the file, not their pixels; its items
  // start not valid. A missing, short or damaged file leaves the cache empty: false.
  bool Load();
  // Writes every item in list order (a temporary file and one replace): the
  // pictures not read yet are copied from the current file as they are, and
  // stay unread, at their places in the new file. An item whose picture is
  // lost (its block could not be read) is left out: the next sync makes it again.
  void Save();

  // The item of that cache index (the first one, should a file hold it
  // twice); nullptr for a negative index or none.
  TIconCacheItem* Find(int Index) const;
  // The item's picture when it is valid (read from the file the first time),
  // else the "unknown" picture at the icon size, as it is for a picture that
  // cannot be read. Pictures stay alive until the rebuild after next, so a
  // panel refilled after a rebuild never draws a freed one. Never raises.
  TBitmap* GetBitmap(int Index);
  // GetBitmap of the icon element's "cacheindex"; a picture that cannot be
  // read from the file is made again from the icon's source.
  TBitmap* GetIconBitmap(const TKemXmlTag& Icon);
  // While one lives, the cache file stays open for the pictures asked for:
  // a group of icons is read in one go, not with a file opened for each.
  class TKeepOpen {
   public:
    explicit TKeepOpen(TIconCache& Cache) : FCache(Cache) { ++FCache.FKeptOpen; }
    ~TKeepOpen();
    TKeepOpen(const TKeepOpen&) = delete;
    TKeepOpen& operator=(const TKeepOpen&) = delete;

   private:
    TIconCache& FCache;
  };
  // Makes the picture of an icon element (Size <= 0: the icon size) from its
  // "image" child and sets the icon's "cacheindex": the new entry, or "-1"
  // when no picture could be made, with the file's state in
  // kIconCacheFailedAttr (dropped again once a picture is made). Loader
  // errors never pass through; a picture that fails for want of memory or
  // system resources notes no failure, so the next start tries it again.
  bool AddEntry(TKemXmlTag& Icon, int Size = 0);
  // Marks the items the icons of the groups refer to as valid and adds
  // entries for icons without one; an item made at another size than the
  // icon size (the setting changed while the bar was closed, or edited by
  // hand) is made anew at the icon size under its own cache index. Saves
  // when it added or remade any (true then; a save that fails is let be: the
  // next start makes them again): an icon whose picture cannot be made leaves
  // the file as it is. An icon whose picture failed from a file
  // that has not changed since is not tried again (Rebuild tries every icon).
  bool Sync(const TKemXmlTag* Groups);
  // Every entry made anew from the icons of the groups, indexes from 0.
  void Rebuild(const TKemXmlTag* Groups);
  // Entries for the icons of the groups that never had one (no "cacheindex",
  // as a drop places them), in the contents order, until the clock reaches
  // Deadline: at least one a call. The icons done are added to Made; true
  // while some are left for the next call.
  bool AddMissingEntries(const TKemXmlTag* Groups, std::uint64_t Deadline, std::vector<TKemXmlTag*>& Made);

  int Count() const { return static_cast<int>(FItems.size()); }
  std::int32_t NextIndex() const { return FNextIndex; }
  const TIconAtlas& Atlas() const { return *FAtlas; }
  // Items whose picture still lies only in the file.
  int Unread() const;
  const String& FileName() const { return FFileName; }

 private:
  struct TOpenFile;
  // The item's picture, read from the file when it is not in memory yet;
  // nullptr when it cannot be read (the item's block is then given up).
  TBitmap* Picture(TIconCacheItem& Item);
  // The cache file open for reading pictures, as it was at the last load or
  // save; nullptr when it changed since or cannot be opened.
  TStream* OpenFile();
  void CloseFile();
  // The "unknown" picture at the icon size.
  TBitmap* Unknown();
  // Moves the current items out of the list; they stay alive a while (GetBitmap).
  void RetireItems();
  // Puts the items in place with their index by cache index.
  void SetItems(std::vector<std::unique_ptr<TIconCacheItem>> Items);
  void AppendItem(std::unique_ptr<TIconCacheItem> Item);
  // The picture of a source at the icon size made from its file, or shared
  // with the items made from the same source; nullptr when none can be made.
  std::shared_ptr<TBitmap> SourcePicture(const String& FileName, int Index, int Size);
  bool MakePicture(const String& FileName, int Index, TBitmap& Bitmap) const;
  // Item's picture made anew at the icon size from Icon's source, or its
  // cached picture resampled when the source yields none.
  void Refit(const TKemXmlTag& Icon, TIconCacheItem& Item);
  // The icon's picture failed before from its file as the file is now.
  bool FailedUnchanged(const TKemXmlTag& Icon) const;
  // The icon library of a file, loaded once while a sync or rebuild runs.
  TKemIcons& Library(const String& FileName) const;
  static constexpr std::size_t kLibrariesKept = 4;

  String FFileName;
  String FProgramDir;
  // First: every picture below lies in it and must go before it does.
  std::unique_ptr<TIconAtlas> FAtlas;
  std::vector<std::unique_ptr<TIconCacheItem>> FItems;
  std::unordered_map<std::int32_t, TIconCacheItem*> FIndex;  // the items by cache index
  // Pictures by their source's text (file, index, size, stretch rule and the
  // file's state), while any item holds them.
  std::unordered_map<String, std::weak_ptr<TBitmap>> FBySource;
  std::vector<std::unique_ptr<TIconCacheItem>> FRetired;
  std::int32_t FNextIndex = 0;
  // The cache file as the items' places were read from it or written to it.
  TFileStamp FStamp;
  std::unique_ptr<TOpenFile> FOpen;
  int FKeptOpen = 0;  // TKeepOpen alive
  std::unique_ptr<TBitmap> FUnknown;
  std::unique_ptr<TBitmap> FUnknownScaled;
  std::unique_ptr<TBitmap> FUnknownRetired;
  mutable std::vector<std::pair<String, std::unique_ptr<TKemIcons>>> FLibraries;
  bool FMakingAll = false;  // in a sync or rebuild: libraries stay loaded until its end
};

// The "unknown" picture drawn by code: a grey tile with a question mark.
std::unique_ptr<TBitmap> DrawUnknownIconPicture(int Size);
// A Size x Size pf32bit picture with straight alpha, all transparent, in plain
// memory (MemoryOnly).
std::unique_ptr<TBitmap> NewPicture(int Size);

// The browser's list pictures, by extension or by file.
#include "kem3/browser/kembrowser_iconcache.h"

#include "kem3/browser/kembrwork.h"
#include "platform/sysutils.h"

namespace {

// The attributes a made-up file name is asked with, so the system answers by the extension alone
// without looking for the file.
constexpr std::uint32_t kFaNormal = 0x80;
// Marks a file in FFiles whose own picture is not read yet; it is apart from -1 (no picture) and
// from every image index, so it cannot be taken for an answer.
constexpr int kWaiting = -2;

// The extension with its dot, lower case; empty when the name has none.
WideString Extension(std::u16string_view Name) {
  const size_t dot = Name.rfind(u'.');
  // A backslash after the last dot means the dot belongs to a folder: "C:\a.b\readme" has no
  // extension.
  if (dot == std::u16string_view::npos || Name.find(u'\\', dot) != std::u16string_view::npos) return WideString();
  return WideLowerCase(WideString(Name.substr(dot)));
}

}  // namespace

bool TBrowserIconCache::OwnPicture(std::u16string_view Name) {
  const WideString ext = Extension(Name);
  for (const char16_t* own : {u".exe", u".ico", u".lnk", u".pif", u".url"})
    if (ext == own) return true;
  return false;
}

int TBrowserIconCache::Ask(std::unordered_map<WideString, int>& Cache, const WideString& Key, std::uint32_t Attributes,
                           bool UseAttributes) {
  const auto found = Cache.find(Key);
  if (found != Cache.end()) return found->second;
  const int icon = FLookup(Key, Attributes, UseAttributes);
  Cache.emplace(Key, icon);
  return icon;
}

int TBrowserIconCache::File(const WideString& Folder, const WideString& Name) {
  // Every file of one extension shares a key: "Photo.JPG" and "x.jpg" both ask "file.jpg" once; a
  // name without extension asks "file".
  const int type = Ask(FTypes, u"file" + Extension(Name), kFaNormal, true);
  if (!OwnPicture(Name)) return type;
  // try_emplace queues a path only the first time, so drawing the same row again never queues it
  // twice.
  const auto [at, added] = FFiles.try_emplace(Folder + Name, kWaiting);
  if (added) FWaiting.push_back(at->first);
  return at->second == kWaiting ? type : at->second;
}

bool TBrowserIconCache::ReadOwnPictures(const std::function<bool()>& More) {
  bool read = false;
  // The first picture is read without asking More, so each call reads at least one.
  while (!FWaiting.empty() && (!read || More())) {
    const WideString path = std::move(FWaiting.front());
    FWaiting.pop_front();
    // The answer replaces the waiting mark even when it is -1, so the file is never queued again.
    FFiles[path] = FLookup(path, 0, false);
    read = true;
  }
  return read;
}

int TBrowserIconCache::Folder() { return Ask(FTypes, u"\\folder", kFaDirectory, true); }

int TBrowserIconCache::Drive(const WideString& Root, bool Special) {
  // A special folder is asked by its name with folder attributes; a real drive root is read from
  // the system.
  return Special ? Ask(FTypes, Root, kFaDirectory, true) : Ask(FTypes, Root, 0, false);
}

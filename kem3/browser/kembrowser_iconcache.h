// The list pictures of the file browser's entries, asked of the system once
// per kind of entry: files by their extension, but programs, icon files and
// shortcuts, whose pictures are their own, once per file. The system reads
// such a file for its picture, which takes long: the list draws first with
// the picture of the file's type, and the files' own pictures are read
// afterwards, a few at a time, as the dialog has time.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "platform/types.h"

class TBrowserIconCache {
 public:
  // The system's image index of Name (-1 when it has none). With
  // UseAttributes the system answers from the name and the attributes
  // alone (a made-up "file.txt", "\folder"); without, it reads the file.
  using TLookup = std::function<int(const WideString& Name, std::uint32_t Attributes, bool UseAttributes)>;
  explicit TBrowserIconCache(TLookup Lookup) : FLookup(std::move(Lookup)) {}

  // Whether files of that name show a picture of their own: programs, icon
  // files and shortcuts (".exe", ".ico", ".lnk", ".pif", ".url", any case).
  static bool OwnPicture(std::u16string_view Name);
  // A file Name in Folder (ending in a backslash). A file whose own picture
  // is not read yet gives its type's and waits for ReadOwnPictures.
  int File(const WideString& Folder, const WideString& Name);
  bool OwnPicturesWaiting() const { return !FWaiting.empty(); }
  // Reads waiting own pictures while More says so (at least one); true
  // when any was read, so the list draws again.
  bool ReadOwnPictures(const std::function<bool()>& More);
  int Folder();
  // A drive's root ("C:\"), read from the system; or a special folder's,
  // which shows as a folder.
  int Drive(const WideString& Root, bool Special);
  // A new listing: the files' own pictures are asked again, the types'
  // stay. So the memory held follows the folder shown.
  void ForgetFiles() {
    FFiles.clear();
    FWaiting.clear();
  }

 private:
  int Ask(std::unordered_map<WideString, int>& Cache, const WideString& Key, std::uint32_t Attributes,
          bool UseAttributes);
  TLookup FLookup;
  std::unordered_map<WideString, int> FTypes;  // by made-up name: "file.ext", "\folder", drive roots
  std::unordered_map<WideString, int> FFiles;  // by full path; -2 while waiting
  std::deque<WideString> FWaiting;
};

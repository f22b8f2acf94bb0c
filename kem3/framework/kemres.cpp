// The resource package: opening, directory and loading entries on demand.
#include "kem3/framework/kemres.h"

#include <algorithm>

#include "kem3/framework/kemexe.h"
#include "kem3/framework/kemlzss.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/sysutils.h"

namespace {

// A name counts as absolute when it holds a colon anywhere or starts with a slash or backslash; an
// empty name is relative, so the constructor turns it into GetExeDir() alone.
bool IsAbsoluteName(const String& Name) {
  return Name.find(':') != String::npos || (!Name.empty() && (Name[0] == '/' || Name[0] == '\\'));
}

}  // namespace

// Relative names get GetExeDir() put directly in front of them; no separator is added here.
TKemResources::TKemResources(const String& FileName, bool ReadOnly)
    : FFileName(IsAbsoluteName(FileName) ? FileName : GetExeDir() + FileName) {
  try {
    // The FileExists test picks fmOpenReadWrite over fmCreate, so an existing package is opened as
    // it is and only a missing one is created.
    if (ReadOnly) {
      FStream = std::make_unique<TFileStream>(FFileName, fmOpenRead | fmShareDenyNone);
    } else if (FileExists(FFileName)) {
      FStream = std::make_unique<TFileStream>(FFileName, fmOpenReadWrite | fmShareDenyWrite);
    } else {
      FStream = std::make_unique<TFileStream>(FFileName, fmCreate | fmShareDenyWrite);
    }
  } catch (const EFileStreamError&) {
    // With FStream null, ReadDirectory leaves the directory empty and Find returns nullptr at
    // once.
    FStream.reset();  // a package we cannot open is an empty one
  }
}

// FFileName stays empty; a null Stream behaves like a file that could not be opened.
TKemResources::TKemResources(std::unique_ptr<TStream> Stream) : FStream(std::move(Stream)) {}

TKemResources::~TKemResources() = default;

void TKemResources::Clear() {
  FEntries.clear();
  FPixels = 0;
  FUnpacked = 0;
}

void TKemResources::SetPixelBudget(std::int64_t PicturePixels, std::int64_t TotalPixels) {
  FPicturePixels = PicturePixels;
  FTotalPixels = TotalPixels;
}

void TKemResources::ReadDirectory() {
  // Cleared first, so any early return below leaves an empty directory rather than stale entries.
  Clear();
  if (!FStream) return;
  const std::int64_t size = FStream->Size();
  FStream->SetPosition(0);
  std::int32_t count = 0;
  try {
    count = FStream->ReadLE<std::int32_t>();
  } catch (const EReadError&) {
    return;
  }
  // Each entry takes 272 bytes after the 4-byte count. For example, a 1,092-byte file holds at
  // most (1092 - 4) / 272 = 4 entries, and a count of 5 leaves the directory empty.
  if (count <= 0 || count > (size - 4) / kResourceEntrySize) return;
  FEntries.reserve(static_cast<size_t>(count));
  std::array<std::uint8_t, kResourceEntrySize> bytes{};
  for (std::int32_t i = 0; i < count; ++i) {
    FStream->ReadBuffer(bytes.data(), kResourceEntrySize);
    auto entry = std::make_unique<TKemResourceEntry>();
    entry->Dir = TKemResourceDirEntry::FromBytes(bytes);
    // The whole 64-byte LZSS header must fit inside the file. A negative offset, or one past size
    // - 64, marks the entry as outside the file, and Find gives nullptr for it without reading.
    entry->DataInFile = entry->Dir.DataOffset >= 0 && entry->Dir.DataOffset <= size - kLzssHeaderSize;
    FEntries.push_back(std::move(entry));
  }
}

void TKemResources::Unpack(const TKemResourceEntry& Entry, TMemoryStream& Payload) {
  // The room is the smaller of the per-entry cap and what is left of 16 times the file size. For a
  // 1 MiB file with 10 MiB already unpacked, the room is 16 - 10 = 6 MiB. Once the total is spent
  // the value turns negative and is clamped to 0.
  const std::int64_t room =
      std::min(kResourceMaxEntryBytes, kResourceUnpackRatio * std::max<std::int64_t>(FStream->Size(), 0) - FUnpacked);
  FStream->SetPosition(Entry.Dir.DataOffset);
  const bool whole = TKemLzss(*FStream, Payload).Decode(std::max<std::int64_t>(room, 0));
  // Counted before the check below, so bytes unpacked for a refused entry still use up the
  // package's total.
  FUnpacked += Payload.Size();
  if (!whole)
    throw EResourceBudget("The entry \"" + Entry.Dir.Name + "\" of the resource package unpacks to too much data");
  Payload.SetPosition(0);
}

TKemResource* TKemResources::Find(const String& Name) {
  auto found = std::find_if(FEntries.begin(), FEntries.end(),
                            [&](const std::unique_ptr<TKemResourceEntry>& e) { return SameText(e->Dir.Name, Name); });
  if (found == FEntries.end()) return nullptr;
  TKemResourceEntry& entry = **found;
  if (entry.Resource) return entry.Resource.get();
  if (!entry.DataInFile || !FStream) return nullptr;
  // A package may name one container from many entries: it is read once.
  for (const auto& other : FEntries)
    if (other->Resource && other->Dir.DataOffset == entry.Dir.DataOffset && other->Dir.Kind == entry.Dir.Kind) {
      // Sharing needs the same kind as well as the same offset, so a container loaded as one kind
      // is never handed out as another.
      entry.Resource = other->Resource;
      return entry.Resource.get();
    }
  // The unique_ptr from CreateResourceOfKind becomes the shared owner; an unknown kind gives
  // nullptr.
  std::shared_ptr<TKemResource> resource = CreateResourceOfKind(entry.Dir.Kind);
  if (!resource) return nullptr;
  auto* picture = dynamic_cast<TKemResourceBitmap*>(resource.get());
  if (picture) {
    // The per-picture limit shrinks as pictures load. With budgets of 16M and 64M pixels and 60M
    // already loaded, MaxPixels is 4M.
    picture->MaxPixels = std::min(FPicturePixels, FTotalPixels - FPixels);
    // The package hands out the result only.
    picture->KeepSource = false;
  }
  TMemoryStream payload;
  Unpack(entry, payload);
  // If Unpack or LoadFromStream raises, the local resource is dropped and entry.Resource stays
  // empty.
  resource->LoadFromStream(payload);
  // The pixels are counted from the decoded result, multiplied in 64 bits so a wide and tall
  // picture cannot overflow int.
  if (picture) FPixels += std::int64_t{picture->Bitmap().Width()} * picture->Bitmap().Height();
  entry.Resource = std::move(resource);
  return entry.Resource.get();
}

bool TKemResources::GetImage(const String& Name, TBitmap& Bitmap) {
  auto* image = dynamic_cast<TKemResourceBitmap*>(Find(Name));
  // Entries of other kinds fail the dynamic_cast and give false; errors raised by Find pass
  // through.
  if (!image || image->Bitmap().Empty()) return false;
  Bitmap.Assign(image->Bitmap());
  return true;
}

// The icon cache file "ov3.icc": "OV3ICCF\0", an int32 count, then per item
// the int32 cache index, one byte that repeats the size's lowest byte
// (written, ignored on reading), the int32 size and the picture as an image
// block (a BMP). A start reads only the items' headers and the sides of their
// pictures; a picture's pixels are read from its place when it is first
// shown, and a save copies the blocks of pictures never shown as they are.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/ov3iconatlas.h"
#include "platform/bitmap.h"
#include "platform/streams.h"

inline constexpr std::string_view kIconCacheFileName = "ov3.icc";
inline constexpr std::string_view kIconCacheMagic{"OV3ICCF\0", 8};
// Larger pictures or sizes in a cache file mean a damaged file.
inline constexpr int kIconCacheMaxSize = 1024;

struct TIconCacheItem {
  // Size x Size, pf32bit with straight alpha; shared with the items that show
  // the same picture, so never drawn into. None while the picture still lies
  // only in the file (Block).
  std::shared_ptr<TBitmap> Bitmap;
  std::int32_t Size = 0;
  std::int32_t CacheIndex = -1;
  // A picture was made, or an icon refers to the entry.
  bool Valid = false;
  // Where the picture's image block starts in the cache file, and its bytes,
  // while it is not read yet; -1 once the picture is in memory or lost.
  std::int64_t Block = -1;
  std::int32_t BlockSize = 0;
};

// Reads a file through a buffer: the many small reads of the items' headers
// come from a few large reads of the system.
class TReadAhead : public TStream {
 public:
  TReadAhead(TStream& Source, std::int64_t BlockBytes);
  std::int64_t Read(void* Buffer, std::int64_t Count) override;
  std::int64_t Write(const void*, std::int64_t) override { return 0; }
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  std::int64_t Size() override { return FSize; }

 private:
  TStream& FSource;
  std::int64_t FBlockBytes;
  std::int64_t FSize;
  std::int64_t FPosition;
  std::string FBuffer;
  std::size_t FAt = 0;  // the buffer's byte at FPosition
};

// The items of a cache file, read from the stream's start, without their
// pictures: each with the place of its image block, whose BMP header states
// sides within kIconCacheMaxSize. EReadError for any fault in the headers or
// a block that runs beyond the file; the pixels are not looked at.
std::vector<std::unique_ptr<TIconCacheItem>> ReadIconCacheHeaders(TStream& Stream);
// The picture of the image block at Block (Size bytes, as the headers gave
// it), pf32bit with straight alpha, in plain memory. EReadError when the
// block is not the one the headers described or its picture cannot be decoded.
std::unique_ptr<TBitmap> ReadIconCachePicture(TStream& Stream, std::int64_t Block, std::int32_t Size);

// Every item of a cache file with its picture; EReadError for any fault.
// With an atlas the pictures are held there, equal ones once; without, each
// item has a picture of its own.
std::vector<std::unique_ptr<TIconCacheItem>> ReadIconCacheItems(TStream& Stream, TIconAtlas* Atlas = nullptr);
std::vector<std::unique_ptr<TIconCacheItem>> ReadIconCacheItems(std::string_view Bytes);

// The picture as pf32bit with straight alpha; formats without alpha are opaque.
void MakeStraight32(TBitmap& Picture);

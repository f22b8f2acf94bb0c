// Reading the icon cache file: the items' headers without their pixels, and
// one picture from its place.
#include "launcher/ov3iconcachefile.h"

#include <algorithm>
#include <cstring>

#include "kem3/framework/kemstreamfmt.h"
#include "kem3/pictures/kempicturesize.h"
#include "platform/graphics.h"

namespace {

// The fixed bytes of one item: index, size byte, size and the image block header.
constexpr std::int64_t kItemMinBytes = 4 + 1 + 4 + kImageBlockHeaderSize;
// The smallest BMP: its file header and the old core header hold the sides.
constexpr std::int64_t kBitmapHeadersMinBytes = 14 + 12;
// The headers of all items are read through a buffer of this size.
constexpr std::int64_t kHeaderReadBytes = 1 << 20;

}  // namespace

// Leaves a 32-bit picture with alpha in use as it is. Otherwise the picture is either converted to
// 32 bits, or, if it is already 32-bit with alpha ignored, given opaque alpha. Either way it ends
// marked as having defined alpha.
void MakeStraight32(TBitmap& Picture) {
  if (Picture.PixelFormat() == pf32bit && Picture.AlphaFormat() != afIgnored) return;
  if (Picture.PixelFormat() != pf32bit)
    Picture.SetPixelFormat(pf32bit);
  else
    for (int y = 0; y < Picture.Height(); ++y) {
      // The fourth byte of each pixel was ignored until now and may hold anything; setting it to
      // 255 keeps the picture opaque once alpha counts.
      auto* row = static_cast<TRGBQuad*>(Picture.ScanLine(y));
      for (int x = 0; x < Picture.Width(); ++x) row[x].rgbReserved = 255;
    }
  Picture.SetAlphaFormat(afDefined);
}

// Size and place are taken from the source once. The buffer starts empty with FAt at 0, equal to
// its size, so the first Read fills it.
TReadAhead::TReadAhead(TStream& Source, std::int64_t BlockBytes)
    : FSource(Source), FBlockBytes(BlockBytes), FSize(Source.Size()), FPosition(Source.Position()) {}

std::int64_t TReadAhead::Read(void* Buffer, std::int64_t Count) {
  std::int64_t done = 0;
  while (done < Count) {
    // The buffer is used up, which is also the case when it is empty. It is refilled with up to
    // FBlockBytes from the source, then trimmed to what was actually read; a negative result
    // counts as zero.
    if (FAt == FBuffer.size()) {
      FBuffer.resize(static_cast<std::size_t>(FBlockBytes));
      FBuffer.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, FSource.Read(FBuffer.data(), FBlockBytes))));
      FAt = 0;
      // The source has nothing more, so Read returns fewer than Count bytes and the loop ends.
      if (FBuffer.empty()) break;
    }
    // Example: Count 10, done 4 and 3 bytes left in the buffer: 3 are copied now, and the next
    // pass refills the buffer for the other 3.
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(Count - done), FBuffer.size() - FAt);
    std::memcpy(static_cast<char*>(Buffer) + done, FBuffer.data() + FAt, count);
    FAt += count;
    done += static_cast<std::int64_t>(count);
  }
  // FPosition is the reader's place. The source itself stands further on, at the end of what was
  // buffered.
  FPosition += done;
  return done;
}

std::int64_t TReadAhead::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  const std::int64_t target = Origin == soBeginning ? Offset
                              : Origin == soCurrent ? FPosition + Offset
                                                    : FSize + Offset;
  // Seeking to the current place keeps the buffer and skips the source.
  if (target == FPosition) return FPosition;
  // Within the buffer the place moves there; elsewhere the buffer is read anew.
  const std::int64_t start = FPosition - static_cast<std::int64_t>(FAt);
  if (target >= start && target <= start + static_cast<std::int64_t>(FBuffer.size())) {
    FAt = static_cast<std::size_t>(target - start);
  } else {
    // A negative target, or a source that cannot reach the target, gives -1 and leaves the place
    // and buffer as they were.
    if (target < 0 || FSource.Seek(target, soBeginning) != target) return -1;
    FBuffer.clear();
    FAt = 0;
  }
  FPosition = target;
  return FPosition;
}

std::vector<std::unique_ptr<TIconCacheItem>> ReadIconCacheHeaders(TStream& Stream) {
  Stream.SetPosition(0);
  const std::int64_t size = Stream.Size();
  // More than 12 bytes are needed: the 8 magic bytes and the 4-byte count, with room for at least
  // one more byte.
  if (size <= 12 || Stream.ReadBytes(8) != kIconCacheMagic) throw EReadError("Icon cache: no cache file");
  const std::int32_t count = Stream.ReadLE<std::int32_t>();
  // Every item takes at least kItemMinBytes, so a count that the rest of the file cannot hold is
  // refused before reserve allocates for it.
  if (count < 0 || count > (size - 12) / kItemMinBytes) throw EReadError("Icon cache: item count");
  std::vector<std::unique_ptr<TIconCacheItem>> items;
  items.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    auto item = std::make_unique<TIconCacheItem>();
    item->CacheIndex = Stream.ReadLE<std::int32_t>();
    Stream.ReadLE<std::uint8_t>();  // the size's lowest byte once more
    item->Size = Stream.ReadLE<std::int32_t>();
    if (item->CacheIndex < 0 || item->Size <= 0 || item->Size > kIconCacheMaxSize)
      throw EReadError("Icon cache: item header");
    // Block points at the image block's own header, the presence value and BlockSize;
    // ReadIconCachePicture checks both again there.
    item->Block = Stream.Position();
    const auto present = Stream.ReadLE<std::int32_t>();
    item->BlockSize = Stream.ReadLE<std::int32_t>();
    if (present < 1) throw EReadError("Icon cache: picture missing");
    // The block must hold its header and the smallest BMP headers, and must end within the file.
    if (item->BlockSize < kImageBlockHeaderSize + kBitmapHeadersMinBytes || item->BlockSize > size - item->Block)
      throw EReadError("Icon cache: picture block size");
    std::int64_t width = 0, height = 0;
    if (!ReadPictureSize(Stream, pcfBitmap, width, height)) throw EReadError("Icon cache: picture damaged");
    if (width <= 0 || width > kIconCacheMaxSize || height <= 0 || height > kIconCacheMaxSize)
      throw EReadError("Icon cache: picture size");
    // The next item is found by the block's stated size, however far ReadPictureSize read; a seek
    // that falls short means the file ended early.
    const std::int64_t next = item->Block + item->BlockSize;
    if (Stream.Seek(next, soBeginning) != next) throw EReadError("Icon cache: cut short");
    items.push_back(std::move(item));
  }
  return items;
}

std::unique_ptr<TBitmap> ReadIconCachePicture(TStream& Stream, std::int64_t Block, std::int32_t Size) {
  if (Block < 0 || Stream.Seek(Block, soBeginning) != Block) throw EReadError("Icon cache: picture out of reach");
  // The block must still be the one the headers described: a file changed
  // under us shows here, or in a picture that does not decode.
  if (Stream.ReadLE<std::int32_t>() < 1 || Stream.ReadLE<std::int32_t>() != Size)
    throw EReadError("Icon cache: picture block changed");
  // After the check the stream is set back to the block's start, so ReadImageBlock gets the whole
  // block, header included.
  Stream.SetPosition(Block);
  auto picture = std::make_unique<TBitmap>();
  picture->SetMemoryOnly(true);
  try {
    // A missing picture and a graphic that fails to decode both surface as EReadError, the one
    // exception type callers handle.
    if (!ReadImageBlock(Stream, *picture)) throw EReadError("Icon cache: picture missing");
  } catch (const EInvalidGraphic&) {
    throw EReadError("Icon cache: picture damaged");
  }
  // The decoded sides are checked again, because they need not match what the headers stated.
  if (picture->Width() <= 0 || picture->Width() > kIconCacheMaxSize || picture->Height() <= 0 ||
      picture->Height() > kIconCacheMaxSize)
    throw EReadError("Icon cache: picture size");
  MakeStraight32(*picture);
  return picture;
}

// The headers are read through a TReadAhead inside the lambda, so its buffer is freed before any
// pixels are read. Each picture is then read through Stream itself at its absolute Block, wherever
// the header pass left the stream.
std::vector<std::unique_ptr<TIconCacheItem>> ReadIconCacheItems(TStream& Stream, TIconAtlas* Atlas) {
  std::vector<std::unique_ptr<TIconCacheItem>> items = [&] {
    TReadAhead headers(Stream, kHeaderReadBytes);
    return ReadIconCacheHeaders(headers);
  }();
  for (const auto& item : items) {
    std::unique_ptr<TBitmap> picture = ReadIconCachePicture(Stream, item->Block, item->BlockSize);
    // With an atlas, the item shares the atlas's copy of an equal picture; without one, it alone
    // owns the bitmap just read.
    item->Bitmap = Atlas ? Atlas->Intern(*picture) : std::shared_ptr<TBitmap>(std::move(picture));
    // -1 marks the picture as in memory, so its block is no longer read from the file.
    item->Block = -1;
  }
  return items;
}

// The bytes are copied into a string stream and read with no atlas.
std::vector<std::unique_ptr<TIconCacheItem>> ReadIconCacheItems(std::string_view Bytes) {
  TStringStream stream{std::string(Bytes)};
  return ReadIconCacheItems(stream);
}

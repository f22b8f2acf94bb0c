// The payloads of resource package entries, one class per kind.
#include <cstring>
#include <limits>

#include "kem3/framework/kemres.h"
#include "kem3/framework/kemstreamfmt.h"
#include "kem3/pictures/jpegimage.h"
#include "kem3/pictures/kempicturesize.h"
#include "kem3/pictures/pngimage.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/sysutils.h"

// The name comes from the first 256 bytes, and the four int32 fields are read little-endian at
// offsets 256, 260, 264 and 268.
TKemResourceDirEntry TKemResourceDirEntry::FromBytes(const std::array<std::uint8_t, kResourceEntrySize>& Bytes) {
  TKemResourceDirEntry entry;
  const auto* name = reinterpret_cast<const char*>(Bytes.data());
  // strnlen stops at 256, so a name with no zero byte takes all 256 bytes and never runs into the
  // Kind field.
  entry.Name.assign(name, strnlen(name, kResourceNameSize));
  auto int32At = [&](int offset) {
    std::uint32_t bits = 0;
    // Built from byte 3 down to byte 0, so the bytes 01 00 00 00 give 1, and FF FF FF FF read
    // through the signed cast give -1.
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | Bytes[static_cast<size_t>(offset + i)];
    return static_cast<std::int32_t>(bits);
  };
  entry.Kind = int32At(256);
  entry.Reserved1 = int32At(260);
  entry.DataOffset = int32At(264);
  entry.Reserved2 = int32At(268);
  return entry;
}

std::array<std::uint8_t, kResourceEntrySize> TKemResourceDirEntry::ToBytes() const {
  std::array<std::uint8_t, kResourceEntrySize> bytes{};
  // At most 255 name bytes are copied; the zero-filled array supplies the terminator and the
  // padding. FromBytes returns the same name as long as it holds no zero byte.
  std::memcpy(bytes.data(), Name.data(), std::min<size_t>(Name.size(), kResourceNameSize - 1));
  auto put = [&](int offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // The lowest byte goes first, the mirror of int32At in FromBytes.
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(offset + i)] = static_cast<std::uint8_t>(bits >> (8 * i));
  };
  put(256, Kind);
  put(260, Reserved1);
  put(264, DataOffset);
  put(268, Reserved2);
  return bytes;
}

void TKemResourceString::LoadFromStream(TStream& Stream) { Value = ReadStreamString(Stream); }
void TKemResourceString::SaveToStream(TStream& Stream) { WriteStreamString(Stream, Value); }

void TKemResourceStrings::LoadFromStream(TStream& Stream) { ReadStreamStrings(Stream, Strings); }
void TKemResourceStrings::SaveToStream(TStream& Stream) { WriteStreamStrings(Stream, Strings); }

void TKemResourceTable::LoadFromStream(TStream& Stream) {
  Values.clear();
  const auto count = Stream.ReadLE<std::int32_t>();
  const std::int64_t left = Stream.Size() - Stream.Position();
  // Each value needs 4 bytes, so the count is checked before reserve. With 40 bytes left, up to 10
  // values pass; a count of 11 raises EReadError before any allocation.
  if (count < 0 || count > left / 4) throw EReadError("Invalid table size in resource");
  Values.reserve(static_cast<size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) Values.push_back(Stream.ReadLE<std::int32_t>());
}

void TKemResourceTable::SaveToStream(TStream& Stream) {
  if (Values.size() > static_cast<size_t>(std::numeric_limits<std::int32_t>::max()))
    throw EWriteError("Resource table too large");
  Stream.WriteLE<std::int32_t>(static_cast<std::int32_t>(Values.size()));
  for (std::int32_t value : Values) Stream.WriteLE<std::int32_t>(value);
}

TKemResourceBitmap::TKemResourceBitmap() : TKemResource(rkImage) {}
TKemResourceBitmap::~TKemResourceBitmap() = default;

namespace {

// An empty source image of that type; nullptr for ritNone.
std::unique_ptr<TBitmap> NewSourceImage(TKemResourceImageType Type) {
  // The JPEG and PNG objects are held through a TBitmap pointer; callers cast them back according
  // to FImageType.
  switch (Type) {
    case ritBitmap:
      return std::make_unique<TBitmap>();
    case ritJPEG:
      return std::make_unique<TJPEGImage>();
    case ritPNG:
      return std::make_unique<TPNGImage>();
    default:
      return nullptr;
  }
}

// Raises EResourceBudget when the picture ahead in Data states more pixels than Max.
void CheckPixels(TStream& Data, TPictureFormat Format, std::int64_t Max) {
  std::int64_t width = 0, height = 0;
  // A header that cannot be read is left to the decoder, which refuses it.
  if (!ReadPictureSize(Data, Format, width, height) || width == 0) return;
  // Dividing avoids overflowing width * height. With Max 16,777,216 and width 5,000, heights up to
  // 3,355 pass and 3,356 is refused. A zero width returned earlier, so there is no division by
  // zero.
  if (height > Max / width)
    throw EResourceBudget("A picture of " + IntToStr(width) + " x " + IntToStr(height) +
                          " pixels is beyond the budget of " + IntToStr(Max) + " pixels");
}

}  // namespace

void TKemResourceBitmap::SetImageType(TKemResourceImageType Value) {
  // When the type is the same and its object exists, the object and its picture are kept. A
  // different type replaces it with an empty one. A value NewSourceImage rejects leaves FSource
  // null and the type ritNone.
  if (Value == FImageType && (FSource || Value == ritNone)) return;
  FSource = NewSourceImage(Value);
  FImageType = FSource ? Value : ritNone;
}

void TKemResourceBitmap::LoadFromStream(TStream& Stream) {
  const auto type = Stream.ReadLE<std::uint8_t>();
  TKemResourceImageType imageType = ritNone;
  TPictureFormat format = pcfBitmap;
  switch (type) {
    case ristBitmap:
      imageType = ritBitmap;
      break;
    case ristJPEG:
      imageType = ritJPEG;
      format = pcfJPEG;
      break;
    case ristPNG:
      imageType = ritPNG;
      format = pcfPNG;
      break;
    default:
      // Only a type we cannot read empties the picture.
      FBitmap.SetSize(0, 0);
      return;
  }
  // Called before the block is read, so FSource exists when the loader runs.
  SetImageType(imageType);
  const bool present = ReadImageBlock(Stream, [&](TStream& data) {
    CheckPixels(data, format, MaxPixels);
    // Each reader by its own class: they hide TBitmap's, which are not virtual.
    if (imageType == ritJPEG)
      static_cast<TJPEGImage&>(*FSource).LoadFromStream(data);
    else if (imageType == ritPNG)
      static_cast<TPNGImage&>(*FSource).LoadFromStream(data);
    else
      FSource->LoadFromStream(data);
  });
  // An absent block leaves the picture as it was.
  if (!present) return;
  if (KeepSource) {
    FBitmap.Assign(*FSource);
  } else {
    // The picture moves into FBitmap, and FSource is replaced by a new empty image of the same
    // type, so the picture is held only in FBitmap.
    FBitmap.TakePicture(*FSource);
    FSource = NewSourceImage(FImageType);
  }
}

void TKemResourceBitmap::SaveToStream(TStream& Stream) {
  // Written from the source image selected by FImageType; the PNG cast picks TPNGImage's own
  // overload.
  switch (FImageType) {
    case ritBitmap:
      Stream.WriteLE<std::uint8_t>(ristBitmap);
      WriteImageBlock(Stream, *FSource);
      break;
    case ritPNG:
      Stream.WriteLE<std::uint8_t>(ristPNG);
      WriteImageBlock(Stream, static_cast<TPNGImage&>(*FSource));
      break;
    case ritJPEG:
      throw EInvalidGraphicOperation("JPEG images cannot be written");
    default:
      // No source: an absent Windows bitmap.
      Stream.WriteLE<std::uint8_t>(ristBitmap);
      // An absent block is exactly the 8 header bytes, with the flag at 0.
      WriteImageBlock(Stream, false, nullptr);
      break;
  }
}

void TKemResourceFile::LoadFromStream(TStream& Stream) {
  const auto size = Stream.ReadLE<std::int32_t>();
  // A negative size is refused here; ReadBytes raises when fewer bytes than the size are left.
  if (size < 0) throw EReadError("Invalid file size in resource");
  const String bytes = Stream.ReadBytes(size);
  // Cleared only after the read succeeds, so a failed load leaves the previous Data untouched.
  Data.Clear();
  Data.WriteBytes(bytes);
  Data.SetPosition(0);
}

void TKemResourceFile::SaveToStream(TStream& Stream) {
  String bytes;
  // FileName takes precedence over Data; errors from ReadFileBytes propagate.
  if (!FileName.empty()) {
    bytes = ReadFileBytes(FileName);
  } else {
    // All of Data's memory is copied, whatever its current position.
    bytes.resize(static_cast<size_t>(Data.Size()));
    if (!bytes.empty()) std::memcpy(bytes.data(), Data.Memory(), bytes.size());
  }
  // Checked before the length is written, so a refused file leaves nothing in Stream.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<std::int32_t>::max()))
    throw EWriteError("Resource file too large");
  Stream.WriteLE<std::int32_t>(static_cast<std::int32_t>(bytes.size()));
  Stream.WriteBytes(bytes);
}

// Kinds 1 to 5 map to their classes; any other kind gives nullptr, which Find passes on.
std::unique_ptr<TKemResource> CreateResourceOfKind(std::int32_t Kind) {
  switch (Kind) {
    case rkString:
      return std::make_unique<TKemResourceString>();
    case rkStrings:
      return std::make_unique<TKemResourceStrings>();
    case rkTable:
      return std::make_unique<TKemResourceTable>();
    case rkImage:
      return std::make_unique<TKemResourceBitmap>();
    case rkFile:
      return std::make_unique<TKemResourceFile>();
    default:
      return nullptr;
  }
}

// Tagged blocks of language files: frames and payloads.
#include "kem3/framework/kemlanblock.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "kem3/framework/kemreadlimit.h"
#include "kem3/framework/kemstreamfmt.h"
#include "kem3/framework/kemzlib.h"
#include "kem3/pictures/pngimage.h"

// ---- Payloads

void TLanBlockString::LoadFromStream(TStream& Stream) { Value = ReadStreamString(Stream); }
void TLanBlockString::SaveToStream(TStream& Stream) const { WriteStreamString(Stream, Value); }

// Four bytes, little-endian, signed; the payload of "fsiz" blocks.
void TLanBlockInteger::LoadFromStream(TStream& Stream) { Value = Stream.ReadLE<std::int32_t>(); }
void TLanBlockInteger::SaveToStream(TStream& Stream) const { Stream.WriteLE<std::int32_t>(Value); }

// Eight bytes of a double, little-endian; the payload of "fscl" blocks.
void TLanBlockFloat::LoadFromStream(TStream& Stream) { Value = Stream.ReadLE<double>(); }
void TLanBlockFloat::SaveToStream(TStream& Stream) const { Stream.WriteLE<double>(Value); }

namespace {

// PNG numbers are big-endian, unlike the rest of the file: bytes 00 00 01 00 give 256.
std::uint32_t BigEndian32(const unsigned char* Bytes) {
  return static_cast<std::uint32_t>(Bytes[0]) << 24 | static_cast<std::uint32_t>(Bytes[1]) << 16 |
         static_cast<std::uint32_t>(Bytes[2]) << 8 | Bytes[3];
}

// Whether the PNG of the image block at the stream's position declares no side
// longer than MaxSide, read from its header without decoding. An absent
// picture or bytes that are no PNG header pass: the block reader judges them.
bool PngFits(TStream& Stream, int MaxSide) {
  // The peek restores this position, so ReadImageBlock starts at the block's first byte.
  const std::int64_t at = Stream.Position();
  // Present flag, block size, signature, IHDR length and type, width, height.
  unsigned char head[32];
  const bool complete = Stream.Read(head, sizeof head) == static_cast<std::int64_t>(sizeof head);
  Stream.SetPosition(at);
  // The present flag is little-endian; zero or below means the block holds no picture.
  const auto present = static_cast<std::int32_t>(head[0] | head[1] << 8 | head[2] << 16 | std::uint32_t{head[3]} << 24);
  // Offsets: 0 present flag, 4 block size, 8 the 8-byte signature, 16 IHDR length, 20 its type, 24
  // width, 28 height.
  if (!complete || present < 1 || std::string_view(reinterpret_cast<const char*>(head + 20), 4) != "IHDR") return true;
  const auto max = static_cast<std::uint32_t>(MaxSide);
  // With MaxSide 48, a 64 x 32 PNG fails and LoadFromStream leaves Image empty.
  return BigEndian32(head + 24) <= max && BigEndian32(head + 28) <= max;
}

}  // namespace

TLanBlockImage::TLanBlockImage() : Image(std::make_unique<TPNGImage>()) {}
TLanBlockImage::~TLanBlockImage() = default;
void TLanBlockImage::LoadFromStream(TStream& Stream) {
  // MaxSide 0 or below turns the check off; a refused picture leaves Image as it was and reads
  // nothing.
  if (MaxSide > 0 && !PngFits(Stream, MaxSide)) return;
  ReadImageBlock(Stream, *Image);
}
void TLanBlockImage::SaveToStream(TStream& Stream) const { WriteImageBlock(Stream, *Image); }

void TLanBlockModule::LoadFromStream(TStream& Stream) {
  Module = ReadStreamString(Stream);
  (void)Stream.ReadLE<std::int32_t>();  // the list's count again
  Version = Stream.ReadLE<std::int32_t>();
  Strings = ReadStreamStringVector(Stream, kLanMaxModuleStrings);
}

void TLanBlockModule::SaveToStream(TStream& Stream) const {
  WriteStreamString(Stream, Module);
  // The count written here is the one LoadFromStream skips; the reader takes the count from the
  // string vector.
  Stream.WriteLE<std::int32_t>(static_cast<std::int32_t>(Strings.size()));
  Stream.WriteLE<std::int32_t>(Version);
  WriteStreamStringVector(Stream, Strings);
}

// ---- Frames

TLanBlockFrame ReadLanBlockFrame(TStream& Stream) {
  TLanBlockFrame frame;
  // Start is the tag's position, so Start + Size is where the next block begins.
  frame.Start = Stream.Position();
  Stream.ReadBuffer(frame.Tag.data(), 4);
  frame.Size = Stream.ReadLE<std::int32_t>();
  frame.Encoding = Stream.ReadLE<std::int32_t>();
  // A size below the header would not move WalkBlocks forward, so it is refused.
  if (frame.Size < kLanBlockHeaderSize)
    throw EReadError("Language file block of " + std::to_string(frame.Size) + " bytes at " +
                     std::to_string(frame.Start));
  // A block claiming more than the file holds is cut: Start 100, Size 500 in a 300-byte file gives
  // Size 200.
  frame.Size = std::min(frame.Size, Stream.Size() - frame.Start);
  return frame;
}

std::unique_ptr<TMemoryStream> ReadLanBlockPayload(TStream& Stream, const TLanBlockFrame& Frame, std::int64_t Limit) {
  const auto refuse = [&] {
    throw EReadLimitError("Language file block \"" + std::string(Frame.Tag.data(), 4) + "\" at " +
                          std::to_string(Frame.Start) + " holds more than " + std::to_string(Limit) + " bytes");
  };
  const std::int64_t size = Frame.Size - kLanBlockHeaderSize;
  // Only stored payloads can be judged by size before reading; zlib ones are judged by what they
  // inflate to.
  if (Frame.Encoding != kLanBlockZlib && size > Limit) refuse();
  Stream.SetPosition(Frame.Start + kLanBlockHeaderSize);
  auto payload = std::make_unique<TStringStream>(Stream.ReadBytes(size));
  if (Frame.Encoding != kLanBlockZlib) return payload;
  auto inflated = std::make_unique<TMemoryStream>();
  TZDecompressionStream zip(*payload);
  char buffer[16384];
  for (;;) {
    const std::int64_t got = zip.Read(buffer, sizeof buffer);
    if (got <= 0) break;
    // Checked before each write, so the result never passes Limit: with Limit 20000, a second
    // 16384-byte chunk makes 32768 and is refused.
    if (inflated->Size() + got > Limit) refuse();
    inflated->WriteBuffer(buffer, got);
  }
  // Rewound so the block's LoadFromStream reads from the start.
  inflated->SetPosition(0);
  return inflated;
}

void WriteLanBlock(TStream& Stream, const TLanTag& Tag, const TLanBlock& Block, bool Compress) {
  // The payload is made in memory first: an image block goes back to fill in
  // its size, which a compressing stream cannot do.
  TMemoryStream plain;
  Block.SaveToStream(plain);
  TMemoryStream packed;
  if (Compress) {
    TZCompressionStream zip(packed, zcMax);
    plain.SaveToStream(zip);
    // Finish flushes zlib's pending output before packed's size is taken below.
    zip.Finish();
  }
  TMemoryStream& payload = Compress ? packed : plain;
  Stream.WriteBuffer(Tag.data(), 4);
  // The size counts the header too, as ReadLanBlockFrame expects.
  Stream.WriteLE<std::int32_t>(static_cast<std::int32_t>(payload.Size() + kLanBlockHeaderSize));
  Stream.WriteLE<std::int32_t>(Compress ? kLanBlockZlib : kLanBlockStored);
  payload.SaveToStream(Stream);
}

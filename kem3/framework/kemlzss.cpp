// The LZSS decoder.
#include "kem3/framework/kemlzss.h"

#include <algorithm>
#include <array>

#include "platform/exceptions.h"
#include "platform/mathutils.h"

namespace {

constexpr int kBufferSize = 1024;
// (r + 1) & kRingMask wraps to 0 at the ring's end only if kLzssRingSize is a power of two.
constexpr int kRingMask = kLzssRingSize - 1;

}  // namespace

TKemLzss::TKemLzss(TStream& Source, TStream& Dest) : FSource(Source), FDest(Dest) {}

// Loops until Count bytes have come or a read gives nothing. A short result therefore means the
// source's end, and only then does OnSourceExhausted run.
int TKemLzss::ReadSource(std::uint8_t* Buffer, int Count) {
  // Sources such as files and codecs may hand out less than asked before their end.
  int got = 0;
  while (got < Count) {
    const std::int64_t n = FSource.Read(Buffer + got, Count - got);
    if (n <= 0) break;
    got += static_cast<int>(n);
  }
  if (got < Count && OnSourceExhausted) OnSourceExhausted(this);
  if (OnDataRead) OnDataRead(this, got);
  return got;
}

// The packed length is little-endian: the loop starts from the highest byte, so the bytes 10 00 00
// 00 give 16. MaxOutput caps the bytes written, and a negative cap counts as 0. Returns false when
// the cap was reached, true when the input ended first.
bool TKemLzss::Decode(std::int64_t MaxOutput) {
  std::array<std::uint8_t, kLzssHeaderSize> header{};
  if (ReadSource(header.data(), kLzssHeaderSize) < kLzssHeaderSize) throw EReadError("LZSS header cut short");
  std::int32_t packed = 0;
  for (int i = 3; i >= 0; --i)
    packed = static_cast<std::int32_t>((static_cast<std::uint32_t>(packed) << 8) | header[kLzssPackedLengthOffset + i]);
  if (packed < 0) throw EReadError("Invalid LZSS packed length");

  // Buffers of this decode alone: several threads may decode at once.
  std::array<std::uint8_t, kLzssRingSize> ring{};
  std::array<std::uint8_t, kBufferSize> in{};
  std::array<std::uint8_t, kBufferSize> out{};
  int inPos = 0, inLen = 0, outLen = 0;
  std::int64_t consumed = 0;
  std::int64_t room = std::max<std::int64_t>(MaxOutput, 0);

  // Never asks for more than packed - consumed bytes, so no read passes the packed data. Progress
  // is in thousandths: 512 of 2048 consumed gives 250. With packed 0, want is 0 and the function
  // returns before dividing.
  auto next = [&](int& c) {
    if (inPos == inLen) {
      const auto want = static_cast<int>(std::min<std::int64_t>(kBufferSize, packed - consumed));
      if (want <= 0) return false;
      inLen = ReadSource(in.data(), want);
      inPos = 0;
      consumed += inLen;
      if (OnProgress) OnProgress(this, static_cast<int>(Round(consumed * 1000.0 / packed)));
      if (inLen == 0) return false;
    }
    c = in[inPos++];
    return true;
  };
  auto flush = [&] {
    if (outLen == 0) return;
    FDest.WriteBuffer(out.data(), outLen);
    if (OnDataWritten) OnDataWritten(this, outLen);
    outLen = 0;
  };
  auto put = [&](std::uint8_t value) {
    if (room == 0) return false;
    --room;
    out[outLen++] = value;
    if (outLen == kBufferSize) flush();
    return true;
  };

  // A new flag byte is read when bit 8 is clear. The 0xFF00 keeps bit 8 set for seven shifts after
  // the byte is loaded, so each flag byte serves exactly eight items.
  unsigned flags = 0;
  int r = kLzssRingStart;
  int c = 0;
  bool cut = false;
  while (!cut) {
    flags >>= 1;
    if ((flags & 0x100) == 0) {
      if (!next(c)) break;
      flags = static_cast<unsigned>(c) | 0xFF00;  // the high byte counts the eight items
    }
    if (!next(c)) break;
    // A set bit marks a literal. It also goes into the ring, so later references can copy it.
    if (flags & 1) {
      ring[r] = static_cast<std::uint8_t>(c);
      r = (r + 1) & kRingMask;
      cut = !put(static_cast<std::uint8_t>(c));
      continue;
    }
    int b2 = 0;
    if (!next(b2)) break;
    // The position has 12 bits: c, plus the high nibble of b2 as bits 8–11. The length is the low
    // nibble + kLzssThreshold + 1. For example, c = 0x34 and b2 = 0x5A give from = 0x534 and count
    // = 10 + kLzssThreshold + 1. Copying byte by byte through the ring lets a copy repeat bytes it
    // has just written.
    const int from = c | ((b2 & 0xF0) << 4);
    const int count = (b2 & 0x0F) + kLzssThreshold + 1;
    for (int k = 0; k < count && !cut; ++k) {
      const std::uint8_t value = ring[(from + k) & kRingMask];
      ring[r] = value;
      r = (r + 1) & kRingMask;
      cut = !put(value);
    }
  }
  // Writes the last partial buffer, also when the cap cut the decoding short.
  flush();
  return !cut;
}

// Packages as a hostile author makes them, for the tests of the package's
// limits: blank pictures of any size at little cost, and many entries naming
// one container.
#pragma once
#include <zlib.h>

#include <string>
#include <vector>

#include "kem3/framework/kempack.h"
#include "kem3/framework/kemres.h"
#include "kem3/framework/kemstreamfmt.h"
#include "kem3/pictures/png_test_support.h"

namespace packagetest {

// A PNG of Width x Height transparent pixels (8-bit RGBA). The rows are
// deflated one at a time, so a picture of hundreds of megabytes costs a row.
inline std::string BlankPng(std::uint32_t Width, std::uint32_t Height) {
  const std::string row(1 + 4 * static_cast<std::size_t>(Width), '\0');
  std::string data;
  z_stream z{};
  deflateInit(&z, 9);
  char buffer[65536];
  for (std::uint32_t y = 0; y <= Height; ++y) {
    const bool last = y == Height;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
    z.avail_in = last ? 0 : static_cast<uInt>(row.size());
    int code = Z_OK;
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      code = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      data.append(buffer, sizeof buffer - z.avail_out);
    } while (z.avail_out == 0 || (last && code != Z_STREAM_END));
  }
  deflateEnd(&z);
  using namespace pngtest;
  return kSignature + Chunk("IHDR", Header(Width, Height, 8, 6)) + Chunk("IDAT", data) + Chunk("IEND", "");
}

// The payload of an image entry of type PNG holding those bytes.
inline std::string PngPayload(const std::string& Png) {
  TStringStream s;
  s.WriteLE<std::uint8_t>(ristPNG);
  WriteImageBlock(s, true, [&](TStream& out) { out.WriteBytes(Png); });
  return s.DataString();
}

// A package whose entries, all of one kind, name one container holding Payload.
inline std::string SharedContainerPackage(const std::vector<String>& Names, std::int32_t Kind,
                                          const std::string& Payload) {
  TStringStream s;
  s.WriteLE<std::int32_t>(static_cast<std::int32_t>(Names.size()));
  for (const String& name : Names) {
    TKemResourceDirEntry dir;
    dir.Name = name;
    dir.Kind = Kind;
    dir.DataOffset = 4 + static_cast<std::int32_t>(Names.size()) * kResourceEntrySize;
    const auto bytes = dir.ToBytes();
    s.WriteBuffer(bytes.data(), kResourceEntrySize);
  }
  kempack::WriteLzssContainer(s, Payload);
  return s.DataString();
}

}  // namespace packagetest

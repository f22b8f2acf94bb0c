// Packages as a hostile author makes them, for the tests of the package's
// limits: blank pictures of any size at little cost, and many entries naming
// one container.
#pragma once
#include <string>
#include <vector>

#include "kem3/framework/kempack.h"
#include "kem3/framework/kemres.h"
#include "kem3/framework/kemstreamfmt.h"
#include "kem3/framework/kemzlib.h"
#include "kem3/pictures/png_test_support.h"

namespace packagetest {

// A PNG of Width x Height transparent pixels (8-bit RGBA), deflated a row at
// a time: every row is a zero filter byte and zero pixels.
inline std::string BlankPng(std::uint32_t Width, std::uint32_t Height) {
  TStringStream data;
  {
    TZCompressionStream zip(data, zcMax);
    const std::string row(1 + 4 * static_cast<std::size_t>(Width), '\0');
    for (std::uint32_t y = 0; y < Height; ++y) zip.WriteBytes(row);
    zip.Finish();
  }
  using namespace pngtest;
  return kSignature + Chunk("IHDR", Header(Width, Height, 8, 6)) + Chunk("IDAT", data.DataString()) + Chunk("IEND", "");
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

// Language files for the tests, made by our own writers from small catalogues.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kem3/framework/kemlanblock.h"
#include "kem3/framework/kemlancatalog.h"
#include "kem3/framework/kemlanfile.h"
#include "kem3/framework/kemlanwrite.h"
#include "kem3/framework/kemlzss.h"
#include "kem3/framework/kemzlib.h"
#include "kem3/pictures/pngimage.h"
#include "platform/files.h"
#include "platform/streams.h"

namespace lantest {

// A catalogue of one module from its text, with code and display name set.
inline TLanCatalogue Catalogue(const String& Code, const String& Name, const String& Entries) {
  return ParseLanCatalogue("@code " + Code + "\n@name " + Name + "\n" + Entries);
}

inline std::string Lan3Bytes(const TLanCatalogue& Catalogue, TPNGImage* Flag = nullptr, bool Compress = true) {
  TStringStream out;
  WriteLanguageFile3(out, Catalogue, Flag, Compress);
  return out.DataString();
}

inline std::string Lan2Bytes(const TLanCatalogue& Catalogue, std::uint32_t Flags, const TBitmap* Flag = nullptr,
                             const TBitmap* FlagSelected = nullptr) {
  TStringStream out;
  WriteLanguageFile2(out, Catalogue, Flags, Flag, FlagSelected);
  return out.DataString();
}

inline void WriteFile(const String& FileName, const std::string& Bytes) { WriteFileAtomic(FileName, Bytes); }

// The language of these bytes, read from a stream of its own; nullptr when invalid.
inline std::unique_ptr<TLanguage> Open(const std::string& Bytes) {
  return OpenLanguageStream(std::make_unique<TStringStream>(Bytes));
}

inline TLanguageTexts Texts(TLanguage& Language, const String& Module = String()) {
  TLanguageTexts texts;
  Language.LoadTexts(Module, texts);
  return texts;
}

inline void PutInt32(std::string& Bytes, size_t At, std::int32_t Value) {
  for (int i = 0; i < 4; ++i) Bytes[At + i] = static_cast<char>(static_cast<std::uint32_t>(Value) >> (8 * i));
}

inline std::string Int32Bytes(std::int32_t Value) {
  std::string bytes(4, '\0');
  PutInt32(bytes, 0, Value);
  return bytes;
}

// Head then Fill bytes of FillByte, zlib-packed a piece at a time.
inline std::string Deflated(const std::string& Head, std::int64_t Fill = 0, char FillByte = '\0') {
  TStringStream out;
  {
    TZCompressionStream zip(out, zcMax);
    zip.WriteBytes(Head);
    const std::string piece(1 << 20, FillByte);
    for (; Fill > 0; Fill -= static_cast<std::int64_t>(piece.size()))
      zip.WriteBuffer(piece.data(), std::min<std::int64_t>(Fill, static_cast<std::int64_t>(piece.size())));
    zip.Finish();
  }
  return out.DataString();
}

// An LZSS container unpacking to Prefix, padded with zeros to whole groups of
// literals, then at least Zeros zero bytes: references of 18 (the most one
// gives) to the ring, which starts zero.
inline std::string ZeroLzss(std::string Prefix, std::int64_t Zeros) {
  Prefix.resize((Prefix.size() + 7) / 8 * 8, '\0');
  std::string packed;
  for (size_t i = 0; i < Prefix.size(); i += 8) packed += '\xFF' + Prefix.substr(i, 8);
  std::string group(1, '\0');
  for (int i = 0; i < 8; ++i) group += std::string("\0\x0F", 2);
  packed.reserve(packed.size() + static_cast<size_t>(std::max<std::int64_t>(Zeros, 0) / 144 + 1) * group.size());
  for (; Zeros > 0; Zeros -= 144) packed += group;
  std::string header(kLzssHeaderSize, '\0');
  PutInt32(header, kLzssPackedLengthOffset, static_cast<std::int32_t>(packed.size()));
  return header + packed;
}

// An old-format file of one module whose names and texts are stored as given,
// with the flags that say how.
inline std::string Lan2File(const String& Code, std::uint32_t Flags, const std::string& Names,
                            const std::string& Texts) {
  std::string header(lan2::kHeaderSize, '\0');
  header.replace(0, kLan2Magic.size(), kLan2Magic);
  header.replace(lan2::kCodeAt, Code.size(), Code);
  for (auto [at, value] : {std::pair{lan2::kFlagsAt, std::int64_t{Flags}},
                           {lan2::kCountAt, 1},
                           {lan2::kNamesAt, lan2::kHeaderSize},
                           {lan2::kTextsAt, lan2::kHeaderSize + static_cast<std::int64_t>(Names.size())},
                           {lan2::kFlagsPicturesAt, -1}})
    PutInt32(header, static_cast<size_t>(at), static_cast<std::int32_t>(value));
  header[lan2::kDisplayNameAt] = 'O';
  return header + Names + Texts;
}

}  // namespace lantest

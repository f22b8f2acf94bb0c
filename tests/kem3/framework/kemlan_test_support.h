// Language files for the tests, made by our own writers from small catalogues.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

// Head followed by Fill bytes of FillByte, zlib-packed: large payloads are
// packed in pieces, never held whole.
inline std::string Deflated(const std::string& Head, std::int64_t Fill = 0, char FillByte = '\0') {
  TStringStream out;
  {
    TZCompressionStream zip(out, zcMax);
    zip.WriteBytes(Head);
    const std::string piece(1 << 20, FillByte);
    for (std::int64_t left = Fill; left > 0; left -= static_cast<std::int64_t>(piece.size()))
      zip.WriteBuffer(piece.data(), std::min<std::int64_t>(left, static_cast<std::int64_t>(piece.size())));
    zip.Finish();
  }
  return out.DataString();
}

// One tagged block around a payload, packed (Payload then holds zlib data) or stored.
inline std::string Lan3Block(std::string_view Tag, const std::string& Payload, bool Packed) {
  return std::string(Tag.substr(0, 4)) + Int32Bytes(static_cast<std::int32_t>(Payload.size() + kLanBlockHeaderSize)) +
         Int32Bytes(Packed ? kLanBlockZlib : kLanBlockStored) + Payload;
}

// A tagged file: header with the code and the block count, the title, then the blocks.
inline std::string Lan3File(const String& Code, const String& Title, const std::vector<std::string>& Blocks) {
  std::string head(kLan3HeaderSize, '\0');
  head.replace(0, kLan3Magic.size(), kLan3Magic);
  head.replace(8, Code.size(), Code);
  PutInt32(head, 20, static_cast<std::int32_t>(Blocks.size() + 1));
  head += Lan3Block("ttit", Int32Bytes(static_cast<std::int32_t>(Title.size())) + Title, false);
  for (const std::string& block : Blocks) head += block;
  return head;
}

// The start of a module block's payload: name, count, version and the list's count.
inline std::string ModuleHead(const String& Module, std::int32_t Count) {
  return Int32Bytes(static_cast<std::int32_t>(Module.size())) + Module + Int32Bytes(Count) + Int32Bytes(2) +
         Int32Bytes(Count);
}

// An LZSS container that unpacks to Prefix and at least Zeros zero bytes:
// literals, then references of 18 to the ring's zeros, the most a packed
// byte gives. Groups are whole: the rest of the literals' last group, and
// the last group of zeros, give more zeros.
inline std::string ZeroLzss(const std::string& Prefix, std::int64_t Zeros) {
  const std::string ref("\0\x0F", 2);  // ring position 0, 18 bytes
  std::string packed;
  std::int64_t left = Zeros;
  for (size_t i = 0; i < Prefix.size(); i += 8) {
    const std::string part = Prefix.substr(i, 8);
    packed += static_cast<char>((1 << part.size()) - 1);
    packed += part;
    for (size_t k = part.size(); k < 8; ++k, left -= 18) packed += ref;
  }
  std::string group(1, '\0');
  for (int i = 0; i < 8; ++i) group += ref;
  packed.reserve(packed.size() + static_cast<size_t>(std::max<std::int64_t>(left, 0) / 144 + 1) * group.size());
  for (; left > 0; left -= 144) packed += group;
  std::string header(kLzssHeaderSize, '\0');
  PutInt32(header, kLzssPackedLengthOffset, static_cast<std::int32_t>(packed.size()));
  return header + packed;
}

// An old-format file of one module whose names and texts sections are given
// as they are stored, with the flags that say how.
inline std::string Lan2File(const String& Code, std::uint32_t Flags, const std::string& Names,
                            const std::string& Texts) {
  std::string header(lan2::kHeaderSize, '\0');
  header.replace(0, kLan2Magic.size(), kLan2Magic);
  PutInt32(header, lan2::kFlagsAt, static_cast<std::int32_t>(Flags));
  header.replace(lan2::kCodeAt, Code.size(), Code);
  PutInt32(header, lan2::kCountAt, 1);
  PutInt32(header, lan2::kNamesAt, static_cast<std::int32_t>(lan2::kHeaderSize));
  PutInt32(header, lan2::kTextsAt, static_cast<std::int32_t>(lan2::kHeaderSize + Names.size()));
  PutInt32(header, lan2::kFlagsPicturesAt, -1);
  header[lan2::kDisplayNameAt] = 'O';
  header[lan2::kDisplayNameAt + 2] = 'l';
  header[lan2::kDisplayNameAt + 4] = 'd';
  return header + Names + Texts;
}

}  // namespace lantest

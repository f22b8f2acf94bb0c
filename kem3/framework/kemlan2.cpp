// Reading the older language format ("KEMLAN"): 256-byte module headers, and
// names, texts and flag pictures each stored, LZSS-packed or XOR-transformed.
#include <algorithm>

#include "kem3/framework/kemcrypt.h"
#include "kem3/framework/kemlanblock.h"
#include "kem3/framework/kemlanfile.h"
#include "kem3/framework/kemlzss.h"
#include "kem3/framework/kemreadlimit.h"
#include "kem3/framework/kemstreamfmt.h"
#include "kem3/framework/kemutil.h"
#include "kem3/pictures/kempicturesize.h"
#include "platform/sysutils.h"
#include "platform/unicode_convert.h"

namespace {

std::int32_t Int32At(const std::string& Header, int At) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(Header[At + i]);
  return static_cast<std::int32_t>(value);
}

String ModuleOf(const std::string& Header) { return TextToUtf8(BufferToStr(Header.data() + lan2::kModuleAt, 8)); }

String CodeOf(const std::string& Header) { return TextToUtf8(BufferToStr(Header.data() + lan2::kCodeAt, 8)); }

// The first header, checked: the magic, and a header count of at least one
// that the file can hold. Code is set as soon as it is read.
std::string ReadFirstHeader(TStream& Stream, std::int32_t& Count, String* Code = nullptr) {
  Stream.SetPosition(0);
  std::string header = Stream.ReadBytes(lan2::kHeaderSize);
  if (std::string_view(header).substr(0, kLan2Magic.size()) != kLan2Magic) throw EReadError("Not a language file");
  if (Code) *Code = CodeOf(header);
  Count = Int32At(header, lan2::kCountAt);
  if (Count < 1 || Count > Stream.Size() / lan2::kHeaderSize)
    throw EReadError("Language file with " + std::to_string(Count) + " module headers");
  return header;
}

// Moves to a file offset read from a header; one outside the file is damage.
void SeekTo(TStream& Stream, std::int32_t At) {
  if (At < 0 || At > Stream.Size()) throw EReadError("Language file offset " + std::to_string(At) + " out of range");
  Stream.SetPosition(At);
}

// The most an LZSS section of this file may unpack to.
std::int64_t SectionLimit(TStream& Stream) {
  return std::min(lan2::kMaxSection, lan2::kSectionAllowance + lan2::kSectionFactor * Stream.Size());
}

// The bytes of one section at the stream's position, unpacked as the flags say,
// at most Limit bytes of them when packed. A section that is both packed and
// transformed is read as packed: the two never go together in a file. The XOR
// transform's length is checked against the file: it cannot grow.
void ReadSection(TStream& Stream, bool Lzss, bool Xor, std::int64_t Limit, TMemoryStream& Out) {
  if (Lzss) {
    if (!TKemLzss(Stream, Out).Decode(Limit))
      throw EReadLimitError("LZSS data unpacks to more than " + std::to_string(Limit) + " bytes");
  } else if (Xor) {
    TKemCrypt(Stream, Out, lan2::kXorKey).Run();
  } else {
    return;
  }
  Out.SetPosition(0);
}

// One list of names or texts, within the reading's budget.
std::vector<String> ReadList(TStream& Stream, std::int32_t At, bool Lzss, bool Xor, TLanReadBudget& Budget) {
  SeekTo(Stream, At);
  std::vector<String> list;
  if (!Lzss && !Xor) {
    list = ReadStreamStringVector(Stream, kLanMaxModuleStrings);
  } else {
    TMemoryStream section;
    ReadSection(Stream, Lzss, Xor, std::min(SectionLimit(Stream), Budget.BytesLeft()), section);
    Budget.TakeBytes(section.Size());
    list = ReadStreamStringVector(section, kLanMaxModuleStrings);
  }
  Budget.TakeStrings(static_cast<std::int64_t>(list.size()));
  return list;
}

// Whether the Windows bitmap at the stream's position declares no side longer
// than a flag may have, read from its headers without decoding. Bytes that
// are no bitmap header pass: the bitmap reader refuses them.
bool BitmapFitsFlag(TStream& Stream) {
  std::int64_t width = 0, height = 0;
  if (!ReadPictureSize(Stream, pcfBitmap, width, height)) return true;
  return width <= kMaxFlagSide && height <= kMaxFlagSide;
}

// Reads one flag picture; false, with the bitmap untouched, for one too large.
bool ReadPicture(TStream& Stream, bool Lzss, bool Xor, TBitmap& Bitmap) {
  TMemoryStream section;
  if (Lzss || Xor) ReadSection(Stream, Lzss, Xor, std::min(SectionLimit(Stream), kLanMaxFlagBytes), section);
  TStream& source = Lzss || Xor ? section : Stream;
  if (!BitmapFitsFlag(source)) return false;
  Bitmap.LoadFromStream(source);
  return true;
}

}  // namespace

void TLanguage2::ReadHeader(TStream& Stream) {
  ClearHeader();
  try {
    std::int32_t count = 0;
    const std::string header = ReadFirstHeader(Stream, count, &Code);
    for (int i = 0; i < lan2::kDisplayNameChars; ++i) {
      const auto c = static_cast<char16_t>(static_cast<std::uint8_t>(header[lan2::kDisplayNameAt + 2 * i]) |
                                           static_cast<std::uint8_t>(header[lan2::kDisplayNameAt + 2 * i + 1]) << 8);
      if (c == 0) break;
      DisplayName += c;
    }
    Valid = true;
  } catch (const Exception& e) {
    Valid = false;
    HeaderFailure = FailureOf(e);
  }
}

void TLanguage2::ReadDetails(TStream& Stream) {
  ClearDetails();
  FontNames = {"Tahoma", "Verdana"};
  FontSizes = {8, 8};
  std::int32_t count = 0;
  const std::string header = ReadFirstHeader(Stream, count);
  const std::int32_t pictures = Int32At(header, lan2::kFlagsPicturesAt);
  if (SkipFlagPictures || pictures < 0) return;
  const auto flags = static_cast<std::uint32_t>(Int32At(header, lan2::kFlagsAt));
  const bool lzss = flags & lan2::kPicturesLzss;
  const bool xored = flags & lan2::kPicturesXor;
  SeekTo(Stream, pictures);
  if (!ReadPicture(Stream, lzss, xored, Flag) || !ReadPicture(Stream, lzss, xored, FlagSelected)) {
    Flag.SetSize(0, 0);
    FlagSelected.SetSize(0, 0);
  }
}

void TLanguage2::ReadTexts(TStream& Stream, const String& Module, TLanguageTexts& Out) {
  std::int32_t count = 0;
  std::string header = ReadFirstHeader(Stream, count);
  if (!Module.empty() && !AnsiSameText(Module, ModuleOf(header)) && count > 1) {
    for (std::int32_t k = 1; k < count; ++k) {
      Stream.SetPosition(k * lan2::kHeaderSize);
      std::string other = Stream.ReadBytes(lan2::kHeaderSize);
      if (AnsiSameText(Module, ModuleOf(other))) {
        header = std::move(other);
        break;
      }
    }
  }
  const auto flags = static_cast<std::uint32_t>(Int32At(header, lan2::kFlagsAt));
  TLanReadBudget budget;
  const std::vector<String> names =
      ReadList(Stream, Int32At(header, lan2::kNamesAt), flags & lan2::kNamesLzss, flags & lan2::kNamesXor, budget);
  const std::vector<String> texts =
      ReadList(Stream, Int32At(header, lan2::kTextsAt), flags & lan2::kTextsLzss, flags & lan2::kTextsXor, budget);
  Out.Names.reserve(names.size());
  for (const String& name : names) Out.Names.push_back(AnsiToUtf8(name));
  Out.Texts.reserve(texts.size());
  for (const String& text : texts) Out.Texts.push_back(AnsiToWide(text));
}

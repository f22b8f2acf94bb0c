// Language files: one TLanguage per file, with what its header tells (code and
// display name for the list; credits, fonts and flag pictures when asked) and
// the reading of its texts. Two formats: the tagged-block format ("KEM3LAN",
// TLanguage3) and the older header format ("KEMLAN", TLanguage2). Every size,
// count and offset in a file is checked against the file, and what a reading
// takes against its budget; a damaged header leaves its language invalid.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/object.h"
#include "platform/streams.h"
#include "platform/types.h"

inline constexpr std::string_view kLan3Magic{"KEM3LAN\0", 8};
inline constexpr std::string_view kLan2Magic{"KEMLAN\0\0", 8};
inline constexpr std::int64_t kLan3HeaderSize = 24;
// Flags are small pictures beside a language's name. A larger one is refused
// before it is decoded, and the language has no flag: a file of a few hundred
// bytes could otherwise demand a huge picture at every start.
inline constexpr int kMaxFlagSide = 256;

// The old format's 256-byte module header.
namespace lan2 {
inline constexpr std::int64_t kHeaderSize = 256;
inline constexpr int kFlagsAt = 0x0C;
inline constexpr int kCodeAt = 0x10;
inline constexpr int kModuleAt = 0x18;
inline constexpr int kCountAt = 0x20;
inline constexpr int kNamesAt = 0x40;
inline constexpr int kTextsAt = 0x48;
inline constexpr int kFlagsPicturesAt = 0x50;
inline constexpr int kDisplayNameAt = 0x80;
inline constexpr int kDisplayNameChars = 64;
// Flags: what is LZSS-packed, and what went through the XOR transform.
inline constexpr std::uint32_t kNamesLzss = 0x01, kTextsLzss = 0x02, kPicturesLzss = 0x04;
inline constexpr std::uint32_t kNamesXor = 0x10, kTextsXor = 0x20, kPicturesXor = 0x40;
inline constexpr const char* kXorKey = "{5E21C7A0-93B4-4D1F-8A62-0C7F3B9D41E8}";
// An LZSS section unpacks to at most kSectionFactor times the file's size
// plus kSectionAllowance, and never beyond kMaxSection: real texts pack to
// about half, while packed data may expand more than eightfold.
inline constexpr std::int64_t kSectionFactor = 4;
inline constexpr std::int64_t kSectionAllowance = 64 << 10;
inline constexpr std::int64_t kMaxSection = 8 << 20;
}  // namespace lan2

// What one reading of texts may take, in both formats: every string of every
// list it reads and every byte it inflates or unpacks counts, those of modules
// passed on the way too. A real language takes a small part of it.
inline constexpr std::int64_t kLanMaxReadStrings = 32768;
inline constexpr std::int64_t kLanMaxReadBytes = 32 << 20;
// What the language list and the selected language's details may take from a
// block: names, credits and fonts are short; a flag is small (kMaxFlagSide).
inline constexpr std::int64_t kLanMaxTitleBytes = 4 << 10;
inline constexpr std::int64_t kLanMaxCreditsBytes = 64 << 10;
inline constexpr std::int64_t kLanMaxFontNameBytes = 1 << 10;
inline constexpr std::int64_t kLanMaxFlagBytes = 1 << 20;
// Fonts beyond this many are not read.
inline constexpr int kLanMaxFonts = 16;

class TLanReadBudget {
 public:
  std::int64_t BytesLeft() const { return FBytes; }
  // Counts what was read; EReadLimitError when it is more than is left.
  void TakeBytes(std::int64_t Count);
  void TakeStrings(std::int64_t Count);

 private:
  std::int64_t FBytes = kLanMaxReadBytes;
  std::int64_t FStrings = kLanMaxReadStrings;
};

// The texts of one module in index order, and the names at the same positions.
struct TLanguageTexts {
  std::vector<WideString> Texts;
  std::vector<String> Names;
};

// Why a language file was not used: the file, its code (when it could be
// read), the reader's error, and whether the file is well formed but holds
// more than a language may (EReadLimitError) rather than damaged.
struct TLanguageFailure {
  String FileName;
  String Code;
  String Message;
  bool OverBudget = false;
};

class TLanguage : public TObject {
 public:
  explicit TLanguage(const String& AFileName);
  ~TLanguage() override;
  TLanguage(const TLanguage&) = delete;
  TLanguage& operator=(const TLanguage&) = delete;

  // Reads what the language list shows, code and display name, from the
  // language's own stream or its file, and nothing else. Any error leaves the
  // language invalid, with the reason in HeaderFailure.
  void LoadHeader();
  // Reads the rest of the header once: credits, fonts, scale and the flag
  // pictures. A damaged file raises its read error; the fields then keep
  // their defaults and the details count as read.
  void LoadDetails();
  // The same for a language only shown beside others: errors keep the defaults.
  void EnsureDetails();
  // The texts of Module ("": the first module) from the stream or the file.
  // A damaged file, or one beyond the budgets, raises its read error.
  void LoadTexts(const String& Module, TLanguageTexts& Out);
  // The failure of an error that came out of reading this language.
  TLanguageFailure FailureOf(const Exception& Error) const;

  // The base only clears Valid.
  virtual void ReadHeader(TStream& Stream);
  // The base reads nothing.
  virtual void ReadDetails(TStream& Stream);
  virtual void ReadTexts(TStream& Stream, const String& Module, TLanguageTexts& Out);

  String FileName;
  String Code;  // up to 8 characters, such as "US"
  WideString DisplayName;
  // The details: empty (no fonts, scale 1.0) until LoadDetails.
  WideString Credits;
  std::vector<String> FontNames;
  std::vector<int> FontSizes;
  double FontScale = 1.0;
  bool Valid = false;
  bool DetailsRead = false;
  TLanguageFailure HeaderFailure;
  // The flag on the window colour and on the highlight colour; empty when the file has none.
  TBitmap Flag;
  TBitmap FlagSelected;
  // When set, read instead of opening the file.
  std::unique_ptr<TStream> Stream;

 protected:
  void ClearHeader();
  void ClearDetails();

 private:
  // Runs Read on the language's own stream or on its file.
  void WithStream(const std::function<void(TStream&)>& Read);
  // The error the details were read with, raised again by LoadDetails.
  std::exception_ptr FDetailsError;
};

// The tagged-block format.
class TLanguage3 : public TLanguage {
 public:
  using TLanguage::TLanguage;
  void ReadHeader(TStream& Stream) override;
  void ReadDetails(TStream& Stream) override;
  void ReadTexts(TStream& Stream, const String& Module, TLanguageTexts& Out) override;
};

// The older format of 256-byte module headers.
class TLanguage2 : public TLanguage {
 public:
  using TLanguage::TLanguage;
  void ReadHeader(TStream& Stream) override;
  void ReadDetails(TStream& Stream) override;
  void ReadTexts(TStream& Stream, const String& Module, TLanguageTexts& Out) override;

  // Process-wide: when set, the old format's flag pictures are not loaded.
  static inline bool SkipFlagPictures = false;
};

// A language object for the file when its first 8 bytes are one of the two
// magics and its header reads (Valid); otherwise nullptr. With Refused, a
// file of either magic whose header does not read is described there.
std::unique_ptr<TLanguage> OpenLanguageFile(const String& FileName, TLanguageFailure* Refused = nullptr);
// The same for a stream, which the language keeps and reads instead of a file.
std::unique_ptr<TLanguage> OpenLanguageStream(std::unique_ptr<TStream> Stream, const String& FileName = String());

// What both language file formats share: the header fields, opening the file
// or the language's own stream, telling the formats apart by their magic, and
// the budget of one reading of texts.
#include "kem3/framework/kemlanfile.h"

#include <string>

#include "kem3/framework/kemreadlimit.h"
#include "platform/exceptions.h"

// Refuses before it deducts, so a refused take leaves the budget as it was. A take equal to what
// is left succeeds and leaves zero: with 100 bytes left, TakeBytes(100) leaves 0 and a further
// TakeBytes(1) raises. The message names the whole limit, not what was left.
void TLanReadBudget::TakeBytes(std::int64_t Count) {
  if (Count > FBytes)
    throw EReadLimitError("Language texts of more than " + std::to_string(kLanMaxReadBytes) + " bytes");
  FBytes -= Count;
}

void TLanReadBudget::TakeStrings(std::int64_t Count) {
  if (Count > FStrings)
    throw EReadLimitError("Language texts of more than " + std::to_string(kLanMaxReadStrings) + " strings");
  FStrings -= Count;
}

TLanguage::TLanguage(const String& AFileName) : FileName(AFileName) {}
TLanguage::~TLanguage() = default;

// Resets everything a header read fills, including the details and the stored details error. With
// DetailsRead false again, the next LoadDetails reads afresh instead of raising an old error.
void TLanguage::ClearHeader() {
  Valid = false;
  Code.clear();
  DisplayName.clear();
  HeaderFailure = {};
  ClearDetails();
  DetailsRead = false;
  FDetailsError = nullptr;
}

// Returns the details to their defaults: no fonts, scale 1.0, empty flags. After a failed details
// read, this drops whatever was read before the error.
void TLanguage::ClearDetails() {
  Credits.clear();
  FontNames.clear();
  FontSizes.clear();
  FontScale = 1.0;
  Flag.SetSize(0, 0);
  FlagSelected.SetSize(0, 0);
}

void TLanguage::ReadHeader(TStream& /*Stream*/) { Valid = false; }
void TLanguage::ReadDetails(TStream& /*Stream*/) {}
void TLanguage::ReadTexts(TStream& /*Stream*/, const String& /*Module*/, TLanguageTexts& /*Out*/) {}

// The language's own stream is rewound on every use because an earlier read leaves it anywhere. A
// file is opened anew for each call and closed when Read returns, so no handle stays open between
// readings.
void TLanguage::WithStream(const std::function<void(TStream&)>& Read) {
  if (Stream) {
    Stream->SetPosition(0);
    Read(*Stream);
  } else {
    TFileStream file(FileName, fmOpenRead | fmShareDenyNone);
    Read(file);
  }
}

// OverBudget is set only for an EReadLimitError or a type derived from it. Code is whatever the
// header read had set, and may be empty.
TLanguageFailure TLanguage::FailureOf(const Exception& Error) const {
  return {FileName, Code, Error.Message, dynamic_cast<const EReadLimitError*>(&Error) != nullptr};
}

void TLanguage::LoadHeader() {
  try {
    WithStream([this](TStream& stream) { ReadHeader(stream); });
  } catch (const Exception& e) {
    Valid = false;
    HeaderFailure = FailureOf(e);
  }
}

// DetailsRead is set before reading, so a read that throws is never tried again. The captured
// error is raised on this call and on every later one, until ClearHeader.
void TLanguage::LoadDetails() {
  if (!DetailsRead) {
    DetailsRead = true;
    try {
      WithStream([this](TStream& stream) { ReadDetails(stream); });
    } catch (const Exception&) {
      ClearDetails();
      FDetailsError = std::current_exception();
    }
  }
  if (FDetailsError) std::rethrow_exception(FDetailsError);
}

void TLanguage::EnsureDetails() {
  try {
    LoadDetails();
  } catch (const Exception&) {
  }
}

// Out is emptied first, so nothing from an earlier call is left in it. A read error still leaves
// whatever ReadTexts had filled in before it threw.
void TLanguage::LoadTexts(const String& Module, TLanguageTexts& Out) {
  Out = {};
  WithStream([&](TStream& stream) { ReadTexts(stream, Module, Out); });
}

namespace {

// The comparison covers all 8 bytes, the trailing zero bytes of each magic included. A stream
// shorter than 8 bytes gives nullptr.
std::unique_ptr<TLanguage> LanguageFor(TStream& Stream, const String& FileName) {
  char magic[8];
  Stream.SetPosition(0);
  if (Stream.Read(magic, sizeof magic) != sizeof magic) return nullptr;
  const std::string_view head(magic, sizeof magic);
  if (head == kLan3Magic) return std::make_unique<TLanguage3>(FileName);
  if (head == kLan2Magic) return std::make_unique<TLanguage2>(FileName);
  return nullptr;
}

}  // namespace

// Refused is filled only when ReadHeader returns and leaves Valid false. An exception from
// opening, from the magic or from ReadHeader returns nullptr and leaves Refused untouched.
std::unique_ptr<TLanguage> OpenLanguageFile(const String& FileName, TLanguageFailure* Refused) {
  std::unique_ptr<TLanguage> language;
  try {
    TFileStream file(FileName, fmOpenRead | fmShareDenyNone);
    language = LanguageFor(file, FileName);
    if (language) language->ReadHeader(file);
  } catch (const Exception&) {
    return nullptr;
  }
  if (!language) return nullptr;
  if (!language->Valid) {
    if (Refused) *Refused = language->HeaderFailure;
    return nullptr;
  }
  return language;
}

// The stream passes to the language only once its magic is known; otherwise it is destroyed on
// return. LoadHeader then reads it through WithStream, from position 0.
std::unique_ptr<TLanguage> OpenLanguageStream(std::unique_ptr<TStream> Stream, const String& FileName) {
  if (!Stream) return nullptr;
  std::unique_ptr<TLanguage> language;
  try {
    language = LanguageFor(*Stream, FileName);
  } catch (const Exception&) {
    return nullptr;
  }
  if (!language) return nullptr;
  language->Stream = std::move(Stream);
  language->LoadHeader();
  if (!language->Valid) return nullptr;
  return language;
}

// Reading the tagged-block language format ("KEM3LAN").
#include <algorithm>
#include <cmath>
#include <functional>

#include "kem3/framework/kemlanblock.h"
#include "kem3/framework/kemlanfile.h"
#include "kem3/framework/kemutil.h"
#include "kem3/pictures/kemimage.h"
#include "kem3/pictures/pngimage.h"
#include "platform/graphics.h"
#include "platform/sysutils.h"
#include "platform/unicode_convert.h"

namespace {

// Scales outside this range are no sensible font scale: they are ignored.
constexpr double kMinFontScale = 0.25;
constexpr double kMaxFontScale = 8.0;

// Calls Each for every block from the first on, until it returns false. The
// walk ends with the block count or with the file, whichever comes first:
// every block takes at least its frame and is cut at the file's end, so the
// walk always advances and never takes more steps than the file has frames.
void WalkBlocks(TStream& Stream, const std::function<bool(const TLanBlockFrame&)>& Each) {
  Stream.SetPosition(0);
  TStringStream head(Stream.ReadBytes(kLan3HeaderSize));
  if (std::string_view(head.DataString()).substr(0, kLan3Magic.size()) != kLan3Magic)
    throw EReadError("Not a tagged language file");
  head.SetPosition(20);
  const auto count = head.ReadLE<std::int32_t>();
  if (count < 0) throw EReadError("Language file with " + std::to_string(count) + " blocks");
  const std::int64_t size = Stream.Size();
  std::int64_t at = kLan3HeaderSize;
  for (std::int32_t i = 0; i < count && size - at >= kLanBlockHeaderSize; ++i) {
    Stream.SetPosition(at);
    const TLanBlockFrame frame = ReadLanBlockFrame(Stream);
    if (!Each(frame)) return;
    at = frame.Start + frame.Size;
  }
}

// Small payloads (a number, a font name) are given this much.
constexpr std::int64_t kSmallPayload = 64;

template <class TBlock>
TBlock ReadBlock(TStream& Stream, const TLanBlockFrame& Frame, std::int64_t Limit) {
  TBlock block;
  block.LoadFromStream(*ReadLanBlockPayload(Stream, Frame, Limit));
  return block;
}

// The picture on a plain ground of Color, drawn with its transparency.
void ComposeFlag(TBitmap& Dest, TPNGImage& Picture, TColor Color) {
  Dest.SetPixelFormat(pf32bit);
  Dest.SetSize(Picture.Width(), Picture.Height());
  const TColor ground = ColorToRGB(Color);
  for (int y = 0; y < Dest.Height(); ++y)
    for (int x = 0; x < Dest.Width(); ++x) Dest.SetPixelColor(x, y, ground);
  if (Picture.PixelFormat() == pf32bit && Picture.AlphaFormat() != afIgnored) {
    AlphaBlendBitmap(Dest, 0, 0, Picture);
  } else {
    for (int y = 0; y < Dest.Height(); ++y)
      for (int x = 0; x < Dest.Width(); ++x) Dest.SetPixelColor(x, y, Picture.PixelColor(x, y));
  }
  // The ground is opaque, so the result is too: nothing shows through it.
  for (int y = 0; y < Dest.Height(); ++y) {
    auto* row = static_cast<std::uint8_t*>(Dest.ScanLine(y));
    for (int x = 0; x < Dest.Width(); ++x) row[x * 4 + 3] = 255;
  }
  Dest.SetAlphaFormat(afIgnored);
}

bool IsTag(const TLanBlockFrame& Frame, const char (&Tag)[5]) { return Frame.Tag == LanTag(Tag); }

}  // namespace

void TLanguage3::ReadHeader(TStream& Stream) {
  ClearHeader();
  try {
    Stream.SetPosition(0);
    const std::string head = Stream.ReadBytes(kLan3HeaderSize);
    Code = TextToUtf8(BufferToStr(head.data() + 8, 8));
    // The list shows the name: nothing else is inflated for it.
    WalkBlocks(Stream, [&](const TLanBlockFrame& frame) {
      if (!IsTag(frame, "ttit")) return true;
      DisplayName = Utf8ToWide(ReadBlock<TLanBlockString>(Stream, frame, kLanMaxTitleBytes).Value);
      return false;
    });
    Valid = true;
  } catch (const Exception& e) {
    Valid = false;
    HeaderFailure = FailureOf(e);
  }
}

void TLanguage3::ReadDetails(TStream& Stream) {
  ClearDetails();
  WalkBlocks(Stream, [&](const TLanBlockFrame& frame) {
    if (IsTag(frame, "cred")) {
      Credits = Utf8ToWide(ReadBlock<TLanBlockString>(Stream, frame, kLanMaxCreditsBytes).Value);
    } else if (IsTag(frame, "font")) {
      if (static_cast<int>(FontNames.size()) < kLanMaxFonts)
        FontNames.push_back(TextToUtf8(ReadBlock<TLanBlockString>(Stream, frame, kLanMaxFontNameBytes).Value));
    } else if (IsTag(frame, "fsiz")) {
      if (static_cast<int>(FontSizes.size()) < kLanMaxFonts)
        FontSizes.push_back(ReadBlock<TLanBlockInteger>(Stream, frame, kSmallPayload).Value);
    } else if (IsTag(frame, "fscl")) {
      const double scale = ReadBlock<TLanBlockFloat>(Stream, frame, kSmallPayload).Value;
      if (std::isfinite(scale) && scale >= kMinFontScale && scale <= kMaxFontScale) FontScale = scale;
    } else if (IsTag(frame, "iflg")) {
      TLanBlockImage image;
      image.MaxSide = kMaxFlagSide;
      image.LoadFromStream(*ReadLanBlockPayload(Stream, frame, kLanMaxFlagBytes));
      if (!image.Image->Empty()) {
        ComposeFlag(Flag, *image.Image, clWindow);
        ComposeFlag(FlagSelected, *image.Image, clHighlight);
      }
    }
    return true;
  });
}

void TLanguage3::ReadTexts(TStream& Stream, const String& Module, TLanguageTexts& Out) {
  bool haveNames = false;
  bool haveTexts = false;
  TLanReadBudget budget;
  WalkBlocks(Stream, [&](const TLanBlockFrame& frame) {
    const bool names = IsTag(frame, "ntxt");
    const bool texts = IsTag(frame, "ttxt");
    if ((names && !haveNames) || (texts && !haveTexts)) {
      const auto payload = ReadLanBlockPayload(Stream, frame, std::min(kLanMaxPayload, budget.BytesLeft()));
      budget.TakeBytes(payload->Size());
      TLanBlockModule block;
      block.LoadFromStream(*payload);
      budget.TakeStrings(static_cast<std::int64_t>(block.Strings.size()));
      if (Module.empty() || AnsiSameText(block.Module, Module)) {
        if (names) {
          Out.Names = std::move(block.Strings);
          haveNames = true;
        } else {
          Out.Texts.clear();
          Out.Texts.reserve(block.Strings.size());
          for (const String& text : block.Strings) Out.Texts.push_back(Utf8ToWide(text));
          haveTexts = true;
        }
      }
    }
    return !(haveNames && haveTexts);
  });
}

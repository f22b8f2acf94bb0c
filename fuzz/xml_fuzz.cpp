// Feeds arbitrary bytes to the XML reader, with any window size, and checks what
// must hold whatever the bytes: the read ends, what was read is written so that
// it reads back as the same tree, stored texts decode to what was encoded, and a
// tree of clean names with arbitrary values and texts comes back whole from its own file.
// "The same" and "whole" are less what the writer leaves out: the characters XML
// forbids even as references (controls other than tab, LF and CR; U+FFFE and
// U+FFFF) are not written, so a text or value comes back without them.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kem3/framework/kemxml.h"
#include "platform/unicode_convert.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// A text as the writer stores it, less its references: without the characters
// XML forbids. Names are written as they stand.
std::string Written(std::string_view text) {
  std::string kept;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
    // U+FFFE and U+FFFF in UTF-8.
    if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
      i += 2;
      continue;
    }
    kept += static_cast<char>(c);
  }
  return kept;
}

// The tree as a string to compare; written: as the writer leaves it.
void Dump(const TKemXmlTag& tag, std::string& out, bool written) {
  auto text = [written](std::string_view s) { return written ? Written(s) : std::string(s); };
  out += "[" + tag.Name + "]";
  for (int i = 0; i < tag.Attributes.Count(); ++i)
    out += "{" + std::string(tag.Attributes.Name(i)) + "=" + text(tag.Attributes.Value(i)) + "}";
  out += "'" + text(tag.Text) + "'(";
  for (int i = 0; i < tag.GetChildCount(); ++i) Dump(*tag.GetChild(i), out, written);
  out += ")";
}

std::string Dump(const TKemXml& doc, bool written = false) {
  std::string out;
  Dump(*doc.Root(), out, written);
  return out;
}

// The file saved from doc reads back as doc less what the writer leaves out.
// It is a fixed point of load and save when doc held nothing to leave out;
// else the file its reading is saved to is (a text of left-out characters
// only is written as an empty text, and read back as none).
void CheckSaved(const TKemXml& doc, const std::string& saved, bool optional, int window) {
  TKemXml back(std::string(), 0, optional, window);
  back.LoadFromString(saved);
  Check(back.ReadComplete());
  const std::string written = Dump(doc, true);
  Check(Dump(back) == written);
  std::string again = back.SaveToString();
  if (written == Dump(doc)) {
    Check(again == saved);
    return;
  }
  TKemXml third(std::string(), 0, optional, window);
  third.LoadFromString(again);
  Check(Dump(third) == written);
  Check(third.SaveToString() == again);
}

std::string Name(FuzzedDataProvider& data) {
  std::string name(1 + data.ConsumeIntegralInRange<size_t>(0, 6), 'a');
  for (char& c : name) c = static_cast<char>('a' + data.ConsumeIntegralInRange(0, 25));
  return name;
}

// Valid UTF-8 of any characters, the form every text in the tree has.
std::string Value(FuzzedDataProvider& data) {
  std::string value;
  size_t count = data.ConsumeIntegralInRange<size_t>(0, 12);
  for (size_t i = 0; i < count && data.remaining_bytes() > 0; ++i) {
    switch (data.ConsumeIntegralInRange(0, 3)) {
      case 0:
        AppendUtf8(value, data.ConsumeIntegralInRange<char32_t>(0, 0x7F));
        break;
      case 1:
        value += data.PickValueInArray({'<', '>', '&', '#', ';', '"', '\'', '\\', ' ', '=', '/', '?', '!', '-'});
        break;
      default:
        AppendUtf8(value, data.ConsumeIntegralInRange<char32_t>(0x80, 0x10FFFF));
        break;
    }
  }
  return value;
}

// Adds children below tag: elements with attributes, leaves with texts, comments.
void Grow(FuzzedDataProvider& data, TKemXmlTag* tag, int depth) {
  int children = depth > 4 ? 0 : data.ConsumeIntegralInRange(0, 3);
  for (int i = 0; i < children && data.remaining_bytes() > 0; ++i) {
    if (data.ConsumeIntegralInRange(0, 5) == 0) {
      // Comments lose blanks and control characters at their ends.
      std::string text = Value(data);
      while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
      while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.erase(0, 1);
      tag->AddTag("!--")->Text = text;
      continue;
    }
    TKemXmlTag* child = tag->AddTag(Name(data));
    int attributes = data.ConsumeIntegralInRange(0, 3);
    for (int a = 0; a < attributes; ++a) child->AddAttr(Name(data), Value(data));
    if (data.ConsumeBool())
      child->Text = Value(data);  // a text on a leaf only: markup after it would join the text
    else
      Grow(data, child, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const int window = data.ConsumeIntegralInRange(0, 64);
  const bool optional = data.ConsumeBool();
  const int mode = data.ConsumeIntegralInRange(0, 2);

  if (mode == 0) {
    // Any bytes at all: what was read is written so that it reads back the
    // same (less what the writer leaves out), and is a fixed point of load and save.
    std::string input = data.ConsumeRemainingBytesAsString();
    TKemXml doc(std::string(), 4, optional, window);
    doc.LoadFromString(input);
    CheckSaved(doc, doc.SaveToString(), optional, window);
    return 0;
  }

  if (mode == 1) {
    // The stored form of any text decodes to the text, in both encodings.
    std::string text = data.ConsumeRemainingBytesAsString();
    if (!IsValidUtf8(text)) return 0;
    for (const char* declaration : {"<?xml encoding=\"iso-8859-1\"?>", "<?xml encoding=\"utf-8\"?>"}) {
      TKemXml doc;
      doc.LoadFromString(declaration);
      Check(doc.DecodeText(doc.EncodeText(text)) == Written(text));
    }
    return 0;
  }

  // A tree of clean names comes back whole (less what the writer leaves
  // out), and its file is a fixed point.
  TKemXml doc(std::string(), 0, false, window);
  doc.LoadFromString(data.ConsumeBool() ? "<?xml version=\"1.0\" encoding=\"utf-8\" ?>"
                                        : "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>");
  Grow(data, doc.Root(), 0);
  CheckSaved(doc, doc.SaveToString(), false, window);
  return 0;
}

// The XML document: the writer's exact layout, the reader's rules, round trips
// of every awkward character in both encodings, damaged input, and saving.
#include "kem3/framework/kemxml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/exception_handler.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/streams.h"
#include "platform/sysutils.h"
#include "support/temp_dir.h"

namespace {

// Exactly what a default document saves: the declaration, then an empty line, with CRLF line ends.
const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\r\n\r\n";
// "<Games> & Ünïcødé 日本"
const char* const kGames =
    "<Games> & \xc3\x9cn\xc3\xaf"
    "c\xc3\xb8"
    "d\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac";
// The same in the utf-8 encoding, which NewDocument uses for xeUtf8.
const char* const kUtf8Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n\r\n";

// The tree as one text: names, attribute lines, texts and nesting.
void Dump(const TKemXmlTag& tag, String& out, int depth) {
  // Two spaces per level; each attribute line as "{name=value}", and the text in quotes only when
  // there is one.
  out += String(static_cast<size_t>(depth) * 2, ' ') + "[" + tag.Name + "]";
  for (int i = 0; i < tag.Attributes.Count(); ++i) out += " {" + tag.Attributes[i] + "}";
  if (!tag.Text.empty()) out += " '" + tag.Text + "'";
  out += "\n";
  for (int i = 0; i < tag.GetChildCount(); ++i) Dump(*tag.GetChild(i), out, depth + 1);
}

// Starts at the pseudo-root, which the expected dumps below show as "[kem/xml-root]".
String Dump(const TKemXml& doc) {
  String out;
  Dump(*doc.Root(), out, 0);
  return out;
}

// Through a stream, which the document reads in blocks of its buffer size.
std::unique_ptr<TKemXml> Load(std::string_view bytes, int bufferSize = 65536, bool declarationOptional = false) {
  // No file name and a tag data size of 0, so tags carry no data block (see
  // DataBlocksFollowTheTagDataSize).
  auto doc = std::make_unique<TKemXml>(String(), 0, declarationOptional, bufferSize);
  TStringStream stream{String(bytes)};
  doc->LoadFromStream(stream);
  return doc;
}

// A new document in the given encoding, holding only its declaration.
std::unique_ptr<TKemXml> NewDocument(std::uint8_t encoding) {
  return Load(encoding == xeUtf8 ? kUtf8Declaration : kDeclaration);
}

// Counts the tag and all its descendants, the tag itself included.
int CountTags(const TKemXmlTag& tag) {
  int n = 1;
  for (int i = 0; i < tag.GetChildCount(); ++i) n += CountTags(*tag.GetChild(i));
  return n;
}

// The first character of saved bytes that XML 1.0 forbids, as it stands or as
// a reference: a control character other than tab, LF and CR, or U+FFFE and
// U+FFFF (as UTF-8 or as references); empty when there is none.
String ForbiddenCharacter(std::string_view saved) {
  for (size_t i = 0; i < saved.size(); ++i) {
    const auto c = static_cast<unsigned char>(saved[i]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return "byte " + std::to_string(c);
    if (saved.substr(i, 3) == "\xef\xbf\xbe" || saved.substr(i, 3) == "\xef\xbf\xbf") return "U+FFFE/F";
    if (saved.substr(i, 2) != "&#") continue;
    // Without a ';' the digits run to the end; strtol reads only the leading decimal digits.
    const size_t semi = saved.find(';', i);
    const std::string_view digits = saved.substr(i + 2, semi - i - 2);
    const long n = std::strtol(String(digits).c_str(), nullptr, 10);
    if ((n < 0x20 && n != 9 && n != 10 && n != 13) || n == 0xFFFE || n == 0xFFFF) return "&#" + String(digits) + ";";
  }
  return String();
}

// Resembles the contents file, with a text, a comment inside and a value of each awkward kind.
const char* const kSample =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\r\n\r\n"
    "<!-- Orvanel Version 3.3\r\n     Sample -->\r\n\r\n"
    "<ov3contents>\r\n"
    "  <groups>\r\n"
    "    <group title=\"&#60;Games&#62; &#38; &#220;n&#239;c&#248;d&#233; &#26085;&#26412;\">\r\n"
    "      <icons>\r\n"
    "        <icon title=\"A &#34;quoted&#34; one\" id=\"3\" type=\"program\">\r\n"
    "          <application filename=\"C:&#92;Games&#92;run.exe\" parameters=\"-x 'y'\" folder=\"\"/>\r\n"
    "          <shortcut key=\"F5,Ctrl\"/>\r\n"
    "        </icon>\r\n\r\n"
    "        <icon title='single' id=\"7\" type=batch>\r\n"
    "          <application ids=\"3,x,7\"/>\r\n"
    "        </icon>\r\n"
    "      </icons>\r\n"
    "    </group>\r\n"
    "  </groups>\r\n\r\n"
    "  <note>Some text &#38; more</note>\r\n"
    "  <modules>\r\n"
    "    <!-- inside -->\r\n\r\n"
    "    <battery title=\"Battery\" active=\"yes\"/>\r\n"
    "  </modules>\r\n"
    "</ov3contents>\r\n";

}  // namespace

// ---- Writer layout

TEST(KemXmlWriter, DefaultDocumentIsTheDeclarationAndAnEmptyLine) {
  // A new document is only the declaration: iso-8859-1 and not expecting a declaration on read.
  TKemXml doc;
  EXPECT_EQ(doc.SaveToString(), kDeclaration);
  EXPECT_EQ(doc.Encoding(), xeIso88591);
  EXPECT_FALSE(doc.ExpectDeclaration());
}

TEST(KemXmlWriter, ContentsLikeDocumentLayout) {
  TKemXml doc;
  // A tag named "!--" is a comment whose Text goes between "<!-- " and " -->".
  doc.Root()->AddTag("!--")->Text = "c";
  TKemXmlTag* root = doc.Root()->AddTag("ov3contents");
  // Attributes can be given as one string of name=value pairs.
  root->AddTag("groups")->AddTag("group", "name=Main");
  root->AddTag("modules");
  // Children indent two spaces per level, a childless tag is written as "<x/>", and an empty line
  // follows the comment and an element with children before its next sibling.
  EXPECT_EQ(doc.SaveToString(), String(kDeclaration) +
                                    "<!-- c -->\r\n\r\n"
                                    "<ov3contents>\r\n"
                                    "  <groups>\r\n"
                                    "    <group name=\"Main\"/>\r\n"
                                    "  </groups>\r\n"
                                    "\r\n"
                                    "  <modules/>\r\n"
                                    "</ov3contents>\r\n");
}

TEST(KemXmlWriter, TextsCommentsAndLastChildren) {
  TKemXml doc;
  // An empty comment is written as "<!-- " then a line break and " -->".
  doc.Root()->AddTag("!--");  // empty comment
  // Pairs are split at ';' and "y=" gives an empty value, written as y="".
  TKemXmlTag* a = doc.Root()->AddTag("a", "x=1;y=");
  a->AddTag("t")->Text = "word";
  TKemXmlTag* mixed = a->AddTag("m");
  // A text beside children is written after them, just before the closing tag, as "  lead</m>"
  // shows.
  mixed->Text = "lead";
  mixed->AddTag("c");
  TKemXmlTag* b = a->AddTag("b");
  b->AddTag("c")->AddTag("d");
  doc.Root()->AddTag("z");
  EXPECT_EQ(doc.SaveToString(), String(kDeclaration) +
                                    "<!-- \r\n -->\r\n\r\n"
                                    "<a x=\"1\" y=\"\">\r\n"
                                    "  <t>word</t>\r\n"
                                    "  <m>\r\n"
                                    "    <c/>\r\n"
                                    "  lead</m>\r\n"
                                    "\r\n"
                                    "  <b>\r\n"
                                    "    <c>\r\n"
                                    "      <d/>\r\n"
                                    "    </c>\r\n"
                                    "  </b>\r\n"
                                    "</a>\r\n"
                                    "\r\n"
                                    "<z/>\r\n");
}

TEST(KemXmlWriter, EncodesMarkupQuotesBackslashAndNonAscii) {
  auto iso = NewDocument(xeIso88591);
  // In iso-8859-1 every markup character, both quotes, the backslash, the tab and each non-ASCII
  // character become decimal references, a character beyond U+FFFF as one reference.
  iso->Root()->AddTag("a")->AddAttr("v", "<G> & \"q\" \\ \xc3\x9c \xe6\x97\xa5 \xf0\x9f\x98\x80\t");
  EXPECT_EQ(iso->SaveToString(),
            String(kDeclaration) + "<a v=\"&#60;G&#62; &#38; &#34;q&#34; &#92; &#220; &#26085; &#128512;&#9;\"/>\r\n");

  auto utf8 = NewDocument(xeUtf8);
  utf8->Root()->AddTag("a")->AddAttr("v", "<G> & \"q\" \\ \xc3\x9c \xe6\x97\xa5");
  // In utf-8 the backslash and non-ASCII characters stay as they are; only markup characters and
  // double quotes become references.
  EXPECT_EQ(utf8->SaveToString(),
            String(kUtf8Declaration) + "<a v=\"&#60;G&#62; &#38; &#34;q&#34; \\ \xc3\x9c \xe6\x97\xa5\"/>\r\n");
}

TEST(KemXmlWriter, ControlCharactersOtherThanTabAndLineBreaksAreNeverWritten) {
  // Seventeen bytes, with a NUL at the third place, which is why the length is given.
  const String controls(
      "\x01t\x00"
      "a\tb\r\nc\x1f\x0b\xef\xbf\xbe\xef\xbf\xbf",
      17);
  struct Case {
    std::uint8_t encoding;
    String expected;
  } cases[] = {
      {xeIso88591, String(kDeclaration) + "<!-- &#9;x\tb\r\nc -->\r\n\r\n<!X ta&#9;b&#13;&#10;c>\r\n" +
                       "<a v=\"ta&#9;b&#13;&#10;c\">ta&#9;b&#13;&#10;c</a>\r\n"},
      {xeUtf8, String(kUtf8Declaration) + "<!-- &#9;x\tb\r\nc -->\r\n\r\n<!X ta&#9;b&#13;&#10;c>\r\n" +
                   "<a v=\"ta&#9;b&#13;&#10;c\">ta&#9;b&#13;&#10;c</a>\r\n"},
  };
  for (const Case& c : cases) {
    auto doc = NewDocument(c.encoding);
    // A comment whose end would be a control character after the others went.
    doc->Root()->AddTag("!--")->Text = "\x02\tx\x03\tb\r\nc\x04";
    doc->Root()->AddTag("!X")->Text = controls;
    TKemXmlTag* a = doc->Root()->AddTag("a");
    a->AddAttr("v", controls);
    a->Text = controls;
    const String saved = doc->SaveToString();
    EXPECT_EQ(saved, c.expected) << int(c.encoding);
    EXPECT_EQ(ForbiddenCharacter(saved), "");
  }
}

TEST(KemXmlWriter, LeadingBlankOfATextIsKeptByAReference) {
  TKemXml doc;
  doc.Root()->AddTag("a")->Text = "  two";
  // The reader drops leading blanks of a text (see TextRules), so the first blank is written as a
  // reference.
  EXPECT_EQ(doc.SaveToString(), String(kDeclaration) + "<a>&#32; two</a>\r\n");
  auto back = Load(doc.SaveToString());
  EXPECT_EQ(back->FindPath("a")->Text, "  two");
}

TEST(KemXmlWriter, LayoutIsDecidedOnTheTextLessWhatIsLeftOut) {
  // Each text ends or starts, once its unwritable characters are out, in what needs
  // a layout of its own: a leading blank, a comment's trimmed end, a closing "/".
  struct Case {
    const char* name;
    String text;
    String back;
  } cases[] = {
      {"h", "\x01 )", " )"},
      {"!--", "\x7F\r\xEF\xBF\xBF", "\x7F\r"},
      {"!X", String("\x00 /\x0E", 4), " /"},
  };
  for (const std::uint8_t encoding : {xeIso88591, xeUtf8}) {
    for (const Case& c : cases) {
      auto doc = NewDocument(encoding);
      doc->Root()->AddTag(c.name)->Text = c.text;
      auto back = Load(doc->SaveToString());
      // Child 0 is the declaration, child 1 the tag under test.
      ASSERT_EQ(back->Root()->GetChildCount(), 2) << c.name;
      // What is read back equals the text without its unwritable characters, in both encodings.
      EXPECT_EQ(back->Root()->GetChild(1)->Text, c.back) << c.name << " " << int(encoding);
    }
  }
}

// ---- Round trips

TEST(KemXmlRoundTrip, AwkwardCharactersSurviveManyCyclesInBothEncodings) {
  const std::vector<String> values = {"<",
                                      ">",
                                      "&",
                                      "\"",
                                      "'",
                                      "\\",
                                      kGames,
                                      "\xf0\x9f\x98\x80\xf0\x9d\x84\x9e",
                                      "tab\there",
                                      "line\r\nbreak",
                                      std::string("\x01\x1f\x7f", 3),
                                      std::string("nul\0inside", 10),
                                      "&#65;",
                                      "&#",
                                      "a&#38;#65;b",
                                      " lead",
                                      "trail ",
                                      "=",
                                      "a=b c=d",
                                      "x;y",
                                      "</a>",
                                      "<!-- -->",
                                      "'\"mixed\"'",
                                      "\xc2\xa0nbsp",
                                      "\xe2\x82\xac"};
  // XML holds no control character but tab, CR and LF: the others are left out.
  const auto kept = [](String value) {
    std::erase_if(value,
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n'; });
    return value;
  };
  for (std::uint8_t encoding : {xeIso88591, xeUtf8}) {
    auto doc = NewDocument(encoding);
    auto expected = NewDocument(encoding);
    // doc gets the raw values and expected the cleaned ones, so expected's tree is what reading
    // doc's save must give.
    for (TKemXml* d : {doc.get(), expected.get()}) {
      TKemXmlTag* root = d->Root()->AddTag("root");
      for (size_t i = 0; i < values.size(); ++i) {
        const String value = d == doc.get() ? values[i] : kept(values[i]);
        TKemXmlTag* item = root->AddTag("item");
        item->AddAttr("v", value);
        item->AddAttr("n", std::to_string(i));
        root->AddTag("text")->Text = value;
        // Each value also goes into a top-level comment, framed by "c" so blanks at its ends are
        // inside.
        d->Root()->AddTag("!--")->Text = "c" + value + "c";
      }
    }
    const String tree = Dump(*expected);
    String saved = doc->SaveToString();
    EXPECT_EQ(ForbiddenCharacter(saved), "");
    // Five reload and save cycles: each must read the expected tree and save the very same bytes,
    // so a save is a fixed point.
    for (int cycle = 0; cycle < 5; ++cycle) {
      auto back = Load(saved);
      ASSERT_EQ(Dump(*back), tree) << "encoding " << int(encoding) << ", cycle " << cycle;
      EXPECT_TRUE(back->ReadComplete());
      EXPECT_EQ(back->Encoding(), encoding);
      String again = back->SaveToString();
      ASSERT_EQ(again, saved);
      saved = again;
    }
    if (encoding == xeIso88591) {
      for (char c : saved) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "an iso-8859-1 file holds ASCII only";
    } else {
      EXPECT_NE(saved.find("\xe6\x97\xa5\xe6\x9c\xac"), String::npos) << "utf-8 files hold characters as they are";
    }
  }
}

// Files whose tree a save used to change: what is read is written so that it reads back the same.
TEST(KemXmlRoundTrip, ASaveNeverChangesWhatWasRead) {
  const String d = kDeclaration;
  // Texts of elements nested deeper than the reader follows, which go behind their children when written.
  String deep = d;
  // Three hundred nested tags, each with the text "t", deeper than the reader's nesting limit.
  for (int i = 0; i < 300; ++i) deep += "<a t>";
  const std::vector<String> inputs = {
      // An element without a name was written as "</>", which closes its parent.
      d + "<groups><group title=\"A\"/><><group title=\"B\"/></groups><modules/>",
      d + "<groups><group/><></><group/></groups>",
      d + "<groups><group/>< title=\"x\"/><group/></groups>",
      // Names that would end or stretch the construct they are written in.
      d + "<a x=\"<\" y>=\"1\"/><b/>",
      d + "<a<b>c/><b/>",
      // A text beside children was written before them and took them in.
      d + "<icons><icon/>a note<icon/></icons>",
      d + "<a x><b/></a>",
      // Texts of "<!" and "<?" constructs were written outside them.
      d + "<a><!DOCTYPE html><b/></a>",
      d + "<a><!X a&#61;b/ ><!Y c?/></a>",
      "<?xml version?><a/>",
      // A declaration whose name could not be written back is none.
      "<?xml<a>?><b/>",
      // A name ending in "/" or "?" closed its element when written alone.
      d + "<a/ ><b/></a/ ><c? >t</c?>",
      // Comments lose blanks and control characters at their ends.
      d + "<!-- &#9;x&#32; --><a/>",
      // Declarations after the first would read the rest in another encoding.
      "<?xml encoding=\"utf-8\"?><a t=\"\xc3\xa9\"/><?xml encoding=\"iso-8859-1\"?><b t=\"\xc3\xa9\"/>",
      // The pseudo-root has no place for a text.
      d + "top<a/>",
      deep,
  };
  for (const String& input : inputs) {
    // Read, save and read again: both trees and both saves must agree.
    auto first = Load(input);
    const String saved = first->SaveToString();
    auto second = Load(saved);
    EXPECT_EQ(Dump(*second), Dump(*first)) << input;
    EXPECT_EQ(second->SaveToString(), saved) << input;
  }
  // The nameless construct is dropped, and both groups and the sibling modules survive.
  auto groups = Load(Load(inputs[0])->SaveToString());
  EXPECT_EQ(groups->FindPath("groups")->FindAll("group").size(), 2u) << "a construct without a name is passed over";
  EXPECT_NE(groups->FindPath("modules"), nullptr);
}

TEST(KemXmlRoundTrip, DeepTreesAreIndentedEightLevelsAndNoDeeper) {
  TKemXml doc;
  TKemXmlTag* tag = doc.Root();
  // Two hundred nested tags; the two at depths eight and nine carry attributes so they can be
  // found in the output.
  for (int i = 0; i < 200; ++i) tag = tag->AddTag("a", i == 8 ? "at=8" : i == 9 ? "at=9" : "");
  tag->AddAttr("v", "x");
  const String saved = doc.SaveToString();
  // No run of seventeen blanks: indentation stops at sixteen, eight levels of two.
  EXPECT_EQ(saved.find(String(17, ' ')), String::npos);
  // The tag at level eight is indented sixteen blanks, the one below it not at all.
  EXPECT_NE(saved.find("\r\n" + String(16, ' ') + "<a at=\"8\">\r\n<a at=\"9\">\r\n"), String::npos);
  // The deepest tag and its parent's closing are also written at column zero.
  EXPECT_NE(saved.find("\r\n<a v=\"x\"/>\r\n</a>\r\n"), String::npos);
  EXPECT_EQ(Dump(*Load(saved)), Dump(doc));
}

// A file nested a hundred deep, as another program may write it without any
// indent: written back about the size it was read, quickly.
TEST(KemXmlRoundTrip, ADeepLargeFileIsWrittenBackNearItsSize) {
  String read = kDeclaration;
  for (int level = 0; level < 100; ++level) {
    read += "<d>";
    // Five thousand empty elements per level over a hundred levels, half a million tags written
    // with no indent.
    for (int i = 0; i < 5000; ++i) read += "<i t=\"x\"/>";
  }
  for (int level = 0; level < 100; ++level) read += "</d>";
  const auto start = std::chrono::steady_clock::now();
  auto doc = Load(read);
  ASSERT_TRUE(doc->ReadComplete());
  const String written = doc->SaveToString();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Capped indentation keeps the written file within 30% of what was read.
  EXPECT_LT(written.size(), read.size() * 13 / 10) << "read " << read.size();
  EXPECT_LT(seconds, 5.0);
  EXPECT_EQ(CountTags(*Load(written)->Root()), CountTags(*doc->Root()));
}

// Characters that need care at every place of values and texts of every
// length up to a few blocks, as the reader and writer take bytes in blocks.
TEST(KemXmlRoundTrip, SpecialCharactersAtEveryPlace) {
  const std::vector<std::pair<String, String>> specials = {{"<", "<"},
                                                           {"&", "&"},
                                                           {"\"", "\""},
                                                           {"\\", "\\"},
                                                           {"\t", "\t"},
                                                           {"'", "'"},
                                                           {"&#65;", "&#65;"},
                                                           {"\xc3\xa9", "\xc3\xa9"},
                                                           {"\xe6\x97\xa5", "\xe6\x97\xa5"},
                                                           {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
                                                           {"\xff", "\xef\xbf\xbd"},
                                                           {String(300, '\xff'), ""}};
  for (std::uint8_t encoding : {xeIso88591, xeUtf8}) {
    auto doc = NewDocument(encoding);
    TKemXmlTag* root = doc->Root()->AddTag("r");
    std::vector<String> expected;
    for (const auto& [special, stored] : specials) {
      String read = stored;
      if (read.empty())
        for (int i = 0; i < 300; ++i) read += "\xef\xbf\xbd";  // each byte that is no UTF-8 is U+FFFD
      // Every length from 0 to 40 with the special at every place, covering the block edges of
      // reader and writer.
      for (size_t length = 0; length <= 40; ++length) {
        for (size_t at = 0; at <= length; ++at) {
          const String before(at, 'b'), after(length - at, 'a');
          TKemXmlTag* tag = root->AddTag("v");
          tag->AddAttr("v", before + special + after);
          tag->Text = before + special + after;
          expected.push_back(before + read + after);
        }
      }
    }
    // One save and reload; both the attribute and the text of every tag must match.
    auto back = Load(doc->SaveToString());
    const auto tags = back->FindPath("r")->FindAll("v");
    ASSERT_EQ(tags.size(), expected.size());
    for (size_t i = 0; i < tags.size(); ++i) {
      ASSERT_EQ(tags[i]->ReadAttr("v"), expected[i]) << int(encoding) << " " << i;
      ASSERT_EQ(tags[i]->Text, expected[i]) << int(encoding) << " " << i;
    }
  }
}

TEST(KemXmlRoundTrip, FileThroughSaveAndLoad) {
  TempDir dir;
  // A file name with non-ASCII characters, to check that names pass through unchanged.
  const String name = dir.file("contents \xe6\x97\xa5.xml");
  auto doc = Load(kSample);
  ASSERT_TRUE(doc->ReadComplete());
  doc->SaveToFile(name);
  // Constructing with a file name loads that file.
  TKemXml back(name);
  EXPECT_EQ(Dump(back), Dump(*doc));
  EXPECT_EQ(back.FileName(), name);
  // FileDir is the file name less its last part, separator kept.
  EXPECT_EQ(back.FileDir(), name.substr(0, name.size() - String("contents \xe6\x97\xa5.xml").size()));
  // The file holds exactly what SaveToString gives.
  EXPECT_EQ(ReadFileBytes(name), doc->SaveToString());
}

// ---- Reading rules

TEST(KemXmlReader, SampleTree) {
  auto doc = Load(kSample);
  EXPECT_TRUE(doc->ReadComplete());
  // A dotted path takes the first matching child at each step.
  TKemXmlTag* group = doc->FindPath("ov3contents.groups.group");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->ReadAttr("title"), kGames);
  // FindAll matches names without regard to case.
  auto icons = group->FindPath("icons")->FindAll("ICON");
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0]->ReadAttr("title"), "A \"quoted\" one");
  EXPECT_EQ(icons[0]->ReadPathAttr("application", "filename"), "C:\\Games\\run.exe");
  EXPECT_EQ(icons[0]->ReadPathAttr("application", "parameters"), "-x 'y'");
  // The default is used only when the attribute is missing; a present empty one gives "".
  EXPECT_EQ(icons[0]->ReadPathAttr("application", "folder", "none"), "");
  EXPECT_EQ(icons[1]->ReadAttr("title"), "single");
  EXPECT_EQ(icons[1]->ReadAttr("id"), "7");
  EXPECT_EQ(icons[1]->ReadAttr("type"), "batch");
  EXPECT_EQ(doc->FindPath("ov3contents.note")->Text, "Some text & more");
  // A comment is found by its name "!--"; its text is read without the blanks at its ends.
  EXPECT_EQ(doc->FindPath("ov3contents.modules.!--")->Text, "inside");
  // Child 0 is the declaration, child 1 the top comment: ends trimmed, inner line break kept.
  EXPECT_EQ(doc->Root()->GetChild(1)->Text, "Orvanel Version 3.3\r\n     Sample");
}

TEST(KemXmlReader, CharacterReferences) {
  // Both declarations, since references decode alike in either encoding.
  for (const char* declaration : {kDeclaration, kUtf8Declaration}) {
    auto doc = Load(String(declaration) +
                    "<a v1=\"&#65;\" v2=\"&#x41;\" v3=\"[&#;]\" v4=\"&#300;\" v5=\"&#38;#65;\" v6=\"&#65\" "
                    "v7=\"&#128512;\" v8=\"&#-5;\" v9=\"&#99999999999;\" v10=\"&#1114112;\"/>");
    TKemXmlTag* a = doc->FindPath("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ReadAttr("v1"), "A");
    EXPECT_EQ(a->ReadAttr("v2"), " ") << "hexadecimal references read as a blank";
    EXPECT_EQ(a->ReadAttr("v3"), "[ ]");
    EXPECT_EQ(a->ReadAttr("v4"), "\xc4\xac") << "the whole character, U+012C";
    EXPECT_EQ(a->ReadAttr("v5"), "&#65;") << "decoding is one pass";
    EXPECT_EQ(a->ReadAttr("v6"), "A") << "without ';' the rest is the number";
    EXPECT_EQ(a->ReadAttr("v7"), "\xf0\x9f\x98\x80");
    EXPECT_EQ(a->ReadAttr("v8"), "\xef\xbf\xbd");
    EXPECT_EQ(a->ReadAttr("v9"), " ");
    EXPECT_EQ(a->ReadAttr("v10"), "\xef\xbf\xbd");
  }
}

TEST(KemXmlReader, BytesOfEachEncoding) {
  // iso-8859-1 files keep the ANSI code page; utf-8 files UTF-8, and bytes that
  // are not UTF-8 fall back to the code page so old files stay readable.
  auto iso = Load(String(kDeclaration) + "<a\xe9 t\xe9=\"\xe9\">x\xe9</a\xe9>");
  // In iso-8859-1 the byte 0xE9 comes back as its two-byte UTF-8 form wherever it stands, in
  // names, attribute names, values and texts.
  EXPECT_EQ(Dump(*iso),
            "[kem/xml-root]\n  [?xml] {version=1.0} {encoding=iso-8859-1}\n"
            "  [a\xc3\xa9] {t\xc3\xa9=\xc3\xa9} 'x\xc3\xa9'\n");
  auto utf8 = Load(String(kUtf8Declaration) + "<a t=\"\xc3\xa9\" u=\"\xe9\"/>");
  EXPECT_EQ(utf8->FindPath("a")->ReadAttr("t"), "\xc3\xa9");
  // In utf-8 a lone byte that is no UTF-8 falls back to the code page and gives the same
  // character.
  EXPECT_EQ(utf8->FindPath("a")->ReadAttr("u"), "\xc3\xa9");
}

TEST(KemXmlReader, TextRules) {
  auto doc = Load(String(kDeclaration) +
                  "<r>"
                  "<a>  word  </a>"
                  "<b>x<e/>y</b>"
                  "<c><e/>word</c>"
                  "<d>one</D>"
                  "</r>");
  TKemXmlTag* r = doc->FindPath("r");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->FindPath("a")->Text, "word  ") << "leading blanks dropped, trailing kept";
  EXPECT_EQ(r->FindPath("b")->Text, "x<e/>y") << "a text after an opening construct runs to its closing one";
  EXPECT_EQ(r->FindPath("b")->GetChildCount(), 0);
  EXPECT_EQ(r->FindPath("c")->Text, "word");
  EXPECT_EQ(r->FindPath("c")->GetChildCount(), 1);
  EXPECT_EQ(r->FindPath("d")->Text, "one") << "the closing construct matches without regard to case";
  EXPECT_TRUE(doc->ReadComplete());
}

TEST(KemXmlReader, ClosingNamesAreNotComparedAndStrayOnesIgnored) {
  // A closing construct ends the innermost open element whatever its name, so </z> closes y; ones
  // with nothing open are ignored.
  auto doc = Load(String(kDeclaration) + "</stray><x><y></z><w/></x></more><top/>");
  EXPECT_EQ(Dump(*doc),
            "[kem/xml-root]\n  [?xml] {version=1.0} {encoding=iso-8859-1}\n"
            "  [x]\n    [y]\n    [w]\n  [top]\n");
}

TEST(KemXmlReader, ConstructsOfOtherKinds) {
  // The second "<?" construct does not appear in the tree, and an attribute with an empty name is
  // dropped from c.
  auto doc = Load(String(kDeclaration) +
                  "<?other stuff?><!DOCTYPE html><a k='single quoted' n=\"x<y>z\" u=plain v=\"1\"/>"
                  "<b just a text/><c  =x/><!---->");
  EXPECT_EQ(Dump(*doc),
            "[kem/xml-root]\n  [?xml] {version=1.0} {encoding=iso-8859-1}\n"
            "  [!DOCTYPE] 'html'\n"
            // An unquoted value takes its first character as its quote, so it runs on.
            "  [a] {k=single quoted} {n=x<y>z} {u=plain v=\"1\"}\n"
            "  [b] 'just a text'\n"
            "  [c]\n"
            "  [!--]\n");
}

TEST(KemXmlReader, DeclarationDecidesTheEncoding) {
  // The encoding name matches without regard to case.
  EXPECT_EQ(Load("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>")->Encoding(), xeUtf8);
  EXPECT_EQ(Load("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")->Encoding(), xeIso88591);
  auto doc = Load("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  doc->LoadFromString("<?xml version=\"1.0\" encoding=\"windows-1252\"?>");
  EXPECT_EQ(doc->Encoding(), xeUtf8) << "an unknown encoding keeps the mode";
  // CreateDefault resets the tree but keeps the utf-8 mode, as its saved declaration shows.
  doc->CreateDefault();
  EXPECT_EQ(doc->SaveToString(), kUtf8Declaration);
  // A declaration without its "?" still holds nothing.
  auto open = Load("<?xml version=\"1.0\"><a/>");
  EXPECT_EQ(open->Root()->GetChildCount(), 2);
}

TEST(KemXmlReader, EmptyFilesAndMissingDeclarations) {
  // Empty input is complete and holds nothing.
  auto empty = Load("");
  EXPECT_EQ(empty->Root()->GetChildCount(), 0);
  EXPECT_TRUE(empty->ReadComplete());
  // Without a declaration nothing is read and the read is incomplete, unless the declaration is
  // optional.
  auto missing = Load("<!-- c --><a/>");
  EXPECT_EQ(missing->Root()->GetChildCount(), 0);
  EXPECT_FALSE(missing->ReadComplete());
  auto optional = Load("<!-- c --><a/>", 65536, true);
  EXPECT_EQ(optional->Root()->GetChildCount(), 2);
  EXPECT_TRUE(optional->ReadComplete());
}

TEST(KemXmlReader, AnyWindowSizeReadsTheSameTree) {
  const String expected = Dump(*Load(kSample));
  // Window sizes 0 to 40 all give the same tree.
  for (int size = 0; size <= 40; ++size) ASSERT_EQ(Dump(*Load(kSample, size)), expected) << "window " << size;
  // Constructs and texts far longer than the window are read whole.
  String longValue(100000, 'v');
  String longText(100000, 't');
  // Tiny windows against 100,000-byte values and texts.
  auto doc = Load(String(kDeclaration) + "<a v=\"" + longValue + "\">" + longText + "</a>", 16);
  EXPECT_EQ(doc->FindPath("a")->ReadAttr("v"), longValue);
  EXPECT_EQ(doc->FindPath("a")->Text, longText);
}

TEST(KemXmlReader, EveryCutOfTheSampleEndsAtTheLastWholeConstruct) {
  const String full = kSample;
  const int fullTags = CountTags(*Load(full)->Root());
  const String fullTree = Dump(*Load(full));
  // Every prefix of the sample with three window sizes.
  for (size_t cut = 0; cut <= full.size(); ++cut) {
    for (int size : {2, 7, 65536}) {
      auto doc = Load(full.substr(0, cut), size);
      // A cut never gives more tags than the whole.
      ASSERT_LE(CountTags(*doc->Root()), fullTags);
      // Complete only where no construct is cut and no element open: before
      // anything, after the declaration, after the comment, and at the end.
      bool whole = cut >= full.find("</ov3contents>") + 14;
      bool between = cut == 0 || (cut >= full.find("?>") + 2 && cut <= full.find("<!--")) ||
                     (cut >= full.find("-->") + 3 && cut <= full.find("<ov3contents>"));
      ASSERT_EQ(doc->ReadComplete(), whole || between) << "cut " << cut;
      // An incomplete read says where it stopped: a line the bytes reach.
      const TKemXmlFault& fault = doc->ReadFault();
      ASSERT_EQ(fault.Kind == xfNone, doc->ReadComplete()) << "cut " << cut;
      if (fault.Kind != xfNone) {
        ASSERT_GE(fault.Line, 1);
        // The fault line never exceeds one plus the line breaks in the bytes read.
        ASSERT_LE(fault.Line, 1 + std::count(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut), '\n'));
      }
      if (whole) {
        ASSERT_EQ(Dump(*doc), fullTree);
      }
      // Whatever was read can be written and read again.
      auto again = Load(doc->SaveToString());
      ASSERT_EQ(Dump(*again), Dump(*doc)) << "cut " << cut;
    }
  }
}

TEST(KemXmlReader, MalformedInputEndsWithoutHarm) {
  // Cut, empty, nameless and unterminated constructs, a NUL inside a name, and a leading
  // byte-order mark.
  const std::vector<String> inputs = {
      "<",         "<<<<<<",         ">>>>",         "<?xml",         "<?xml?>",        "<?xml?><",
      "<?xml?><a", "<?xml?><a>text", "<?xml?></>",   "<?xml?><>",     "<?xml?><!-->",   "<?xml?><a b=\"",
      "<?xml?>&#", "<?xml?><a>&#",   "<?xml?><a =>", "<?xml?><a b=>", "<?xml?><a\0b/>", "\xef\xbb\xbf<?xml?><a/>",
  };
  for (const String& input : inputs) {
    for (int size : {2, 3, 65536}) {
      auto doc = Load(input, size);
      // Only that reading, saving and reading again finish; no particular tree is expected.
      auto again = Load(doc->SaveToString());
      EXPECT_GE(again->Root()->GetChildCount(), 0);
    }
  }
  // Nesting deeper than any file of ours stops the read instead of straining the stack.
  String deep = kDeclaration;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  auto doc = Load(deep);
  EXPECT_FALSE(doc->ReadComplete());
  // The read stops at a nesting of about three hundred tags.
  EXPECT_LE(CountTags(*doc->Root()), 300);
  // Input built to make a careless reader quadratic reads in one pass: many
  // attributes in one construct, and a text full of near-misses of its closing construct.
  String many = String(kDeclaration) + "<a";
  for (int i = 0; i < 100000; ++i) many += " k=\"v\"";
  auto wide = Load(many + "/>");
  // All 100,000 attributes are kept.
  EXPECT_EQ(wide->FindPath("a")->Attributes.Count(), 100000);
  String name(2000, 'n');
  String nearMisses = String(kDeclaration) + "<" + name + ">x";
  for (int i = 0; i < 500; ++i) nearMisses += "</" + name.substr(1) + "x";
  auto texted = Load(nearMisses + "</" + name + ">");
  // Each near-miss is "</", 1999 name characters and "x", 2002 bytes; the text is "x" plus 500 of
  // them.
  EXPECT_EQ(texted->FindPath(name)->Text.size(), 1 + 500 * (name.size() + 2));
  // Random bytes, and random bytes made of the characters that matter.
  std::mt19937 random(20260101);
  // Markup characters, blanks, line breaks and two high bytes.
  const String alphabet = "<>/?!-=\"' &#;abc\r\n\t\x80\xe6";
  for (int round = 0; round < 2000; ++round) {
    String bytes = kDeclaration;
    size_t length = random() % 200;
    for (size_t i = 0; i < length; ++i)
      bytes += round % 2 ? static_cast<char>(random()) : alphabet[random() % alphabet.size()];
    auto fuzzed = Load(bytes, 2 + static_cast<int>(random() % 20));
    auto again = Load(fuzzed->SaveToString());
    EXPECT_GE(CountTags(*again->Root()), 1);
  }
}

// ---- Tree operations

TEST(KemXmlTree, FindPathCreatesFindsAndIgnoresCase) {
  TKemXml doc;
  EXPECT_EQ(doc.FindPath("a.b.c"), nullptr);
  // With true, missing steps are created along the path.
  TKemXmlTag* c = doc.FindPath("a.b.c", true);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Name, "c");
  EXPECT_EQ(c->Parent()->Name, "b");
  EXPECT_EQ(c->Parent()->Parent()->Name, "a");
  // The root holds the declaration and "a".
  EXPECT_EQ(doc.Root()->GetChildCount(), 2);
  EXPECT_EQ(doc.FindPath("a.b.c", true), c);
  EXPECT_EQ(doc.FindPath("A.B.C"), c);
  // An empty path gives the root itself.
  EXPECT_EQ(doc.FindPath(""), doc.Root());
  // Root, declaration, a, b and c.
  EXPECT_EQ(CountTags(*doc.Root()), 5);
  c->AddAttr("k", "v");
  EXPECT_EQ(doc.Root()->ReadPathAttr("a.b.c", "K", "d"), "v");
  EXPECT_EQ(doc.Root()->ReadPathAttr("a.x", "k", "d"), "d");
}

TEST(KemXmlTree, Attributes) {
  TKemXml doc;
  // Each pair is split at its first '=', so "b=x=y" has the value "x=y" and "c" has an empty one.
  TKemXmlTag* tag = doc.Root()->AddTag("t", "a=1;b=x=y;c");
  EXPECT_EQ(tag->Attributes.Text(), "a=1\r\nb=x=y\r\nc=\r\n");
  EXPECT_EQ(tag->ReadAttr("B"), "x=y");
  EXPECT_EQ(tag->ReadAttr("c", "default"), "") << "present but empty";
  EXPECT_EQ(tag->ReadAttr("d", "default"), "default");
  tag->WriteAttr("a", "2");
  // WriteAttr with an empty value deletes an existing attribute but adds a missing one as "d=".
  tag->WriteAttr("b", "");
  tag->WriteAttr("d", "");
  EXPECT_EQ(tag->Attributes.Text(), "a=2\r\nc=\r\nd=\r\n");
  tag->DeleteAttr("C");
  tag->DeleteAttr("missing");
  // AddAttr appends even when the name is already there.
  tag->AddAttr("a", "3");
  EXPECT_EQ(tag->Attributes.Text(), "a=2\r\nd=\r\na=3\r\n");
}

// Many edits of one tag's attributes give what a plain list of pairs gives,
// however values grow, shrink and move inside the tag's one block.
TEST(KemXmlTree, AttributeEditsMatchAListOfPairs) {
  // A tag read from a file starts with a block of exactly its size.
  auto doc = Load(String(kDeclaration) + "<t a=\"1\" title=\"&#60;xyz&#62;\"/>");
  TKemXmlTag* tag = doc->FindPath("t");
  std::vector<std::pair<String, String>> model = {{"a", "1"}, {"title", "<xyz>"}};
  std::mt19937 random(7);
  const std::vector<String> names = {"a", "B", "title", "filename"};
  for (int round = 0; round < 3000; ++round) {
    const String name = names[random() % names.size()];
    // Empty about a third of the time, otherwise 0 to 39 copies of one letter.
    const String value(random() % 3 == 0 ? 0 : random() % 40, static_cast<char>('a' + round % 26));
    // The model finds names without regard to case, as WriteAttr does.
    auto found = std::find_if(model.begin(), model.end(), [&](const auto& p) { return SameText(p.first, name); });
    tag->WriteAttr(name, value);
    if (found == model.end())
      model.emplace_back(name, value);
    else if (value.empty())
      model.erase(found);
    else
      found->second = value;
    ASSERT_EQ(tag->Attributes.Count(), static_cast<int>(model.size()));
    for (size_t i = 0; i < model.size(); ++i)
      ASSERT_EQ(tag->Attributes[static_cast<int>(i)], model[i].first + "=" + model[i].second);
  }
  tag->AddAttr("x=y", "z");
  EXPECT_EQ(tag->ReadAttr("x"), "y=z") << "as the line x=y=z reads";

  // The string list's view of the pairs.
  TKemXmlAttributes list;
  list.Add("k=v");
  list.Add("bare");
  list.Append(list.Name(0), list.Value(0));  // from its own block, which may move
  EXPECT_EQ(list.Text(), "k=v\r\nbare=\r\nk=v\r\n");
  EXPECT_EQ(list.Values("K"), "v");
  EXPECT_EQ(list.IndexOfName("BARE"), 1);
  // Names match apart from case only; a trailing blank makes another name.
  EXPECT_EQ(list.IndexOfName("k "), -1);
  EXPECT_EQ(list.Names(1) + "|" + list.ValueFromIndex(1), "bare|");
  EXPECT_THROW(list.Name(3), EListError);
  TKemXmlAttributes copy = list;
  EXPECT_TRUE(copy == list);
  // SetValue with an empty value removes the first "k"; a new name is appended.
  copy.SetValue("k", "");
  copy.SetValue("new", "1");
  EXPECT_EQ(copy.Text(), "bare=\r\nk=v\r\nnew=1\r\n");
  EXPECT_FALSE(copy == list);
}

// Tags a read made lie in blocks the document holds; handed out, moved to
// another document or kept while the document reads again or goes, they stay whole.
TEST(KemXmlTree, TagsOfAReadOutliveTheirDocument) {
  TKemXmlTagPtr groups;
  TKemXmlTags icons;
  TKemXml other;
  {
    auto doc = Load(kSample);
    TKemXmlTag* root = doc->FindPath("ov3contents");
    // Index 2 of the root element is modules, after groups and note.
    root->MoveChildTo(2, other.Root());  // modules
    // RemoveChild with false deletes the child and hands back its children detached, here the two
    // icons.
    icons = doc->FindPath("ov3contents.groups.group")->RemoveChild(0, false);
    // ExtractChild hands over ownership of the removed groups subtree.
    groups = root->ExtractChild(0);
    // Reading again and writing a long value into the new tree must not touch the tags handed out.
    doc->LoadFromString(kSample);
    doc->FindPath("ov3contents.groups.group.icons.icon")->WriteAttr("title", String(100, 'x'));
  }
  EXPECT_EQ(groups->FindPath("group")->ReadAttr("title"), kGames);
  groups->FindPath("group")->WriteAttr("title", String(100, 'y'));
  EXPECT_EQ(groups->FindPath("group")->ReadAttr("title"), String(100, 'y'));
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0]->ReadPathAttr("application", "filename"), "C:\\Games\\run.exe");
  EXPECT_EQ(other.FindPath("modules.battery")->ReadAttr("title"), "Battery");
  // Clearing the other document must not touch icons taken from the first.
  other.Clear();
  EXPECT_EQ(icons[1]->ReadAttr("id"), "7");
}

TEST(KemXmlTree, ChildOperations) {
  TKemXml doc;
  TKemXmlTag* p = doc.Root()->AddTag("p");
  // Each child gets one grandchild named after it with "1".
  for (const char* name : {"a", "b", "!--", "c"}) p->AddTag(name)->AddTag(String(name) + "1");
  p->FindPath("c")->AddTag("!--");
  auto names = [&] {
    String s;
    for (int i = 0; i < p->GetChildCount(); ++i) s += p->GetChild(i)->Name + ",";
    return s;
  };
  EXPECT_EQ(p->FindPath("b")->GetIndex(), 1);
  EXPECT_EQ(doc.Root()->GetIndex(), -1);
  // Comments are removed at every depth, so c keeps only c1.
  p->RemoveComments();
  EXPECT_EQ(names(), "a,b,c,");
  EXPECT_EQ(p->FindPath("c")->GetChildCount(), 1);
  p->MoveChild(0, 2);
  EXPECT_EQ(names(), "b,c,a,");
  p->ExchangeChildren(0, 2);
  EXPECT_EQ(names(), "a,c,b,");
  TKemXmlTag* other = doc.Root()->AddTag("other");
  p->MoveChildTo(1, other);
  EXPECT_EQ(names(), "a,b,");
  EXPECT_EQ(other->GetChild(0)->Parent(), other);
  // Moving a tag below its own descendant throws.
  EXPECT_THROW(p->MoveChildTo(0, p->GetChild(0)->GetChild(0)), EInvalidOperation);
  // An index out of range gives nothing back.
  EXPECT_TRUE(p->RemoveChild(5).empty());
  // RemoveChild with false hands back a's child a1, with no parent.
  TKemXmlTags kept = p->RemoveChild(0, false);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->Name, "a1");
  EXPECT_EQ(kept[0]->Parent(), nullptr);
  EXPECT_EQ(names(), "b,");
  EXPECT_THROW(p->DeleteChild(1), EListError);
  EXPECT_THROW(p->GetChild(-1), EListError);
  p->DeleteChild(0);
  EXPECT_EQ(p->GetChildCount(), 0);
}

TEST(KemXmlTree, AssignCopiesTheSubtreeEvenFromBelowItself) {
  auto doc = Load(kSample);
  TKemXmlTag* groups = doc->FindPath("ov3contents.groups");
  String groupsTree;
  Dump(*groups, groupsTree, 0);
  TKemXml target;
  TKemXmlTag* copy = target.Root()->AddTag("x");
  copy->Assign(*groups);
  String copyTree;
  Dump(*copy, copyTree, 0);
  EXPECT_EQ(copyTree, groupsTree);
  // The copy's tags belong to the target document.
  EXPECT_EQ(copy->GetChild(0)->Owner(), &target);
  // A tag becoming a copy of its own child.
  TKemXmlTag* icons = groups->FindPath("group.icons");
  String iconsTree;
  Dump(*icons, iconsTree, 0);
  // The tag is replaced by a copy of its own descendant.
  groups->Assign(*icons);
  String afterTree;
  Dump(*groups, afterTree, 0);
  EXPECT_EQ(afterTree, iconsTree);
}

TEST(KemXmlTree, DataBlocksFollowTheTagDataSize) {
  TKemXml none;
  // With a data size of 0 tags have no data block.
  EXPECT_EQ(none.Root()->AddTag("a")->Data(), nullptr);
  TKemXml sized(String(), 8);
  TKemXmlTag* a = sized.Root()->AddTag("a");
  auto* bytes = static_cast<unsigned char*>(a->Data());
  ASSERT_NE(bytes, nullptr);
  // A block of the document's data size, filled with zeros.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bytes[i], 0);
  bytes[3] = 7;
  TKemXmlTag* b = sized.Root()->AddTag("b");
  b->Assign(*a);
  // Assign copies the data block.
  EXPECT_EQ(static_cast<unsigned char*>(b->Data())[3], 7);
  a->Clear(true, true);
  // Clear with true, true keeps the data; with true, false it zeroes it.
  EXPECT_EQ(bytes[3], 7);
  a->Clear(true, false);
  EXPECT_EQ(bytes[3], 0);
}

// ---- Files

TEST(KemXmlFile, MissingOrUnreadableFilesGiveTheDefaultDocument) {
  TempDir dir;
  TKemXml missing(dir.file("missing.xml"));
  EXPECT_EQ(missing.SaveToString(), kDeclaration);
  // A missing file leaves the default document and no file name.
  EXPECT_EQ(missing.FileName(), "");

  TKemXml doc;
  doc.FindPath("a", true);
  std::vector<String> shown;
  // Collects each exception message; LoadFromFile reports the failure there instead of throwing.
  auto previous = SetExceptionHandler([&](TObject*, std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const Exception& e) {
      shown.push_back(e.Message);
    }
  });
  doc.LoadFromFile(dir.file("missing.xml"));
  // Restores the previous handler before anything can fail.
  SetExceptionHandler(previous);
  // The failed load also reset the document to the default.
  EXPECT_EQ(doc.SaveToString(), kDeclaration);
  ASSERT_EQ(shown.size(), 1u) << "the failure goes to the exception display";
  EXPECT_NE(shown[0].find("missing.xml"), String::npos);
}

TEST(KemXmlFile, SaveReplacesTheFileAndAFailedSaveKeepsWhatWasThere) {
  TempDir dir;
  const String name = dir.file("doc.xml");
  WriteFileAtomic(name, "old");
  TKemXml doc;
  doc.FindPath("a", true);
  doc.SaveToFile(name);
  EXPECT_EQ(ReadFileBytes(name), doc.SaveToString());
  // A save that changes nothing leaves the file alone; one that changes something replaces it.
  const auto old = std::filesystem::last_write_time(name) - std::chrono::hours(24);  // at the file system's precision
  std::filesystem::last_write_time(name, old);
  doc.SaveToFile(name);
  // The unchanged save left the time stamp as set.
  EXPECT_EQ(std::filesystem::last_write_time(name), old);
  doc.FindPath("a")->AddAttr("k", "v");
  doc.SaveToFile(name);
  EXPECT_NE(std::filesystem::last_write_time(name), old);
  EXPECT_EQ(ReadFileBytes(name), doc.SaveToString());

  // The target is a folder: nothing can replace it, and nothing is left behind.
  const String folder = dir.file("folder.xml");
  std::filesystem::create_directory(folder);
  WriteFileAtomic(folder + "/inside", "kept");
  // A folder as target throws and keeps its contents.
  EXPECT_THROW(doc.SaveToFile(folder), Exception);
  EXPECT_EQ(ReadFileBytes(folder + "/inside"), "kept");
  // A file in a folder that does not exist also throws.
  EXPECT_THROW(doc.SaveToFile(dir.file("no such folder/doc.xml")), Exception);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
  // Only doc.xml and folder.xml remain in the folder.
  EXPECT_EQ(entries, 2u) << "no temporary files stay behind";
  EXPECT_EQ(ReadFileBytes(name), doc.SaveToString());
}

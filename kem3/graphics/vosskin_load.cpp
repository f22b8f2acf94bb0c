// Loading one layout of a skin definition into TVosSkin: the sections in their
// fixed order, names resolved as they are read, pictures cut into parts and
// the corner masks made into regions.
#include <algorithm>
#include <map>
#include <set>

#include "kem3/framework/kemxml.h"
#include "kem3/graphics/vosskin.h"
#include "kem3/graphics/vosskinpixels.h"
#include "kem3/pictures/kemimage.h"
#include "platform/files.h"
#include "platform/sysutils.h"

namespace {

// A [base] chain longer than this is cut off: it can only be a mistake.
constexpr int kMaxBaseDepth = 16;

constexpr const char* kPartNames[8] = {"upperleftcorner", "upperrightcorner", "lowerleftcorner", "lowerrightcorner",
                                       "upperedge",       "loweredge",        "leftedge",        "rightedge"};

// Reads an attribute of the tag reached by Path from Tag, or of Tag itself when Path is empty; a
// missing tag, missing path or missing attribute all give Default.
String Attr(const TKemXmlTag* Tag, const char* Path, const char* Name, const String& Default = String()) {
  if (!Tag) return Default;
  const TKemXmlTag* t = *Path ? Tag->FindPath(Path) : Tag;
  return t ? t->ReadAttr(Name, Default) : Default;
}

int IntAttr(const TKemXmlTag* Tag, const char* Path, const char* Name, int Default) {
  // "\x01" is passed as the default only as a marker that a real attribute is taken not to hold,
  // so an absent attribute can be told apart from one that is present but does not parse. Only a
  // present attribute goes to VosReadInt, which has its own fallback.
  const String text = Attr(Tag, Path, Name, "\x01");
  return text == "\x01" ? Default : VosReadInt(text, Default);
}

// Sane ranges of a skin's numbers. Places (margins of slots, offsets into
// pictures, window sizes) stay within a large screen, thicknesses (indents,
// spaces, frame bands, radii) well inside a window; whatever a skin says,
// sums of a few of them stay far from overflow and no window part grows
// beyond what a screen shows.
constexpr int kMaxPlace = 16384;
constexpr int kMaxThickness = 1024;

int PlaceAttr(const TKemXmlTag* Tag, const char* Path, const char* Name, int Default) {
  // Clamped after the fallback, so an out-of-range default would be clamped too. For example,
  // "-20000" becomes -16384.
  return std::clamp(IntAttr(Tag, Path, Name, Default), -kMaxPlace, kMaxPlace);
}
// A size: 0 or more, or -1 for "none" where that is its default.
int SizeAttr(const TKemXmlTag* Tag, const char* Path, const char* Name, int Default) {
  // The lower bound is -1 when the default is -1 and 0 otherwise. With default -1, "-5" becomes -1
  // ("none"); with default 0, "-5" becomes 0. "20000" becomes 16384 either way.
  return std::clamp(IntAttr(Tag, Path, Name, Default), std::min(Default, 0), kMaxPlace);
}
int ThicknessAttr(const TKemXmlTag* Tag, const char* Path, const char* Name, int Default) {
  // Thicknesses may be negative, within plus or minus 1024; "-3000" becomes -1024.
  return std::clamp(IntAttr(Tag, Path, Name, Default), -kMaxThickness, kMaxThickness);
}
// A space or band: 0 or more (-1 kept where it is the default).
int SpaceAttr(const TKemXmlTag* Tag, const char* Path, const char* Name, int Default) {
  // Same rule as SizeAttr, but capped at kMaxThickness: with default 8, "-2" becomes 0 and "5000"
  // becomes 1024.
  return std::clamp(IntAttr(Tag, Path, Name, Default), std::min(Default, 0), kMaxThickness);
}

// The element children of a tag (comments and other constructs left out).
std::vector<TKemXmlTag*> Elements(const TKemXmlTag* Tag) {
  std::vector<TKemXmlTag*> out;
  if (!Tag) return out;
  for (int i = 0; i < Tag->GetChildCount(); ++i) {
    TKemXmlTag* c = Tag->GetChild(i);
    // Names starting with '?' or '!' are skipped along with comments and nameless children, so a
    // processing instruction or declaration inside a section never becomes an entry.
    if (!c->IsComment() && !c->Name.empty() && c->Name[0] != '?' && c->Name[0] != '!') out.push_back(c);
  }
  return out;
}

}  // namespace

// Fills one TVosSkin from the parsed definition. S is written directly, and its name lookups are
// used while reading. Budgets, the visited set and the picture cache live as long as the loader,
// so they span the whole base chain of one Load call.
class TVosSkinLoader {
 public:
  TVosSkinLoader(TVosSkin& Skin, const TKemXmlTag* Root) : S(Skin), FRoot(Root), FDir(Skin.GetSkinDir()) {}

  // Loads the base layout first, then this layout's sections in a fixed order. Every later section
  // resolves names through S's lookups, which only see entries added earlier, so textures, borders
  // and glyphs must come before the buttons, knobs, windows and menus that name them. A derived
  // layout's entries are appended after its base's.
  void LoadLayout(const String& Id, int Depth) {
    // Each layout of the chain counts its entries and pictures into the one skin.
    if (Depth >= kMaxBaseDepth || !FVisited.insert(UpperCase(Id)).second) return;
    // A dot would split "layout." + Id into more path steps, so such an id is refused rather than
    // reaching some nested element.
    if (Id.empty() || Id.find('.') != String::npos) return;
    const TKemXmlTag* layout = FRoot->FindPath("layout." + Id);
    if (!layout) return;
    const String base = layout->ReadAttr("base");
    // The base is loaded through the same recursion, one level deeper, before anything of this
    // layout is read.
    if (!base.empty()) LoadLayout(base, Depth + 1);
    ReadTextures(layout->FindPath("textures"));
    ReadBorders(layout->FindPath("borders"));
    ReadGlyphs(layout->FindPath("glyphs"));
    ReadForms(layout->FindPath("forms"));
    ReadMenus(layout->FindPath("menus"));
    ReadButtons(layout->FindPath("buttons"));
    ReadKnobs(layout->FindPath("knobs"));
    ReadContainers(layout->FindPath("containers"));
    ReadWindows(layout->FindPath("windows"));
    ReadMenuLook(layout);
  }

 private:
  // ---- Budgets and pictures.
  // The elements of a section, each counted as an entry of the skin.
  std::vector<TKemXmlTag*> Entries(const TKemXmlTag* Section) {
    std::vector<TKemXmlTag*> items = Elements(Section);
    // Counted before any entry is built, so a section that is too large throws before it allocates
    // anything.
    CountEntries(items.size());
    return items;
  }
  void CountEntries(size_t Count) {
    // Kept in 64 bits and summed over every section and layout of the chain. The throw fires as
    // soon as the running total passes kVosMaxSkinEntries, leaving S partly filled.
    FEntries += static_cast<std::int64_t>(Count);
    if (FEntries > kVosMaxSkinEntries)
      throw EVosSkinTooMany("\"" + S.DefinitionFile() + "\" has more than " + IntToStr(kVosMaxSkinEntries) +
                            " entries");
  }
  // Pixels about to be made: refused when the skin's pictures would go over budget.
  void CountPixels(std::int64_t Width, std::int64_t Height) {
    // Negative sizes count as zero. The product is taken in 64 bits, so 16384 × 16384 cannot
    // overflow before the budget check.
    FPixels += std::max<std::int64_t>(Width, 0) * std::max<std::int64_t>(Height, 0);
    if (FPixels > kVosMaxSkinPixels)
      throw EVosSkinTooLarge("The pictures of \"" + S.DefinitionFile() + "\" have more than " +
                             IntToStr(static_cast<int>(kVosMaxSkinPixels >> 20)) + " megapixels");
  }

  // The picture of a file of the skin, or nil when it is missing or cannot be
  // read. Each file is decoded once, however often the skin names it: the
  // textures and glyphs that take it whole share it, frames cut their parts
  // from it. Its size is counted from its header, before it is decoded.
  std::shared_ptr<TBitmap> Picture(const String& Name) {
    if (Name.empty()) return nullptr;
    const String file = FDir + Name;
    // The cache key is the full path in capitals, so names that differ only in letter case share
    // one decoded picture.
    const auto known = FPictures.find(UpperCase(file));
    if (known != FPictures.end()) return known->second;
    // The map slot is created before the file is checked, so a missing or unreadable file stays
    // cached as nil and later requests return nil without trying the file again.
    std::shared_ptr<TBitmap>& picture = FPictures[UpperCase(file)];
    TSize size;
    if (!FileExists(file) || !ReadPictureFileSize(file, size)) return nullptr;
    // The header size is counted before decoding, so an oversized picture throws without being
    // decoded. A picture whose decoding then fails has still been counted.
    CountPixels(size.cx, size.cy);
    auto decoded = std::make_shared<TBitmap>();
    try {
      LoadBitmapFromFile(*decoded, file);
      VosNormalizePicture(*decoded);
    } catch (const Exception&) {
      // Any decoding exception makes this one picture nil; the load goes on.
      return nullptr;
    }
    // A decoded size different from the header's is refused, so the pixels kept are exactly the
    // pixels counted.
    if (decoded->Empty() || decoded->Width() != size.cx || decoded->Height() != size.cy) return nullptr;
    picture = std::move(decoded);
    return picture;
  }
  // A piece of a picture (clipped to it), counted into the budget.
  std::unique_ptr<TBitmap> Cut(const TBitmap& Picture, const TRect& Wanted) {
    TRect r;
    // The wanted rectangle is clipped to the picture; no overlap gives nil. Only the clipped area
    // is counted: wanting 20×20 at (90,90) from a 100×100 picture counts and copies 10×10.
    if (!IntersectRect(r, Wanted, ::Rect(0, 0, Picture.Width(), Picture.Height()))) return nullptr;
    CountPixels(r.Width(), r.Height());
    return VosCopyRect(Picture, r);
  }

  // ---- Name lookups: a name not found keeps the default.
  int TextureIndex(const String& Name, int Default) const {
    const int i = S.IndexOfTexture(Name);
    return i >= 0 ? i : Default;
  }
  int BorderIndex(const String& Name, int Default) const {
    const int i = S.IndexOfBorder(Name);
    return i >= 0 ? i : Default;
  }
  int GlyphIndex(const String& Name, int Default) const {
    const int i = S.IndexOfGlyph(Name);
    return i >= 0 ? i : Default;
  }
  int ButtonIndex(const String& Name, int Default) const {
    const int i = S.IndexOfButton(Name);
    return i >= 0 ? i : Default;
  }
  int TextureAttr(const TKemXmlTag* Tag, const char* Path, const char* Name, int Default) const {
    return TextureIndex(Attr(Tag, Path, Name), Default);
  }
  int BorderAttr(const TKemXmlTag* Tag, const char* Path, const char* Name, int Default) const {
    return BorderIndex(Attr(Tag, Path, Name), Default);
  }
  int GlyphAttr(const TKemXmlTag* Tag, const char* Path, const char* Name, int Default) const {
    return GlyphIndex(Attr(Tag, Path, Name), Default);
  }

  // ---- Sections.
  void ReadTextures(const TKemXmlTag* Section) {
    for (const TKemXmlTag* t : Entries(Section)) {
      auto texture = std::make_unique<TVosTexture>();
      texture->Name = t->ReadAttr("name");
      texture->Color = VosReadColorRGB(Attr(t, "color", "value"));
      // Any stretch value but "0" is on (a missing one is off).
      texture->StretchWidth = Attr(t, "stretch", "width", "0") != "0";
      texture->StretchHeight = Attr(t, "stretch", "height", "0") != "0";
      texture->Image = Picture(Attr(t, "file", "name"));
      S.FTextures.push_back(std::move(texture));
    }
  }

  // An eight-part frame from its element; Masks builds the corner regions.
  void ReadFrame(const TKemXmlTag* Element, TVosFrame& Frame, bool Masks) {
    if (!Element) return;
    const std::shared_ptr<TBitmap> picture = Picture(Attr(Element, "file", "name"));
    std::array<TSize, 8> sizes;
    for (size_t i = 0; i < 8; ++i) {
      // Sizes and stretch flags are read for all eight parts even when the picture later proves
      // missing, so stretch settings survive without a picture.
      sizes[i] = {SizeAttr(Element, kPartNames[i], "width", 0), SizeAttr(Element, kPartNames[i], "height", 0)};
      Frame[i].Stretch = VosReadFlag(Attr(Element, kPartNames[i], "stretch"));
    }
    // Without a picture, every part keeps its empty bitmap and zero size.
    if (!picture) return;
    for (size_t i = 0; i < 8; ++i) {
      TVosSkinPart& part = Frame[i];
      // Each part's source rectangle is derived from the part index, the picture's size and all
      // eight declared sizes together.
      const TRect wanted = VosPartSourceRect(static_cast<int>(i), picture->Width(), picture->Height(), sizes);
      part.Bitmap = Cut(*picture, wanted);
      part.Width = part.Bitmap ? part.Bitmap->Width() : 0;
      part.Height = part.Bitmap ? part.Bitmap->Height() : 0;
      // Only indices 0 to 3, the corners in kPartNames order, get regions, and only when Masks is
      // set and the cut succeeded.
      if (!Masks || i >= 4 || !part.Bitmap) continue;
      part.Outside = TVosRegion::FromColor(*part.Bitmap, kVosOutsideColor);
      part.ShowThrough = TVosRegion::FromColor(*part.Bitmap, kVosShowThroughColor);
      // A corner with no show-through colour is flagged, so drawing can skip that region.
      part.NoShowThrough = part.ShowThrough.Empty();
    }
  }

  void ReadBorders(const TKemXmlTag* Section) {
    for (const TKemXmlTag* b : Entries(Section)) {
      auto border = std::make_unique<TVosBorder>();
      border->Name = b->ReadAttr("name");
      const TKemXmlTag* image = b->FindPath("image");
      const TKemXmlTag* shadow = b->FindPath("shadow");
      const TKemXmlTag* highlight = b->FindPath("highlight");
      // Each of the three frames is read only when its element exists; ReadFrame returns at once
      // on nil.
      ReadFrame(image, border->Image, true);
      ReadFrame(shadow, border->Shadow, true);
      ReadFrame(highlight, border->Highlight, true);
      // The Has flags record whether the element is present, not whether its picture loaded, so a
      // border can report an image whose parts are all empty.
      border->HasImage = image != nullptr;
      border->HasShadow = shadow != nullptr;
      border->HasHighlight = highlight != nullptr;
      S.FBorders.push_back(std::move(border));
    }
  }

  std::shared_ptr<TBitmap> ReadGlyphPicture(const TKemXmlTag* Element) {
    if (!Element) return nullptr;
    std::shared_ptr<TBitmap> picture = Picture(Attr(Element, "file", "name"));
    if (!picture) return nullptr;
    const int w = SizeAttr(Element, "file", "width", -1), h = SizeAttr(Element, "file", "height", -1);
    // If either width or height is missing (-1), the whole shared picture is the glyph. Otherwise
    // only that piece is cut: width 16, height 16, offsetx 32 gives the 16×16 block starting at x
    // 32.
    if (w < 0 || h < 0) return picture;
    return Cut(*picture,
               Bounds(PlaceAttr(Element, "file", "offsetx", 0), PlaceAttr(Element, "file", "offsety", 0), w, h));
  }

  void ReadGlyphs(const TKemXmlTag* Section) {
    for (const TKemXmlTag* g : Entries(Section)) {
      auto glyph = std::make_unique<TVosGlyph>();
      glyph->Name = g->ReadAttr("name");
      // The index is read as written; no range is applied here.
      glyph->Index = IntAttr(g, "", "index", 0);
      glyph->Image = ReadGlyphPicture(g->FindPath("image"));
      glyph->Shadow = ReadGlyphPicture(g->FindPath("shadow"));
      glyph->Highlight = ReadGlyphPicture(g->FindPath("highlight"));
      S.FGlyphs.push_back(std::move(glyph));
    }
  }

  void ReadForms(const TKemXmlTag* Section) {
    for (const TKemXmlTag* f : Entries(Section)) {
      // Frame and grips are new for each form, so a form without a grips element still gets four
      // grips, each with zero size and no region.
      auto frame = std::make_unique<TVosFrame>();
      auto grips = std::make_unique<TVosGrips>();
      ReadFrame(f->FindPath("frame"), *frame, true);
      if (const TKemXmlTag* g = f->FindPath("grips")) {
        const std::shared_ptr<TBitmap> picture = Picture(Attr(g, "file", "name"));
        // Only the first four part names, the corners, are used for grips.
        for (size_t i = 0; i < 4; ++i) {
          TVosSkinGrip& grip = (*grips)[i];
          grip.Width = SizeAttr(g, kPartNames[i], "width", 0);
          grip.Height = SizeAttr(g, kPartNames[i], "height", 0);
          if (!picture) continue;
          const TPoint at =
              VosCornerPosition(static_cast<int>(i), picture->Width(), picture->Height(), grip.Width, grip.Height);
          std::unique_ptr<TBitmap> piece = Cut(*picture, Bounds(at.X, at.Y, grip.Width, grip.Height));
          // The mask colour is written blue-green-red, as it stands; missing is
          // black, and a colour that is none grips nowhere.
          const TColor mask = VosReadColorBGR(Attr(g, kPartNames[i], "maskcolor", "000000"));
          // No region is built when the cut is empty or the mask colour is none, leaving the
          // grip's region as constructed.
          if (piece && mask != clNone) grip.Region = TVosRegion::FromColor(*piece, mask);
        }
      }
      // Names, frames and grips are pushed together, so one index addresses the same form in all
      // three lists; IndexOfForm relies on this.
      S.FFormNames.push_back(f->ReadAttr("name"));
      S.FFormFrames.push_back(std::move(frame));
      S.FFormGrips.push_back(std::move(grips));
    }
  }

  void ReadMenus(const TKemXmlTag* Section) {
    for (const TKemXmlTag* m : Entries(Section)) {
      auto frame = std::make_unique<TVosFrame>();
      auto shadow = std::make_unique<TVosFrame>();
      ReadFrame(m->FindPath("frame"), *frame, true);
      // The shadow is cut without corner masks; only the menu frame gets regions.
      ReadFrame(m->FindPath("shadow"), *shadow, false);
      S.FMenuNames.push_back(m->ReadAttr("name"));
      S.FMenuFrames.push_back(std::move(frame));
      S.FMenuShadows.push_back(std::move(shadow));
    }
  }

  void ReadButtons(const TKemXmlTag* Section) {
    for (const TKemXmlTag* b : Entries(Section)) {
      TVosSkinButton button;
      button.Name = b->ReadAttr("name");
      button.Index = IntAttr(b, "", "index", 0);
      // Glyph names resolve against glyphs already loaded, base layouts included. Unknown Normal
      // and Pressed fall back to glyph 0; the optional states fall back to -1.
      button.Normal = GlyphAttr(b, "", "normal", 0);
      button.Pressed = GlyphAttr(b, "", "pressed", 0);
      button.Over = GlyphAttr(b, "", "over", -1);
      button.Gray = GlyphAttr(b, "", "gray", -1);
      button.Down = GlyphAttr(b, "", "down", -1);
      S.FButtons.push_back(button);
    }
  }

  void ReadKnobs(const TKemXmlTag* Section) {
    for (const TKemXmlTag* k : Entries(Section)) {
      TVosSkinKnob knob;
      knob.Name = k->ReadAttr("name");
      knob.Index = IntAttr(k, "", "index", 0);
      knob.Normal = GlyphAttr(k, "", "normal", 0);
      knob.Pressed = GlyphAttr(k, "", "pressed", 0);
      knob.Over = GlyphAttr(k, "", "over", -1);
      // The grip names a button, so it resolves only because buttons are read before knobs; an
      // unknown name gives -1.
      knob.Grip = ButtonIndex(k->ReadAttr("grip"), -1);
      knob.Radius = SpaceAttr(k, "", "radius", 0);
      S.FKnobs.push_back(knob);
    }
  }

  void ReadContainers(const TKemXmlTag* Section) {
    if (!Section) return;
    // A layout with a containers section replaces every container group read before, its base's
    // included; without the section, the base's groups stay.
    S.FContainers.clear();
    for (const TKemXmlTag* group : Entries(Section)) {
      TVosContainerGroup slots;
      // Both the groups and the slots of each group are counted as entries.
      for (const TKemXmlTag* s : Entries(group)) {
        TVosSlot slot;
        slot.Id = s->ReadAttr("id");
        slot.Left = PlaceAttr(s, "", "left", 0);
        slot.Top = PlaceAttr(s, "", "top", 0);
        slot.Right = PlaceAttr(s, "", "right", 0);
        slot.Bottom = PlaceAttr(s, "", "bottom", 0);
        slot.CenterX = VosReadFlag(s->ReadAttr("centerx"));
        slot.CenterY = VosReadFlag(s->ReadAttr("centery"));
        slot.Width = SizeAttr(s, "", "width", 0);
        slot.Height = SizeAttr(s, "", "height", 0);
        slot.MinWidth = SizeAttr(s, "", "minwidth", 0);
        slot.MinHeight = SizeAttr(s, "", "minheight", 0);
        slots.push_back(slot);
      }
      S.FContainers.push_back(std::move(slots));
    }
  }

  // ---- Window records.
  static TVosIndents Indents(const TKemXmlTag* Tag, const char* Path) {
    // Each side is read separately; a missing side is 0, and values are clamped to plus or minus
    // 1024.
    return {ThicknessAttr(Tag, Path, "left", 0), ThicknessAttr(Tag, Path, "top", 0),
            ThicknessAttr(Tag, Path, "right", 0), ThicknessAttr(Tag, Path, "bottom", 0)};
  }

  static TVosSkinFont Font(const TKemXmlTag* Element) {
    TVosSkinFont f;
    const TKemXmlTag* t = Element ? Element->FindPath("font") : nullptr;
    // Without a font element every field keeps TVosSkinFont's defaults. With one, a missing name
    // is "Arial" and a missing size is 10, clamped to 1 through 512.
    if (!t) return f;
    f.Name = t->ReadAttr("name", "Arial");
    f.Size = std::clamp(IntAttr(t, "", "size", 10), 1, 512);
    f.Style = VosReadFontStyle(t->ReadAttr("style"));
    f.Smooth = std::clamp(IntAttr(t, "", "smooth", 1), 1, 8);
    f.Scale = std::clamp(IntAttr(t, "", "scale", 1), 1, 8);
    f.LineHeight = std::clamp(IntAttr(t, "", "lineheight", 0), -256, 256);
    return f;
  }

  static TVosSkinText Text(const TKemXmlTag* Element, const char* Path, const char* Name, const TVosSkinText& Default) {
    // The same marker test as IntAttr: a missing attribute returns Default unchanged, so the
    // record's current drawing, from its constructor or an earlier step, is kept.
    const String text = Attr(Element, Path, Name, "\x01");
    return text == "\x01" ? Default : VosParseTextDrawing(text);
  }

  // Indent, border[normal], texture and textureback of an element.
  void ReadElement(const TKemXmlTag* Tag, TVosElement& E) const {
    // On a missing tag the element keeps its existing values.
    if (!Tag) return;
    E.Indent = Indents(Tag, "indent");
    E.Border = BorderAttr(Tag, "border", "normal", -1);
    E.Texture = TextureAttr(Tag, "", "texture", 0);
    // The back texture falls back to the front texture just resolved, so a missing textureback
    // matches texture.
    E.TextureBack = TextureAttr(Tag, "", "textureback", E.Texture);
  }

  void ReadWindow(const TKemXmlTag* W, TVosWindowRecord& R) {
    R.Id = W->ReadAttr("id");
    if (const TKemXmlTag* form = W->FindPath("form")) {
      // An unknown or missing form frame resolves to 0, never to -1.
      R.FormFrame = std::max(S.IndexOfForm(form->ReadAttr("frame")), 0);
      R.FormTexture = TextureAttr(form, "", "texture", 0);
      R.MinWidth = SizeAttr(form, "size", "minwidth", -1);
      R.MinHeight = SizeAttr(form, "size", "minheight", -1);
      R.MaxWidth = SizeAttr(form, "size", "maxwidth", -1);
      R.MaxHeight = SizeAttr(form, "size", "maxheight", -1);
      // A missing frame band is 4 pixels on each axis.
      R.FrameWidth = SpaceAttr(form, "frame", "width", 4);
      R.FrameHeight = SpaceAttr(form, "frame", "height", 4);
    }
    if (const TKemXmlTag* c = W->FindPath("form.caption")) {
      ReadElement(c, R.Caption);
      R.CaptionFont = Font(c);
      // Each text passes its own current value as the default, so a missing drawing keeps what the
      // record already had.
      R.CaptionText = Text(c, "text", "normal", R.CaptionText);
      R.CaptionTextNoFocus = Text(c, "text", "nofocus", R.CaptionTextNoFocus);
    }
    R.IconTexture = TextureAttr(W, "form.icon", "texture", 0);
    ReadElement(W->FindPath("panellist"), R.PanelList);
    if (const TKemXmlTag* s = W->FindPath("panellist.scrollbar")) {
      const char* kinds[2] = {"horizontal", "vertical"};
      for (size_t k = 0; k < 2; ++k) {
        // Index 0 is the horizontal bar and 1 the vertical one, in the order of kinds.
        R.ScrollWidth[k] = SpaceAttr(s, kinds[k], "width", -1);
        R.ScrollHeight[k] = SpaceAttr(s, kinds[k], "height", -1);
        R.ScrollSlider[k] = BorderAttr(s, kinds[k], "slider", -1);
        R.ScrollBackground[k] = BorderAttr(s, kinds[k], "background", -1);
      }
      // The four buttons are, in order: horizontal left, horizontal right, vertical top, vertical
      // bottom; any unknown name is -1.
      R.ScrollButtons = {ButtonIndex(Attr(s, "horizontal", "left"), -1),
                         ButtonIndex(Attr(s, "horizontal", "right"), -1), ButtonIndex(Attr(s, "vertical", "top"), -1),
                         ButtonIndex(Attr(s, "vertical", "bottom"), -1)};
    }
    if (const TKemXmlTag* i = W->FindPath("panellist.item")) {
      R.ItemIndent = Indents(i, "indent");
      R.ItemBorderNormal = BorderAttr(i, "border", "normal", -1);
      R.ItemBorderSelected = BorderAttr(i, "border", "selected", -1);
      R.ItemBorderMarked = BorderAttr(i, "border", "marked", -1);
      R.ItemBorderOver = BorderAttr(i, "border", "over", -1);
      R.ItemTextureNormal = TextureAttr(i, "texture", "normal", -1);
      R.ItemTextureSelected = TextureAttr(i, "texture", "selected", -1);
      R.ItemTextureOdd = TextureAttr(i, "texture", "odd", -1);
      R.ItemTextureSelectOdd = TextureAttr(i, "texture", "selectodd", -1);
      R.ItemTextureMarked = TextureAttr(i, "texture", "marked", -1);
      R.ItemTextureOver = TextureAttr(i, "texture", "over", -1);
      // The six item spaces each default to 8; the fade width defaults to 0.
      R.ItemSpaceLeft = SpaceAttr(i, "space", "left", 8);
      R.ItemSpaceTop = SpaceAttr(i, "space", "top", 8);
      R.ItemSpaceRight = SpaceAttr(i, "space", "right", 8);
      R.ItemSpaceBottom = SpaceAttr(i, "space", "bottom", 8);
      R.ItemSpaceHorizontal = SpaceAttr(i, "space", "horizontal", 8);
      R.ItemSpaceVertical = SpaceAttr(i, "space", "vertical", 8);
      R.ItemFadeWidth = SpaceAttr(i, "fade", "width", 0);
    }
    if (const TKemXmlTag* t = W->FindPath("panellist.item.text")) {
      R.ItemFont = Font(t);
      R.ItemFont.LineHeight = std::clamp(IntAttr(t, "font", "lineheight", 0), -256, 256);
      R.ItemTextNormal = Text(t, "enabled", "normal", R.ItemTextNormal);
      R.ItemTextOver = Text(t, "enabled", "over", R.ItemTextOver);
      R.ItemTextDown = Text(t, "enabled", "down", R.ItemTextDown);
      R.ItemTextDisabled = Text(t, "disabled", "normal", R.ItemTextDisabled);
      // A missing marked drawing is the over one.
      R.ItemTextMarked = Text(t, "enabled", "marked", R.ItemTextOver);
    }
    ReadElement(W->FindPath("buttonset"), R.ButtonSet);
    if (const TKemXmlTag* i = W->FindPath("buttonset.item")) {
      R.SetItemIndent = Indents(i, "indent");
      R.SetItemBorderNormal = BorderAttr(i, "border", "normal", -1);
      R.SetItemBorderSelected = BorderAttr(i, "border", "selected", -1);
      R.SetItemBorderPressed = BorderAttr(i, "border", "pressed", -1);
      R.SetItemTextureNormal = TextureAttr(i, "texture", "normal", -1);
      R.SetItemTextureSelected = TextureAttr(i, "texture", "selected", -1);
      R.SetItemTexturePressed = TextureAttr(i, "texture", "pressed", -1);
    }
    if (const TKemXmlTag* t = W->FindPath("buttonset.item.text")) {
      R.SetItemFont = Font(t);
      R.SetItemTextNormal = Text(t, "enabled", "normal", R.SetItemTextNormal);
      R.SetItemTextPressed = Text(t, "enabled", "pressed", R.SetItemTextPressed);
      R.SetItemTextDown = Text(t, "enabled", "down", R.SetItemTextDown);
      R.SetItemTextDisabled = Text(t, "disabled", "normal", R.SetItemTextDisabled);
    }
    if (const TKemXmlTag* h = W->FindPath("hint")) {
      ReadElement(h, R.Hint);
      R.HintInterior = Indents(h, "interior");
    }
    if (const TKemXmlTag* h = W->FindPath("hint.caption")) {
      R.HintFont = Font(h);
      R.HintText = Text(h, "text", "normal", R.HintText);
    }
    const std::vector<TKemXmlTag*> panels = W->FindAll("panel");
    // Panels come from FindAll rather than Entries, so they are counted here separately.
    CountEntries(panels.size());
    for (const TKemXmlTag* p : panels) {
      int index = IntAttr(p, "", "index", 0);
      // An index outside 0 to 3 is read as 0, so a stray panel overwrites panel 0.
      if (index < 0 || index > 3) index = 0;
      ReadElement(p, R.Panels[static_cast<size_t>(index)]);
    }
    ReadElement(W->FindPath("toolbar"), R.Toolbar);
    if (const TKemXmlTag* i = W->FindPath("toolbar.item")) {
      R.ToolItemBorderNormal = BorderAttr(i, "border", "normal", -1);
      R.ToolItemBorderOver = BorderAttr(i, "border", "over", -1);
      R.ToolItemBorderPressed = BorderAttr(i, "border", "pressed", -1);
      R.ToolItemTextureNormal = TextureAttr(i, "texture", "normal", 0);
      R.ToolItemTextureOver = TextureAttr(i, "texture", "over", 0);
      R.ToolItemTexturePressed = TextureAttr(i, "texture", "pressed", 0);
      R.ToolItemSpaceTop = SpaceAttr(i, "space", "top", 0);
      R.ToolItemSpaceVertical = SpaceAttr(i, "space", "vertical", 0);
    }
    if (const TKemXmlTag* t = W->FindPath("toolbar.item.text")) {
      R.ToolItemFont = Font(t);
      R.ToolItemTextNormal = Text(t, "enabled", "normal", R.ToolItemTextNormal);
      R.ToolItemTextOver = Text(t, "enabled", "over", R.ToolItemTextOver);
      R.ToolItemTextDown = Text(t, "enabled", "down", R.ToolItemTextDown);
      R.ToolItemTextDisabled = Text(t, "disabled", "normal", R.ToolItemTextDisabled);
    }
    // Both lists fill the same window buttons; "buttons", read later, replaces.
    for (const char* path : {"toolbar.buttons", "buttons"}) {
      const TKemXmlTag* list = W->FindPath(path);
      if (!list) continue;
      R.Buttons.clear();
      // The first letter tells the two paths apart.
      const bool toolbar = path[0] == 't';
      for (const TKemXmlTag* b : Entries(list)) {
        TVosWindowRecord::TWindowButton button;
        button.Id = b->ReadAttr("id");
        button.Button = ButtonIndex(b->ReadAttr("button"), 0);
        // Toolbar buttons take the toolbar's normal item texture; other buttons read their own
        // texture, falling back to the form texture.
        button.Texture = toolbar ? R.ToolItemTextureNormal : TextureAttr(b, "", "texture", R.FormTexture);
        R.Buttons.push_back(button);
      }
    }
    if (const TKemXmlTag* t = W->FindPath("tracker")) {
      ReadElement(t, R.Tracker);
      // An unknown grip button resolves to 0 here, where knobs and scroll buttons use -1.
      R.TrackerGrip = ButtonIndex(t->ReadAttr("grip"), 0);
    }
    R.SplitterTexture = TextureAttr(W, "splitter", "texture", 0);
    R.SplitterMark = GlyphAttr(W, "splitter", "mark", 0);
    for (const TKemXmlTag* k : Entries(W->FindPath("knobs"))) {
      TVosWindowRecord::TWindowKnob knob;
      knob.Id = k->ReadAttr("id");
      const int i = S.IndexOfKnob(k->ReadAttr("knob"));
      // An unknown knob name falls back to knob 0.
      knob.Knob = i >= 0 ? i : 0;
      knob.Texture = TextureAttr(k, "", "texture", R.FormTexture);
      R.Knobs.push_back(knob);
    }
  }

  void ReadWindows(const TKemXmlTag* Section) {
    if (!Section) return;
    const std::vector<TKemXmlTag*> records = Entries(Section);
    // A layout with a windows section replaces every window record, its base's included. Each
    // record starts from TVosWindowRecord's defaults, not from the base's records.
    S.FWindows.clear();
    // Reserving once keeps a single allocation for all the records being filled in place.
    S.FWindows.reserve(records.size());
    for (const TKemXmlTag* record : records) ReadWindow(record, S.FWindows.emplace_back());
  }

  void ReadMarks(const TKemXmlTag* Tag, std::array<int, 4>& Marks) {
    if (!Tag) return;
    // Order: enabled normal, enabled over, disabled normal, disabled over. Each missing glyph is
    // 0, and the whole set is replaced only when the tag exists.
    Marks = {GlyphAttr(Tag, "enabled", "normal", 0), GlyphAttr(Tag, "enabled", "over", 0),
             GlyphAttr(Tag, "disabled", "normal", 0), GlyphAttr(Tag, "disabled", "over", 0)};
  }

  void ReadMenuLook(const TKemXmlTag* Layout) {
    TVosMenuLook& M = S.FMenu;
    if (const TKemXmlTag* menu = Layout->FindPath("menu")) {
      // An unknown menu frame name resolves to 0.
      M.Frame = std::max(S.IndexOfMenuFrame(menu->ReadAttr("frame")), 0);
      M.Texture = TextureAttr(menu, "", "texture", 0);
    }
    ReadMarks(Layout->FindPath("menu.marks.submenu"), M.SubmenuMarks);
    ReadMarks(Layout->FindPath("menu.marks.checked"), M.CheckedMarks);
    // Logos are appended, so a derived layout adds to its base's logos.
    for (const TKemXmlTag* l : Entries(Layout->FindPath("menu.logos"))) {
      M.Logos.push_back({l->ReadAttr("name"), GlyphAttr(l, "", "glyph", 0), TextureAttr(l, "", "texture", 0)});
    }
    if (const TKemXmlTag* t = Layout->FindPath("menu.shadow")) M.ShadowIndent = Indents(t, "indent");
    if (const TKemXmlTag* t = Layout->FindPath("menu.frame")) M.FrameIndent = Indents(t, "indent");
    if (const TKemXmlTag* t = Layout->FindPath("menu.icon")) M.IconIndent = Indents(t, "indent");
    if (const TKemXmlTag* t = Layout->FindPath("menu.item")) {
      M.ItemIndent = Indents(t, "indent");
      M.ItemBorderNormal = BorderAttr(t, "border", "normal", -1);
      M.ItemBorderOver = BorderAttr(t, "border", "over", -1);
      M.ItemTextureNormal = TextureAttr(t, "texture", "normal", -1);
      M.ItemTextureOver = TextureAttr(t, "texture", "over", -1);
    }
    if (const TKemXmlTag* t = Layout->FindPath("menu.separator")) {
      M.SeparatorIndent = Indents(t, "indent");
      M.SeparatorBorder = BorderAttr(t, "border", "normal", -1);
      M.SeparatorHeight = SpaceAttr(t, "size", "height", -1);
    }
    if (const TKemXmlTag* t = Layout->FindPath("menu.item.text")) {
      M.TextIndent = Indents(t, "indent");
      M.SpaceShortcut = SpaceAttr(t, "space", "shortcut", 0);
      M.SpaceChecked = SpaceAttr(t, "space", "checked", 0);
      M.SpaceSubmenu = SpaceAttr(t, "space", "submenu", 0);
      M.Font = Font(t);
      // Texts keep the order of the marks: enabled normal, enabled over, disabled normal, disabled
      // over. Each slot keeps its old value when its attribute is missing.
      M.Texts = {Text(t, "enabled", "normal", M.Texts[0]), Text(t, "enabled", "over", M.Texts[1]),
                 Text(t, "disabled", "normal", M.Texts[2]), Text(t, "disabled", "over", M.Texts[3])};
    }
  }

  TVosSkin& S;
  const TKemXmlTag* FRoot;
  String FDir;
  // Layout ids seen in this load, in capitals.
  std::set<String> FVisited;
  // The pictures decoded so far, by their full file name in capitals (nil for
  // one that could not be read): while loading, never longer.
  std::map<String, std::shared_ptr<TBitmap>> FPictures;
  // Running totals for the whole chain, checked against kVosMaxSkinPixels and kVosMaxSkinEntries.
  std::int64_t FPixels = 0;
  std::int64_t FEntries = 0;
};

namespace {

// The skin definition's root element; EVosSkin when the file is no skin definition.
const TKemXmlTag* DefinitionRoot(const TKemXml& Document, const String& FileName) {
  // The root must contain a vosskindefinition element; anything else is refused before any layout
  // is read.
  const TKemXmlTag* root = Document.Root()->FindPath("vosskindefinition");
  if (!root) throw EVosSkin("\"" + FileName + "\" is not a skin definition (no vosskindefinition element)");
  return root;
}

std::unique_ptr<TKemXml> OpenDefinition(const String& FileName) {
  auto document = std::make_unique<TKemXml>(String(), 0, true);
  // The whole file is read into memory and parsed; parse and read errors propagate to the caller.
  document->LoadFromString(ReadFileBytes(FileName));
  return document;
}

}  // namespace

void TVosSkin::Load(const String& LayoutId) {
  // A missing or unnamed definition file leaves the skin unchanged, with no error.
  if (FDefinitionFile.empty() || !FileExists(FDefinitionFile)) return;
  std::unique_ptr<TKemXml> document = OpenDefinition(FDefinitionFile);
  // The loader keeps a raw pointer into the document, so the document has to outlive it; both end
  // with this call. Budget and definition errors propagate from here, leaving the skin partly
  // filled.
  TVosSkinLoader loader(*this, DefinitionRoot(*document, FDefinitionFile));
  loader.LoadLayout(LayoutId, 0);
}

String TVosSkin::ReadLayoutAttr(const String& LayoutId, const String& Attribute) const {
  // Parses the file again on each call; nothing is cached between calls.
  if (FDefinitionFile.empty() || !FileExists(FDefinitionFile) || LayoutId.empty()) return String();
  try {
    std::unique_ptr<TKemXml> document = OpenDefinition(FDefinitionFile);
    const TKemXmlTag* layout = DefinitionRoot(*document, FDefinitionFile)->FindPath("layout." + LayoutId);
    return layout ? layout->ReadAttr(Attribute) : String();
  } catch (const Exception&) {
    return String();
  }
}

// TVosSkin: the model's lifetime, lookups, texture cache, metrics and regions.
#include "kem3/graphics/vosskin.h"

#include <algorithm>

#include "kem3/graphics/vosskinpixels.h"
#include "platform/sysutils.h"

int TVosGlyph::Width() const {
  int w = 0;
  for (const auto* b : {Image.get(), Highlight.get(), Shadow.get()})
    if (b) w = std::max(w, b->Width());
  return w;
}

int TVosGlyph::Height() const {
  int h = 0;
  for (const auto* b : {Image.get(), Highlight.get(), Shadow.get()})
    if (b) h = std::max(h, b->Height());
  return h;
}

// Builds the drawing from a string of colour, alpha and offset, so Alpha 128 parses
// "000000,128,(0,0)"; the window record and menu defaults use this with 255 or 128.
TVosSkinText VosDefaultText(int Alpha) { return VosParseTextDrawing("000000," + IntToStr(Alpha) + ",(0,0)"); }

TVosSkin::TVosSkin() { ResetDefaults(); }

TVosSkin::~TVosSkin() = default;

String TVosSkin::GetSkinDir() const { return ExtractFilePath(FDefinitionFile); }

// The definition file, layout id, cache slot count, current slot, slot sizes and hint slot are
// left alone, so slots that windows already hold stay valid. Clearing FTextures also frees every
// stretched copy in the textures' caches.
void TVosSkin::ResetDefaults() {
  FTextures.clear();
  FBorders.clear();
  FGlyphs.clear();
  FFormNames.clear();
  FFormFrames.clear();
  FFormGrips.clear();
  FMenuNames.clear();
  FMenuFrames.clear();
  FMenuShadows.clear();
  FButtons.clear();
  FKnobs.clear();
  FContainers.clear();
  FWindows.clear();
  FMenu = TVosMenuLook{};
  // After a clear FWindows is empty, so index 0 selects nothing and Window() returns its record of
  // defaults until a load adds records.
  FWindowIndex = 0;
}

void TVosSkin::Clear() { ResetDefaults(); }

// Clear must come first: Load adds on top, and the name lookups return the first match in load
// order, so without it every lookup would keep finding the old entries.
void TVosSkin::Reload() {
  Clear();
  Load(FLayoutId);
}

// A new slot starts at 0 x 0, so its stretched textures draw unstretched until ResizeTextures
// gives it a size; FSlotSizes and FCacheSlotCount grow together, so the index returned always has
// a size entry.
int TVosSkin::AddCacheSlot() {
  FSlotSizes.push_back({0, 0});
  return FCacheSlotCount++;
}

// An index out of range leaves the current slot as it was.
void TVosSkin::SelectCacheSlot(int Slot) {
  if (Slot >= 0 && Slot < FCacheSlotCount) FCacheSlot = Slot;
}

// Each side is at least 1, so 0 x 300 becomes 1 x 300 and no longer counts as not laid out;
// nothing happens while no slot is selected.
void TVosSkin::ResizeTextures(int Width, int Height) {
  if (FCacheSlot < 0) return;
  FSlotSizes[static_cast<size_t>(FCacheSlot)] = {std::max(Width, 1), std::max(Height, 1)};
}

// Null without a picture; the plain image when the texture does not stretch or no slot is
// selected. Otherwise the copy for this slot, made lazily and remade only when its size or pixel
// format differs. Example: slot 200 x 100, StretchWidth only, image 50 x 20 gives a 200 x 20 copy.
// Cache is mutable, so this const method can fill it.
TBitmap* TVosSkin::TextureBitmap(const TVosTexture& Texture) const {
  if (!Texture.Image || Texture.Image->Empty()) return nullptr;
  const TBitmap& image = *Texture.Image;
  if (!(Texture.StretchWidth || Texture.StretchHeight) || FCacheSlot < 0) return Texture.Image.get();
  const TSize window = FSlotSizes[static_cast<size_t>(FCacheSlot)];
  // A window not laid out yet draws the picture as it is.
  if (window.cx <= 0) return Texture.Image.get();
  const int w = Texture.StretchWidth ? window.cx : image.Width();
  const int h = Texture.StretchHeight ? window.cy : image.Height();
  // The cache vector is indexed by slot and grows only when a slot past its end first draws this
  // texture.
  if (Texture.Cache.size() <= static_cast<size_t>(FCacheSlot))
    Texture.Cache.resize(static_cast<size_t>(FCacheSlot) + 1);
  std::unique_ptr<TBitmap>& cache = Texture.Cache[static_cast<size_t>(FCacheSlot)];
  if (!cache) cache = std::make_unique<TBitmap>();
  if (cache->Width() != w || cache->Height() != h || cache->PixelFormat() != image.PixelFormat())
    VosStretchCopy(*cache, image, w, h);
  return cache.get();
}

int IndexOfSlot(const TVosContainerGroup& Group, const String& Id) {
  for (size_t i = 0; i < Group.size(); ++i)
    if (SameText(Group[i].Id, Id)) return static_cast<int>(i);
  return -1;
}

int TVosSkin::IndexOfWindow(const String& Id) const {
  for (size_t i = 0; i < FWindows.size(); ++i)
    if (SameText(FWindows[i].Id, Id)) return static_cast<int>(i);
  return -1;
}

void TVosSkin::SelectWindow(int Index) {
  if (Index >= 0 && Index < static_cast<int>(FWindows.size())) FWindowIndex = Index;
}

// The static record covers both an empty list and an out-of-range index, so callers never get
// null.
const TVosWindowRecord& TVosSkin::Window() const {
  static const TVosWindowRecord kDefaults;
  if (FWindowIndex >= 0 && FWindowIndex < static_cast<int>(FWindows.size()))
    return FWindows[static_cast<size_t>(FWindowIndex)];
  return kDefaults;
}

namespace {

// The pointer is into an entry the list owns, so it lasts only until ResetDefaults clears that
// list. A negative or too-large index gives null, and the cast gives both branches one type.
template <class List>
auto* ItemAt(const List& Items, int Index) {
  using Item = typename List::value_type::element_type;
  return Index >= 0 && Index < static_cast<int>(Items.size()) ? Items[static_cast<size_t>(Index)].get()
                                                              : static_cast<Item*>(nullptr);
}

// A linear search with SameText that stops at the first hit, so a later entry of the same name is
// never found by name.
template <class List, class Name>
int IndexByName(const List& Items, const String& Wanted, Name NameOf) {
  for (size_t i = 0; i < Items.size(); ++i)
    if (SameText(NameOf(Items[i]), Wanted)) return static_cast<int>(i);
  return -1;
}

}  // namespace

TVosTexture* TVosSkin::Texture(int Index) const { return ItemAt(FTextures, Index); }
TVosTexture* TVosSkin::TextureAt(int Index) const { return ItemAt(FTextures, Index); }
TVosBorder* TVosSkin::Border(int Index) const { return ItemAt(FBorders, Index); }
TVosGlyph* TVosSkin::Glyph(int Index) const { return ItemAt(FGlyphs, Index); }
const TVosFrame* TVosSkin::FormFrame(int Index) const { return ItemAt(FFormFrames, Index); }
const TVosGrips* TVosSkin::FormGrips(int Index) const { return ItemAt(FFormGrips, Index); }
const TVosFrame* TVosSkin::MenuFrame(int Index) const { return ItemAt(FMenuFrames, Index); }
const TVosFrame* TVosSkin::MenuShadow(int Index) const { return ItemAt(FMenuShadows, Index); }

int TVosSkin::IndexOfTexture(const String& Name) const {
  return IndexByName(FTextures, Name, [](const auto& t) { return t->Name; });
}
int TVosSkin::IndexOfBorder(const String& Name) const {
  return IndexByName(FBorders, Name, [](const auto& b) { return b->Name; });
}
int TVosSkin::IndexOfGlyph(const String& Name) const {
  return IndexByName(FGlyphs, Name, [](const auto& g) { return g->Name; });
}
int TVosSkin::IndexOfForm(const String& Name) const {
  return IndexByName(FFormNames, Name, [](const String& n) { return n; });
}
int TVosSkin::IndexOfMenuFrame(const String& Name) const {
  return IndexByName(FMenuNames, Name, [](const String& n) { return n; });
}
int TVosSkin::IndexOfButton(const String& Name) const {
  return IndexByName(FButtons, Name, [](const TVosSkinButton& b) { return b.Name; });
}
int TVosSkin::IndexOfKnob(const String& Name) const {
  return IndexByName(FKnobs, Name, [](const TVosSkinKnob& k) { return k.Name; });
}

// ---- Metrics ---------------------------------------------------------------------------

TVosTexture* TVosSkin::GetPanelListTexture() const { return TextureAt(Window().PanelList.Texture); }

// -1 unless the record's index names an existing texture.
int TVosSkin::GetPanelListTextureIndex() const { return GetPanelListTexture() ? Window().PanelList.Texture : -1; }

// Only kinds 0 and 1 index the two-element arrays; any other kind gives -1 x -1.
TSize TVosSkin::GetScrollBarSize(int Kind) const {
  if (Kind != 0 && Kind != 1) return {-1, -1};
  return {Window().ScrollWidth[static_cast<size_t>(Kind)], Window().ScrollHeight[static_cast<size_t>(Kind)]};
}

int TVosSkin::GetScrollBarMargin(int Index) const {
  return Index >= 0 && Index < 4 ? Window().ScrollButtons[static_cast<size_t>(Index)] : -1;
}

TBitmap* TVosSkin::GetButtonSetTextureBitmap() const {
  const TVosTexture* t = TextureAt(Window().ButtonSet.Texture);
  return t ? TextureBitmap(*t) : nullptr;
}

// Takes the first logo of that name; an unknown name or a glyph index out of range gives 0.
int TVosSkin::GetMenuLogoWidth(const String& LogoName) const {
  for (const TVosMenuLogo& logo : FMenu.Logos)
    if (SameText(logo.Name, LogoName)) {
      const TVosGlyph* g = Glyph(logo.Glyph);
      return g ? g->Width() : 0;
    }
  return 0;
}

// Uses the enabled, normal mark, the first of the four SubmenuMarks.
int TVosSkin::GetSubmenuMarkWidth() const {
  const TVosGlyph* g = Glyph(FMenu.SubmenuMarks[0]);
  return g ? g->Width() : 0;
}

// ---- Regions ---------------------------------------------------------------------------

TVosRegion TVosSkin::GetWindowRegion(int FormFrame, int Width, int Height) const {
  // Begins with the whole rectangle and subtracts each corner's Outside region, moved to where
  // VosCornerPosition puts that corner. Corners without Outside pixels are skipped, and an unknown
  // frame leaves the rectangle whole.
  TVosRegion region = TVosRegion::FromRect(Rect(0, 0, Width, Height));
  const TVosFrame* frame = this->FormFrame(FormFrame);
  if (!frame) return region;
  for (int i = 0; i < 4; ++i) {
    const TVosSkinPart& corner = (*frame)[static_cast<size_t>(i)];
    if (corner.Outside.Empty()) continue;
    const TPoint at = VosCornerPosition(i, Width, Height, corner.Width, corner.Height);
    region = region.Subtract(corner.Outside.Offsetted(at.X, at.Y));
  }
  return region;
}

// Grips 1 to 4 return the corner's own region moved into place. Grips 5 to 8 build a band from all
// four corner sizes and the current window record's FrameWidth and FrameHeight. An unknown form or
// a grip outside 1 to 8 gives an empty region.
TVosRegion TVosSkin::GetGripRegion(int Form, int Grip, int Width, int Height) const {
  const TVosGrips* grips = FormGrips(Form);
  if (!grips || Grip < 1 || Grip > 8) return {};
  const TVosGrips& g = *grips;
  if (Grip <= 4) {
    const TVosSkinGrip& corner = g[static_cast<size_t>(Grip - 1)];
    const TPoint at = VosCornerPosition(Grip - 1, Width, Height, corner.Width, corner.Height);
    return corner.Region.Offsetted(at.X, at.Y);
  }
  const TVosWindowRecord& w = Window();
  std::array<TSize, 4> corners;
  for (size_t i = 0; i < 4; ++i) corners[i] = {g[i].Width, g[i].Height};
  return TVosRegion::FromRect(VosGripBand(Grip, Width, Height, corners, w.FrameWidth, w.FrameHeight));
}

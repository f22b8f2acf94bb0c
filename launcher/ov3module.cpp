// The module base: parameters, package, picture and menu description.
#include "launcher/ov3module.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#include "kem3/framework/kemlan.h"
#include "kem3/framework/kemutil.h"
#include "kem3/pictures/kemimage.h"
#include "kem3/pictures/kemresample.h"
#include "platform/sysutils.h"
#include "platform/unicode_convert.h"

// Example: Prefix "Clock" and Text "Hour" look up "TdPreferences_Mod_Clock_Hour", and an empty
// prefix gives "TdPreferences_Mod_Hour". Text itself is the fallback.
WideString ModuleText(const String& Prefix, const String& Text) {
  const String name = "TdPreferences_Mod_" + (Prefix.empty() ? String() : Prefix + "_") + Text;
  return Translate(name, Utf8ToWide(Text));
}

TOvModule::TOvModule(String ResourceDir) : FResourceDir(std::move(ResourceDir)) {}
TOvModule::~TOvModule() = default;

// A null element only clears FElement. A non-null element reloads parameters, package and picture
// at once.
void TOvModule::SetElement(TKemXmlTag* Element) {
  FElement = Element;
  if (FElement) Reload();
}

String TOvModule::GetParameter(const String& Name, const String& Default) const {
  if (!FElement) return Default;
  const TKemXmlTag* tag = static_cast<const TKemXmlTag*>(FElement)->FindPath("parameters." + Name);
  // A parameter tag without a "value" attribute gives Default, while an empty "value" gives the
  // empty string.
  return tag && tag->Attributes.IndexOfName("value") >= 0 ? tag->ReadAttr("value") : Default;
}

void TOvModule::Reload() {
  // Held across loading and composing, so an update cannot compose from parameters that are half
  // loaded.
  TCriticalSectionLock lock(FUpdateLock);
  try {
    LoadParameters();
  } catch (const std::exception&) {
    // A broken package leaves the module without pictures, not the bar without a start.
  }
  // The picture is composed, forced, even after a failed load, so the module shows its plain look.
  UpdateImage(true);
}

void TOvModule::LoadParameters() {
  FImages = GetParameter("images", "");
  FWidth = ModuleWidthParameter(GetParameter("width", ""));
  ReadParameters();
  LoadPackage();
}

void TOvModule::LoadPackage() {
  TCriticalSectionLock lock(FPackageLock);
  FPackage.reset();
  if (FImages.empty()) return;
  // The folder and the images name are joined without adding a separator.
  FPackage = std::make_unique<TKemResources>(FResourceDir + FImages, true);
  // A package over this budget raises EResourceBudget, which UpdateImage turns into RefusePackage.
  FPackage->SetPixelBudget(kModulePicturePixels, kModulePackagePixels);
  FPackage->ReadDirectory();
}

void TOvModule::RefusePackage() {
  {
    TCriticalSectionLock lock(FPackageLock);
    FPackage.reset();
  }
  // The empty picture has a different shape from a shown one, so ShowPicture replaces the current
  // picture with it.
  ShowPicture(TBitmap(), TRect{});
}

bool TOvModule::UpdateImage(bool Force) {
  TCriticalSectionLock lock(FUpdateLock);
  try {
    // True from a refused package, because the picture was replaced; false for any other failure,
    // with the old picture kept.
    return Compose(Force);
  } catch (const EResourceBudget&) {
    // A package beyond what a module may spend is dropped whole, rather than
    // drawn in part: the module keeps its plain look.
    RefusePackage();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::vector<TOvModuleMenuEntry> TOvModule::BuildMenu() {
  std::vector<TOvModuleMenuEntry> entries;
  TOvModuleMenuEntry title;
  // The menu is always the translated title, then a separator, then the module's own entries.
  title.Caption = ModuleText("", FElement ? FElement->ReadAttr("title") : String());
  entries.push_back(title);
  TOvModuleMenuEntry separator;
  separator.Kind = TOvModuleMenuEntry::mekSeparator;
  entries.push_back(separator);
  AddMenuEntries(entries);
  return entries;
}

void TOvModule::CopyPicture(TBitmap& Dest) const {
  TCriticalSectionLock lock(FPaintLock);
  Dest.Assign(FPicture);
}

bool TOvModule::HitTest(int X, int Y) const {
  TCriticalSectionLock lock(FPaintLock);
  if (X < 0 || Y < 0 || X >= FPicture.Width() || Y >= FPicture.Height()) return false;
  // Only pixels with alpha above 128 take clicks; points outside the picture, or on an empty
  // picture, never do.
  return GetPixelAlpha(FPicture, X, Y) > 128;
}

bool TOvModule::PackageOpen() const {
  TCriticalSectionLock lock(FPackageLock);
  return FPackage != nullptr;
}

bool TOvModule::GetPackageImage(const String& Name, TBitmap& Bitmap) {
  TCriticalSectionLock lock(FPackageLock);
  // An image that loads but is empty counts as missing.
  return FPackage && FPackage->GetImage(Name, Bitmap) && !Bitmap.Empty();
}

String TOvModule::GetPackageString(const String& Name, const String& Default) {
  TCriticalSectionLock lock(FPackageLock);
  // An entry of another kind than a string gives Default.
  auto* entry = FPackage ? dynamic_cast<TKemResourceString*>(FPackage->Find(Name)) : nullptr;
  return entry ? entry->Value : Default;
}

void TOvModule::DrawPicture(const TBitmap& Composed) {
  if (Composed.Empty()) return;
  // Resampled outside the paint lock: painting never waits for the filter.
  TBitmap picture;
  picture.SetPixelFormat(pf32bit);
  // Drawn square, Width() on each side, whatever the composed picture's shape.
  picture.SetSize(Width(), Width());
  ResampleBitmap(picture, Composed, 5, 0);
  ShowPicture(picture, Bounds(0, 0, picture.Width(), picture.Height()));
}

void TOvModule::ShowPicture(const TBitmap& Picture, const TRect& Changed) {
  TCriticalSectionLock lock(FPaintLock);
  TRect changed = Changed;
  // With the same shape, only the Changed rectangle is copied. Otherwise the picture is replaced
  // and the whole of it counts as changed.
  if (SamePictureShape(FPicture, Picture)) {
    CopyPictureRect(FPicture, Picture, Changed);
  } else {
    FPicture.Assign(Picture);
    changed = Bounds(0, 0, Picture.Width(), Picture.Height());
  }
  // FChanged grows with each change until TakeChangedPicture takes it and resets it.
  UnionRect(FChanged, FChanged, changed);
}

TRect TOvModule::TakeChangedPicture(TBitmap& Dest) {
  TCriticalSectionLock lock(FPaintLock);
  TRect changed = std::exchange(FChanged, TRect{});
  // A Dest of the same shape receives only the changed part. Otherwise it receives the whole
  // picture, and the whole picture counts as changed unless it is empty.
  if (SamePictureShape(Dest, FPicture)) {
    CopyPictureRect(Dest, FPicture, changed);
  } else {
    Dest.Assign(FPicture);
    if (!FPicture.Empty()) changed = Bounds(0, 0, FPicture.Width(), FPicture.Height());
  }
  return changed;
}

bool SamePictureShape(const TBitmap& Dest, const TBitmap& Source) {
  // An empty Dest is never the same shape, so the first take always copies the whole picture.
  return !Dest.Empty() && Dest.PixelFormat() == pf32bit && Source.PixelFormat() == pf32bit &&
         Dest.Width() == Source.Width() && Dest.Height() == Source.Height();
}

void CopyPictureRect(TBitmap& Dest, const TBitmap& Source, const TRect& Rect) {
  TRect r;
  // Clipped to the smaller of both pictures. Example: Rect (10,10,50,50), a 32x32 Dest and a 40x40
  // Source give (10,10,32,32), so 22 pixels or 88 bytes are copied per row.
  if (!IntersectRect(r, Rect,
                     Bounds(0, 0, std::min(Dest.Width(), Source.Width()), std::min(Dest.Height(), Source.Height()))))
    return;
  const auto bytes = static_cast<std::size_t>(r.Width()) * 4;
  for (int y = r.Top; y < r.Bottom; ++y)
    std::memcpy(static_cast<std::uint8_t*>(Dest.ScanLine(y)) + 4 * r.Left,
                static_cast<const std::uint8_t*>(Source.ScanLine(y)) + 4 * r.Left, bytes);
}

bool TOvModule::DrawPackageImage(const String& Name) {
  TBitmap image;
  if (!GetPackageImage(Name, image)) return false;
  DrawPicture(image);
  return true;
}

namespace {

// The box of the pixels of a 32-bit picture that show (alpha above 0).
TRect VisibleBox(TBitmap& Picture) {
  TRect box;
  for (int y = 0; y < Picture.Height(); ++y) {
    const auto* row = static_cast<const std::uint8_t*>(Picture.ScanLine(y));
    int left = 0;
    while (left < Picture.Width() && row[4 * left + 3] == 0) ++left;
    if (left == Picture.Width()) continue;
    int right = Picture.Width();
    while (row[4 * (right - 1) + 3] == 0) --right;
    UnionRect(box, box, Rect(left, y, right, y + 1));
  }
  return box;
}

}  // namespace

void TurnPicture(TTurnedPicture& Dest, TBitmap& Source, const TClockOrigin& Origin, double Angle, TSize FaceSize,
                 int PictureSize) {
  // Cleared first, so every early return leaves an empty picture with no position or box.
  Dest.Picture.SetSize(0, 0);
  Dest.At = {};
  Dest.Box = {};
  if (Source.Empty() || PictureSize <= 0 || FaceSize.cx <= 0 || FaceSize.cy <= 0) return;
  // Makes the source 32-bit, so byte 3 of every pixel is its alpha.
  MakeBitmap32(Source);
  const TRect visible = VisibleBox(Source);
  if (IsRectEmpty(visible)) return;
  // Pixel indices throughout, as RotateBitmap turns them: the source pixel
  // nearest to a point turned backwards about the (whole) origin.
  const double ox = std::lround(Origin.X), oy = std::lround(Origin.Y);
  const double radians = Angle * std::numbers::pi / 180, c = std::cos(radians), s = std::sin(radians);
  // Scales from face pixels to picture pixels; a 128-wide face drawn at 64 gives 0.5.
  const double scaleX = static_cast<double>(PictureSize) / FaceSize.cx;
  const double scaleY = static_cast<double>(PictureSize) / FaceSize.cy;
  const double offsetX = (FaceSize.cx - Source.Width()) / 2, offsetY = (FaceSize.cy - Source.Height()) / 2;
  // Where the visible pixels can land: their box's corners turned forwards.
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  // The visible box's corners, widened by one pixel on the left and top, are turned forwards.
  // Their hull bounds where any visible pixel can land.
  for (double x : {visible.Left - 1.0, visible.Right + 0.0})
    for (double y : {visible.Top - 1.0, visible.Bottom + 0.0}) {
      const double dx = x - ox, dy = y - oy;
      // Turns about the origin, adds half a pixel and the centring offset, then scales. Example:
      // angle 0, offset 0 and scale 0.5 map the point (10,10) to (5.25,5.25).
      const double px = (ox + dx * c - dy * s + 0.5 + offsetX) * scaleX;
      const double py = (oy + dx * s + dy * c + 0.5 + offsetY) * scaleY;
      left = std::min(left, px);
      right = std::max(right, px);
      top = std::min(top, py);
      bottom = std::max(bottom, py);
    }
  TRect area;
  // Non-finite bounds, or an area that misses the picture, give an empty result; otherwise the
  // area is padded by a pixel and clipped.
  if (!std::isfinite(left + top + right + bottom) ||
      !IntersectRect(area,
                     Rect(static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
                          static_cast<int>(std::ceil(right)) + 1, static_cast<int>(std::ceil(bottom)) + 1),
                     Bounds(0, 0, PictureSize, PictureSize)))
    return;
  // Shrinking, about one point per source pixel; else 2 x 2 points per pixel.
  const int n = std::clamp(static_cast<int>(std::ceil(1 / std::min(scaleX, scaleY))), 2, 4);
  // Rows lie bottom-up: row y is y scan lines below row 0 in memory.
  const auto* rows = static_cast<const std::uint8_t*>(Source.ScanLine(0));
  const std::ptrdiff_t stride = Source.ScanLineSize();
  TBitmap& out = Dest.Picture;
  out.SetPixelFormat(pf32bit);
  out.SetSize(area.Width(), area.Height());
  TRect box;
  for (int y = area.Top; y < area.Bottom; ++y) {
    auto* row = static_cast<std::uint8_t*>(out.ScanLine(y - area.Top));
    for (int x = area.Left; x < area.Right; ++x) {
      std::uint32_t alpha = 0, blue = 0, green = 0, red = 0;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          // Each sample's point is taken backwards: unscaled, less the offset and half pixel,
          // relative to the origin. It is then turned by minus Angle and rounded to the nearest
          // source pixel.
          const double dx = (x + (i + 0.5) / n) / scaleX - offsetX - 0.5 - ox;
          const double dy = (y + (j + 0.5) / n) / scaleY - offsetY - 0.5 - oy;
          const double sx = std::floor(ox + dx * c + dy * s + 0.5), sy = std::floor(oy - dx * s + dy * c + 0.5);
          // Samples outside the visible box count as transparent: they add nothing to the colour
          // or the alpha.
          if (!(sx >= visible.Left && sy >= visible.Top && sx < visible.Right && sy < visible.Bottom)) continue;
          // Rows lie bottom-up, so row sy lies sy strides before row 0 in memory.
          const std::uint8_t* p = rows - static_cast<std::ptrdiff_t>(sy) * stride + 4 * static_cast<std::ptrdiff_t>(sx);
          // Colours are weighted by alpha, so transparent samples tint nothing. Example: n = 2
          // with two samples of alpha 255 and red 200 and two of alpha 0 give red 200 and alpha
          // (510 + 2) / 4 = 128.
          alpha += p[3];
          blue += p[3] * p[0];
          green += p[3] * p[1];
          red += p[3] * p[2];
        }
      if (alpha == 0) continue;
      std::uint8_t* q = row + 4 * (x - area.Left);
      q[0] = static_cast<std::uint8_t>((blue + alpha / 2) / alpha);
      q[1] = static_cast<std::uint8_t>((green + alpha / 2) / alpha);
      q[2] = static_cast<std::uint8_t>((red + alpha / 2) / alpha);
      const std::uint32_t count = static_cast<std::uint32_t>(n * n);
      q[3] = static_cast<std::uint8_t>((alpha + count / 2) / count);
      // Box takes only pixels whose rounded alpha is above 0, in the picture's coordinates rather
      // than relative to At.
      if (q[3] != 0) UnionRect(box, box, Bounds(x, y, 1, 1));
    }
  }
  // At places out's top-left pixel within the PictureSize square.
  Dest.At = area.TopLeft();
  Dest.Box = box;
}

std::unique_ptr<TOvModule> NewModule(int Kind, const String& ResourceDir) {
  // The kind is checked against kModules before it is cast to the enum.
  if (Kind < 0 || Kind >= static_cast<int>(kModules.size())) return nullptr;
  // No default: a kind without its class is an error of the build.
  switch (static_cast<TOvModuleKind>(Kind)) {
    case omkAnalogClock:
      return std::make_unique<TOvAnalogClock>(ResourceDir);
    case omkCalendar:
      return std::make_unique<TOvCalendar>(ResourceDir);
    case omkRecycleBin:
      return std::make_unique<TOvRecycleBin>(ResourceDir);
    case omkBattery:
      return std::make_unique<TOvBattery>(ResourceDir);
  }
  return nullptr;
}

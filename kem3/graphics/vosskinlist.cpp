// The skin list, the selection and CurrentSkin.
#include "kem3/graphics/vosskinlist.h"

#include <algorithm>
#include <vector>

#include "kem3/framework/kemcfg.h"
#include "kem3/framework/kemexe.h"
#include "kem3/framework/kemsysinfo.h"
#include "kem3/framework/kemxml.h"
#include "kem3/graphics/vosskinpixels.h"
#include "kem3/pictures/kemimage.h"
#include "kem3/pictures/kemresample.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/sysutils.h"

namespace {

// Skins owns every TSkinInfo. An index of -1 means nothing is selected. Current is null until
// ScanSkinsIn. Refusal and RefusedTitle hold the last refusal until TakeSkinRefusal takes it.
struct TSkinState {
  std::vector<std::unique_ptr<TSkinInfo>> Skins;
  int SelectedSkin = -1;
  int SelectedLayout = -1;
  std::unique_ptr<TVosSkin> Current;
  TSkinRefusal Refusal = srNone;
  String RefusedTitle;
};

// A function-local static, built on first use and shared by every function here.
TSkinState& State() {
  static TSkinState state;
  return state;
}

// Out-of-range indexes, including -1, give nullptr; the public getters rely on this.
const TSkinInfo* InfoAt(int Index) {
  const auto& skins = State().Skins;
  return Index >= 0 && Index < static_cast<int>(skins.size()) ? skins[static_cast<size_t>(Index)].get() : nullptr;
}

// The skin described by a definition file, or nil when the file is no skin definition.
std::unique_ptr<TSkinInfo> ReadSkinInfo(const String& FileName) {
  TKemXml document(String(), 0, true);
  try {
    // Any Exception from reading or parsing gives nullptr, so the scan skips that file.
    document.LoadFromString(ReadFileBytes(FileName));
  } catch (const Exception&) {
    return nullptr;
  }
  const TKemXmlTag* root = document.Root()->FindPath("vosskindefinition");
  if (!root) return nullptr;
  auto info = std::make_unique<TSkinInfo>();
  info->Path = FileName;
  info->Title = root->ReadAttr("title");
  if (const TKemXmlTag* layouts = root->FindPath("layouts")) {
    for (int i = 0; i < layouts->GetChildCount(); ++i) {
      const TKemXmlTag* layout = layouts->GetChild(i);
      // Each non-comment child adds one "id=title" line, duplicates included.
      if (layout->IsComment()) continue;
      info->Layouts.Add(layout->ReadAttr("id") + "=" + layout->ReadAttr("title"));
    }
  }
  // An empty "layouts" element offers nothing to choose: it counts as missing.
  if (info->Layouts.Count() == 0) info->Layouts.Add("default=Default");
  // Only the preview's existence is checked here; it is decoded later by LoadSkinPreview.
  const String preview = ChangeFileExt(FileName, ".png");
  if (FileExists(preview)) info->PreviewFile = preview;
  return info;
}

}  // namespace

void ScanSkinsIn(const String& Folder) {
  TSkinState& s = State();
  // Replacing Current destroys the previous skin object, so pointers earlier taken from
  // CurrentSkin no longer refer to a live object.
  s.Current = std::make_unique<TVosSkin>();
  s.Skins.clear();
  // SelectedLayout stays -1, so a following SelectSkin(0, 0) is not taken as the current pair and
  // does load.
  s.SelectedSkin = s.SelectedLayout = -1;
  const String folder = IncludeTrailingPathDelimiter(Folder);
  // The empty name stands for the folder itself, so its own "skin.xml" comes first.
  std::vector<String> names{String()};
  EnumFolderEntries(folder, "*.*", [&names](const String& Name, bool IsFolder) {
    if (IsFolder) names.push_back(Name);
    return true;
  });
  for (const String& name : names) {
    const String file = name.empty() ? folder + "skin.xml" : folder + name + PathDelim + "skin.xml";
    if (!FileExists(file)) continue;
    if (auto info = ReadSkinInfo(file)) s.Skins.push_back(std::move(info));
  }
  if (!s.Skins.empty()) s.SelectedSkin = 0;
}

void ScanSkins() { ScanSkinsIn(GetExeDir() + "Skins"); }

void FreeSkinList() {
  TSkinState& s = State();
  s.Skins.clear();
  s.Current.reset();
  s.SelectedSkin = s.SelectedLayout = -1;
  s.Refusal = srNone;
  s.RefusedTitle.clear();
}

int GetSkinCount() { return static_cast<int>(State().Skins.size()); }

String GetSkinTitle(int Index) {
  const TSkinInfo* info = InfoAt(Index);
  return info ? info->Title : String();
}

const TStringList* GetSkinLayouts(int Index) {
  const TSkinInfo* info = InfoAt(Index);
  return info ? &info->Layouts : nullptr;
}

std::unique_ptr<TBitmap> LoadSkinPreview(int Index, int MaxWidth, int MaxHeight) {
  const TSkinInfo* info = InfoAt(Index);
  TSize size;
  if (!info || info->PreviewFile.empty() || MaxWidth < 1 || MaxHeight < 1) return nullptr;
  // The size is read without decoding and multiplied in 64 bits. 2048 x 2048 equals the limit and
  // passes; 2049 x 2048 is refused.
  if (!ReadPictureFileSize(info->PreviewFile, size) || size.cx < 1 || size.cy < 1 ||
      std::int64_t{size.cx} * size.cy > kSkinPreviewMaxPixels)
    return nullptr;
  auto picture = std::make_unique<TBitmap>();
  try {
    LoadBitmapFromFile(*picture, info->PreviewFile);
    if (picture->Empty()) return nullptr;
    VosNormalizePicture(*picture);
    // Reduced to fit the box, keeping its proportions.
    const double scale = std::min({1.0, double(MaxWidth) / picture->Width(), double(MaxHeight) / picture->Height()});
    if (scale < 1.0) {
      auto reduced = std::make_unique<TBitmap>();
      reduced->SetPixelFormat(picture->PixelFormat() == pf32bit ? pf32bit : pf24bit);
      // Sizes are truncated, and each is kept at least 1 so that a very thin picture still has a
      // pixel.
      reduced->SetSize(std::max(1, static_cast<int>(picture->Width() * scale)),
                       std::max(1, static_cast<int>(picture->Height() * scale)));
      ResampleBitmap(*reduced, *picture, rfTriangle, 0);
      reduced->SetAlphaFormat(picture->AlphaFormat());
      picture = std::move(reduced);
    }
  } catch (const Exception&) {
    return nullptr;
  }
  return picture;
}

namespace {

void Refuse(TSkinState& S, const TSkinInfo& Info, TSkinRefusal Reason) {
  S.Refusal = Reason;
  S.RefusedTitle = Info.Title;
}

// Loads the selected skin; false (with the refusal kept) when it cannot be used.
bool LoadSelected(TSkinState& S) {
  // SelectedSkin must be in range and Current non-null: info is not checked here.
  const TSkinInfo* info = InfoAt(S.SelectedSkin);
  S.Current->SetDefinitionFile(info->Path);
  S.Current->SetLayoutId(info->Layouts.Names(S.SelectedLayout));
  TSkinRefusal reason = srNone;
  try {
    S.Current->Reload();
    return true;
  } catch (const EVosSkinTooLarge&) {
    reason = srTooLarge;
  } catch (const EVosSkinTooMany&) {
    reason = srTooMany;
  } catch (const Exception&) {
    reason = srDamaged;
  }
  // Clear leaves Current without the half-loaded skin before the refusal is recorded.
  S.Current->Clear();
  Refuse(S, *info, reason);
  return false;
}

// After a refusal: the default skin (the first layout of the first), unless
// the default was refused; false leaves the plain look.
bool FallBackToDefault(TSkinState& S) {
  // If the default itself was refused, it is not tried again, so refusals cannot loop; Current is
  // left cleared.
  if (S.SelectedSkin == 0 && S.SelectedLayout == 0) return false;
  // The selection changes here even when the default then fails to load.
  S.SelectedSkin = S.SelectedLayout = 0;
  return LoadSelected(S);
}

}  // namespace

bool SelectSkin(int Skin, int Layout) {
  TSkinState& s = State();
  const TSkinInfo* info = InfoAt(Skin);
  if (!info || Layout < 0 || Layout >= info->Layouts.Count() || !s.Current) return false;
  if (Skin == s.SelectedSkin && Layout == s.SelectedLayout) return false;
  s.SelectedSkin = Skin;
  s.SelectedLayout = Layout;
  // True even when the requested skin was refused and the default, or the plain look, took its
  // place.
  if (!LoadSelected(s)) FallBackToDefault(s);
  return true;
}

bool RefuseSelectedSkin(TSkinRefusal Reason) {
  TSkinState& s = State();
  const TSkinInfo* info = InfoAt(s.SelectedSkin);
  if (!info || !s.Current) return false;
  Refuse(s, *info, Reason);
  s.Current->Clear();
  return FallBackToDefault(s);
}

TSkinRefusal TakeSkinRefusal(String& Title) {
  TSkinState& s = State();
  const TSkinRefusal reason = s.Refusal;
  Title = s.RefusedTitle;
  // Taking clears the refusal, so SkinRefusalPending is false until the next one.
  s.Refusal = srNone;
  s.RefusedTitle.clear();
  return reason;
}

bool SkinRefusalPending() { return State().Refusal != srNone; }

bool SelectSkinByName(const String& Title, const String& LayoutId) {
  for (int i = 0; i < GetSkinCount(); ++i) {
    const TSkinInfo* info = InfoAt(i);
    if (!SameText(info->Title, Title)) continue;
    for (int l = 0; l < info->Layouts.Count(); ++l) {
      if (!SameText(info->Layouts.Names(l), LayoutId)) continue;
      // SelectSkin's result is ignored: an already-selected pair still counts as found.
      SelectSkin(i, l);
      return true;
    }
  }
  return false;
}

int GetSelectedSkinIndex() { return State().SelectedSkin; }

int GetSelectedLayoutIndex() { return State().SelectedLayout; }

String ReadSkinLayoutValue(const String& Attribute) {
  const TSkinState& s = State();
  const TSkinInfo* info = InfoAt(s.SelectedSkin);
  if (!info || !s.Current || s.SelectedLayout < 0 || s.SelectedLayout >= info->Layouts.Count()) return String();
  return s.Current->ReadLayoutAttr(info->Layouts.Names(s.SelectedLayout), Attribute);
}

TVosSkin* CurrentSkin() { return State().Current.get(); }

void LoadSkinSelection(const String& Section, const String& TitleKey, const String& LayoutKey) {
  String title, layout;
  try {
    // Layout and title stay empty when reading the settings fails.
    TIniFile* ini = GetIniFile();
    layout = ini->ReadString(Section, LayoutKey, String());
    title = ini->ReadString(Section, TitleKey, String());
  } catch (const Exception&) {
  }
  // Without a match, the first skin's first layout is chosen; SelectSkin returns false when the
  // list is empty.
  if (!SelectSkinByName(title, layout)) SelectSkin(0, 0);
}

void SaveSkinSelection(const String& Section, const String& TitleKey, const String& LayoutKey) {
  const TSkinState& s = State();
  const TSkinInfo* info = InfoAt(s.SelectedSkin);
  if (!info || s.SelectedLayout < 0 || s.SelectedLayout >= info->Layouts.Count()) return;
  try {
    TIniFile* ini = GetIniFile();
    ini->WriteString(Section, TitleKey, info->Title);
    ini->WriteString(Section, LayoutKey, info->Layouts.Names(s.SelectedLayout));
  } catch (const Exception&) {
  }
}

// The list must be scanned before a selection can be matched, and the saver is hooked only once a
// selection exists.
void InitSkins() {
  ScanSkins();
  LoadSkinSelection("Skin", "Current", "Layout");
  cfgSkinSaver = SaveSkinSelection;
}

void DoneSkins(bool SaveSelection) {
  if (SaveSelection) SaveSkinSelection("Skin", "Current", "Layout");
  // The saver is unhooked before the list is freed, so no later configuration save reads a freed
  // list.
  cfgSkinSaver = nullptr;
  FreeSkinList();
}

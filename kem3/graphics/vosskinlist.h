// The skins beside the program: which skins lie in the folder "Skins" (one
// "skin.xml" each, with its layouts and its preview), which skin and layout
// is selected, and the one process-wide skin object that holds the selected
// layout. Set up by InitSkins at start-up, before any window exists; DoneSkins
// lets it go at the end.
#pragma once
#include <cstdint>
#include <memory>

#include "kem3/graphics/vosskin.h"
#include "platform/bitmap.h"
#include "platform/stringlist.h"

class TSkinInfo {
 public:
  String Path;          // the full file name of its "skin.xml"
  String Title;         // the root element's "title"
  TStringList Layouts;  // "id=title" lines in file order
  String PreviewFile;   // its "skin.png", "" without one (read only when shown)
};

// A preview larger than this is not decoded at all: what it shows is a few
// thousand pixels, and a skin folder should not cost the preferences more.
inline constexpr std::int64_t kSkinPreviewMaxPixels = std::int64_t{4} << 20;

// Why a selected skin was refused, for the note to the user.
enum TSkinRefusal : int {
  srNone,
  srDamaged,   // no skin definition (any more)
  srTooLarge,  // its pictures are over kVosMaxSkinPixels
  srTooMany,   // its entries are over kVosMaxSkinEntries
  srLayout,    // its layout leaves the bar no room, or it cannot be drawn
};

// Builds the skin list from Folder (with or without its trailing delimiter):
// a "skin.xml" lying in the folder itself first, then one per sub-folder in
// the order the system lists them. A definition that cannot be read or has no
// "vosskindefinition" root is skipped. No picture is read: a preview is
// decoded only when it is shown (LoadSkinPreview). Creates CurrentSkin anew
// (defaults only) and selects skin 0 when there is one, without loading it.
void ScanSkinsIn(const String& Folder);
// ScanSkinsIn the program folder's "Skins".
void ScanSkins();
// Frees the list and CurrentSkin.
void FreeSkinList();

int GetSkinCount();
// The getters answer "" / nullptr for an index outside the list.
String GetSkinTitle(int Index);
const TStringList* GetSkinLayouts(int Index);
// The skin's preview, decoded now and reduced to fit MaxWidth x MaxHeight
// (never enlarged), for the caller to keep while it shows it; nil without a
// preview, for one that cannot be read, and for one over kSkinPreviewMaxPixels
// (which is not decoded).
std::unique_ptr<TBitmap> LoadSkinPreview(int Index, int MaxWidth, int MaxHeight);

// Selects skin Skin with its layout Layout and reloads CurrentSkin. False for
// a skin index outside the list, a layout index outside its layouts, or when
// the pair is the current one (nothing is reloaded then). A skin that cannot
// be loaded (no definition any more, or over the skin budgets) is refused:
// the refusal is kept for the note to the user and the default skin (the
// first layout of the first skin) is selected instead, or, when the refused
// skin is the default, nothing (plain windows). Windows that show the skin
// are not told: their owners apply it again.
bool SelectSkin(int Skin, int Layout);
// The program refuses the selected skin for Reason (its layout does not fit
// the bar, or it cannot be drawn): as SelectSkin refuses a skin. True when
// another skin was selected, false when the plain look is left.
bool RefuseSelectedSkin(TSkinRefusal Reason);
// The skin refused last, with its title, taken: srNone until another is refused.
TSkinRefusal TakeSkinRefusal(String& Title);
bool SkinRefusalPending();
// The first skin with that title (case-insensitive) that has a layout of
// that id; true when one was found (even when it was selected already).
bool SelectSkinByName(const String& Title, const String& LayoutId);
int GetSelectedSkinIndex();
int GetSelectedLayoutIndex();
// An attribute of the selected layout's element ("" when missing), read anew from its file.
String ReadSkinLayoutValue(const String& Attribute);
// The process-wide skin (nullptr before ScanSkins and after FreeSkinList).
TVosSkin* CurrentSkin();

// Reads the title and layout id from the settings file and selects them;
// otherwise the first layout of the first skin.
void LoadSkinSelection(const String& Section, const String& TitleKey, const String& LayoutKey);
// Writes the selected title and layout id (nothing without a selection; write errors are ignored).
void SaveSkinSelection(const String& Section, const String& TitleKey, const String& LayoutKey);

// Start-up: ScanSkins, LoadSkinSelection("Skin", "Current", "Layout"), and
// the configuration database's saves write the selection from then on.
void InitSkins();
// Shut-down: with SaveSelection the selection is written first; then FreeSkinList.
void DoneSkins(bool SaveSelection);

// The process-wide language manager and the lookups it puts in place for the
// controls and the configuration database.
#include <optional>

#include "kem3/framework/kemcfg.h"
#include "kem3/framework/kemexe.h"
#include "kem3/framework/kemlan.h"
#include "kem3/framework/kemlantext.h"
#include "kem3/framework/kemutil.h"
#include "platform/inifile.h"
#include "platform/sysutils.h"

namespace {

// A function-local static, built on first use and shared by every function in this file.
TLanguageManager& Manager() {
  static TLanguageManager manager;
  return manager;
}

// The last failure nobody has told the user of yet.
std::optional<TLanguageFailure>& PendingFailure() {
  // Set through OnFailed or by LoadLanguageSelection, and emptied by TakeLanguageFailure,
  // InitLanguages and DoneLanguages.
  static std::optional<TLanguageFailure> failure;
  return failure;
}

// Names made of digits stand for text indexes in the settings table.
WideString TranslateSettingName(const String& Name) {
  // A name such as "146" is looked up as text 146; any other is looked up by name. The default is
  // empty, so a text the language lacks yields an empty string.
  if (IsDigits(Name)) return Manager().TranslateIndex(StrToIntDef(Name, -1), WideString());
  return Manager().Translate(Name, WideString());
}

// Runs as OnSelected, each time a language is selected. The text hooks and the settings hook are
// put in place before the value lists and font styles are refreshed.
void InstallLookups() {
  SetLanguageTextHooks({
      [](int Index, const WideString& Default) { return Manager().TranslateIndex(Index, Default); },
      [](const String& Name) { return Manager().FindTextIndex(Name); },
  });
  cfgTranslateHook = TranslateSettingName;
  // The value lists' display texts come from the language.
  cfgRefreshValueLists();
  // Text styles on language fonts take the new language's face and scale.
  LanguageFontsChanged();
}

}  // namespace

TLanguageManager& LanguageManager() { return Manager(); }

// Clearing first lets a second call start from nothing. The callbacks are set before Scan and
// LoadLanguageSelection, so failures met while scanning reach PendingFailure, and a selection made
// there installs the lookups.
void InitLanguages() {
  TLanguageManager& manager = Manager();
  manager.Clear();
  PendingFailure().reset();
  manager.OnSelected = InstallLookups;
  manager.OnFailed = [](const TLanguageFailure& failure) { PendingFailure() = failure; };
  manager.Scan(GetExeDir() + "Language" + PathDelim, GetExeBaseName());
  LoadLanguageSelection("Language", "Current");
  cfgLanguageSaver = SaveLanguageSelection;
}

// The selection is saved before Clear, while the current language still exists. The hooks are
// removed afterwards, so nothing reaches the emptied manager through them.
void DoneLanguages(bool SaveSelection) {
  if (SaveSelection) SaveLanguageSelection("Language", "Current");
  Manager().Clear();
  Manager().OnSelected = nullptr;
  Manager().OnFailed = nullptr;
  PendingFailure().reset();
  SetLanguageTextHooks({});
  cfgTranslateHook = nullptr;
  cfgLanguageSaver = nullptr;
}

bool SelectLanguage(int Index, const String& Module) { return Manager().SelectLanguage(Index, Module); }
bool SelectLanguageByName(const WideString& DisplayName, const String& Module) {
  return Manager().SelectLanguageByName(DisplayName, Module);
}
bool SelectLanguageByCode(const String& Code, const String& Module) {
  return Manager().SelectLanguageByCode(Code, Module);
}
int CurrentLanguageIndex() { return Manager().CurrentLanguageIndex(); }
int LanguageCount() { return Manager().LanguageCount(); }

WideString LanguageDisplayName(int Index) {
  const TLanguage* language = Manager().Language(Index);
  return language ? language->DisplayName : WideString();
}
// Credits and both flags read the details lazily, the first time they are asked for. A damaged
// file gives the empty defaults instead of an error.
WideString LanguageCredits(int Index) {
  TLanguage* language = Manager().Language(Index);
  if (!language) return WideString();
  language->EnsureDetails();
  return language->Credits;
}
String LanguageCode(int Index) {
  const TLanguage* language = Manager().Language(Index);
  return language ? language->Code : String();
}
// The bitmap belongs to the language, so the pointer is good only while the manager keeps that
// language.
TBitmap* LanguageFlag(int Index) {
  TLanguage* language = Manager().Language(Index);
  if (!language) return nullptr;
  language->EnsureDetails();
  return &language->Flag;
}
TBitmap* LanguageFlagSelected(int Index) {
  TLanguage* language = Manager().Language(Index);
  if (!language) return nullptr;
  language->EnsureDetails();
  return &language->FlagSelected;
}

String LanguageFontName(int Index, int K) { return Manager().FontName(Index, K); }
int LanguageFontSize(int Index, int K) { return Manager().FontSize(Index, K); }
String CurrentLanguageFontName(int K) { return Manager().CurrentFontName(K); }
int CurrentLanguageFontSize(int K) { return Manager().CurrentFontSize(K); }
double CurrentLanguageFontScale() { return Manager().CurrentFontScale(); }
int ScaleLanguageFontSize(int DesignSize) { return Manager().ScaleFontSize(DesignSize); }

WideString TranslateIndex(int Index, const WideString& Default) { return Manager().TranslateIndex(Index, Default); }
WideString Translate(const String& Name, const WideString& Default) { return Manager().Translate(Name, Default); }
int FindTextIndex(const String& Name) { return Manager().FindTextIndex(Name); }

int RegisterLanguageListener(std::function<void()> Listener) { return Manager().RegisterListener(std::move(Listener)); }
void UnregisterLanguageListener(int Id) { Manager().UnregisterListener(Id); }

// Returns early only when there are no languages and none was refused. The code defaults to "US",
// and an ini read error keeps that default. The order is: the stored code, then a refused file of
// that code (nothing selected, failure pending), then "English" by name, then index 0. For
// example, a stored "DE" with no DE file and no refused DE selects English when it is present, and
// the first language otherwise.
void LoadLanguageSelection(const String& Section, const String& Key) {
  TLanguageManager& manager = Manager();
  if (manager.LanguageCount() == 0 && manager.Refused().empty()) return;
  String code = "US";
  try {
    code = GetIniFile()->ReadString(Section, Key, code);
  } catch (const Exception&) {
  }
  int index = manager.IndexOfCode(code);
  if (index < 0) {
    // The stored language's file is there but did not read: no other takes
    // its place, so that the choice stays stored for when the file is mended.
    for (const TLanguageFailure& refused : manager.Refused()) {
      if (AnsiSameText(refused.Code, code)) {
        PendingFailure() = refused;
        return;
      }
    }
    index = manager.IndexOfName(u"English");
    if (index < 0) index = 0;
  }
  manager.SelectLanguage(index);
}

// The failure is moved out and cleared, so each one is handed out only once.
bool TakeLanguageFailure(TLanguageFailure& Failure) {
  if (!PendingFailure()) return false;
  Failure = std::move(*PendingFailure());
  PendingFailure().reset();
  return true;
}

bool LanguageFailurePending() { return PendingFailure().has_value(); }

// With no language selected nothing is written, so a stored choice, such as one whose file was
// refused, stays. Ini errors are ignored.
void SaveLanguageSelection(const String& Section, const String& Key) {
  const TLanguage* language = Manager().CurrentLanguage();
  if (!language) return;
  try {
    GetIniFile()->WriteString(Section, Key, language->Code);
  } catch (const Exception&) {
  }
}

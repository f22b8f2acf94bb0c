// The language manager: the list of languages, the selected one's texts and
// name bindings, and the listeners told of a change.
#include "kem3/framework/kemlan.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "kem3/framework/kemcolornames.h"
#include "kem3/framework/kemsysinfo.h"
#include "platform/exception_handler.h"
#include "platform/mathutils.h"
#include "platform/sysutils.h"

namespace {

// Font name that FontName returns when Index names no language or K is outside that language's
// FontNames.
constexpr const char* kDefaultFontName = "Tahoma";
constexpr int kDefaultFontSize = 8;

}  // namespace

TLanguageManager::TLanguageManager() = default;
TLanguageManager::~TLanguageManager() = default;

void TLanguageManager::Scan(const String& Folder, const String& Prefix) {
  // An empty Folder stays empty instead of becoming a bare delimiter, so the pattern and the
  // opened paths are then just the names themselves.
  const String folder = Folder.empty() ? Folder : IncludeTrailingPathDelimiter(Folder);
  std::vector<String> names;
  EnumFolderEntries(folder, Prefix + "*.lan", [&names](const String& name, bool isFolder) {
    if (!isFolder) names.push_back(name);
    return true;
  });
  // Listings come in the system's order; sorted first, languages with equal
  // display names keep one order everywhere.
  std::sort(names.begin(), names.end(), [](const String& a, const String& b) { return CompareText(a, b) < 0; });
  // Only the refusals are reset; FLanguages keeps what it held, so each Scan adds its languages to
  // the list.
  FRefused.clear();
  for (const String& name : names) {
    TLanguageFailure refused;
    // A null result with an empty FileName means the file had no language magic and is dropped
    // silently; a filled FileName means a damaged language file.
    if (auto language = OpenLanguageFile(folder + name, &refused)) {
      FLanguages.push_back(std::move(language));
    } else if (!refused.FileName.empty()) {
      FRefused.push_back(std::move(refused));
    }
  }
  Sort();
}

void TLanguageManager::AddLanguage(std::unique_ptr<TLanguage> Language) {
  if (!Language) return;
  FLanguages.push_back(std::move(Language));
  Sort();
}

void TLanguageManager::Sort() {
  // The selected language is remembered by pointer because the sort moves positions; unique_ptr
  // keeps each object in place. With English selected at 0, adding Deutsch moves English to 1 and
  // FCurrent becomes 1.
  TLanguage* current = CurrentLanguage();
  // stable_sort keeps languages with equal display names in the order they arrived, which Scan
  // made the file-name order.
  std::stable_sort(FLanguages.begin(), FLanguages.end(),
                   [](const auto& a, const auto& b) { return WideCompareText(a->DisplayName, b->DisplayName) < 0; });
  // With nothing selected, current is null, no entry matches and FCurrent stays -1.
  FCurrent = -1;
  for (int i = 0; i < LanguageCount(); ++i)
    if (FLanguages[i].get() == current) FCurrent = i;
}

// Listeners, OnSelected, OnFailed and the listener id counter are kept.
void TLanguageManager::Clear() {
  FLanguages.clear();
  FRefused.clear();
  FTexts.Clear();
  FBindings.clear();
  FCurrent = -1;
}

TLanguage* TLanguageManager::Language(int Index) const {
  return Index >= 0 && Index < LanguageCount() ? FLanguages[Index].get() : nullptr;
}

int TLanguageManager::IndexOfName(const WideString& DisplayName) const {
  for (int i = 0; i < LanguageCount(); ++i)
    if (WideSameText(FLanguages[i]->DisplayName, DisplayName)) return i;
  return -1;
}

int TLanguageManager::IndexOfCode(const String& Code) const {
  for (int i = 0; i < LanguageCount(); ++i)
    if (AnsiSameText(FLanguages[i]->Code, Code)) return i;
  return -1;
}

bool TLanguageManager::SelectLanguage(int Index, const String& Module) {
  if (!Language(Index)) {
    const int english = IndexOfName(u"English");
    if (english < 0) return false;
    Index = english;
  }
  // A module name forces a reload of the selected language; without one, nothing happens,
  // returning false with no notification.
  if (Index == FCurrent && Module.empty()) return false;

  TLanguage& language = *FLanguages[Index];
  // Texts land in a local first, so a throw below leaves FTexts, FBindings and FCurrent as they
  // were.
  TLanguageTexts texts;
  try {
    language.LoadDetails();
    language.LoadTexts(Module, texts);
  } catch (const Exception& e) {
    // Damaged, gone since the scan, or more than a language may hold: what
    // the user has now stays.
    if (OnFailed) OnFailed(language.FailureOf(e));
    return false;
  }
  FTexts.Clear();
  FTexts.SetCapacity(static_cast<int>(texts.Texts.size()));
  for (const WideString& text : texts.Texts) FTexts.Add(text);
  FBindings.clear();
  // A binding is a position in Names used as an index into Texts; a name past the end of Texts is
  // bound, but TranslateIndex gives Default for it.
  for (size_t i = 0; i < texts.Names.size(); ++i) {
    const String& name = texts.Names[i];
    // Names with ";" mark comment lines of the language's authors.
    if (name.empty() || name.find(';') != String::npos) continue;
    // Upper-casing makes lookups case-blind and try_emplace keeps the first: "OK" at 3 and "ok" at
    // 7 give "OK" -> 3.
    FBindings.try_emplace(AnsiUpperCase(name), static_cast<int>(i));
  }
  // Set only after texts and bindings are in place, so the colour lookup below already reads the
  // new language.
  FCurrent = Index;

  RefreshColorNames([this](const String& name) -> std::optional<WideString> {
    const int index = FindTextIndex(name);
    // A negative index covers both -1 (unbound name) and -2 (no languages).
    if (index < 0 || index >= TextCount()) return std::nullopt;
    return FTexts.Get(index);
  });
  // OnSelected runs before Notify so lookups are ready when listeners re-read their texts.
  if (OnSelected) OnSelected();
  Notify();
  return true;
}

bool TLanguageManager::SelectLanguageByName(const WideString& DisplayName, const String& Module) {
  const int index = IndexOfName(DisplayName);
  // An unknown name returns false here instead of reaching SelectLanguage's English fallback.
  return index >= 0 && SelectLanguage(index, Module);
}

bool TLanguageManager::SelectLanguageByCode(const String& Code, const String& Module) {
  const int index = IndexOfCode(Code);
  return index >= 0 && SelectLanguage(index, Module);
}

WideString TLanguageManager::TranslateIndex(int Index, const WideString& Default) const {
  return Index >= 0 && Index < TextCount() ? FTexts.Get(Index) : Default;
}

WideString TLanguageManager::Translate(const String& Name, const WideString& Default) const {
  return TranslateIndex(FindTextIndex(Name), Default);
}

int TLanguageManager::FindTextIndex(const String& Name) const {
  // -2 tells "no languages at all" apart from an unbound name; both are negative, so Translate
  // gives Default for either.
  if (FLanguages.empty()) return -2;
  const auto found = FBindings.find(AnsiUpperCase(Name));
  return found == FBindings.end() ? -1 : found->second;
}

String TLanguageManager::FontName(int Index, int K) const {
  TLanguage* language = Language(Index);
  if (language) language->EnsureDetails();
  if (!language || K < 0 || K >= static_cast<int>(language->FontNames.size())) return kDefaultFontName;
  return language->FontNames[K];
}

int TLanguageManager::FontSize(int Index, int K) const {
  TLanguage* language = Language(Index);
  if (language) language->EnsureDetails();
  if (!language || K < 0 || K >= static_cast<int>(language->FontSizes.size())) return kDefaultFontSize;
  return language->FontSizes[K];
}

double TLanguageManager::CurrentFontScale() const {
  const TLanguage* language = CurrentLanguage();
  return language ? language->FontScale : 1.0;
}

int TLanguageManager::ScaleFontSize(int DesignSize) const {
  // The product is a double, and the clamp brings a result beyond int back to its limits: 11 at
  // 1.5 is 16.5, rounded to 16.
  const std::int64_t size = Round(DesignSize * CurrentFontScale());
  return static_cast<int>(
      std::clamp<std::int64_t>(size, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int TLanguageManager::RegisterListener(TListener Listener) {
  // Ids count up from 1.
  const int id = FNextListenerId++;
  FListeners.emplace_back(id, std::move(Listener));
  return id;
}

void TLanguageManager::UnregisterListener(int Id) {
  // An id not registered removes nothing.
  std::erase_if(FListeners, [Id](const auto& entry) { return entry.first == Id; });
}

void TLanguageManager::Notify() {
  // A copy: listeners may come and go while they are told.
  const auto listeners = FListeners;
  std::exception_ptr first;
  for (const auto& told : listeners) {
    const int id = told.first;
    // A listener unregistered by an earlier one in this round is skipped; one registered during
    // the round is not in the copy and waits for the next change.
    const bool stillThere =
        std::any_of(FListeners.begin(), FListeners.end(), [id](const auto& entry) { return entry.first == id; });
    if (!stillThere || !told.second) continue;
    try {
      told.second();
    } catch (...) {
      try {
        // When the handler itself throws, the first such exception is kept and the remaining
        // listeners still run.
        HandleEventException(nullptr, std::current_exception());
      } catch (...) {
        if (!first) first = std::current_exception();
      }
    }
  }
  // Later exceptions are dropped; only the first reaches the caller.
  if (first) std::rethrow_exception(first);
}

// The bar's information dialog in German: every text of its blocks comes from
// the language, and a component without a version shows none.
#include "launcher/ov3info_win.h"

#include <gtest/gtest.h>

#include "kem3/controls/kemlout_win.h"
#include "kem3/controls/kemplist_win.h"
#include "kem3/dialogs/keminfo_win.h"
#include "kem3/framework/kemexe.h"
#include "kem3/framework/kemhi_win.h"
#include "kem3/framework/kemlan.h"
#include "platform/app_scope_win.h"
#include "platform/files.h"
#include "support/modal_answer_win.h"
#include "support/temp_dir.h"

namespace {

TEST(BarInformationWin, InGermanEveryTextComesFromTheLanguage) {
  TempDir dir;
  ForceDirectories(dir.file("Language"));
  for (const char* name : {"ov3english.lan", "ov3german.lan"})
    CopyFileTo(GetExeDir() + "Language\\" + name, dir.file("Language\\") + name);
  // The tests' own hook library, beside the tests, names itself as at start-up.
  SetProgramFileName("");
  BindHookLibrary();
  ASSERT_TRUE(HookLibraryLoaded());
  SetProgramFileName(dir.file("ov3.exe"));
  TAppScope app;
  InitLanguages();
  ASSERT_TRUE(SelectLanguageByCode("DE"));

  std::wstring shown;
  modal_answer::AnswerWhenShown<TdInformation>([&](TdInformation& dialog) {
    for (int i = 0; i < dialog.plInfo->Count(); ++i) {
      const WideString caption = dialog.plInfo->Items(i)->Caption();
      shown.append(caption.begin(), caption.end()).append(L"|");
    }
    for (TKemLayout* layout : dialog.Layouts)
      for (const auto& p : layout->Paragraphs()) shown.append(p->Text().begin(), p->Text().end()).append(L"|");
    modal_answer::PressKey(dialog, VK_ESCAPE);
  });
  ShowBarInformation();
  ASSERT_FALSE(shown.empty());
  // The tests carry no version resource: no version line, not an empty one.
  EXPECT_EQ(shown.find(L"{tl}Version  {tr}"), std::wstring::npos);
  for (const wchar_t* german : {L"Windows-Hook-Bibliothek", L"Ziehen und Ablegen", L"Datenzugriffskomponenten",
                                L"Copyright (c) 2003-2026 Die Orvanel-Entwickler"})
    EXPECT_NE(shown.find(german), std::wstring::npos) << german;
  DoneLanguages(false);
  SetProgramFileName("");
  FreeHookLibrary();
  ClearInfoEntries();
}

}  // namespace

// The bar's information dialog: the program's entry (title, version, the name
// picture, notice and translations) and the drag-and-drop support's entry.
#include "launcher/ov3info_win.h"

#include <cstring>
#include <vector>

#include "kem3/dialogs/keminfo_win.h"
#include "kem3/framework/kemlan.h"
#include "platform/sysutils.h"
#include "platform/unicode_convert.h"
#include "platform/winapi_win.h"

String ProgramVersionText() {
  HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(1), reinterpret_cast<LPCWSTR>(RT_VERSION));
  HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
  const auto* data = static_cast<const char*>(loaded ? LockResource(loaded) : nullptr);
  if (!data) return {};
  const DWORD size = SizeofResource(nullptr, resource);
  // The fixed part follows its signature, aligned to four bytes.
  for (DWORD pos = 0; pos + sizeof(VS_FIXEDFILEINFO) <= size; pos += 4) {
    VS_FIXEDFILEINFO info;
    std::memcpy(&info, data + pos, sizeof info);
    if (info.dwSignature != 0xFEEF04BD) continue;
    return IntToStr(HIWORD(info.dwFileVersionMS)) + "." + IntToStr(LOWORD(info.dwFileVersionMS)) + "." +
           IntToStr(HIWORD(info.dwFileVersionLS)) + "." + IntToStr(LOWORD(info.dwFileVersionLS));
  }
  return {};
}

void ShowBarInformation() {
  // Registered at every opening: the texts follow the language chosen since.
  ClearInfoEntries();
  const WideString version = Translate("TdInformation_Version", u"Version");
  const WideString notice = Translate("TdInformation_Copyright", u"Copyright (c) 2003-2026 The Orvanel developers");
  // A program without its version resource shows no version line rather than an empty one.
  const String programVersion = ProgramVersionText();
  std::vector<WideString> lines{u"{pm res:ov3text}", notice};
  if (!programVersion.empty()) lines.insert(lines.begin(), version + u" " + Utf8ToWide(programVersion));
  SetProgramInfo(u"Orvanel", lines, true, "");
  AddLibraryInfo(Translate("TdInformation_DragDrop", u"Drag and drop"), {version + u" 4.0", notice}, "");
  ShowInformation(true, false, true, "INFOSTD");
}

// Notifications, status texts and function names of the hook-library binding.
#include "kem3/framework/kemhi.h"

#include "kem3/framework/kemlan.h"
#include "platform/format.h"
#include "platform/sysutils.h"
#include "platform/unicode_convert.h"

const char* const HookFunctionNames[HookFunctionCount] = {
    "hlGetTitle",    "hlGetCopyright", "hlGetVersion",   "mhInstallHook",  "mhRemoveHook",
    "mhSetArea",     "mhGetArea",      "mhAssumeInside", "mhMoveEvents",   "mhMenuScroll",
    "khInstallHook", "khRemoveHook",   "khSetHotkey",    "khRemoveHotkey", "khClearHotkeys",
};

int HookEventKind(std::uintptr_t wparam) { return static_cast<int>(wparam & 0xF); }

String HookStatusText(int status, std::uint32_t errorCode, const String& library) {
  switch (status) {
    case hlsNoResources:
      return "No available hook resources.";
    case hlsCreateMapping:
      return "Failed to create file mapping. " + IntToStr(errorCode);
    case hlsMapView:
      return "Failed to map view of file. " + IntToStr(errorCode);
    case hlsSetHook: {
      // A program folder deep in the file system is the usual cause, and one
      // the user can mend.
      const WideString name = Utf8ToWide(library.empty() ? String("kem3.dll") : library);
      if (static_cast<int>(name.size()) > kHookLibraryMaxPath)
        return WideToUtf8(
            WideFormatOrError(Translate("Hook_PathTooLong",
                                        u"The hook library %s cannot set its hook: its path is longer than the %d "
                                        u"characters Windows allows for it. Move Orvanel to a folder with a "
                                        u"shorter path."),
                              {FormatArg(name), FormatArg(kHookLibraryMaxPath)}));
      return WideToUtf8(
          WideFormatOrError(Translate("Hook_SetFailed", u"The hook library %s cannot set its hook (system error %d)."),
                            {FormatArg(name), FormatArg(static_cast<std::int64_t>(errorCode))}));
    }
    default:
      return String();
  }
}

void CheckHookStatus(int status, std::uint32_t errorCode, const String& library) {
  String text = HookStatusText(status, errorCode, library);
  if (!text.empty()) throw EKemHookError(std::move(text));
}

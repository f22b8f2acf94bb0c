// The messages the bar posts to its own window, to act once the code that
// posted one is done, so creation, a drop or a save never stops at a note.
// One list, so that no two share a number.
#pragma once
#include <windows.h>

// A failed save, or a contents file set aside.
constexpr UINT kReportSaveFailure = WM_APP + 1;
// A hook that could not be installed.
constexpr UINT kReportHookFailure = WM_APP + 2;
// The note on a cut drop, once the drop is over.
constexpr UINT kReportDropLeftOut = WM_APP + 16;
// The editor of a dropped icon, once the drop is over.
constexpr UINT kEditDroppedIcons = WM_APP + 17;
// A chosen language that does not read, once the bar stands.
constexpr UINT kReportLanguageFailure = WM_APP + 24;
// A refused skin, once the bar stands.
constexpr UINT kReportSkinRefused = WM_APP + 25;

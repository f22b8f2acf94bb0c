// Launching icons and batches; the panel's launch rules.
#include "launcher/ov3launch.h"

#include <cstdint>

#include "kem3/framework/kemxml.h"
#include "launcher/ov3contents.h"
#include "platform/sysutils.h"

// A program icon opens its application's filename with its parameters and folder. A batch launches
// each icon whose id is in its "ids" list and that is found in Groups, passing Nested as true, so
// a batch inside a batch starts nothing and the recursion stays one level deep.
void LaunchIcon(const TKemXmlTag* Icon, bool Nested, const TKemXmlTag* Groups, IShellLauncher& Shell) {
  if (Icon == nullptr) return;
  const TKemXmlTag* application = Icon->FindPath("application");
  if (!SameText(Icon->ReadAttr("type", "program"), "batch")) {
    if (application == nullptr) return;
    Shell.Open(application->ReadAttr("filename"), application->ReadAttr("parameters"), application->ReadAttr("folder"));
    return;
  }
  if (Nested || application == nullptr) return;
  // An id that does not parse becomes -1 and is looked up as such. With no Groups, no member is
  // launched.
  for (const String& piece : SplitBatchIds(application->ReadAttr("ids")))
    if (const TKemXmlTag* found = Groups != nullptr ? FindIconById(Groups, StrToInt64Def(piece, -1)) : nullptr)
      LaunchIcon(found, true, Groups, Shell);
}

TIconPanelStep IconClickStep(bool DoubleClick, bool SingleClickSetting, bool ItemSelected) {
  TIconPanelStep step;
  // Launches only when the click kind differs from the single-click setting: a double click with
  // the setting off, or a single click with it on.
  if (ItemSelected && DoubleClick != SingleClickSetting) {
    step.Command = ipcLaunch;
    step.CloseHint = true;
  }
  return step;
}

TIconPanelStep IconKeyPressStep(WideChar Key, TShiftState Shift, bool ItemSelected) {
  TIconPanelStep step;
  // With Shift, Alt or Ctrl held, the key is left unhandled and not consumed.
  if (!(Shift * TShiftState{ssShift, ssAlt, ssCtrl}).empty()) return step;
  // Enter (13) is always consumed, and launches only when an item is selected. Escape (27) clears
  // the selection but is not consumed.
  if (Key == 13) {
    step.ConsumeKey = true;
    if (ItemSelected) step.Command = ipcLaunch;
  } else if (Key == 27) {
    step.Command = ipcClearSelection;
  }
  return step;
}

TIconPanelStep IconAcceleratorStep(int Count) {
  TIconPanelStep step;
  // One matching accelerator launches at once; several only select, so the user can pick among
  // them.
  step.Command = Count == 1 ? ipcLaunch : ipcSelect;
  return step;
}

// The message box telling of a language file that was not used.
#include "kem3/framework/kemlan.h"
#include "kem3/framework/kemlanfail.h"
#include "platform/application_win.h"

void ShowLanguageFailure() {
  TLanguageFailure failure;
  if (!Application || !TakeLanguageFailure(failure)) return;
  const int current = CurrentLanguageIndex();
  Application->MessageBox(LanguageFailureText(failure, current < 0, LanguageDisplayName(current)),
                          LanguageFailureCaption(), MB_OK | MB_ICONWARNING);
}

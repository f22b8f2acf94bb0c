// What the user is told of a language file that was not used: which file,
// why, and what the program shows instead.
#pragma once
#include "kem3/framework/kemlanfile.h"
#include "platform/types.h"

WideString LanguageFailureCaption();
// BuiltIn: no language is selected, and the program shows its built-in
// texts; otherwise the selected language (its display name) stays.
WideString LanguageFailureText(const TLanguageFailure& Failure, bool BuiltIn, const WideString& Selected);

// Windows: shows the language failure waiting (TakeLanguageFailure) in a
// message box; nothing when there is none.
void ShowLanguageFailure();

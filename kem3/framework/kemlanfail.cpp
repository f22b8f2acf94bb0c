// The texts telling of a language file that was not used, from the selected
// language when there is one (the program's own English otherwise).
#include "kem3/framework/kemlanfail.h"

#include "kem3/framework/kemlan.h"
#include "platform/format.h"
#include "platform/unicode_convert.h"

WideString LanguageFailureCaption() { return Translate("Language_Failed_Caption", u"Language file"); }

WideString LanguageFailureText(const TLanguageFailure& Failure, bool BuiltIn, const WideString& Selected) {
  // The reader's own words stay beside the reason: they say where the file
  // went wrong, for whoever mends it.
  const WideString detail = Utf8ToWide(Failure.Message);
  const WideString why =
      Failure.OverBudget
          ? WideFormatOrError(Translate("Language_Failed_TooLarge", u"it holds more than a language file may (%s)."),
                              {FormatArg(detail)})
          : WideFormatOrError(Translate("Language_Failed_Unreadable", u"it cannot be read (%s)."), {FormatArg(detail)});
  const WideString file = Utf8ToWide(Failure.FileName.empty() ? Failure.Code : Failure.FileName);
  WideString text = WideFormatOrError(Translate("Language_Failed", u"The language file %s cannot be used: %s"),
                                      {FormatArg(file), FormatArg(why)});
  text += u"\n\n";
  text += BuiltIn
              ? Translate("Language_Failed_BuiltIn",
                          u"Orvanel shows its built-in texts. The language chosen in the settings stays chosen and "
                          u"applies again once the file is mended.")
              : WideFormatOrError(Translate("Language_Failed_Stays", u"The language stays %s."), {FormatArg(Selected)});
  return text;
}

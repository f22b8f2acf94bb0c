// The result of a drop told to its source after the drop is over. A target
// that settles a drop later (an editor opens on what was dropped) asks the
// source's data object for an asynchronous operation; a source that allows
// one hears the real effect when the target knows it, and goes on meanwhile.
#pragma once
#include <ole2.h>
#include <shldisp.h>
#include <shlobj.h>

#include "platform/comptr_win.h"

class TDropReport {
 public:
  TDropReport() = default;
  // Starts the operation when the source's data object allows one; else the
  // report stays empty and the source keeps the effect the drop gave it.
  explicit TDropReport(IDataObject* Source);
  TDropReport(TDropReport&& Other) noexcept;
  TDropReport& operator=(TDropReport&& Other) noexcept;
  TDropReport(const TDropReport&) = delete;
  TDropReport& operator=(const TDropReport&) = delete;
  // Ends the operation: the source hears the effect set, DROPEFFECT_NONE when
  // none was (the drop came to nothing, or the target went first).
  ~TDropReport() { End(); }

  bool Started() const { return static_cast<bool>(FSource); }
  void SetEffect(DWORD Effect) { FEffect = Effect; }

 private:
  void End() noexcept;
  TComPtr<IDataObjectAsyncCapability> FSource;
  DWORD FEffect = DROPEFFECT_NONE;
};

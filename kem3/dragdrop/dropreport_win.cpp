// A drop's result told to a source that allows an asynchronous operation.
#include "kem3/dragdrop/dropreport_win.h"

#include <utility>

// Each failed step leaves FSource empty, so only an operation that was started is ever ended.
TDropReport::TDropReport(IDataObject* Source) {
  if (!Source) return;
  TComPtr<IDataObjectAsyncCapability> async;
  if (FAILED(Source->QueryInterface(IID_IDataObjectAsyncCapability, reinterpret_cast<void**>(async.Put()))) || !async)
    return;
  WINBOOL allowed = FALSE;
  if (FAILED(async->GetAsyncMode(&allowed)) || !allowed) return;
  if (FAILED(async->StartOperation(nullptr))) return;
  FSource = std::move(async);
}

// The moved-from report keeps no source and no effect, so its destructor ends nothing.
TDropReport::TDropReport(TDropReport&& Other) noexcept
    : FSource(std::move(Other.FSource)), FEffect(std::exchange(Other.FEffect, DROPEFFECT_NONE)) {}

TDropReport& TDropReport::operator=(TDropReport&& Other) noexcept {
  if (this != &Other) {
    // An operation this report already holds is ended first, with its own effect.
    End();
    FSource = std::move(Other.FSource);
    FEffect = std::exchange(Other.FEffect, DROPEFFECT_NONE);
  }
  return *this;
}

void TDropReport::End() noexcept {
  if (!FSource) return;
  // Moved out first, so FSource is empty before EndOperation and End ends an operation at most
  // once.
  const TComPtr<IDataObjectAsyncCapability> source = std::move(FSource);
  source->EndOperation(S_OK, nullptr, FEffect);
}

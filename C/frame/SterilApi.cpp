/* The sterilisation module's forwarders. */
#include "C/frame/SterilApi.h"

#include "C/frame/OptionalModules.h"

namespace {

template <typename... A>
int Steril(int ordinal, A... args)
{
  return ForwardModuleEntryHelp<int32_t>(MODULE_STERIL, ordinal, args...);
}

}  // namespace

int SterilApi3(HWND mainWnd, int32_t patient) { return Steril(3, mainWnd, patient); }
int SterilApi7(HWND mainWnd) { return Steril(7, mainWnd); }
int SterilApi19(HWND mainWnd) { return Steril(19, mainWnd); }
int SterilApi12(HWND mainWnd) { return Steril(12, mainWnd); }
int SterilApi9(HWND mainWnd, int32_t patient) { return Steril(9, mainWnd, patient); }
int SterilApi8(HWND window, const soinW *ligne) { return Steril(8, window, ligne); }

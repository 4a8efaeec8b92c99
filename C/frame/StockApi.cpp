/* The stock module's forwarders. */
#include "C/frame/StockApi.h"

#include "C/frame/OptionalModules.h"

namespace {

template <typename... A>
int Stock(int ordinal, A... args)
{
  return ForwardModuleEntry<int32_t>(MODULE_STOCK, ordinal, args...);
}
template <typename... A>
int StockH(int ordinal, A... args)
{
  return ForwardModuleEntryHelp<int32_t>(MODULE_STOCK, ordinal, args...);
}

}  // namespace

int StockApi3(HWND mainWnd, int32_t patient) { return StockH(3, mainWnd, patient); }
int StockApi4(HWND window, const char *codeActe) { return StockH(4, window, codeActe); }
int StockApi5(HWND window, const NactePara *acte) { return Stock(5, window, acte); }
int StockApi6(HWND window, const NactePara *ancien, const NactePara *nouveau)
{
  return Stock(6, window, ancien, nouveau);
}
int StockApi28(HWND window, const NactePara *ancien, const char *nouveauCode)
{
  return Stock(28, window, ancien, nouveauCode);
}
int StockApi7(HWND mainWnd) { return StockH(7, mainWnd); }
int StockApi8(HWND window, const soinW *ligne) { return StockH(8, window, ligne); }
int StockApi9(HWND mainWnd, int32_t patient) { return StockH(9, mainWnd, patient); }
int StockApi10(HWND window, const soinW *ligne) { return Stock(10, window, ligne); }
int StockApi11(HWND mainWnd, int32_t patient) { return StockH(11, mainWnd, patient); }
int StockApi12(HWND mainWnd) { return StockH(12, mainWnd); }
int StockApi13(HWND window, int32_t patient) { return Stock(13, window, patient); }
int StockApi14(HWND window, const NactePara *acte) { return Stock(14, window, acte); }
int StockApi15(HWND window, int flags) { return StockH(15, window, (int32_t)flags); }
int StockApi16(HWND window, const soinW *avant, const soinW *apres) { return Stock(16, window, avant, apres); }
int StockApi17(HWND window, const soinW *ligne) { return StockH(17, window, ligne); }
int StockApi18(HWND mainWnd, int32_t patient) { return StockH(18, mainWnd, patient); }
int StockApi19(HWND mainWnd) { return StockH(19, mainWnd); }
int StockApi21(HWND window, const soinW *ligne) { return Stock(21, window, ligne); }
int StockApi23(HWND window, int32_t patient) { return Stock(23, window, patient); }
int StockApi24(HWND window, const NactePara *acte) { return StockH(24, window, acte); }
int StockApi25(HWND list, const NactePara *acte) { return StockH(25, list, acte); }
int StockApi26(HWND window, int flags) { return StockH(26, window, (int32_t)flags); }
int StockApi27(INT_PTR first, INT_PTR second) { return StockH(27, first, second); }

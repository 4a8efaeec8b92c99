/* The web-link module's forwarders. */
#include "C/frame/WebApi.h"

#include "C/frame/OptionalModules.h"

namespace {

template <typename... A>
int Web(int ordinal, A... args)
{
  return ForwardModuleEntry<int32_t>(MODULE_WEB, ordinal, args...);
}

}  // namespace

int IsWebApiAvailable(void) { return OptionalModulePresence(MODULE_WEB); }
int WebIsActifCabinet(int practice) { return Web(21, (int32_t)practice); }
int WebApi23(HWND mainWnd, int practice) { return Web(23, mainWnd, (int32_t)practice); }
int WebApi24(int practice, char *address, int mode) { return Web(24, (int32_t)practice, address, (int32_t)mode); }
int WebApi30(HWND mainWnd, int practice) { return Web(30, mainWnd, (int32_t)practice); }
int WebApi32(HWND mainWnd, int32_t patient, int mode) { return Web(32, mainWnd, patient, (int32_t)mode); }
void TermWebApi(void) {}

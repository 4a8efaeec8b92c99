/* The imaging bridge's forwarders. */
#include "C/frame/ImagingApi.h"

#include "C/frame/OptionalModules.h"

namespace {

template <typename... A>
int Bridge(int ordinal, A... args)
{
  // The entry's signature is deduced from the arguments, so each forwarder must pass exactly the
  // types its entry expects.
  return ForwardModuleEntry<int32_t>(MODULE_IMAGING, ordinal, args...);
}

}  // namespace

int IsImagingApiAvailable(void) { return OptionalModulePresence(MODULE_IMAGING); }
int ImagingApi30(void) { return Bridge(30); }
int ImagingApi40(const char *const t[20])
{
  // The twenty elements are read before the call, so a null array has to answer 0 here.
  if (!t) return 0;
  return Bridge(40, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10], t[11], t[12], t[13], t[14],
                t[15], t[16], t[17], t[18], t[19]);
}
int ImagingApi50(const char *patient) { return Bridge(50, patient); }
int ImagingApi70(int mode, const char *name) { return Bridge(70, (int32_t)mode, name); }

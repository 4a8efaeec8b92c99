/* The communication kernel object. */
#include "maker/TaToKernelWrap/TaToKernelWrap.h"

// Keeps a stopped flag on one shared object, built on first use.
int CTaCommWrap::CommStop(void)
{
  stopped_ = 1;
  return 1;
}

CTaCommWrap &KernelWrap(void)
{
  static CTaCommWrap wrap;
  return wrap;
}

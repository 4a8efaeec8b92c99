/* The components' answers turned into the program's. */
#include "CX/ComError.h"

#include <stdio.h>

#include "C/frame/BstrText.h"
#include "C/frame/Log.h"

// Turns a component's HRESULT into an exception or a 1/0 answer, and a caught exception into a log
// line.
int ComAnswer(HRESULT hr, const IID &iid)
{
  if (FAILED(hr)) throw TalvoComError(hr, iid);
  return hr == S_OK ? 1 : 0;
}

void LogComError(const char *where, const TalvoComError &error)
{
  // A GUID in braces takes 38 characters plus the terminator.
  wchar_t iid[40] = L"";
  StringFromGUID2(error.Interface(), iid, 40);
  char code[16];
  snprintf(code, sizeof code, "0x%08lX", (unsigned long)error.Error());
  LOG(ERROR) << (where ? where : "") << " : COM error " << code << " on " << NarrowFromWide(iid);
}

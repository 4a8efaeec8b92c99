/* Temporary body of the act-to-care-line rules: not built yet. (Alone in its
 * file, so that a test may link a recording stand-in in its place.) */
#include "C/care/ActPHisto.h"

#include "C/frame/Pending.h"

int ActP_to_histo(HWND, NactePara *, soinW *, soinW2 *, const char *, const char *, int mode, void *, int32_t)
{
  return TALVO_PENDING_ARG("ActP_to_histo", mode);
}

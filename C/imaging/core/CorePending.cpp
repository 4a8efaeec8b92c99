/* Temporary bodies of the imaging core: the implant outlines of the
 * annotation layer (kind 7 is kept, turned and bounded by nothing). */
#include "C/frame/Pending.h"
#include "C/imaging/core/Dessin.h"

void RotateImplantObject(int code, void *, int, int, int) { TALVO_PENDING_ARG("RotateImplantObject", code); }
void PrintImplantObject(HDC, const RECT *, int code, int, int, const void *, int)
{
  TALVO_PENDING_ARG("PrintImplantObject", code);
}
int ImplantBounds(const void *, int, RECT *rect)
{
  if (rect) SetRectEmpty(rect);
  return TALVO_PENDING("ImplantBounds");
}

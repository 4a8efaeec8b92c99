/* Entry of the drawing library: the module, the highest graphic code and
 * the graphic codes of CCAM codes. */
#include <string.h>

#include "maker/qschm32/QschmInterne.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

extern "C" int __stdcall Qschm_CodeMax(void) { return QSCHM_CODE_MAX; }

/* The graphic code the library draws for a CCAM code, 0 for none: the
 * implant acts (LBLD) as implants, the prosthetic acts on teeth (HBLD) as
 * crowns. The callers pass the 7-character code (NUL-padded). */
extern "C" int __stdcall Qschm_CodeCCAM(const char *code)
{
  if (!code) return 0;
  if (strncmp(code, "LBLD", 4) == 0) return QSCHM_CODE_IMPLANT;
  if (strncmp(code, "HBLD", 4) == 0) return QSCHM_CODE_COURONNE;
  return 0;
}

/* 1 when the CCAM code draws as an element of a bridge (a crown code that
 * the line's bridge mark places on several teeth): the HBLD codes. */
extern "C" int __stdcall Qschm_CcamElement(const char *code)
{
  return code && strncmp(code, "HBLD", 4) == 0;
}

/* Places the drawing of a CCAM-coded care line (618-byte history line) on
 * the position 8q + t: its code becomes the CCAM code's graphic code, and on
 * a bridge line (mark 'O' at byte 226) every tooth but the line's own first
 * tooth (byte 16) becomes an intermediate element. Colour kept. 1 when the
 * code was changed. */
extern "C" int __stdcall Qschm_PlaceDessin(const void *ligne, int position, int *code, COLORREF *colour)
{
  if (!ligne || !code) return 0;
  const BYTE *l = (const BYTE *)ligne;
  int c = Qschm_CodeCCAM((const char *)l + 261);
  if (!c) return 0;
  *code = c;
  int z = l[16], q = z / 10 - 1, t = z % 10 - 1;
  if (q >= 4) q -= 4;
  if (l[226] == 'O' && Qschm_CcamElement((const char *)l + 261) && 8 * q + t != position) *code = QSCHM_CODE_INTERMEDIAIRE;
  return 1;
}
extern "C" int __stdcall Qschm_PlaceDessinDouble(const void *ligne, int position, int *code, COLORREF *colour)
{
  return Qschm_PlaceDessin(ligne, position, code, colour);
}

/* The library's selection of teeth and its allowed-tooth marks (one set per
 * process, as the chart shows one mouth), and the redraw of a tooth. */
#include "maker/qschm32/QschmInterne.h"

namespace {
DWORD g_selection;     /* bit 8q + t */
DWORD g_permises;      /* allowed for the chosen act */
int g_marquesActives;  /* allowed marks are set: the others refuse a drag */

DWORD Bit(int q, int t) { return 1u << (8 * q + t); }

/* Invalidates the tooth's box in a schema window of either layout. */
void InvalideDent(HWND window, int q, int t, int dbl)
{
  QschmDent d;
  RECT client;
  if (!IsWindow(window) || !QschmGeometrie(q, t, dbl, &d) || !GetClientRect(window, &client)) return;
  HDC dc = GetDC(window);
  if (!dc) return;
  const int saved = SaveDC(dc);   /* the DC put back as it was, as for a point */
  QschmMapping(dc, &client, dbl);
  RECT r = d.boite;
  InflateRect(&r, 20, 20);
  LPtoDP(dc, (POINT *)&r, 2);
  RestoreDC(dc, saved);
  ReleaseDC(window, dc);
  InvalidateRect(window, &r, FALSE);
}
}  // namespace

int QschmEstSelectionnee(int q, int t) { return QschmPositionValide(q, t) && (g_selection & Bit(q, t)) != 0; }
int QschmEstPermise(int q, int t) { return QschmPositionValide(q, t) && (g_permises & Bit(q, t)) != 0; }

extern "C" int __stdcall Qschm_PrepareFenetre(HWND window)
{
  if (!IsWindow(window)) return 0;
  InvalidateRect(window, NULL, FALSE);
  return 1;
}

extern "C" int __stdcall Qschm_EffaceSelection(HWND window)
{
  g_selection = 0;
  if (IsWindow(window)) InvalidateRect(window, NULL, FALSE);
  return 1;
}

extern "C" int __stdcall Qschm_EstSelectionnee(int q, int t) { return QschmEstSelectionnee(q, t); }

extern "C" int __stdcall Qschm_Selectionne(HWND window, int q, int t, int on)
{
  if (!QschmPositionValide(q, t)) return 0;
  if (on)
    g_selection |= Bit(q, t);
  else
    g_selection &= ~Bit(q, t);
  InvalideDent(window, q, t, 0);
  return 1;
}

extern "C" int __stdcall Qschm_EffacePermises(HWND window)
{
  g_permises = 0;
  g_marquesActives = 0;
  if (IsWindow(window)) InvalidateRect(window, NULL, FALSE);
  return 1;
}

extern "C" int __stdcall Qschm_MarquePermise(HWND window, int q, int t, int reserved)
{
  if (!QschmPositionValide(q, t)) return 0;
  g_permises |= Bit(q, t);
  g_marquesActives = 1;
  InvalideDent(window, q, t, 0);
  return 1;
}

/* A tooth accepts a drag (and is drawn normally) unless allowed marks are
 * set and it has none. */
extern "C" int __stdcall Qschm_AccepteGlisse(int q, int t)
{
  if (!QschmPositionValide(q, t)) return 0;
  return !g_marquesActives || QschmEstPermise(q, t);
}

extern "C" int __stdcall Qschm_RedessineSimple(HWND window, int q, int t)
{
  InvalideDent(window, q, t, 0);
  return QschmPositionValide(q, t);
}
extern "C" int __stdcall Qschm_RedessineDouble(HWND window, int q, int t)
{
  InvalideDent(window, q, t, 1);
  return QschmPositionValide(q, t);
}

/* Tests: the allowed-tooth marks now set (bit 8q + t), 0 when none. */
extern "C" DWORD __stdcall Qschm_PermisesPourTest(void) { return g_marquesActives ? g_permises : 0; }

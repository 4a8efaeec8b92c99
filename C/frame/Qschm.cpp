/* Binding of the drawing library by ordinal: one table of entries, filled
 * when the library is first needed (the chart and the act lists draw with it). */
#include "C/frame/Qschm.h"

#include "C/frame/Log.h"
#include "maker/ZERUDA32/ZERUDA32.h"

namespace {

struct TableQschm {
  int essaye;
  HMODULE module;
  FARPROC entrees[64];
};
TableQschm g_qschm;

FARPROC Entree(int ordinal)
{
  if (!QschmLoad() || ordinal <= 0 || ordinal >= 64) return NULL;
  return g_qschm.entrees[ordinal];
}

template <typename F> F Fn(int ordinal) { return (F)(void *)Entree(ordinal); }

}  // namespace

int QschmLoad(void)
{
  if (!g_qschm.essaye) {
    g_qschm.essaye = 1;
    g_qschm.module = Zeruda_LoadLibrary("qschm32.dll");
    if (!g_qschm.module) {
      LOG(WARNING) << "QschmLoad : qschm32.dll not loaded";
      return 0;
    }
    for (int i = 1; i < 64; i++) g_qschm.entrees[i] = GetProcAddress(g_qschm.module, MAKEINTRESOURCEA(i));
  }
  return g_qschm.module != NULL;
}

int QschmDessineActe(int ordinal, HDC dc, int q, int t, int code, int faces, COLORREF colour, int style, int flag)
{
  auto f = Fn<QschmDessineActeFn>(ordinal);
  return f ? f(dc, q, t, code, faces, colour, style, flag) : 0;
}
int QschmSymboleActe(HDC dc, int q, int t, int code, int faces, COLORREF dent, COLORREF lactee, COLORREF courante, int flag,
                     int vue)
{
  auto f = Fn<QschmSymboleActeFn>(QSCHM_ORD_SYMBOLE_ACTE);
  if (!f) return 0;
  const QschmCouleurRvb blocs[3] = {{GetRValue(dent), GetGValue(dent), GetBValue(dent)},
                                    {GetRValue(lactee), GetGValue(lactee), GetBValue(lactee)},
                                    {GetRValue(courante), GetGValue(courante), GetBValue(courante)}};
  return f(dc, q, t, code, faces, &blocs[0], &blocs[1], &blocs[2], flag, vue);
}
int QschmPrepareFenetre(HWND w)
{
  auto f = Fn<QschmFenetreFn>(QSCHM_ORD_PREPARE_FENETRE);
  return f ? f(w) : 0;
}
int QschmFond(int dbl, HDC dc, const RECT *rect)
{
  auto f = Fn<QschmFondFn>(dbl ? QSCHM_ORD_FOND_DOUBLE : QSCHM_ORD_FOND_SIMPLE);
  return f ? f(dc, rect) : 0;
}
int QschmPoint(int dbl, HWND w, int q, int t, int x, int y)
{
  auto f = Fn<QschmPointFn>(dbl ? QSCHM_ORD_POINT_DOUBLE : QSCHM_ORD_POINT_SIMPLE);
  return f ? f(w, q, t, x, y) : 0;
}
int QschmTestCouronne(int q, int t, int x, int y)
{
  auto f = Fn<QschmTestFn>(QSCHM_ORD_TEST_COURONNE);
  return f ? f(q, t, x, y) : 0;
}
int QschmTestRacine(int q, int t, int x, int y)
{
  auto f = Fn<QschmTestFn>(QSCHM_ORD_TEST_RACINE);
  return f ? f(q, t, x, y) : 0;
}
int QschmRedessine(int dbl, HWND w, int q, int t)
{
  auto f = Fn<QschmRedessineFn>(dbl ? QSCHM_ORD_REDESSINE_DOUBLE : QSCHM_ORD_REDESSINE_SIMPLE);
  return f ? f(w, q, t) : 0;
}
int QschmDentSuivante(int fdi, int cible)
{
  auto f = Fn<QschmDentSuivanteFn>(QSCHM_ORD_DENT_SUIVANTE);
  return f ? f(fdi, cible) : 0;
}
int QschmBoite(int dbl, int q, int t, RECT *out)
{
  auto f = Fn<QschmBoiteFn>(dbl ? QSCHM_ORD_BOITE_DOUBLE : QSCHM_ORD_BOITE_SIMPLE);
  if (f) return f(q, t, out);
  if (out) SetRectEmpty(out);
  return 0;
}
int QschmEtendue(int dbl, RECT *out)
{
  auto f = Fn<QschmEtendueFn>(dbl ? QSCHM_ORD_ETENDUE_DOUBLE : QSCHM_ORD_ETENDUE_SIMPLE);
  if (f) return f(out);
  if (out) SetRectEmpty(out);
  return 0;
}
int QschmCodeMax(void)
{
  auto f = Fn<QschmCodeMaxFn>(QSCHM_ORD_CODE_MAX);
  return f ? f() : 0;
}
int QschmEffaceFond(HDC dc, int dbl)
{
  auto f = Fn<QschmEffaceFondFn>(QSCHM_ORD_EFFACE_FOND);
  return f ? f(dc, dbl) : 0;
}
int QschmNotation(HDC dc, int dbl, int iso, int numeros, DWORD zones, DWORD surlignees, DWORD lactees)
{
  auto f = Fn<QschmNotationFn>(QSCHM_ORD_NOTATION);
  return f ? f(dc, dbl, iso, numeros, zones, surlignees, lactees) : 0;
}
int QschmBoiteZone(RECT *out, HDC dc, int zone, const RECT *rect)
{
  auto f = Fn<QschmBoiteZoneFn>(QSCHM_ORD_BOITE_ZONE);
  return f ? f(out, dc, zone, rect) : 0;
}
int QschmEffaceSelection(HWND w)
{
  auto f = Fn<QschmFenetreFn>(QSCHM_ORD_EFFACE_SELECTION);
  return f ? f(w) : 0;
}
int QschmEstSelectionnee(int q, int t)
{
  auto f = Fn<QschmDentFn>(QSCHM_ORD_EST_SELECTIONNEE);
  return f ? f(q, t) : 0;
}
int QschmSelectionne(HWND w, int q, int t, int on)
{
  auto f = Fn<QschmSelectionneFn>(QSCHM_ORD_SELECTIONNE);
  return f ? f(w, q, t, on) : 0;
}
int QschmEffacePermises(HWND w)
{
  auto f = Fn<QschmFenetreFn>(QSCHM_ORD_EFFACE_PERMISES);
  return f ? f(w) : 0;
}
int QschmAccepteGlisse(int q, int t)
{
  auto f = Fn<QschmDentFn>(QSCHM_ORD_ACCEPTE_GLISSE);
  return f ? f(q, t) : 0;
}
int QschmMarquePermise(HWND w, int q, int t)
{
  auto f = Fn<QschmMarquePermiseFn>(QSCHM_ORD_MARQUE_PERMISE);
  return f ? f(w, q, t, 0) : 0;
}
int QschmPlaceDessin(int dbl, const void *ligne, int position, int *code, COLORREF *colour)
{
  auto f = Fn<QschmPlaceDessinFn>(dbl ? QSCHM_ORD_PLACE_DESSIN_DOUBLE : QSCHM_ORD_PLACE_DESSIN);
  return f ? f(ligne, position, code, colour) : 0;
}
int QschmCodeCCAM(const char *code)
{
  auto f = Fn<QschmCodeCcamFn>(QSCHM_ORD_CODE_CCAM);
  return f ? f(code) : 0;
}
int QschmCcamElement(const char *code)
{
  auto f = Fn<QschmCodeCcamFn>(QSCHM_ORD_CCAM_ELEMENT);
  return f ? f(code) : 0;
}

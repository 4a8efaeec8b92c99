/* The binding of the tooth-drawing library qschm32.dll: loaded once on
 * first use and bound by ordinal (maker/qschm32/qschm32.h gives the
 * ordinals, the geometry and the part bits). Every wrapper does nothing and
 * answers 0 while its entry is unbound (the library missing). */
#ifndef FRAME_QSCHM_H
#define FRAME_QSCHM_H

#include <windows.h>

#include "maker/qschm32/qschm32.h"

/* 1 when the library is loaded (loads it on first call). */
int QschmLoad(void);

int QschmDessineActe(int ordinal, HDC dc, int q, int t, int code, int faces, COLORREF colour, int style, int flag);
/* #4 with the permanent-tooth, deciduous-tooth and act colours (handed to
 * the library as its three red, green, blue blocks). */
int QschmSymboleActe(HDC dc, int q, int t, int code, int faces, COLORREF dent, COLORREF lactee, COLORREF courante, int flag,
                     int vue);
int QschmPrepareFenetre(HWND w);
int QschmFond(int dbl, HDC dc, const RECT *rect);
int QschmPoint(int dbl, HWND w, int q, int t, int x, int y);
int QschmTestCouronne(int q, int t, int x, int y);
int QschmTestRacine(int q, int t, int x, int y);
int QschmRedessine(int dbl, HWND w, int q, int t);
int QschmDentSuivante(int fdi, int cible);
int QschmBoite(int dbl, int q, int t, RECT *out);
int QschmEtendue(int dbl, RECT *out);
int QschmCodeMax(void);
int QschmEffaceFond(HDC dc, int dbl);
int QschmNotation(HDC dc, int dbl, int iso, int numeros, DWORD zones, DWORD surlignees, DWORD lactees);
int QschmBoiteZone(RECT *out, HDC dc, int zone, const RECT *rect);
int QschmEffaceSelection(HWND w);
int QschmEstSelectionnee(int q, int t);
int QschmSelectionne(HWND w, int q, int t, int on);
int QschmEffacePermises(HWND w);
int QschmAccepteGlisse(int q, int t);
int QschmMarquePermise(HWND w, int q, int t);
int QschmPlaceDessin(int dbl, const void *ligne, int position, int *code, COLORREF *colour);
int QschmCodeCCAM(const char *code);
int QschmCcamElement(const char *code);

#endif

/* The notes of a tooth read and written in place over a chart child: the
 * list of the tooth's note lines (control 800) and the in-place edit of one
 * note (control 701, properties 1 and 2 the line's block and index, absent
 * for a new note). The edit's text is saved by the chart state
 * (EnregistreNoteSchema). Sizes are the program font's character cell:
 * the list 24 by 5 characters, the edit 48 by 5. */
#include <stdio.h>
#include <string.h>

#include "C/care/HistoLater.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Qschm.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ChartIds.h"

namespace {

const int LIGNES_VISIBLES = 5;

HFONT PoliceProgramme(void) { return GetAppHandles()->hFonts[2]; }

/* The program font's character cell. */
SIZE Cellule(void)
{
  const DWORD c = Zeruda_CharSize(PoliceProgramme());
  SIZE s = {(LONG)LOWORD(c), (LONG)HIWORD(c)};
  if (s.cx <= 0) s.cx = 7;
  if (s.cy <= 0) s.cy = 14;
  return s;
}

int EstNote(const soinW &s) { return memcmp(s.codeActe, "OBS", 3) == 0 || s.marqueObs == 'O'; }

/* The FDI number of a zone code as a position: quadrant digit 1-4 (5-8 less
 * 4), tooth digit 1-8. 0 when it is none. */
int PositionZone(int zone, int *q, int *t)
{
  int d = zone / 10, u = zone % 10;
  if (d >= 5 && d <= 8) d -= 4;
  if (d < 1 || d > 4 || u < 1 || u > 8) return 0;
  *q = d - 1;
  *t = u - 1;
  return 1;
}

/* The tooth the edit is placed on: the line's first zone code when it is a
 * tooth, else the selected tooth; 0 when neither is (the client rectangle then). */
int DentEdit(HGLOBAL bloc, int32_t index, int *q, int *t)
{
  if (bloc) {
    LigneHisto l;
    const EntreeIndexSchema e = {bloc, index};
    if (ReadEntreeIndex(&e, &l) && PositionZone(l.soin.zones[0], q, t)) return 1;
  }
  const PositionSchema32 &p = GetEtatSchema()->PositionCourante;
  if (!PositionValide(p.quadrant, p.dent)) return 0;
  *q = p.quadrant;
  *t = p.dent;
  return 1;
}

/* The rectangle of the edit in the child: centred on the tooth's box, its
 * top at the box's middle, kept inside the client rectangle, its left edge
 * one unit right. */
RECT PlaceEdit(HWND schema, int avecDent, int q, int t, SIZE taille)
{
  RECT client;
  GetClientRect(schema, &client);
  RECT boite = client;
  if (avecDent) {
    const int dbl = GetEtatSchema()->ModeSchemaDouble;
    RECT b;
    if (QschmBoite(dbl && q >= 2, q, t, &b) && !IsRectEmpty(&b)) {
      HDC dc = GetDC(schema);
      if (dc) {
        const int sauve = SaveDC(dc);
        QschmMapping(dc, &client, dbl);
        LPtoDP(dc, (POINT *)&b, 2);
        RestoreDC(dc, sauve);
        ReleaseDC(schema, dc);
        boite = b;
      }
    }
  }
  int x = (boite.left + boite.right) / 2 - taille.cx / 2;
  int y = (boite.top + boite.bottom) / 2;
  if (x + taille.cx > client.right) x = client.right - taille.cx;
  if (y + taille.cy > client.bottom) y = client.bottom - taille.cy;
  if (x < client.left) x = client.left;
  if (y < client.top) y = client.top;
  RECT r = {x + 1, y, x + 1 + taille.cx, y + taille.cy};
  return r;
}

}  // namespace

void FermeListesNotesSchema(void)
{
  for (HWND s : {GetSchemaPrincipal(), GetSchemaDouble()})
    if (HWND l = s ? GetDlgItem(s, IDC_SCHEMA_NOTE_LISTE) : NULL) DestroyWindow(l);
}

HWND CreeListeNotesDent(HWND schema, int x, int y, const char *titre)
{
  if (!schema) return NULL;
  const SIZE c = Cellule();
  const int l = 24 * c.cx, h = LIGNES_VISIBLES * c.cy;
  RECT client;
  GetClientRect(schema, &client);
  if (x + l > client.right) x = client.right - l - 4;
  if (y + h > client.bottom) y = client.bottom - h - 4;
  HWND liste = CreateWindowExA(WS_EX_TOOLWINDOW, "LISTBOX", titre ? titre : "",
                               WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_VSCROLL | WS_CLIPSIBLINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, x, y, l, h,
                               schema, (HMENU)(INT_PTR)IDC_SCHEMA_NOTE_LISTE, GetAppHandles()->hInst, NULL);
  if (liste && PoliceProgramme()) SendMessageA(liste, WM_SETFONT, (WPARAM)PoliceProgramme(), FALSE);
  return liste;
}

int RemplitListeNotesDent(HWND liste, int q, int t, int mode)
{
  if (!liste) return 0;
  SendMessageA(liste, WM_SETREDRAW, FALSE, 0);
  SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  HGLOBAL bloc;
  uint16_t nb;
  if (PositionValide(q, t) && GetListeSoinsDent(mode, q, t, &bloc, &nb) && bloc) {
    const LigneHisto *l = (const LigneHisto *)GlobalLock(bloc);
    for (int i = mode == SCHEMA_MODE_INITIAL ? 1 : 0; l && i < nb; i++) {
      if (!EstNote(l[i].soin)) continue;
      char texte[64];
      snprintf(texte, sizeof texte, "%s : %-20.20s", PackedDateText(l[i].soin.date), l[i].soin.libelle);
      const LRESULT n = SendMessageA(liste, LB_ADDSTRING, 0, (LPARAM)texte);
      if (n < 0) continue;
      HGLOBAL paire = CreePaireLigne(bloc, i);
      SendMessageA(liste, LB_SETITEMDATA, (WPARAM)n, (LPARAM)paire);
    }
    if (l) GlobalUnlock(bloc);
  }
  const int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  if (n > 0) SendMessageA(liste, LB_SETCURSEL, (WPARAM)(n - 1), 0);
  SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
  Zeruda_RedrawWindow(liste);
  return n;
}

/* The pairs of list 800 freed with their items (the child's WM_DELETEITEM). */
void LibereItemNoteDent(const DELETEITEMSTRUCT *d)
{
  if (!d || d->CtlID != IDC_SCHEMA_NOTE_LISTE || !d->itemData) return;
  HGLOBAL h = (HGLOBAL)d->itemData;
  GlobalUnlock(h);
  GlobalFree(h);
}

HWND CreeEditNoteDent(HWND schema, HWND liste, int index)
{
  if (!schema) return NULL;
  HGLOBAL bloc = NULL;
  int32_t element = 0;
  if (liste) {
    const LRESULT data = SendMessageA(liste, LB_GETITEMDATA, (WPARAM)index, 0);
    const EntreeIndexSchema *p = data && data != LB_ERR ? (const EntreeIndexSchema *)GlobalLock((HGLOBAL)data) : NULL;
    if (p) {
      bloc = p->bloc;
      element = p->index;
      GlobalUnlock((HGLOBAL)data);
    }
  }
  const SIZE c = Cellule();
  /* five lines inside its border (the border and the edit's margins take
   * a few pixels more than 5h) */
  const SIZE taille = {48 * c.cx, LIGNES_VISIBLES * c.cy + 6};
  int q = 0, t = 0;
  const int avecDent = DentEdit(bloc, element, &q, &t);
  const RECT r = PlaceEdit(schema, avecDent, q, t, taille);
  HWND edit = CreateWindowExA(0, "EDIT", "",
                              WS_CHILD | WS_BORDER | WS_VSCROLL | WS_CLIPSIBLINGS | ES_MULTILINE | ES_AUTOVSCROLL |
                                  ES_WANTRETURN,
                              r.left, r.top, r.right - r.left, r.bottom - r.top, schema,
                              (HMENU)(INT_PTR)IDC_SCHEMA_NOTE_EDIT, GetAppHandles()->hInst, NULL);
  if (!edit) return NULL;
  if (PoliceProgramme()) SendMessageA(edit, WM_SETFONT, (WPARAM)PoliceProgramme(), FALSE);
  if (bloc) {
    SetPropA(edit, MAKEINTATOM(1), (HANDLE)bloc);
    SetPropA(edit, MAKEINTATOM(2), (HANDLE)(INT_PTR)element);
  }
  return edit;
}

int OuvreEditNoteDent(HWND schema, HWND liste, int index)
{
  FermeEditeurEnPlaceHisto();
  HWND edit = CreeEditNoteDent(schema, liste, index);
  if (!edit) return 0;
  if (HGLOBAL bloc = (HGLOBAL)GetPropA(edit, MAKEINTATOM(1))) {
    const int element = (int)(INT_PTR)GetPropA(edit, MAKEINTATOM(2));
    LigneHisto *l = (LigneHisto *)GlobalLock(bloc);
    HGLOBAL texte = l ? ReadObsSoin(&l[element > 0 ? element : 0].soin) : NULL;
    if (l) GlobalUnlock(bloc);
    if (const char *p = texte ? (const char *)GlobalLock(texte) : NULL) {
      SetWindowTextA(edit, p);
      GlobalUnlock(texte);
    }
    if (texte) GlobalFree(texte);
  }
  const int lignes = (int)SendMessageA(edit, EM_GETLINECOUNT, 0, 0);
  if (lignes > LIGNES_VISIBLES) SendMessageA(edit, EM_LINESCROLL, 0, lignes - LIGNES_VISIBLES);
  SendCtrlKey(edit, VK_END);
  if (HWND l = GetDlgItem(schema, IDC_SCHEMA_NOTE_LISTE)) DestroyWindow(l);
  ShowWindow(edit, SW_SHOW);
  UpdateWindow(edit);
  SetFocus(edit);
  return 1;
}

HWND GetEditNoteSchema(int id)
{
  HWND chart = GetChartWindow();
  HWND schema = chart ? GetDlgItem(chart, id) : NULL;
  return schema ? GetDlgItem(schema, IDC_SCHEMA_NOTE_EDIT) : NULL;
}

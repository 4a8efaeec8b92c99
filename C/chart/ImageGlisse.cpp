/* The bitmap of a dragged act and the items of the tooth-history list. */
#include <stdio.h>
#include <string.h>

#include "C/care/FenetreHisto.h"
#include "C/care/HistoDessin.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Qschm.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Montants.h"
#include "C/frame/ResStrings.h"
#include "C/quotes/DevisSchema.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/ChartIds.h"

// Renders a dental act in two places: on a bitmap that follows the mouse, and in the rows of an
// owner-drawn list. The bitmap function finds the act's line in the quote or in the tooth's care
// list, measures the tooth box through the chart's own mapping, stores the hot spot in the shared
// chart state, then draws tooth and act into a memory DC. The caller owns the returned bitmap, and
// NULL means nothing could be drawn. The row function reads its line again from the index entry
// held in the item data and paints it cell by cell, aligned on the window's header controls.
HBITMAP CreeImageGlisseActe(HWND schema, int q, int t, int index)
{
  if (!PositionValide(q, t)) return NULL;
  EtatSchemaDentaire *e = GetEtatSchema();
  int mode = GetModeListeSchema(schema);
  LigneHisto ligne;
  if (mode == SCHEMA_MODE_DEVIS) {
    if (!GetLigneDevisSchema(q, t, index, &ligne)) return NULL;
  } else {
    HGLOBAL bloc;
    uint16_t nb;
    if (!GetListeSoinsDent(mode, q, t, &bloc, &nb) || index < 0 || index >= nb) return NULL;
    const LigneHisto *p = (const LigneHisto *)GlobalLock(bloc);
    if (!p) return NULL;
    // The line is copied out so that the block can be unlocked at once; the rest of the function
    // works on the copy.
    ligne = p[index];
    GlobalUnlock(bloc);
  }
  char libelle[21];
  memcpy(libelle, ligne.soin.libelle, 20);
  libelle[20] = 0;
  // The label is a 20-byte field padded at the end. The unsigned cast keeps accented letters,
  // which are negative as plain char, from being trimmed as blanks.
  for (int i = 19; i >= 0 && (unsigned char)libelle[i] <= ' '; i--) libelle[i] = 0;
  HWND chart = GetChartWindow();
  if (chart) SetDlgItemTextA(chart, IDC_SCHEMA_STATUT, libelle);

  int dbl = e->ModeSchemaDouble;
  RECT boite;
  QschmBoite(dbl && q >= 2, q, t, &boite);
  if (q < 2) boite.bottom -= 25;
  int decalage = dbl && q >= 2 ? 50 : 0;
  RECT client;
  GetClientRect(schema, &client);
  HDC ecran = GetDC(schema);
  if (!ecran) return NULL;
  int sauve = SaveDC(ecran);
  QschmMapping(ecran, &client, dbl);
  // The shift is taken from both top and bottom, so it moves the box without changing its height.
  RECT pixels = {boite.left, boite.top - decalage, boite.right, boite.bottom - decalage};
  // LPtoDP reads the rectangle as two points, its corners. The conversion must come before
  // RestoreDC, which drops the chart mapping.
  LPtoDP(ecran, (POINT *)&pixels, 2);
  RestoreDC(ecran, sauve);
  POINT curseur;
  GetCursorPos(&curseur);
  ScreenToClient(schema, &curseur);
  e->PointChaudX = (int16_t)(curseur.x - pixels.left);
  // With the shift, 30 logical units are added to the hot spot, scaled to pixels: a box 150 units
  // high shown on 300 pixels gives 30 * 300 / 150 = 60 pixels.
  e->PointChaudY = (int16_t)(curseur.y - pixels.top + (decalage ? 30 * (pixels.bottom - pixels.top) / (boite.bottom - boite.top) : 0));
  int w = pixels.right - pixels.left + 4, h = pixels.bottom - pixels.top;
  HDC mem = CreateCompatibleDC(ecran);
  // The bitmap is made from the screen DC, since a new memory DC holds a monochrome bitmap and
  // would give a monochrome copy. That is why the screen DC is released only afterwards.
  HBITMAP bmp = mem && w > 0 && h > 0 ? CreateCompatibleBitmap(ecran, w, h) : NULL;
  ReleaseDC(schema, ecran);
  if (!bmp) {
    if (mem) DeleteDC(mem);
    return NULL;
  }
  HGDIOBJ ancien = SelectObject(mem, bmp);
  RECT tout = {0, 0, w, h};
  FillRect(mem, &tout, ProgramBrush(18));
  // The mapping mode comes first, because the extents are ignored in the fixed modes. The viewport
  // is w - 4 wide, so the four extra pixels of the bitmap lie to the right of the tooth box.
  SetMapMode(mem, MM_ANISOTROPIC);
  SetWindowOrgEx(mem, boite.left, boite.top, NULL);
  SetWindowExtEx(mem, boite.right - boite.left, boite.bottom - boite.top, NULL);
  SetViewportExtEx(mem, w - 4, h, NULL);
  LOGBRUSH lb = {BS_SOLID, ProgramColour(17), 0};
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_INSIDEFRAME, 1, &lb, 0, NULL);
  HGDIOBJ ancienPen = SelectObject(mem, pen);
  int schemaPlat = GetFrameState()->options.chartDisplayMask & CHART_OPTION_SCHEMA;
  int ordinal = schemaPlat ? QSCHM_ORD_DESSINE_ACTE : QSCHM_ORD_DESSINE_OMBRE;
  const FrameOptions &o = GetFrameState()->options;
  // A tooth number whose tens digit is 5 or more counts as deciduous here, provided the position
  // has a deciduous offset: 55 / 10 = 5 passes, 16 / 10 = 1 does not.
  int lactee = GetDecalageDentLactee(q, t) && ligne.soin.zones[0] / 10 >= 5;
  int style = MotStyleDent(e->StyleSchema, e->EtatDent[q][t]);
  // The tooth goes first so that the act is drawn over it.
  QschmDessineActe(ordinal, mem, q, t, lactee ? CODE_GRAPHIQUE_LACTEE : 0, 0, lactee ? o.clrLact : o.clrDent, style, 1);
  COLORREF c = (COLORREF)ligne.soin.couleur;
  if (ligne.soin.codeGraphique == CODE_GRAPHIQUE_ABSENTE && schemaPlat) {
    QschmSymboleActe(mem, q, t, ligne.soin.codeGraphique, ligne.soin.styleDessin, o.clrDent, o.clrLact, c, 0, 1);
  } else {
    QschmDessineActe(ordinal, mem, q, t, ligne.soin.codeGraphique, ligne.soin.styleDessin, c, style, 1);
  }
  SelectObject(mem, ancienPen);
  DeleteObject(pen);
  // The bitmap has to leave the memory DC before it is handed over, as a bitmap can be selected
  // into only one DC at a time.
  SelectObject(mem, ancien);
  DeleteDC(mem);
  return bmp;
}

namespace {

/* The rectangle of header control `id` of the tooth-history window, in the
 * list's coordinates, over the item's height. */
RECT Colonne(HWND fenetre, HWND liste, int id, const RECT &item)
{
  RECT r = item;
  HWND entete = GetDlgItem(fenetre, id);
  // Without the header control the cell falls back to the whole item rectangle.
  if (!entete) return r;
  RECT e;
  GetChildRect(entete, liste, &e);
  r.left = e.left;
  r.right = e.right;
  return r;
}

}  // namespace

void DessineLigneHistoDent(const DRAWITEMSTRUCT *di, HWND fenetre)
{
  if (!di) return;
  // An empty list sends itemID -1, which has no line to read. DrawFocusRect works by XOR, so the
  // same call both shows and removes the focus frame.
  if (di->itemAction == ODA_FOCUS || (int)di->itemID < 0) {
    DrawFocusRect(di->hDC, &di->rcItem);
    return;
  }
  LigneHisto ligne;
  HGLOBAL paire = (HGLOBAL)di->itemData;
  const EntreeIndexSchema *p = paire ? (const EntreeIndexSchema *)GlobalLock(paire) : NULL;
  if (!p) return;
  EntreeIndexSchema entree = *p;
  // The entry is copied and its handle unlocked before the line is read, so no return below leaves
  // it locked.
  GlobalUnlock(paire);
  if (!ReadEntreeIndex(&entree, &ligne)) return;
  const soinW &s = ligne.soin;
  HDC dc = di->hDC;
  int selection = (di->itemState & ODS_SELECTED) != 0;
  COLORREF texte = selection ? GetSysColor(COLOR_HIGHLIGHTTEXT) : Qctrl_ListTextColour(di->hwndItem, NULL, NULL);
  COLORREF fond = selection ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW);
  HBRUSH b = CreateSolidBrush(fond);
  FillRect(dc, &di->rcItem, b);
  DeleteObject(b);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, texte);

  char ligneTexte[64];
  // The practice number takes character 0 and the date the ten after it, which is why the date
  // cell reads from ligneTexte + 1. This holds as long as the number prints as one digit.
  snprintf(ligneTexte, sizeof ligneTexte, "%1d%10.10s %-20.20s%6.6s", s.cabinet, PackedDateText(s.date), "", "");
  RECT r;
  r = Colonne(fenetre, di->hwndItem, IDC_HDENT_COL_CABINET, di->rcItem);
  DessineCelluleCabinet(dc, r, s.cabinet, 0);
  SetTextColor(dc, texte);
  TraitsColonneListe(dc, &r);
  r = Colonne(fenetre, di->hwndItem, IDC_HDENT_COL_DATE, di->rcItem);
  DessineTexteCellule(dc, ligneTexte + 1, 10, r, DT_LEFT, 0);
  if (s.marqueObs == 'O') DessineTriangleObservation(dc, r, CouleursTriangleHisto(s.libelle, 0, 0));
  TraitsColonneListe(dc, &r);
  r = Colonne(fenetre, di->hwndItem, IDC_HDENT_COL_LIBELLE, di->rcItem);
  char libelle[32];
  // A line linked to its own number is not marked: care 12 linked to 12 shows the plain label,
  // linked to 9 it gets " (A)".
  int lie = ligne.soin2.numSoinLie != 0 && ligne.soin2.numSoinLie != s.numSoin;
  snprintf(libelle, sizeof libelle, "%-20.20s%s", s.libelle, lie ? " (A)" : "");
  if (ligne.solde) {
    RECT boite = {r.left + 2, r.top + 3, r.left + 8, r.bottom - 3};
    DrawEdge(dc, &boite, BDR_RAISEDINNER, BF_RECT);
    r.left += 8;
  }
  DessineTexteCellule(dc, libelle, -1, r, DT_LEFT, 0);
  TraitsColonneListe(dc, &r);
  r = Colonne(fenetre, di->hwndItem, IDC_HDENT_DESSIN, di->rcItem);
  if (IsDlgButtonChecked(fenetre, IDC_HDENT_DESSIN) == BST_CHECKED) {
    /* the act on its tooth, isotropically in the column */
    int q, t;
    // A line whose first zone is not a tooth number is drawn on the stand-by position, quadrant 3,
    // tooth 6.
    if (!DecodeNumDent(s.zones[0], &q, &t, NULL)) {
      q = 3;
      t = 6;
    }
    RECT boite;
    QschmBoite(0, q, t, &boite);
    int sauve = SaveDC(dc);
    // The clip is set while the DC still counts in list pixels, as r does; RestoreDC later removes
    // both clip and mapping, so the next cells are in pixels again.
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowOrgEx(dc, boite.left, boite.top, NULL);
    // In isotropic mode the window extent must precede the viewport extent, which is then reduced
    // to keep the proportions: a 100 x 200 box in a 40 x 20 cell is drawn 10 x 20.
    SetWindowExtEx(dc, boite.right - boite.left, boite.bottom - boite.top, NULL);
    SetViewportOrgEx(dc, r.left, r.top, NULL);
    SetViewportExtEx(dc, r.right - r.left, r.bottom - r.top, NULL);
    const FrameOptions &o = GetFrameState()->options;
    QschmSymboleActe(dc, q, t, s.codeGraphique, s.styleDessin, o.clrDent, o.clrLact, (COLORREF)s.couleur, 0, 1);
    RestoreDC(dc, sauve);
  } else {
    char code[8];
    snprintf(code, sizeof code, "%-6.6s", s.codeActe);
    DessineTexteCellule(dc, code, -1, r, DT_LEFT, 0);
  }
  TraitsColonneListe(dc, &r);
  r = Colonne(fenetre, di->hwndItem, IDC_HDENT_COL_GENRE, di->rcItem);
  /* the line's amount column: the practice's title of column A or C, else care */
  char genre[16];
  GetTitreMontantCabinet(s.colonne, genre);
  if (s.colonne != 'A' && s.colonne != 'C') LoadResString(IDS_HDENT_SOIN, genre, sizeof genre);
  DessineTexteCellule(dc, genre, -1, r, DT_LEFT, 0);
  TraitsColonneListe(dc, &r);
  r = Colonne(fenetre, di->hwndItem, IDC_HDENT_COL_MONTANT, di->rcItem);
  if (!IsLigneMarqueurDent(&s)) {
    // A selected row keeps the highlight text colour. The 0x40 flag is tested first and so wins
    // over the line's type.
    if (GetModeListeSchema(fenetre) == SCHEMA_MODE_ACTES && !selection) {
      /* set-apart lines, account lines and care lines each in a colour */
      if (s.flags & 0x40) SetTextColor(dc, ProgramColour(12));
      else if (s.type == 'A' || s.type == 'P' || s.type == 'S') SetTextColor(dc, ProgramColour(1));
      else if (s.type == 'D' || s.type == 'E' || s.type == 'T') SetTextColor(dc, ProgramColour(2));
    }
    int32_t montant = s.colonne == 'A' ? s.montantA : s.colonne == 'C' ? s.montantC : s.montantS;
    /* a euro amount is marked by its sign; a selected line of the kinds of
     * string 8086 has its amount shadowed */
    char types[32] = "";
    LoadResString(IDS_HISTO_DENT_OMBRE, types, sizeof types);
    // The test on s.type is needed because strchr finds the terminating zero, so an empty type
    // would match every string.
    const int ombre = selection && s.type && strchr(types, s.type) ? -1 : 0;
    char m[40];
    snprintf(m, sizeof m, "%s%s", s.euro == 'O' ? "\x80 " : "", FormatMontant(montant, 12, s.euro == 'O'));
    DessineTexteCellule(dc, m, -1, r, DT_RIGHT, ombre);
  }
  TraitsColonneListe(dc, &r);
}

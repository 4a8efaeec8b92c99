/* Owner-draw of the care-history list and of the family list, and the
 * document-kind mark of a history line. */
#include "C/care/HistoDessin.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "C/acts/CodesTypeTranspo.h"
#include "C/care/ComptePatient.h"
#include "C/care/HistoTotaux.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/Montants.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/CareIds.h"

namespace {

int g_traceBleue = 0;

// Indexes for ProgramPen, ProgramBrush and ProgramColour, not colour values: they must go through
// one of these functions.
enum { C_NOIR = 0, C_MARINE = 1, C_VERT = 2, C_SARCELLE = 3, C_BORDEAUX = 4, C_POURPRE = 5, C_OLIVE = 6,
       C_ARGENT = 7, C_GRIS = 8, C_BLEU = 9, C_LIME = 10, C_CYAN = 11, C_ROUGE = 12, C_MAGENTA = 13, C_JAUNE = 14 };

struct DebutLibelle {
  const char *debut;
  CouleursTriangle c;
};

/* The document kinds, by the exact beginning of the label. */
const DebutLibelle kDocuments[] = {
    {"Impr. FSE ", {C_VERT, C_LIME}},          {"Dem. entente pr\xe9" "al.", {C_VERT, C_LIME}},
    {"Impr FSE ", {C_VERT, C_LIME}},           {"Valid FSE ", {C_VERT, C_LIME}},
    {"Ordonnance ", {C_BORDEAUX, C_ROUGE}},    {"SMS", {C_POURPRE, C_MAGENTA}},
    {"RDV", {C_POURPRE, C_MAGENTA}},           {"Rappel de RDV", {C_POURPRE, C_MAGENTA}},
    {"Facture Honoraires", {C_NOIR, C_NOIR}},  {"Re\xe7u d'honoraires", {C_NOIR, C_NOIR}},
    {"DEVIS", {C_NOIR, C_NOIR}},               {"Lettre de relance", {C_NOIR, C_NOIR}},
    {"Fiche scann\xe9" "e", {C_ARGENT, C_ARGENT}}, {"Document import\xe9", {C_ARGENT, C_ARGENT}},
};

// The label is a 20-byte field that may lack a final zero, hence the comparison of bytes and the
// refusal of a beginning longer than 20.
int Commence(const char libelle[20], const char *debut)
{
  const size_t n = strlen(debut);
  return n <= 20 && memcmp(libelle, debut, n) == 0;
}

/* Length from the start marker to the end of the end marker; 0 without both. */
size_t LongueurBloc(const char *texte, const char *debut, const char *fin)
{
  const char *d = strstr(texte, debut);
  if (!d) return 0;
  // The end is looked for from the start marker on, so an end marker standing earlier in the text
  // is not taken.
  const char *f = strstr(d, fin);
  return f ? (size_t)(f + strlen(fin) - d) : 0;
}

// LineTo leaves out the end point: a line from 0 to 10 colours pixels 0 to 9.
void Ligne(HDC dc, int x0, int y0, int x1, int y1)
{
  MoveToEx(dc, x0, y0, NULL);
  LineTo(dc, x1, y1);
}

void Texte(HDC dc, const char *t, RECT r, UINT format) { DessineTexteCellule(dc, t, -1, r, format, 0); }

/* The type of a CCAM line: the number (1 to 7) of its type code, 255 when
 * it has none (a code of the reference). */
int TypeLigneCcam(const soinW2 &d)
{
  char code[5] = "";
  GetCodeTypeTranspoLigne(&d, code);
  int16_t numero = 0;
  // The number stays 0 when the code is not converted, and this 0 becomes the 255 that the drawing
  // tests.
  CodeTypeTranspoVersNumero(code, &numero);
  return numero ? numero : 255;
}

/* An amount as text without the padding of its column. */
const char *MontantSeul(int32_t v, int euros)
{
  const char *t = FormatMontant(v, 15, euros);
  while (*t == ' ') t++;
  // Points inside the text FormatMontant returned; nothing is copied.
  return t;
}

/* Column k of the table over the item's height, in the list's coordinates. */
RECT Cellule(const DRAWITEMSTRUCT *di, const RECT *colonnes, int n, int k)
{
  // Top and bottom come from the item. A column outside the table keeps the item's full width.
  RECT r = di->rcItem;
  if (k < n) {
    POINT p[2] = {{colonnes[k].left, 0}, {colonnes[k].right, 0}};
    HWND parent = GetParent(di->hwndItem);
    // The column table is in the parent's coordinates, because it is read from the headers, so its
    // edges are mapped to the list before drawing.
    if (parent) MapWindowPoints(parent, di->hwndItem, p, 2);
    r.left = p[0].x;
    r.right = p[1].x;
  }
  return r;
}

}  // namespace

char CaractereDeviseLigne(const soinW &s)
{
  // Byte 0x80 is the euro sign in the Windows Western code page, which the ANSI text calls use.
  // Other lines take the configured sign, or 'F' when there is none.
  if (s.euro == 'O') return '\x80';
  const char c = GetLocaleMontant()->currencySign;
  return c ? c : 'F';
}

void DessineTexteCellule(HDC dc, const char *texte, int n, RECT r, UINT format, int ombre)
{
  // Two pixels are kept free on each side, away from the column rule. The rectangle is a copy, so
  // the caller's cell is unchanged.
  r.left += 2;
  r.right -= 2;
  format |= DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  DrawTextA(dc, texte, n, &r, format);
  if (!ombre) return;
  /* the selected line's shadow: the text again, moved, in the shadow colour */
  const COLORREF c = GetTextColor(dc);
  // The shift is vertical only: 1 puts the grey copy one pixel lower, -1 one pixel higher. It is
  // drawn second, so it lies over the first text.
  OffsetRect(&r, 0, ombre);
  SetTextColor(dc, ProgramColour(C_GRIS));
  DrawTextA(dc, texte, n, &r, format);
  SetTextColor(dc, c);
}

void DessineCelluleCabinet(HDC dc, RECT r, int cabinet, int plein)
{
  int drapeau = 0;
  COLORREF c1 = 0, c2 = 0;
  // Only the last digit fits the cell: practice 12 would show 2.
  const char chiffre[2] = {(char)('0' + cabinet % 10), 0};
  // A practice without colours of its own gets the plain digit in the current text colour.
  if (!Qctrl_PracticeColours(cabinet, &drapeau, &c1, &c2)) {
    Texte(dc, chiffre, r, DT_CENTER);
    return;
  }
  RECT boite = r;
  // With plein the colour fills the cell; otherwise the box is drawn in by 2 pixels at the sides
  // and 1 above and below.
  if (!plein) InflateRect(&boite, -2, -1);
  HBRUSH pb = CreateSolidBrush(c1);
  FillRect(dc, &boite, pb);
  DeleteObject(pb);
  DrawEdge(dc, &boite, BDR_RAISEDINNER, BF_RECT);
  /* the digit in white over its dark shadow, one pixel right and down */
  const COLORREF avant = GetTextColor(dc);
  RECT ombre = boite;
  OffsetRect(&ombre, 1, 1);
  SetTextColor(dc, ProgramColour(C_NOIR));
  DrawTextA(dc, chiffre, 1, &ombre, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawTextA(dc, chiffre, 1, &boite, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SetTextColor(dc, avant);
}

void DessineTriangleObservation(HDC dc, const RECT &r, CouleursTriangle c)
{
  // A small arrow against the right edge, pointing right. For a cell with right 100, top 0 and
  // bottom 16 the points are (94,2), (98,8) and (94,13).
  POINT tri[3] = {{r.right - 6, r.top + 2}, {r.right - 2, (r.top + r.bottom) / 2}, {r.right - 6, r.bottom - 3}};
  HGDIOBJ p = SelectObject(dc, ProgramPen(c.pen));
  HGDIOBJ br = SelectObject(dc, ProgramBrush(c.brush));
  Polygon(dc, tri, 3);
  // The former brush and pen go back into the DC, which matters to DessineLigneHisto: its rules
  // after the triangle rely on the silver pen it had selected.
  SelectObject(dc, br);
  SelectObject(dc, p);
}

void SetTraceBleueHisto(int on) { g_traceBleue = on != 0; }
int GetTraceBleueHisto(void) { return g_traceBleue; }

void EcritEntetesDentLibelle(HWND w, int swap)
{
  char dent[16], libelle[16];
  LoadResString(IDS_HISTO_ENTETE_DENT, dent, sizeof dent);
  LoadResString(IDS_HISTO_ENTETE_LIBELLE, libelle, sizeof libelle);
  // The two header controls stay in place and only their texts change over, matching the cells
  // that DessineLigneHisto swaps.
  EcritTexteSiChange(w, IDC_HISTO_ENTETE_DENT, swap ? libelle : dent);
  EcritTexteSiChange(w, IDC_HISTO_ENTETE_LIBELLE, swap ? dent : libelle);
}

// The order of the tests decides. An observation made only of trace blocks wins over the kind of
// document, then the first matching beginning in the table, then the DMSM labels. These last count
// only with the blue-trace option on; without it they get the default olive and yellow.
CouleursTriangle CouleursTriangleHisto(const char libelle[20], int traceOnly, int traceBleue)
{
  if (traceBleue && traceOnly) return {C_SARCELLE, C_CYAN};
  for (const DebutLibelle &d : kDocuments)
    if (Commence(libelle, d.debut)) return d.c;
  if (traceBleue && (Commence(libelle, "RETOUR DMSM") || Commence(libelle, "DMSM"))) return {C_SARCELLE, C_CYAN};
  return {C_OLIVE, C_JAUNE};
}

int IsTexteTracabiliteSeule(const char *texte)
{
  if (!texte || !*texte) return 0;
  // Adds the lengths of the trace blocks found and compares the sum with the whole text, so one
  // character outside them gives 0. For "DMSM N\xb0" followed by "12[FIN DMSM]" the block is 7 + 2
  // + 10 = 19 bytes, the full length, and the answer is 1; a trailing space makes the text 20 and
  // the answer 0.
  const size_t n = LongueurBloc(texte, "\r\nTRACABILITE :", "\r\nFIN DE TRACABILITE.") +
                   LongueurBloc(texte, "\r\nTRACE STERILISATION :", "\r\nFIN DE TRACE STERILISATION.") +
                   LongueurBloc(texte, "DMSM N\xb0", "[FIN DMSM]");
  return n == strlen(texte);
}

int IsObsTracabiliteSeule(soinW *ligne)
{
  // The cheap tests come first, because this runs for each line drawn and the observation has to
  // be read to go further.
  if (!g_traceBleue || !ligne || ligne->marqueObs != 'O') return 0;
  HGLOBAL h = ReadObsSoin(ligne);
  if (!h) return 0;
  const char *t = (const char *)GlobalLock(h);
  const int r = t ? IsTexteTracabiliteSeule(t) : 0;
  if (t) GlobalUnlock(h);
  // The block read is this function's to free, also when it could not be locked.
  GlobalFree(h);
  return r;
}

void DessineFondListeHisto(HWND liste, const RECT *colonnes, int n)
{
  if (!liste || !colonnes || n <= 0) return;
  HDC dc = GetDC(liste);
  if (!dc) return;
  RECT client;
  GetClientRect(liste, &client);
  const int h = (int)SendMessageA(liste, LB_GETITEMHEIGHT, 0, 0);
  const int nb = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  const int top = (int)SendMessageA(liste, LB_GETTOPINDEX, 0, 0);
  // First pixel under the last line, where the empty grid starts. With 30 lines, the top one at 25
  // and a height of 16, it is 5 * 16 = 80 and the first rule falls at 95. An empty list gives 0.
  const int y0 = (nb - top > 0 ? nb - top : 0) * (h > 0 ? h : 1);
  HGDIOBJ ancien = SelectObject(dc, ProgramPen(C_ARGENT));
  if (h > 0)
    for (int y = y0 + h - 1; y < client.bottom; y += h) Ligne(dc, 0, y, client.right, y);
  /* each column closed by its rule on its last pixel, as the lines draw it,
   * so that the grid's columns span their headers */
  HWND parent = GetParent(liste);
  for (int k = 0; k < n; k++) {
    POINT p = {colonnes[k].right - 1, 0};
    if (parent) MapWindowPoints(parent, liste, &p, 1);
    // The vertical rules start under the last line, since each line draws its own.
    Ligne(dc, p.x, y0, p.x, client.bottom);
  }
  // The old pen must be back in the DC before the DC is released.
  SelectObject(dc, ancien);
  ReleaseDC(liste, dc);
  if (parent) {
    /* drawn at every erase of the list: set only when they differ */
    EcritEntetesDentLibelle(parent, IsDlgButtonChecked(parent, IDC_HISTO_DENT_LIBELLE) == BST_CHECKED);
  }
}

// Draws one line from the left, cell by cell, out of a copy of its record. The item's data is the
// position in the current view's line set, so the list and that set have to be filled together. A
// line that cannot be read is left undrawn.
void DessineLigneHisto(const DRAWITEMSTRUCT *di, const RECT *colonnes, int n)
{
  if (!di) return;
  // Windows sends item -1 for an empty list that has the focus; the grid is drawn instead of a
  // line.
  if ((int)di->itemID < 0) {
    DessineFondListeHisto(di->hwndItem, colonnes, n);
    return;
  }
  // DrawFocusRect inverts pixels, so a second call removes the frame. The line is therefore not
  // repainted for a mere change of focus.
  if (di->itemAction == ODA_FOCUS) {
    RECT f = di->rcItem;
    InflateRect(&f, -1, -1);
    DrawFocusRect(di->hDC, &f);
    return;
  }
  // Columns 0 to 8 are all used below.
  if (!colonnes || n < 9) return;
  const EtatTotauxHisto *e = GetEtatTotauxHisto();
  const int mode = e->vue == VUE_HISTO_PLAN ? SCHEMA_MODE_PLAN : e->vue == VUE_HISTO_INITIAL ? SCHEMA_MODE_INITIAL : SCHEMA_MODE_ACTES;
  const IndexSoinsSchema &ix = GetEtatSchema()->IndexSoinsSchema[IndexModeSchema(mode)];
  const int i = (int)di->itemData;
  // The position is checked against the set's current size before the block is indexed.
  if (!ix.bloc || i < 0 || i >= ix.nb) return;
  const EntreeIndexSchema *en = (const EntreeIndexSchema *)GlobalLock(ix.bloc);
  if (!en) return;
  LigneHisto l;
  const int lu = ReadEntreeIndex(&en[i], &l);
  // Unlocked as soon as the entry is copied into l, so the returns below need no clean-up and the
  // observation is read without the lock.
  GlobalUnlock(ix.bloc);
  if (!lu) return;
  soinW &s = l.soin;
  if (s.cabinet < 1 || s.cabinet > 9) return;
  const int marqueur = IsLigneMarqueurDent(&s);
  const int traceSeule = IsObsTracabiliteSeule(&s);
  HDC dc = di->hDC;
  const int sel = (di->itemState & ODS_SELECTED) != 0, inactif = (di->itemState & ODS_DISABLED) != 0;
  const int vertClair = (l.soin2.flags & 0x800) != 0;
  COLORREF fond = vertClair ? (sel ? RGB(80, 128, 80) : RGB(240, 255, 240))
                            : (sel ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW));
  HBRUSH b = CreateSolidBrush(fond);
  FillRect(dc, &di->rcItem, b);
  DeleteObject(b);
  SetBkMode(dc, TRANSPARENT);
  const COLORREF texte = sel ? (inactif ? ProgramColour(C_ARGENT) : RGB(255, 255, 255))
                             : (inactif ? ProgramColour(C_ARGENT) : ProgramColour(C_NOIR));
  SetTextColor(dc, texte);
  HGDIOBJ ancienPen = SelectObject(dc, ProgramPen(C_ARGENT));
  // On the cell's last pixel, the same place where DessineFondListeHisto puts the rules of the
  // empty part, so that the two join.
  auto regle = [&](const RECT &r) { Ligne(dc, r.right - 1, r.top, r.right - 1, r.bottom); };

  /* 0: the practice */
  RECT r = Cellule(di, colonnes, n, 0);
  const uint8_t *octets2 = (const uint8_t *)&l.soin2;
  DessineCelluleCabinet(dc, r, s.cabinet, octets2[298] != 0);
  SetTextColor(dc, texte);
  regle(r);
  /* 1, 2: kind and date, in the alternate colour for an act not printed */
  const int nonImprime = s.type == 'D' && (memchr(s.impression, 'O', 3) == NULL || (uint8_t)s.octets101[1] == 'I');
  char type[2] = {s.type, 0};
  r = Cellule(di, colonnes, n, 1);
  /* the alternate colour, shadowed one pixel lower on a selected line */
  const int ombreDate = nonImprime && sel ? 1 : 0;
  if (nonImprime) SetTextColor(dc, ProgramColour(C_ROUGE));
  DessineTexteCellule(dc, type, -1, r, DT_CENTER, ombreDate);
  regle(r);
  r = Cellule(di, colonnes, n, 2);
  DessineTexteCellule(dc, PackedDateText(s.date), -1, r, DT_LEFT, ombreDate);
  SetTextColor(dc, texte);
  if (s.marqueObs == 'O') {
    DessineTriangleObservation(dc, r, CouleursTriangleHisto(s.libelle, traceSeule, g_traceBleue));
  }
  regle(r);
  /* 3, 4: teeth and label, swapped by "Dent-Libelle" */
  const int swap = IsDlgButtonChecked(GetParent(di->hwndItem), IDC_HISTO_DENT_LIBELLE) == BST_CHECKED;
  // Only the target cells are exchanged: the teeth and the label are then drawn by the same code
  // in both layouts.
  RECT rDents = Cellule(di, colonnes, n, swap ? 4 : 3), rLib = Cellule(di, colonnes, n, swap ? 3 : 4);
  char dents[DEDOD_DENTS_MAX * 3 + 1] = "";
  {
    // Dedod_ListeDentsLigne wants the line as one run of bytes: the first record whole, then as
    // much of the second as fills the remaining size.
    unsigned char l534[DEDOD_LIGNE_SOIN_SIZE];
    memcpy(l534, &l.soin, sizeof l.soin);
    memcpy(l534 + sizeof l.soin, &l.soin2, DEDOD_LIGNE_SOIN_SIZE - sizeof l.soin);
    int16_t liste[DEDOD_DENTS_MAX];
    const int nb = Dedod_ListeDentsLigne(l534, liste);
    // The list ends at the first number below 1. Each tooth takes three characters, its last two
    // digits and a space: 118 gives "18 " and 8 gives "08 ", which is what the buffer is sized
    // for.
    for (int k = 0, pos = 0; k < nb && k < DEDOD_DENTS_MAX && liste[k] >= 1; k++)
      pos += snprintf(dents + pos, sizeof dents - pos, "%02d ", liste[k] % 100);
  }
  Texte(dc, dents, rDents, DT_LEFT);
  if (vertClair) Ligne(dc, rDents.right - 4, rDents.top + 3, rDents.right - 4, rDents.bottom - 3);
  regle(rDents);
  // An 'F' line has no code or amount cells: its label and amounts form one text running to the
  // right edge of the item, so no further column rule is drawn.
  if (s.type == 'F') {
    char t[160];
    // The label may fill its 20 bytes without a final zero, hence the bounded format; its padding
    // is then cut so that the amount follows after one space.
    int pos = snprintf(t, sizeof t, "%.20s", s.libelle);
    while (pos > 0 && t[pos - 1] == ' ') t[--pos] = 0;
    pos += snprintf(t + pos, sizeof t - pos, " ");
    if (s.montantS) pos += snprintf(t + pos, sizeof t - pos, "(%s %c)", MontantSeul(s.montantS, s.euro == 'O'), CaractereDeviseLigne(s));
    if (s.montantA) {
      char a[32] = "", z[32] = "";
      LoadResString(IDS_HISTO_DOC_PART2, a, sizeof a);
      LoadResString(IDS_HISTO_DOC_FIN, z, sizeof z);
      snprintf(t + pos, sizeof t - pos, "%s%s %c%s", a, MontantSeul(s.montantA, s.euro == 'O'), CaractereDeviseLigne(s), z);
    }
    RECT rf = rLib;
    rf.right = di->rcItem.right;
    SetTextColor(dc, ProgramColour(inactif ? C_ARGENT : sel ? C_LIME : C_VERT));
    Texte(dc, t, rf, DT_LEFT);
  } else {
    char lib[64];
    // A label starting with five dashes is a separator, drawn with a longer run than the 20 bytes
    // of the field can hold.
    if (memcmp(s.libelle, "-----", 5) == 0)
      snprintf(lib, sizeof lib, "%s", "--------------------------------------------------");
    else
      snprintf(lib, sizeof lib, "%.20s", s.libelle);
    Texte(dc, lib, rLib, DT_LEFT);
    // The mark needs a link to another line: a link number of 0 or the line's own number shows
    // nothing.
    if (l.soin2.numSoinLie != 0 && l.soin2.numSoinLie != s.numSoin) Texte(dc, "(A)", rLib, DT_RIGHT);
    if (l.valeurListe) {
      /* a stock movement: a small T at the right of the cell */
      const int x = rLib.right - 26, y = rLib.top + 3;
      // The bar runs to x + 4 because the end point is not drawn. With the cell's right edge at
      // 200, x is 174 and the bar covers 171 to 177, three pixels on each side of the stem.
      Ligne(dc, x - 3, y, x + 4, y);
      Ligne(dc, x, y, x, rLib.bottom - 3);
    }
    regle(rLib);
    /* 5: settled mark, CCAM code or NGAP key */
    r = Cellule(di, colonnes, n, 5);
    // Drawn at the right of the cell, while the code or key below is drawn at its left, so both
    // can show on the same line.
    if (l.solde) {
      char m[32] = "";
      LoadResString(IDS_HISTO_SOLDE_ATTEINT, m, sizeof m);
      SetTextColor(dc, ProgramColour(C_ARGENT));
      Texte(dc, m, r, DT_RIGHT);
      SetTextColor(dc, texte);
    }
    // Both the flag and a non-empty code are required; failing that, an act shows its key letters
    // and coefficient.
    if ((l.soin2.flags & SOIN2_FLAG_CCAM) && l.soin2.codeCCAM[0]) {
      char code[8];
      snprintf(code, sizeof code, "%.7s", l.soin2.codeCCAM);
      /* a code outside the reference on the colour of its type code */
      const int type = TypeLigneCcam(l.soin2);
      // A selected line keeps its highlight, and 255 means that there is no type colour to show.
      if (!sel && type != 255) {
        RECT fondCode = r;
        InflateRect(&fondCode, -1, -1);
        HBRUSH b = CreateSolidBrush(GetCouleurTypeLigne(type));
        FillRect(dc, &fondCode, b);
        DeleteObject(b);
      }
      Texte(dc, code, r, DT_LEFT);
    } else if (s.type == 'D') {
      char k[40];
      snprintf(k, sizeof k, "%.5s %s", s.lettreCle, FormatMontantLargeur(s.coef, 7));
      Texte(dc, k, r, DT_LEFT);
    }
    regle(r);
    /* 6 to 8: the non-zero amounts in the line's currency */
    const int32_t m[3] = {s.montantS, s.montantA, s.montantC};
    // A tooth marker line carries no amounts, and its three amount cells get no rules either.
    if (!marqueur) {
      if (m[0] || m[1] || m[2]) {
        char d[4] = {' ', CaractereDeviseLigne(s), ':', 0};
        // The currency sign goes into the gap between the end of column 5 and the start of column
        // 6; when the two touch it is left out.
        RECT g = {r.right, r.top, Cellule(di, colonnes, n, 6).left, r.bottom};
        if (g.right > g.left) Texte(dc, d, g, DT_LEFT);
      }
      int coul = C_NOIR;
      // The first match wins: the A_PART flag comes before the account test, and that before the
      // kind of line. A disabled line takes the darker blue or red, while olive is the same in
      // both states.
      if (s.flags & SOIN_FLAG_A_PART) coul = C_OLIVE;
      else if (IsLigneCompte(&s)) coul = inactif ? C_MARINE : C_BLEU;
      else if (s.type == 'D' || s.type == 'E' || s.type == 'T') coul = inactif ? C_BORDEAUX : C_ROUGE;
      SetTextColor(dc, ProgramColour(coul));
      for (int k = 0; k < 3; k++) {
        RECT rm = Cellule(di, colonnes, n, 6 + k);
        // A zero amount leaves its cell blank, but the rule is still drawn so that the columns
        // stay closed. On a selected line the shadow lies one pixel above.
        if (m[k]) DessineTexteCellule(dc, FormatMontant(m[k], 13, s.euro == 'O'), -1, rm, DT_RIGHT, sel ? -1 : 0);
        regle(rm);
      }
    }
  }
  SelectObject(dc, ProgramPen(C_ARGENT));
  Ligne(dc, di->rcItem.left, di->rcItem.bottom - 1, di->rcItem.right, di->rcItem.bottom - 1);
  // The DC belongs to the list, so it gets back the pen it came with.
  SelectObject(dc, ancienPen);
}

// An item's text is the label, a tab, then fields at fixed places. The list has no column table of
// its own: each field is set under the history window's header of that column.
void DessineLigneChoix(const DRAWITEMSTRUCT *di)
{
  if (!di || (int)di->itemID < 0) return;
  HDC dc = di->hDC;
  if (di->itemAction == ODA_FOCUS) {
    RECT f = di->rcItem;
    InflateRect(&f, -2, -2);
    DrawFocusRect(dc, &f);
    return;
  }
  const int sel = (di->itemState & ODS_SELECTED) != 0;
  FillRect(dc, &di->rcItem, GetSysColorBrush(sel ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const LRESULT len = SendMessageA(di->hwndItem, LB_GETTEXTLEN, di->itemID, 0);
  // Checked before the text is fetched, since t holds 255 characters and the final zero. An empty
  // or longer item shows its background only.
  if (len <= 0 || len > 255) return;
  char t[256];
  SendMessageA(di->hwndItem, LB_GETTEXT, di->itemID, (LPARAM)t);
  char *tab = strchr(t, '\t');
  RECT r = di->rcItem;
  r.left += 4;
  // The label stops at the tab; without one the whole text is the label.
  DrawTextA(dc, t, tab ? (int)(tab - t) : -1, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  HWND parent = GetParent(di->hwndItem);
  auto cellule = [&](int id, const char *texte, int nb) {
    HWND h = parent ? GetDlgItem(parent, id) : NULL;
    if (!h) return;
    RECT e;
    // The header's edges are taken in the list's coordinates, so the field follows the header
    // wherever it stands. A missing header skips the field.
    GetChildRect(h, di->hwndItem, &e);
    RECT c = {e.left, di->rcItem.top, e.right - 2, di->rcItem.bottom};
    DrawTextA(dc, texte, nb, &c, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  };
  if (tab) {
    const size_t reste = strlen(tab + 1);
    if (reste >= 1) cellule(IDC_HISTO_ENTETE_SOINS, tab + 1, 1);
    const int offsets[3] = {2, 12, 22};
    const int entetes[3] = {IDC_HISTO_ENTETE_SOINS, IDC_HISTO_ENTETE_MONTANT2, IDC_HISTO_ENTETE_MONTANT3};
    // Fields are 9 characters wide, the last one shorter if the text ends early. With 20
    // characters after the tab, the field at 2 gets 9, the one at 12 gets the remaining 8, and the
    // one at 22 is skipped.
    for (int k = 0; k < 3; k++)
      if (reste > (size_t)offsets[k]) cellule(entetes[k], tab + 1 + offsets[k], (int)(reste - offsets[k] < 9 ? reste - offsets[k] : 9));
  }
  HGDIOBJ p = SelectObject(dc, ProgramPen(C_ARGENT));
  Ligne(dc, di->rcItem.left, di->rcItem.bottom - 1, di->rcItem.right, di->rcItem.bottom - 1);
  SelectObject(dc, p);
}

/* Painting of one tooth with the acts of its lists, the act shapes through
 * the drawing library, the waste bin and the order of the tooth-history
 * items. */
#include <string.h>

#include <unordered_set>
#include <vector>

#include "C/chart/ChartImagingLink.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Qschm.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/qxbmp32/qxbmp32.h"
#include "res/ChartIds.h"

int MotStyleDent(int style, uint8_t s) { return style | (((s & 0xC) << 2 | (s & 3)) << 8); }

int EtatDentListes(HGLOBAL bloc, int nb, int lactee, int absente, int remplacee)
{
  const LigneHisto *el = bloc && nb > 0 ? (const LigneHisto *)GlobalLock(bloc) : NULL;
  if (el) {
    for (int i = 0; i < nb; i++) {
      const soinW &s = el[i].soin;
      int code = s.codeGraphique;
      if (code == CODE_GRAPHIQUE_LACTEE) lactee = 1;
      if (code == CODE_GRAPHIQUE_ABSENTE) {
        if (!lactee) absente = 1;
        lactee = 0;
      }
      if (absente) {
        if (code == 3 || code == 5 || code == 10 || code == 17 || code == 18) remplacee = 1;
        const char *b = (const char *)&s;
        if ((b[74] == 'O' || b[74] == 'o') && (s.colonne == 'A' || s.colonne == 'C') && s.type != 'E') remplacee = 1;
      }
    }
    GlobalUnlock(bloc);
  }
  return (lactee ? 1 : 0) | (absente ? 2 : 0) | (remplacee ? 4 : 0);
}

void DessineActeDent(HDC dc, int q, int t, int code, int faces, COLORREF colour, int style, int ecran, int styleEcran)
{
  int dbl = GetEtatSchema()->ModeSchemaDouble;
  int schema = GetFrameState()->options.chartDisplayMask & CHART_OPTION_SCHEMA;
  if (styleEcran) {
    if (dbl) {
      if (schema)
        QschmDessineActe(QSCHM_ORD_DESSINE_DOUBLE, dc, q, t, code, faces, colour, style, ecran);
      else
        QschmDessineActe(QSCHM_ORD_DESSINE_DOUBLE_OMBRE, dc, q, t, code, faces, colour, style, 1);
    } else if (!schema) {
      QschmDessineActe(QSCHM_ORD_DESSINE_OMBRE, dc, q, t, code, faces, colour, style, 1);
    } else {
      QschmDessineActe(QSCHM_ORD_DESSINE_ACTE, dc, q, t, code, faces, colour, style, ecran);
    }
  } else if (dbl && q >= 2) {
    QschmDessineActe(QSCHM_ORD_DESSINE_DOUBLE, dc, q, t, code, faces, colour, style, ecran);
  } else {
    QschmDessineActe(QSCHM_ORD_DESSINE_ACTE, dc, q, t, code, faces, colour, style, ecran);
  }
}

namespace {

/* Status of a position over its lists, as the list drawn sees it. */
int StatutDent(int q, int t, int mode)
{
  HGLOBAL b;
  uint16_t n;
  GetListeSoinsDent(SCHEMA_MODE_INITIAL, q, t, &b, &n);
  int r = EtatDentListes(b, n, 0, 0, 0);
  if (mode != SCHEMA_MODE_INITIAL) {
    GetListeSoinsDent(SCHEMA_MODE_ACTES, q, t, &b, &n);
    r = EtatDentListes(b, n, r & 1, (r >> 1) & 1, (r >> 2) & 1);
  }
  if (mode == SCHEMA_MODE_PLAN) {
    GetListeSoinsDent(SCHEMA_MODE_PLAN, q, t, &b, &n);
    r = EtatDentListes(b, n, r & 1, (r >> 1) & 1, (r >> 2) & 1);
  }
  return r;
}

COLORREF CouleurBase(int lactee)
{
  const FrameOptions &o = GetFrameState()->options;
  return lactee ? o.clrLact : o.clrDent;
}

/* One act to draw on a tooth: what DessineActeDent takes besides the tooth. */
struct ActeADessiner {
  int code, faces;
  COLORREF c;
};

/* The act as one number, to find it again; 0 when it does not fit (then it
 * is always drawn). */
uint64_t CleActe(const ActeADessiner &a)
{
  if (a.code <= 0 || a.code > 0xFFFF || a.faces < 0 || a.faces > 0xFFFF) return 0;
  return (uint64_t)a.code << 48 | (uint64_t)a.faces << 32 | (uint64_t)(uint32_t)a.c;
}

/* Draws the acts of one list of the tooth: graphic code above 2; `origine`
 * the origin values left out (the list drawn); list 131 starts after its
 * sentinel. Answers the number of lines that are not hidden copies.
 *
 * An act that the same list draws again later is drawn once, at its last
 * place: every act paints its pixels over what lies there (the dc copying
 * the pen, which the list leaves as it is for all its acts), so the later
 * drawing covers each pixel of the earlier one with the same colour and
 * the picture is the same. A dc in another mix mode draws every act. */
int DessineListe(HDC dc, int q, int t, int liste, int modeDessine, int style)
{
  HGLOBAL b;
  uint16_t n;
  if (!GetListeSoinsDent(liste, q, t, &b, &n)) return 0;
  const LigneHisto *el = (const LigneHisto *)GlobalLock(b);
  if (!el) return 0;
  std::vector<ActeADessiner> actes;
  int visibles = 0;
  for (int i = liste == SCHEMA_MODE_INITIAL ? 1 : 0; i < n; i++) {
    const soinW &s = el[i].soin;
    if (!(s.flags & SOIN_FLAG_COPIE)) visibles++;
    int origine = el[i].valeurListe;
    if (liste == SCHEMA_MODE_INITIAL) {
      if (origine == SCHEMA_MODE_ACTES && (modeDessine == SCHEMA_MODE_PLAN || modeDessine == SCHEMA_MODE_DEVIS)) break;
      if (origine == modeDessine || origine == SCHEMA_MODE_INITIAL) continue;
    } else if (origine != 0) {
      continue;
    }
    if (s.codeGraphique <= 2) continue;
    ActeADessiner a = {s.codeGraphique, s.styleDessin, (COLORREF)s.couleur};
    if (liste != SCHEMA_MODE_INITIAL && QschmCodeCCAM(el[i].soin2.codeCCAM))
      QschmPlaceDessin(GetEtatSchema()->ModeSchemaDouble, &el[i], 8 * q + t, &a.code, &a.c);
    actes.push_back(a);
  }
  GlobalUnlock(b);
  /* From the last act back: one drawn again later is left out. */
  std::vector<char> dessine(actes.size(), 1);
  if (actes.size() > 1 && GetROP2(dc) == R2_COPYPEN) {
    std::unordered_set<uint64_t> apres;
    for (size_t i = actes.size(); i-- > 0;) {
      uint64_t k = CleActe(actes[i]);
      if (k && !apres.insert(k).second) dessine[i] = 0;
    }
  }
  for (size_t i = 0; i < actes.size(); i++)
    if (dessine[i]) DessineActeDent(dc, q, t, actes[i].code, actes[i].faces, actes[i].c, style, 1, 1);
  return visibles;
}

}  // namespace

void DessineDentSchema(HDC dc, int q, int t, int ecran, int mode, int options, int styleEcran, int etat)
{
  if (!dc || !PositionValide(q, t)) return;
  EtatSchemaDentaire *e = GetEtatSchema();
  uint8_t etatDent = e->EtatDent[q][t];
  int style = MotStyleDent(e->StyleSchema, etatDent);
  int statut = StatutDent(q, t, mode);
  int lactee = statut & 1, absente = (statut >> 1) & 1, remplacee = (statut >> 2) & 1;
  if (etat) {
    if ((etatDent & ETAT_DENT_LACTEE) && (etatDent & ~ETAT_DENT_LACTEE)) lactee = 1;
    if (etatDent & ETAT_DENT_ABSENTE) absente = 1;
  }
  int selectionnee = QschmEstSelectionnee(q, t);
  int normale = QschmAccepteGlisse(q, t);
  int stylo = e->SurlignageDent[q][t] ? 19 : selectionnee ? 21 : !normale ? 20 : 0;
  HGDIOBJ ancien = SelectObject(dc, ProgramPen(stylo));

  /* the tooth itself, from the sentinel of its initial schema */
  HGLOBAL b;
  uint16_t n;
  LigneHisto base;
  memset(&base, 0, sizeof base);
  if (GetListeSoinsDent(SCHEMA_MODE_INITIAL, q, t, &b, &n)) {
    const LigneHisto *el = (const LigneHisto *)GlobalLock(b);
    if (el) {
      base = el[0];
      GlobalUnlock(b);
    }
  }
  if (absente && !lactee)
    DessineActeDent(dc, q, t, (selectionnee || !normale) ? (int)QSCHM_CODE_ABSENTE_SELECTION : (int)CODE_GRAPHIQUE_ABSENTE,
                    GetFrameState()->options.chartDisplayMask & CHART_OPTION_NOALV, (COLORREF)base.soin.couleur, style, ecran,
                    styleEcran);
  else
    DessineActeDent(dc, q, t, lactee ? CODE_GRAPHIQUE_LACTEE : 0, base.soin.styleDessin, CouleurBase(lactee), style, ecran,
                    styleEcran);

  DessineListe(dc, q, t, SCHEMA_MODE_INITIAL, mode, style);
  if (mode != SCHEMA_MODE_INITIAL && (options & 1)) DessineListe(dc, q, t, SCHEMA_MODE_ACTES, mode, style);
  if (mode == SCHEMA_MODE_PLAN) {
    SelectObject(dc, ProgramPen(e->SurlignageDent[q][t] ? 23 : 22));
    int prevus = DessineListe(dc, q, t, SCHEMA_MODE_PLAN, mode, style);
    if (ecran && prevus) DessineCompteurDent(dc, q, t, prevus);
    if ((options & 2) && (absente || remplacee)) DessineMarqueDent(dc, absente && !remplacee, q, t);
  }
  if (e->SaisieActeOuverte && e->SurlignageDent[q][t] && e->CodeApercu > 0)
    DessineActeDent(dc, q, t, e->CodeApercu, e->FacesApercu, e->CouleurApercu, style, ecran, styleEcran);
  SelectObject(dc, ancien);
}

int BitmapCorbeille(int compteur)
{
  if (compteur & 1) return QXBMP_CORBEILLE_OUVERTE;
  if (compteur & 2) return QXBMP_CORBEILLE_PLEINE;
  return QXBMP_CORBEILLE;
}

void DessineCorbeilleSchema(HWND chart, HDC dc)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  if (e->SaisieActeOuverte || IsDessinEnEdition() || RadioSchemaOuvert()) return;
  HWND bin = GetDlgItem(chart, IDC_SCHEMA_CORBEILLE);
  if (!bin || !IsWindowVisible(bin)) return;
  RECT r;
  GetChildRect(bin, chart, &r);
  HINSTANCE lib = GetAppHandles()->hBmpInst;
  HBITMAP bmp = lib ? LoadBitmapA(lib, MAKEINTRESOURCEA(BitmapCorbeille(e->CompteurCorbeille))) : NULL;
  if (bmp) {
    DrawBitmapAligned(dc, bmp, &r, 5);
    DeleteObject(bmp);
  }
  if (e->CompteurCorbeille) e->CompteurCorbeille++;
}

void TraitsColonneListe(HDC dc, const RECT *rect)
{
  COLORREF c = ProgramColour(17);
  Qctrl_DrawLine(dc, rect->left, rect->top, rect->bottom - rect->top, c, 1);
  Qctrl_DrawLine(dc, rect->right - 1, rect->top, rect->bottom - rect->top, c, 1);
}

int CompareLignesHisto(const soinW *a, const soinW *b)
{
  if (a->date == 0 || b->date == 0) return 0;
  if (a->date != b->date) return a->date < b->date ? -1 : 1;
  uint32_t na = (uint32_t)a->numSoin, nb = (uint32_t)b->numSoin;
  return na < nb ? -1 : na > nb ? 1 : 0;
}

namespace {
/* The care line behind a tooth-history item: its data is a pair. */
int LigneDeItem(ULONG_PTR data, LigneHisto *out)
{
  if (!data) return 0;
  HGLOBAL paire = (HGLOBAL)data;
  const EntreeIndexSchema *p = (const EntreeIndexSchema *)GlobalLock(paire);
  if (!p) return 0;
  EntreeIndexSchema e = *p;
  GlobalUnlock(paire);
  return ReadEntreeIndex(&e, out);
}
}  // namespace

int CompareLignesHistoDent(HWND liste, const COMPAREITEMSTRUCT *cmp)
{
  int r = 0;
  LigneHisto a, b;
  if (cmp && cmp->itemData1 && cmp->itemData2 && (int)cmp->itemID1 >= 0 && (int)cmp->itemID2 >= 0 &&
      LigneDeItem(cmp->itemData1, &a) && LigneDeItem(cmp->itemData2, &b))
    r = CompareLignesHisto(&a.soin, &b.soin);
  HWND parent = liste ? GetParent(liste) : NULL;
  if (parent) SetWindowLongPtrA(parent, DWLP_MSGRESULT, r);
  return r;
}

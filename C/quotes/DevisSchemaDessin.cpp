/* Drawing the quote's lines on the teeth of the chart's second schema.
 *
 * The quote view's outline pens and counter brushes are its own: a frame
 * pen of purple (RGB 128, 0, 128) for a tooth, blue (0, 0, 255, as the
 * chart's highlighted teeth) for a highlighted one; the counter's brush is
 * purple, dark green (0, 128, 0, as the treatment plan) for a validated
 * proposition. */
#include <string.h>

#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/FrameState.h"
#include "C/frame/Qschm.h"
#include "C/frame/Scoped.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisSchema.h"

// Draws the quote lines of one tooth on the chart and hands a single line back in history form.
// The drawing function takes the tooth's block of lines, passes each line with a graphic code to
// the Qschm drawing calls, then shows the number of unhidden lines in a colour chosen by the
// validated flag. Both functions keep the block locked just while they read it.
enum : COLORREF {
  DEVIS_COULEUR_NORMALE = RGB(128, 0, 128),
  DEVIS_COULEUR_SURLIGNEE = RGB(0, 0, 255),
  DEVIS_COULEUR_VALIDEE = RGB(0, 128, 0)
};

static LigneHisto HistoDeLigne(const LigneDevis &l)
{
  LigneHisto h;
  memset(&h, 0, sizeof h);
  h.soin = l.soin;
  h.soin2 = l.soin2;
  h.soin3 = l.soin3;
  return h;
}

void DessineDevisDent(HDC dc, int q, int t, int proposition, int surlignage, int extra)
{
  if (!dc) return;
  HGLOBAL bloc;
  int nb;
  int position = PositionValide(q, t);
  // A position off the chart is turned into -1, -1, which selects the no-tooth block; EtatDent is
  // then not indexed.
  if (!GetDevisSchemaDent(proposition, position ? q : -1, position ? t : -1, &bloc, &nb)) return;
  EtatSchemaDentaire *e = GetEtatSchema();
  const FrameOptions &o = GetFrameState()->options;
  HPEN stylo = CreatePen(PS_INSIDEFRAME, 0, surlignage ? DEVIS_COULEUR_SURLIGNEE : DEVIS_COULEUR_NORMALE);
  HGDIOBJ ancienStylo = SelectObject(dc, stylo);
  int visibles = 0;
  const LigneDevis *l = bloc && nb > 0 ? (const LigneDevis *)GlobalLock(bloc) : NULL;
  if (l) {
    uint8_t etat = position ? e->EtatDent[q][t] : 0;
    int style = MotStyleDent(e->StyleSchema, etat);
    for (int i = 0; i < nb; i++) {
      const soinW &s = l[i].soin;
      if (!(s.flags & DEVIS_FLAG_CACHEE)) visibles++;
      // Hidden copies pass this test: they are drawn on their tooth although they are left out of
      // the count.
      if (s.codeGraphique == 0 || !position) continue;
      int code = s.codeGraphique, parametre;
      COLORREF couleur;
      if (code == 1) {
        couleur = (etat & ETAT_DENT_LACTEE) ? o.clrLact : o.clrDent;
        parametre = s.styleDessin;
      } else if (code == 2) {
        couleur = (COLORREF)s.couleur;
        parametre = o.chartDisplayMask & CHART_OPTION_NOALV;
      } else {
        couleur = (COLORREF)s.couleur;
        parametre = s.styleDessin;
      }
      // 8 * q + t numbers the teeth 0 to 31, so quadrant 2, tooth 3 gives 19. The code and colour
      // go by address because the placing can replace them before the drawing.
      if (QschmCodeCCAM(l[i].soin2.codeCCAM)) {
        LigneHisto h = HistoDeLigne(l[i]);
        QschmPlaceDessin(1, &h, 8 * q + t, &code, &couleur);
      }
      if (o.chartDisplayMask & CHART_OPTION_SCHEMA)
        QschmDessineActe(QSCHM_ORD_DESSINE_DOUBLE, dc, q, t, code, parametre, couleur, style, extra);
      else
        QschmDessineActe(QSCHM_ORD_DESSINE_DOUBLE_OMBRE, dc, q, t, code, parametre, couleur, style, 1);
    }
    GlobalUnlock(bloc);
  }
  HBRUSH pinceau = CreateSolidBrush(GetPropositionValidee(proposition) ? DEVIS_COULEUR_VALIDEE : DEVIS_COULEUR_NORMALE);
  HGDIOBJ ancienPinceau = SelectObject(dc, pinceau);
  if (position && visibles) DessineCompteurDent(dc, q, t, visibles);
  // The former pen and brush go back first, as GDI objects must not be deleted while selected.
  SelectObject(dc, ancienPinceau);
  SelectObject(dc, ancienStylo);
  DeleteObject(pinceau);
  DeleteObject(stylo);
}

int GetLigneDevisSchema(int q, int t, int index, LigneHisto *out)
{
  HGLOBAL bloc;
  int nb;
  // The index is that of the block, hidden lines included.
  if (!GetDevisSchemaDent(GetEtatSchema()->PropositionSchema, q, t, &bloc, &nb) || index < 0 || index >= nb || !bloc)
    return 0;
  const LigneDevis *l = (const LigneDevis *)GlobalLock(bloc);
  if (!l) return 0;
  *out = HistoDeLigne(l[index]);
  GlobalUnlock(bloc);
  return 1;
}

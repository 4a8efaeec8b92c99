/* The schema windows' list mode, the chart's children, caption and status
 * texts, the drawing style, and the redraws of the waste bin and of a range. */
#include <stdio.h>
#include <string.h>

#include "C/chart/ChartImagingLink.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Qschm.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/ResStrings.h"
#include "C/patients/PatientsState.h"
#include "res/ChartIds.h"

namespace {
// Integer atom under which the list mode is attached to a schema window as a property. The three
// functions below must use the same one.
const ATOM ATOME_MODE = 0xDE;
}

HWND GetChartWindow(void) { return GetAppHandles()->hPanes[APP_PANE_SCHEMA]; }
HWND GetSchemaPrincipal(void) { return GetChartWindow() ? GetDlgItem(GetChartWindow(), IDC_SCHEMA_PRINCIPAL) : NULL; }
HWND GetSchemaDouble(void) { return GetChartWindow() ? GetDlgItem(GetChartWindow(), IDC_SCHEMA_DOUBLE) : NULL; }

// Answers 0 for a dead window and for one without the property, so a stored mode of 0 looks the
// same as none.
int GetModeListeSchema(HWND w) { return IsWindow(w) ? (int)(INT_PTR)GetPropA(w, MAKEINTATOM(ATOME_MODE)) : 0; }
void SetModeListeSchema(HWND w, int mode) { SetPropA(w, MAKEINTATOM(ATOME_MODE), (HANDLE)(INT_PTR)mode); }
// Windows expects a window's properties to be removed before it is destroyed.
void RetireModeListeSchema(HWND w) { RemovePropA(w, MAKEINTATOM(ATOME_MODE)); }

int IsActeChoisiSaisie(void)
{
  HWND pane = GetFenetreSaisieActe();
  HWND liste = pane ? GetDlgItem(pane, IDC_SAISIE_LISTE) : NULL;
  // LB_GETCURSEL answers -1 when no line is chosen, and a missing pane or list also counts as no
  // choice.
  return liste && SendMessageA(liste, LB_GETCURSEL, 0, 0) >= 0;
}

// Style 2 applies when panoMask shares a bit with `vue`, otherwise style 3. The check box is set
// each time, but the main schema is redrawn only when the style really changes. In double mode
// nothing is touched.
void MajStyleSchema(HWND chart, int vue)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  if (e->ModeSchemaDouble) return;
  int16_t style = (GetFrameState()->options.panoMask & vue) ? 2 : 3;
  CheckDlgButton(chart, IDC_BOUCHE_STYLE, style == 2 ? BST_CHECKED : BST_UNCHECKED);
  if (style != e->StyleSchema) {
    e->StyleSchema = style;
    HWND principal = GetDlgItem(chart, IDC_SCHEMA_PRINCIPAL);
    if (principal) InvalidateRect(principal, NULL, FALSE);
  }
}

void RedessineCorbeille(void)
{
  HWND chart = GetChartWindow();
  HWND bin = chart ? GetDlgItem(chart, IDC_SCHEMA_CORBEILLE) : NULL;
  if (!bin) return;
  RECT r;
  GetChildRect(bin, chart, &r);
  InflateRect(&r, -2, -2);
  // The chart's area around the bin is painted first, and at once through UpdateWindow, so that
  // the bin then goes over a finished background.
  InvalidateRect(chart, &r, TRUE);
  UpdateWindow(chart);
  InvalidateRect(bin, NULL, TRUE);
  UpdateWindow(bin);
}

namespace {
void RedessineParcours(int q, int t, void *ctx) { RedessineDent((HWND)ctx, q, t); }
}  // namespace

// The window travels through the walk as `ctx`, and each position reached is redrawn on its own.
void RedessinePlageDents(HWND schema, int de, int a) { QschmWalkArch(de, a, RedessineParcours, schema); }

void AfficheTitreSchema(HWND w)
{
  char titre[512];
  GetWindowTextA(w, titre, sizeof titre);
  // Keeps only the first word of the title, up to a blank, a control character or a colon: "Bouche
  // : texte" becomes "Bouche". The unsigned cast keeps accented letters, which may be negative as
  // plain char, from ending the word.
  size_t i = 0;
  while (titre[i] && (unsigned char)titre[i] >= 33 && titre[i] != ':') i++;
  titre[i] = 0;
  /* the names trimmed: the record's fields are padded with blanks */
  SetCaptionTitreNomPatient(w, titre);
}

namespace {
// Appends within what is left of `taille`, cutting the text if needed. `texte` must already be
// terminated, hence the reset at the start of TexteDentCourante.
void AjouteChaine(char *texte, int taille, UINT id)
{
  char s[128];
  LoadResString(id, s, sizeof s);
  size_t n = strlen(texte);
  snprintf(texte + n, taille - n, "%s", s);
}
}  // namespace

void TexteNumeroDent(char *texte, int taille)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  int q = e->PositionCourante.quadrant, t = e->PositionCourante.dent;
  if (PositionValide(q, t))
    snprintf(texte, taille, " %d ", NumDentPosition(q, t));
  else
    snprintf(texte, taille, "  ");
  int fq = e->PositionFinPlage.quadrant, ft = e->PositionFinPlage.dent;
  // The end of the range is added only when it differs from the current tooth: 16 to 18 gives " 16
  // - 18 ", while 16 to 16 stays " 16 ".
  if (PositionValide(fq, ft) && (fq != q || ft != t)) {
    size_t n = strlen(texte);
    snprintf(texte + n, taille - n, "- %d ", NumDentPosition(fq, ft));
  }
}

// Names the touched part of the current tooth, crown before root, when that tooth is present. The
// status item, an absent tooth or no touched part get the list of selected teeth instead.
void TexteDentCourante(int item, char *texte, int taille)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  texte[0] = 0;
  int q = e->PositionCourante.quadrant, t = e->PositionCourante.dent;
  int selection = PositionValide(q, t);
  // `dent` counts from 1 to 8 where `t` counts from 0 to 7, and `haut` picks the wording for the
  // upper quadrants 0 and 1.
  int haut = q < 2, dent = t + 1, f = e->FacesTouchees;
  if (selection && e->ToucheCouronne && !IsDentAbsente(q, t) && item != IDC_SCHEMA_STATUT) {
    AjouteChaine(texte, taille, IDS_PARTIE_COURONNE);
    if (f) AjouteChaine(texte, taille, IDS_PARTIE_FACES);
    if (f & 0x01) AjouteChaine(texte, taille, IDS_FACE_MESIALE);
    if (f & 0x04) AjouteChaine(texte, taille, IDS_FACE_DISTALE);
    if (f & 0x02) AjouteChaine(texte, taille, haut ? IDS_FACE_PALATINE : IDS_FACE_LINGUALE);
    if (f & 0x20) AjouteChaine(texte, taille, IDS_FACE_OCCLUSALE);
    if (f & 0x10) AjouteChaine(texte, taille, IDS_FACE_CERVICALE);
    if (f & 0x08) AjouteChaine(texte, taille, IDS_FACE_VESTIBULAIRE);
  } else if (selection && e->ToucheRacine && !IsDentAbsente(q, t) && item != IDC_SCHEMA_STATUT) {
    AjouteChaine(texte, taille, IDS_PARTIE_RACINE);
    // Roots are told apart from rank 6 on, and for an upper tooth of rank 4. Ranks 1, 2, 3 and 5,
    // and a lower 4, only get the general root text.
    if (dent >= 6) {
      if (f & 0x80) AjouteChaine(texte, taille, dent == 8 ? IDS_FACE_MESIALE : IDS_RACINE_MESIO_VESTIBULAIRE);
      if (f & 0x100) AjouteChaine(texte, taille, dent == 8 ? IDS_FACE_DISTALE : IDS_RACINE_DISTO_VESTIBULAIRE);
      if (f & 0x400) AjouteChaine(texte, taille, haut ? IDS_APEX_DISTAL_HAUT : IDS_APEX_DISTAL);
      if (f & 0x200) AjouteChaine(texte, taille, haut ? IDS_APEX_MESIAL_HAUT : IDS_APEX_MESIAL);
    } else if (dent == 4 && haut) {
      if (f & 0x80) AjouteChaine(texte, taille, IDS_FACE_VESTIBULAIRE);
      if (f & 0x4E29) AjouteChaine(texte, taille, IDS_FACE_PALATINE);
    }
  } else {
    GetTexteDentsSelectionnees(texte, taille < 1024 ? taille : 1024);
  }
}

int AfficheDentCourante(HWND w, int item)
{
  char texte[1024];
  const ChartImagingLink *img = GetChartImagingLink();
  // While the radio is open its own text is shown, and the chart's tooth number field is left as
  // it was.
  if (RadioSchemaOuvert() && img->getRadioDentsMask) {
    texte[0] = 0;
    img->getRadioDentsMask(texte);
    return SetDlgItemTextA(w, item, texte);
  }
  TexteDentCourante(item, texte, sizeof texte);
  HWND chart = GetChartWindow();
  if (chart) {
    char dent[32];
    TexteNumeroDent(dent, sizeof dent);
    SetDlgItemTextA(chart, IDC_SCHEMA_DENT, dent);
  }
  return SetDlgItemTextA(w, item, texte);
}

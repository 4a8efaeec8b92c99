/* The release sequence of act entry on one tooth: the checks before the
 * entry, the work line priced for the CCAM modifiers dialog, the entry
 * itself and the associated acts chosen in that dialog. */
#include "C/chart/InscritActe.h"

#include <stdio.h>
#include <string.h>

#include "C/acts/ActesListe.h"
#include "C/acts/FicheActe.h"
#include "C/care/ActeVersSoin.h"
#include "C/care/AjoutSoin.h"
#include "C/care/AjoutSoinInterne.h"
#include "C/care/InscriptionSoin.h"
#include "C/chart/BoucheSaisie.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/ModificateursCCAM.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/tables/ActeSoinState.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisMontants.h"
#include "maker/DADODOR/DADODOR.h"
#include "res/ActsIds.h"
#include "res/ChartIds.h"

namespace {

/* Codes the work line on the chart's teeth so that the modifiers dialog
 * shows the act as it will be entered; the entry prices it, once, with the
 * modifiers chosen. */
void PrepareLigneModificateurs(HWND chart, int mode, int32_t date)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  LigneHisto *ligne = GetLigneHistoCourante();
  ligne->soin.date = date;
  ligne->soin2.date = date;
  char z[4] = {0, 0, 0, 0};
  if (e->DentsDepuisPage) {
    for (int i = 0; i < 4; i++) z[i] = (char)ligne->soin.zones[i];
  } else if (!(GetNactePara()->flagsDessin & SOIN_FLAG_SANS_DENT)) {
    char t1[3], t2[3];
    const PositionSchema16 fin = e->PositionFinPlage;
    const int q = e->PositionCourante.quadrant, t = e->PositionCourante.dent;
    const int plage = PositionValide(fin.quadrant, fin.dent) && (fin.quadrant != q || fin.dent != t);
    snprintf(t1, sizeof t1, "%2.2d", NumDentPosition(q, t));
    snprintf(t2, sizeof t2, "%2.2d", plage ? NumDentPosition(fin.quadrant, fin.dent) : 0);
    z[0] = t1[0], z[1] = t1[1], z[2] = t2[0], z[3] = t2[1];
  }
  const char type = mode == SCHEMA_MODE_INITIAL ? 'i' : mode == SCHEMA_MODE_PLAN ? '*' : 'D';
  CodeLigneSansPrix(GetNactePara(), ligne, z, (unsigned char)type);
}

int ActesAssociesChoisis(void)
{
  int32_t n = 0;
  HGLOBAL bloc = NULL;
  return GetActesSelectionMajoration(&n, &bloc) && n > 0 && bloc;
}

LigneHisto *NouvelleLigne(void) { return (LigneHisto *)GlobalAlloc(GPTR, sizeof(LigneHisto)); }

/* Step 3 of the sequence: the line that receives the main line's teeth for
 * the associated acts, or null. */
LigneHisto *PrepareActesAssocies(HWND chart, int mode, int32_t date)
{
  if (ActesAssociesChoisis()) return NouvelleLigne();
  /* without the practice's option the modifiers are never proposed: the act
   * is not loaded and priced a second time for them */
  if (mode == SCHEMA_MODE_DEVIS || !OptionModificateursCCAM()) return NULL;
  EtatSaisieActe *s = GetEtatSaisieActe();
  const EtatSchemaDentaire *e = GetEtatSchema();
  const int possible = s->ActeHorsCatalogue || e->ChoixMultipleEnCours ||
                       (s->fenetre && ChargeActeSelectionne(s->fenetre, s->FicheActeOuverte));
  if (!possible) return NULL;
  PrepareLigneModificateurs(chart, mode, date);
  HWND page = s->fenetre ? GetPageFicheActe(s->fenetre, IDC_ONGLET_MODIFICATEURS) : NULL;
  if (ProposeModificateursCCAM(page, chart) < 1 || !ActesAssociesChoisis()) return NULL;
  LigneHisto *l = NouvelleLigne();
  if (l) l->soin2 = GetLigneHistoCourante()->soin2;
  return l;
}

void FinRelache(HWND schema)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  e->DentsDepuisPage = 0;
  HWND pane = GetFenetreSaisieActe();
  if (HWND dents = pane ? GetPageFicheActe(pane, IDC_ONGLET_DENTS) : NULL) {
    HWND box = GetDlgItem(dents, IDC_DENTS_COCHE_800);
    if (box && (GetWindowLongA(box, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX &&
        IsDlgButtonChecked(dents, IDC_DENTS_COCHE_800) == BST_CHECKED)
      CheckDlgButton(dents, IDC_DENTS_COCHE_800, BST_UNCHECKED);
  }
  if (pane) EnableWindow(pane, TRUE);
  EnableWindow(schema, TRUE);
}

}  // namespace

void RelacheActeSchema(HWND schema, UINT message, int mode)
{
  HWND chart = GetChartWindow();
  HWND pane = GetFenetreSaisieActe();
  HCURSOR curseur = SetWaitCursor();
  if (pane) EnableWindow(pane, FALSE);
  EnableWindow(schema, FALSE);
  NactePara *acte = GetNactePara();

  /* 2. the quote's parcours-de-soins check */
  if (mode == SCHEMA_MODE_DEVIS) {
    if (!TestActePDSPourDevis(chart)) {
      FinRelache(schema);
      if (curseur) SetCursor(curseur);
      return;
    }
  }
  /* 3. a group act has its own road */
  if (IsActeGroupe(acte)) {
    InscritActeMultipleSchema(schema, message, mode);
  } else {
    const int32_t date = DateOuAujourdhui(chart ? GetDlgItemDate(chart, IDC_SCHEMA_DATE) : 0);
    const int applique = Dadodor_ActeApplicableALaDate(acte, NumPatientCourant(), date);
    LigneHisto *ligne = NULL;
    if (applique && mode != SCHEMA_MODE_INITIAL) ligne = PrepareActesAssocies(chart, mode, date);
    /* 4. the entry, then the associated acts with the main line's teeth */
    const NactePara principal = *acte;
    const int16_t r = InscritActeSchema(schema, message, mode, ligne, NULL);
    if (r == INSCRIT_FAIT && applique && ligne && mode != SCHEMA_MODE_DEVIS)
      AjouteActesAssocies(chart, principal, &ligne->soin, mode == SCHEMA_MODE_PLAN ? DEST_PLAN : DEST_REALISES);
    /* 5. clean-up */
    LibereActesSelectionMajoration();
    if (ligne) GlobalFree(ligne);
  }
  FinRelache(schema);
  if (curseur) SetCursor(curseur);
}

/* An act entered on the chart's second schema while it shows a quote: the
 * line goes into the proposition shown, in the quote chosen in combo 112
 * (its first item makes a new quote). */
#include "C/chart/InscritActe.h"

#include "C/chart/EtatSchema.h"
#include "C/frame/Log.h"
#include "C/tables/ActeSoinState.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/QuotesServices.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "res/ChartIds.h"

int16_t InscritActeDevisSchema(HWND chart, UINT message, int dent1, int dent2, HGLOBAL observation,
                               const LigneHisto *gabarit)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  HWND combo = chart ? GetDlgItem(chart, IDC_BOUCHE_DEVIS_LISTE) : NULL;
  const LRESULT choix = combo ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (choix == CB_ERR) return INSCRIT_FAIT;
  const int nouveau = choix == 0;
  int16_t numDevis, proposition;
  if (nouveau) {
    numDevis = ReserveNumDevis(NumPatientCourant());
    if (!numDevis) return INSCRIT_FAIT;
    proposition = 1;
  } else {
    numDevis = (int16_t)LOWORD(SendMessageA(combo, CB_GETITEMDATA, (WPARAM)choix, 0));
    proposition = (int16_t)(e->PropositionSchema > 0 ? e->PropositionSchema : 1);
  }
  soinW *w = GetSoinW();
  if (!e->DentsDepuisPage) {
    /* the quote line takes its zone bytes from the care line it is given:
     * the teeth picked on the chart */
    memset(w->zones, 0, sizeof w->zones);
    w->zones[0] = (uint8_t)dent1;
    w->zones[2] = (uint8_t)dent2;
  } else {
    const soinW &source = gabarit ? gabarit->soin : GetLigneHistoCourante()->soin;
    memcpy(w->zones, source.zones, sizeof w->zones);
    if (IsNumDentGroupe(source.zones[0])) {
      int debut = 0, fin = 0;
      GetdntDebFinDansSextant(source.zones[0], &debut, &fin);
      dent1 = GetdntExcluantDentsDeSagesse(debut, NULL);
      dent2 = 0;
    } else {
      dent1 = source.zones[0];
      dent2 = source.zones[2];
    }
  }
  const int vide = nouveau || !PropositionHasContent(proposition);
  const _acteAssistantPatient aucun = {};
  const int ecrit = WriteSoinDansDevis(numDevis, proposition, (int16_t)dent1, (int16_t)dent2, w, (int16_t)e->FacesActe,
                                       message == WM_LBUTTONUP, e->MasqueChoixMultiple, observation, false, aucun);
  /* The new quote's line now holds its number. */
  if (nouveau) LibereNumDevis(NumPatientCourant(), numDevis);
  if (!ecrit) {
    LOG(INFO) << "InscritActeDevisSchema : line not written into quote " << numDevis;
    return INSCRIT_FAIT;
  }
  if (vide) FillDevisCombo(chart, IDC_BOUCHE_DEVIS_LISTE);
  SendMessageA(chart, WM_COMMAND, MAKEWPARAM(IDC_BOUCHE_PROP1 + proposition - 1, BN_CLICKED), 0);
  return INSCRIT_FAIT;
}

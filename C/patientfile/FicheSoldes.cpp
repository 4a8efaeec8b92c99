/* The balances of the contact page: the patient's own (431) over the
 * practices shown with the current one, and its family's (432) over every
 * practice, the family being the payer and the members of its two tables. */
#include "C/patientfile/FichePages.h"

#include <stdio.h>

#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Montants.h"
#include "C/patientfile/FicheModules.h"
#include "C/patientfile/FicheState.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientFileIds.h"

namespace {

enum { FAMILLE_MAX = 11, COULEUR_POSITIF = 12, COULEUR_AUTRE = 0 };

/* An account's two sums (former currency, euros) shown in the display
 * currency, 0 under the practice's tolerance, drawn in colour 12 above 0. */
void AfficheSolde(HWND page, int item, int actif, int32_t francs, int32_t euros, int32_t seuil)
{
  if (!actif) {
    SetDlgItemTextA(page, item, "");
    return;
  }
  const int enEuros = Qctrl_AffichageEuro() != 0;
  int32_t montant = enEuros ? Zeruda_FrancsEnEuros(francs) + euros : Zeruda_EurosEnFrancs(euros) + francs;
  if (SousSeuil(montant, seuil)) montant = 0;
  char texte[32];
  snprintf(texte, sizeof texte, "%s ", FormatMontant(montant, 12, enEuros));
  Qctrl_SetItemTextColour(page, item, ProgramColour(montant > 0 ? COULEUR_POSITIF : COULEUR_AUTRE));
  SetDlgItemTextA(page, item, texte);
}

}  // namespace

int AfficheSoldesFamille(HWND page)
{
  if (!page) return 0;
  const int32_t courant = NumPatientCourant();
  if (courant <= 0) {
    SetDlgItemTextA(page, IDC_CONTACT_SOLDE_PATIENT, "");
    SetDlgItemTextA(page, IDC_CONTACT_SOLDE_FAMILLE, "");
    return 0;
  }
  /* The family: the payer first, then its members other than itself. */
  int32_t liste[FAMILLE_MAX];
  int n = 0, position = 0;
  const int32_t payeur = ClientCourant()->payeur;
  if (payeur != 0 && LoadPatientCourant(payeur) > 0) {
    const CLIENTW *p = ClientCourant();
    liste[n++] = payeur;
    for (int32_t m : p->affilies)
      if (m != 0 && m != payeur && n < FAMILLE_MAX) liste[n++] = m;
    for (int32_t m : p->famille)
      if (m != 0 && m != payeur && n < FAMILLE_MAX) liste[n++] = m;
    for (int i = 0; i < n; i++)
      if (liste[i] == courant) position = i;
  } else {
    liste[n++] = courant;
  }

  const FicheModulesLink *m = GetFicheModulesLink();
  int32_t familleF = 0, familleE = 0, patientF[FAMILLE_MAX] = {0}, patientE[FAMILLE_MAX] = {0};
  for (int i = 0; i < n && m && m->calculSoldePatient; i++) {
    if (LoadPatientCourant(liste[i]) <= 0) continue;
    int32_t a[6] = {0, 0, 0, 0, 0, 0};
    if (!m->calculSoldePatient(liste[i], &a[0], &a[1], &a[2], &a[3], &a[4], &a[5])) continue;
    familleF += a[0] + a[1] + a[2];
    familleE += a[3] + a[4] + a[5];
    if (m->calculSoldePatientCabinet)
      m->calculSoldePatientCabinet(liste[i], &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
    patientF[i] = a[0] + a[1] + a[2];
    patientE[i] = a[3] + a[4] + a[5];
  }
  LoadPatientCourant(courant);

  const FicheState *f = GetFicheState();
  const int32_t seuil = SeuilSoldes();
  AfficheSolde(page, IDC_CONTACT_SOLDE_PATIENT, f->afficheSoldePatient, patientF[position], patientE[position], seuil);
  AfficheSolde(page, IDC_CONTACT_SOLDE_FAMILLE, f->afficheSoldeFamille, familleF, familleE, seuil);
  return 0;
}

/* Showing a proposition of the chart's quote in a list: the items, the
 * window's caption and properties, then its amounts. */
#include <stdio.h>
#include <string.h>

#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisMontants.h"
#include "C/quotes/DevisSchema.h"
#include "maker/DADODOR/DADODOR.h"
#include "res/QuotesIds.h"

// Fills a list with the lines of one proposition, then has its amounts computed. AjouteBloc locks
// each block that GetDevisSchemaDent gives, adds the lines to be shown and clears a shared flag
// when a line is not yet computed. The two filling functions empty the list first, then combine
// that flag, the validation and the caller's force arguments to tell CalculMontantsProposition
// whether to compute and write.
static int AjouteBloc(HWND liste, HGLOBAL bloc, int nb, int *tous)
{
  const LigneDevis *l = bloc && nb > 0 ? (const LigneDevis *)GlobalLock(bloc) : NULL;
  if (!l) return 0;
  int n = 0;
  for (int i = 0; i < nb; i++) {
    // Tested before the filter below, so a hidden or deposit line that is not computed also clears
    // the flag.
    if (l[i].calcule != 'O') *tous = 0;
    if ((l[i].soin.flags & DEVIS_FLAG_CACHEE) || l[i].soin.type == DEVIS_STATUT_REPRISE) continue;
    n += AjouteItemLigneDevis(liste, bloc, i, &l[i]);
  }
  GlobalUnlock(bloc);
  return n;
}

int ListePropositionDevis(HWND liste, int proposition, int *tousCalcules)
{
  *tousCalcules = 1;
  HGLOBAL bloc;
  int nb, n = 0;
  // The block at (-1, -1) comes first, then the 4 x 8 = 32 blocks by q and t; this order is that
  // of the calls adding the items.
  if (GetDevisSchemaDent(proposition, -1, -1, &bloc, &nb)) n += AjouteBloc(liste, bloc, nb, tousCalcules);
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++)
      if (GetDevisSchemaDent(proposition, q, t, &bloc, &nb)) n += AjouteBloc(liste, bloc, nb, tousCalcules);
  return n;
}

int AffichePropositionDevis(HWND fenetre, int proposition, int forceCalcul, int forceEcriture)
{
  DevisSchema *s = GetDevisSchema();
  HWND liste = fenetre ? GetDlgItem(fenetre, IDC_DEVIS_LISTE) : NULL;
  if (!s || !liste || proposition < 1 || proposition > NB_PROPOSITIONS) return 0;
  SetWindowTextA(fenetre, "");
  int valide = GetPropositionValidee(proposition);
  SetPropA(fenetre, MAKEINTATOM(PROP_DEVIS_VALIDEE), (HANDLE)(INT_PTR)valide);
  SetPropA(fenetre, MAKEINTATOM(PROP_DEVIS_NUMERO), (HANDLE)(INT_PTR)s->numDevis);
  SetPropA(fenetre, MAKEINTATOM(PROP_DEVIS_PROPOSITION), (HANDLE)(INT_PTR)proposition);
  SendMessageA(liste, WM_SETREDRAW, FALSE, 0);
  SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  HCURSOR ancien = SetWaitCursor();
  int tous;
  ListePropositionDevis(liste, proposition, &tous);
  char cle[64], titre[256];
  char patient[16];
  snprintf(patient, sizeof patient, "%ld", (long)NumPatientCourant());
  char cabinet[12];
  snprintf(cabinet, sizeof cabinet, "%d", CabinetCourant());
  snprintf(cle, sizeof cle, "%10.10s %s: %d P", cabinet, patient, s->numDevis);
  snprintf(cle + strlen(cle), sizeof cle - strlen(cle), "%d", proposition);
  if (Dadodor_LitTitreProposition(cle, titre, sizeof titre) < 1)
    snprintf(titre, sizeof titre, "Devis N°%d, Proposition N°%d", s->numDevis, proposition);
  SetWindowTextA(fenetre, titre);
  SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(liste, NULL, TRUE);
  // A validated proposition gets 0 for both. Otherwise one uncomputed line is enough for both to
  // be 1, and with all lines computed each follows its own force argument.
  int calcul = !((tous && !forceCalcul) || valide);
  int ecriture = !((tous && !forceEcriture) || valide);
  CalculMontantsProposition(fenetre, calcul, ecriture, NULL, proposition);
  SetCursor(ancien);
  return 1;
}

int RemplitListePropositionSchema(HWND liste, int proposition, int force)
{
  if (!GetDevisSchema() || !liste || proposition < 1 || proposition > NB_PROPOSITIONS) return 0;
  SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  int tous;
  ListePropositionDevis(liste, proposition, &tous);
  int valide = GetPropositionValidee(proposition);
  int calcul = !((tous && !force) || valide);
  // Writing depends on the validation alone here: with all lines computed and force 0, calcul is 0
  // but the write argument is still 1.
  CalculMontantsProposition(GetParent(liste), calcul, !valide, liste, proposition);
  return 1;
}

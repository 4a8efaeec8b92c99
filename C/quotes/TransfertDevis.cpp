/* The transfer dialog 151: a proposition of the current patient's quote
 * copied into a new quote of another patient, who becomes the current
 * patient. The patient chosen is kept in two window properties (low and
 * high 16 bits) until OK. */
#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/patientfile/FichePhoto.h"
#include "C/patientfile/RecherchePatient.h"
#include "C/patients/Clients2File.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisLater.h"
#include "C/quotes/DialogueDevis.h"
#include "C/quotes/QuotesServices.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/QuotesIds.h"

namespace {

// Lets the user pick another patient and copies the proposition of the parent window into a new
// quote of that patient. Opening the dialog stores the current patient in its user data, disables
// the quote windows and posts the search. A choice fills the fields and the two properties; OK
// makes the copy and then switches the current patient, while Cancel reloads the stored one.
// Destroying the dialog enables the windows again and removes the properties, whichever button
// closed it.
const int PROP_PATIENT_BAS = 0x1d58, PROP_PATIENT_HAUT = 0x1d59;

// The pointer is kept, not the structure behind it, so the caller's link must outlive its use
// here.
const DevisShellLink *g_lien = NULL;
ChoixPatientTransfertFn g_choix = NULL;

/* `largeur` bytes of a record at `offset`, cut at the first zero. */
void Champ(HWND d, int id, const void *rec, int offset, int largeur)
{
  // Clipping to 95 bytes leaves room for the closing zero, which a fixed-width record field need
  // not carry.
  char t[96];
  if (largeur > (int)sizeof t - 1) largeur = (int)sizeof t - 1;
  memcpy(t, (const char *)rec + offset, (size_t)largeur);
  t[largeur] = 0;
  SetDlgItemTextA(d, id, t);
}

void RendPatient(int32_t numero)
{
  // Zero means that no patient was current when the dialog opened, so there is nothing to reload.
  if (!numero) return;
  LoadPatientCourant(numero);
  ReadClients2AndCheck(numero);
  if (g_lien && g_lien->refreshPatientCourant) g_lien->refreshPatientCourant(1);
}

int32_t PatientChoisi(HWND d)
{
  // 70000 is 0x11170: the low property holds 0x1170 and the high one 1, and joining them gives
  // 70000 back. A missing property reads as 0, that is, no patient chosen.
  return (int32_t)((uint32_t)(UINT_PTR)GetPropA(d, MAKEINTATOM(PROP_PATIENT_BAS)) |
                   (uint32_t)(UINT_PTR)GetPropA(d, MAKEINTATOM(PROP_PATIENT_HAUT)) << 16);
}

void GardePatient(HWND d, int32_t n)
{
  SetPropA(d, MAKEINTATOM(PROP_PATIENT_BAS), (HANDLE)(UINT_PTR)(n & 0xFFFF));
  SetPropA(d, MAKEINTATOM(PROP_PATIENT_HAUT), (HANDLE)(UINT_PTR)((uint32_t)n >> 16));
}

int16_t Propriete(HWND w, int prop) { return (int16_t)(INT_PTR)GetPropA(w, MAKEINTATOM(prop)); }

void Verrouille(HWND d, BOOL actif)
{
  EtatDevis *e = GetEtatDevis();
  HWND parent = GetParent(d);
  if (e->dialogue) EnableWindow(e->dialogue, actif);
  // The parent is left out, since Windows itself disables and enables the owner of a modal dialog.
  for (HWND w : e->FenetresProposition)
    if (w && w != parent) EnableWindow(w, actif);
}

void Choisit(HWND d)
{
  const int32_t garde = (int32_t)(INT_PTR)GetWindowLongPtrA(d, GWLP_USERDATA);
  char titre[128] = "";
  GetWindowTextA(d, titre, sizeof titre);
  const int32_t n = g_choix ? g_choix(d, titre) : SelectAutrePatient(d, titre);
  // Choosing nobody, or the patient who was already current, reloads the stored patient; an
  // earlier choice stays in the properties.
  if (n > 0 && n != garde) {
    AffichePatientTransfert(d, n);
    GardePatient(d, n);
  } else {
    RendPatient(garde);
  }
}

void Transfere(HWND d)
{
  const int32_t patient = PatientChoisi(d);
  const int32_t garde = (int32_t)(INT_PTR)GetWindowLongPtrA(d, GWLP_USERDATA);
  // The files are opened last in the test, so that a refused number leaves nothing to close.
  if (patient < 1 || patient > 99998 || !OpenDevisFiles()) return;
  HWND parent = GetParent(d);
  const int16_t n = ScanDernierNumDevis(patient);
  int copie = 0;
  // The new quote takes n + 1, which must fit in 16 bits: 32766 still gives 32767, the largest
  // value.
  if (n <= 32766)
    copie = CopiePropositionAutrePatient(Propriete(parent, PROP_DEVIS_NUMERO), Propriete(parent, PROP_DEVIS_PROPOSITION),
                                         patient, (int16_t)(n + 1));
  CloseDevisFiles();
  // Leaving here keeps the dialog open with its choice, so the user can press OK again or cancel.
  if (!copie || !LoadPatientCourant(patient)) return;
  if (!Vizova_SetCurrentPatient(GetAppHandles()->hMainWnd, patient)) LoadPatientCourant(garde);
  // Read by the number now current and not by `patient`, because a refused switch has just
  // reloaded the former one.
  ReadClients2AndCheck(NumPatientCourant());
  if (g_lien && g_lien->refreshPatientCourant) g_lien->refreshPatientCourant(1);
  if (GetEtatDevis()->dialogue) AfficheTitreDevis(GetEtatDevis()->dialogue);
  EndDialog(d, IDOK);
}

}  // namespace

void SetDevisShellLink(const DevisShellLink *lien) { g_lien = lien; }
const DevisShellLink *GetDevisShellLink(void) { return g_lien; }
void SetChoixPatientTransfert(ChoixPatientTransfertFn fn) { g_choix = fn; }

void AffichePatientTransfert(HWND d, int32_t numero)
{
  const int32_t avant = NumPatientCourant();
  CLIENTW client;
  tag_clie3Indx index;
  memset(&client, 0, sizeof client);
  memset(&index, 0, sizeof index);
  if (LoadPatientCourant(numero)) {
    // Both records are copied out because loading the previous patient again replaces what these
    // pointers show.
    client = *ClientCourant();
    index = *IndexCourant();
  }
  if (avant) LoadPatientCourant(avant);
  Zeruda_SetItemNumero(d, IDC_TRANSFERT_NUMERO, numero);
  uint16_t appariement;
  memcpy(&appariement, (const char *)&client + 972, 2);
  const int parIndex = CheckConsistency(d, numero, appariement, &index, NULL, NULL) != 0;
  // Each row gives offset and width in both records: the name is 80 bytes at 34 of the index, or
  // 20 bytes at 13 of the patient record. One record serves the whole table, so these fields never
  // mix the two.
  const struct {
    int id, offIndex, largeurIndex, offClient, largeurClient;
  } champs[] = {{IDC_TRANSFERT_CIVILITE, 4, 30, 10, 3},  {IDC_TRANSFERT_NOM, 34, 80, 13, 20},
                {IDC_TRANSFERT_PRENOM, 114, 80, 33, 20}, {IDC_TRANSFERT_ADRESSE1, 490, 80, 166, 30},
                {IDC_TRANSFERT_ADRESSE2, 570, 80, 196, 30}, {IDC_TRANSFERT_CODE_POSTAL, 650, 10, 226, 5}};
  for (const auto &c : champs) {
    if (parIndex) Champ(d, c.id, &index, c.offIndex, c.largeurIndex);
    else Champ(d, c.id, &client, c.offClient, c.largeurClient);
  }
  char t[200], a[96], b[96];
  if (parIndex) {
    memcpy(a, (const char *)&index + 234, 80);
    a[80] = 0;
    memcpy(b, (const char *)&index + 314, 80);
    b[80] = 0;
  } else {
    memcpy(a, (const char *)&client + 446, 20);
    a[20] = 0;
    memcpy(b, (const char *)&client + 466, 20);
    b[20] = 0;
  }
  snprintf(t, sizeof t, "%s %.*s", a, 80, b);
  SetDlgItemTextA(d, IDC_TRANSFERT_NAISSANCE_NOMS, t);
  /* from the patient record only */
  char dossier[8];
  memcpy(dossier, &client, 6);
  dossier[6] = 0;
  // Trailing blanks of the six bytes become zeros: "12    " is shown as "12".
  for (int i = 5; i >= 0 && dossier[i] == ' '; i--) dossier[i] = 0;
  SetDlgItemTextA(d, IDC_TRANSFERT_DOSSIER, dossier);
  int32_t naissance;
  memcpy(&naissance, (const char *)&client + 402, 4);
  const char *dateTexte = naissance ? PackedDateText(naissance) : "";
  SetDlgItemTextA(d, IDC_TRANSFERT_NE_LE, dateTexte);
  t[0] = 0;
  // An age of 42 gives "( 42) ans"; without a birth date the text stays empty.
  if (naissance) snprintf(t, sizeof t, "(%3d) ans", (int)LOWORD(GetAgeFromDateTexte(dateTexte)));
  SetDlgItemTextA(d, IDC_TRANSFERT_AGE, t);
  int16_t praticien;
  memcpy(&praticien, (const char *)&client + 53, 2);
  snprintf(t, sizeof t, "%d", praticien);
  SetDlgItemTextA(d, IDC_TRANSFERT_PRATICIEN, t);
  // The town follows the five bytes of the postal code: 226 + 5 = 231.
  Champ(d, IDC_TRANSFERT_VILLE, &client, 231, 30);
  Champ(d, IDC_TRANSFERT_COMPLEMENT, &client, 314, 20);
  memcpy(a, (const char *)&client + 297, 15);
  a[15] = 0;
  memcpy(b, (const char *)&client + 986, 10);
  b[10] = 0;
  snprintf(t, sizeof t, "%s%s", a, b);
  SetDlgItemTextA(d, IDC_TRANSFERT_TELEPHONE, t);
}

INT_PTR CALLBACK TransfertDevisDlgProc(HWND d, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Zeruda_SetDialogFonts(d, NULL, NULL);
    // Stored before the search is posted, because both the choice and Cancel go back to this
    // number.
    SetWindowLongPtrA(d, GWLP_USERDATA, (LONG_PTR)NumPatientCourant());
    Verrouille(d, FALSE);
    GardePatient(d, 0);
    /* the search once the dialog shows */
    PostMessageA(d, WM_COMMAND, IDC_TRANSFERT_CHOISIR, 0);
    return TRUE;
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDC_TRANSFERT_CHOISIR:
      Choisit(d);
      return TRUE;
    case IDC_TRANSFERT_OK:
      Transfere(d);
      return TRUE;
    case IDCANCEL:
      RendPatient((int32_t)(INT_PTR)GetWindowLongPtrA(d, GWLP_USERDATA));
      EndDialog(d, 0);
      return TRUE;
    default:
      break;
    }
    break;
  case WM_DESTROY:
    Verrouille(d, TRUE);
    RemovePropA(d, MAKEINTATOM(PROP_PATIENT_BAS));
    RemovePropA(d, MAKEINTATOM(PROP_PATIENT_HAUT));
    break;
  default:
    break;
  }
  return CommonDialogProc(d, msg, wp, lp);
}

/* Saving the practice sheet: the checks that may refuse the save come first,
 * so that a refusal leaves every store as it was; then the installation
 * header, the practice record with the pages in it, the practitioner block,
 * and the settings kept by the card component and the profile. */
#include "C/acts/FicheCabinet.h"

#include <string.h>

#include "C/frame/ConstW.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/SmsApi.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxvx/qxvx.h"
#include "res/ActsIds.h"

namespace {

// Runs the save in a fixed order. The invoicing number and the practitioner data are read into
// locals and checked, then the pages are laid over a freshly read practice record, and the
// practitioner block and the record are written before the ADR mode, the contract and the SMS
// setting. A page handle may be null: its fields are then skipped, or read as empty or unchecked
// by Texte and Coche. The result is 1 only once both writes have succeeded.
void Texte(HWND page, int control, char *out, int size)
{
  out[0] = 0;
  if (page) GetDlgItemTextA(page, control, out, size);
}

int Coche(HWND page, int control) { return page && IsDlgItemChecked(page, control); }

/* The specialties that never take a tariff contract. */
int SansContrat(const char specialite[2])
{
  static const char *const kCodes[] = {"19", "36", "53", "54"};
  // Two bytes are compared, as specialite is taken without a terminator.
  for (const char *c : kCodes)
    if (!memcmp(specialite, c, 2)) return 1;
  return 0;
}

void EcritAcs(HWND identite, int cabinet)
{
  if (!identite) return;
  // An unticked M counts as A, the same rule as the page's display.
  const int m = IsDlgItemChecked(identite, IDC_FCID_ACS_M);
  Zeruda_WritePracticeProfile("ACS", "TpiACS", m ? "M" : "A", cabinet);
  if (m)
    ACS_SetTopMToVoxa();
  else
    ACS_SetClassiqueToVoxa();
}

void EcritModeAdr(HWND identite)
{
  if (!identite) return;
  // With no radio ticked the mode is left as it is and the save goes on; only the log tells.
  if (IsDlgItemChecked(identite, IDC_FCID_ADR1))
    ADRi_SetModeToVoxa(1);
  else if (IsDlgItemChecked(identite, IDC_FCID_ADR2))
    ADRi_SetModeToVoxa(2);
  else if (IsDlgItemChecked(identite, IDC_FCID_ADR0))
    ADRi_SetModeToVoxa(0);
  else
    LOG(ERROR) << "EcritDlgFichCab : Erreur sur le choix du mode ADR : aucun mode selectionne";
}

void EcritContrat(HWND identite, const char *numero, const SituationPraticien &s)
{
  // The identifier is the first 8 characters of the number. A null practitioner page leaves numero
  // empty, so it also ends here.
  if (strlen(numero) < 8) return;
  // -1 means that no contract radio is ticked or that there is no identity page.
  int contrat = Coche(identite, IDC_FCID_CONTRAT1)   ? 1
                : Coche(identite, IDC_FCID_CONTRAT2) ? 2
                : Coche(identite, IDC_FCID_CONTRAT0) ? 0
                                                     : -1;
  // Overrides the radios, even when none is ticked.
  if (SansContrat(s.specialite)) contrat = 0;
  char identifiant[9];
  memcpy(identifiant, numero, 8);
  identifiant[8] = 0;
  ContratTarifaire_SetToVoxa(contrat, identifiant);
  static const char *const kOptam[] = {"N", "O", "C"};
  // 0, 1 and 2 are stored as N, O and C. The test keeps -1 from indexing the table; the component
  // above is called in either case.
  if (contrat >= 0) Zeruda_WritePracticeProfile(identifiant, "OPTAM", kOptam[contrat], ZERUDA_PROFILE_ALL_PRACTICES);
}

}  // namespace

int EcritDlgFichCab(HWND dialog)
{
  HWND installation = FicheCabinetPage(dialog, IDC_FCAB_ONGLET_INSTALLATION);
  HWND identite = FicheCabinetPage(dialog, IDC_FCAB_ONGLET_IDENTITE);
  HWND praticien = FicheCabinetPage(dialog, IDC_FCAB_ONGLET_PRATICIEN);
  HWND options = FicheCabinetPage(dialog, IDC_FCAB_ONGLET_OPTIONS);
  HWND codes = FicheCabinetPage(dialog, IDC_FCAB_ONGLET_CODES);
  const int cabinet = CabinetCourant();

  /* the refusals, before anything is written */
  char numero[64], suite[64];
  Texte(praticien, IDC_FCPR_FACTURATION, numero, sizeof numero);
  Texte(praticien, IDC_FCPR_FACTURATION_SUITE, suite, sizeof suite);
  if (praticien && IdentiteFacturationNulle(numero, suite)) {
    MessageIdTitreId(dialog, IDS_FCAB_NUMERO_NUL, IDS_FCAB_TITRE_FICHE, MB_OK | MB_ICONSTOP);
    return 0;
  }
  DonneesPraticien *bloc = BlocPraticienFiche();
  if (!bloc) return 0;
  int situation = (int)SendDlgItemMessageA(dialog, IDC_FCAB_SITUATION, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives -1 without a selection; the value indexes situations below, so it falls
  // back to the first.
  if (situation < 0) situation = 0;
  // The dialog is read into a copy, so a refusal by LitDonneesPraticien leaves the block
  // untouched.
  DonneesPraticien lu = *bloc;
  if (!LitDonneesPraticien(dialog, situation, &lu)) return 0;

  if (installation && !LitPageInstallation(installation, dialog)) {
    LOG(ERROR) << "EcritDlgFichCab : the installation header of practice " << cabinet << " cannot be written";
    return 0;
  }
  // Must precede the page reads: they fill only their own bytes of this shared record, and reading
  // it after them would lose their values.
  ReadConstW(cabinet);
  uint8_t *r = (uint8_t *)&GetFrameState()->cabinets.current;
  if (identite) LitPageIdentite(identite, r);
  if (codes) LitPageCodes(codes, r);
  if (options) LitPageOptions(options, r);
  if (praticien) {
    char identiteFacturation[30];
    PackIdentiteFacturation(numero, suite, identiteFacturation);
    // The 30 packed bytes are stored in two halves, 15 at offset 269 and 15 at 424.
    memcpy(r + 269, identiteFacturation, 15);
    memcpy(r + 424, identiteFacturation + 15, 15);
  }
  r[373] = 'O';
  EcritAcs(identite, cabinet);

  *bloc = lu;
  // A failure returns before the practice record is written and with modifie unchanged.
  if (!Vizova_WritePracticeData(cabinet, bloc)) {
    LOG(ERROR) << "EcritDlgFichCab : the practitioner data of practice " << cabinet << " cannot be written";
    return 0;
  }
  if (!WriteConstW(cabinet)) {
    LOG(ERROR) << "EcritDlgFichCab : the record of practice " << cabinet << " cannot be written";
    return 0;
  }
  EcritModeAdr(identite);
  // Taken from the block after lu was copied into it, so the contract follows the specialty just
  // entered.
  EcritContrat(identite, numero, bloc->situations[situation]);
  if (IsSmsApiAvailable()) SmsSetActifCabinet(cabinet, IsDlgItemChecked(dialog, IDC_FCAB_SMS_ACTIF));
  GetFicheCabinetEtat()->modifie = 0;
  return 1;
}

/* The practice's cost rates: the readers the cost computations use, the
 * dialog 266 that computes and stores them behind the practice password,
 * and the act's laboratory prices. Values are stored as the text typed, with
 * the user's decimal separator; read back they are amounts in hundredths. */
#include "C/acts/TauxCharge.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/acts/CabinetShellLink.h"
#include "C/acts/ParmActe.h"
#include "C/frame/AppHandles.h"
#include "C/frame/ConstW.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Montants.h"
#include "C/tables/ActeSoinState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

namespace {

// Section and key names are the stored format: after a rename, values already saved under the old
// name read back as empty, which the rate readers turn into 0.
const char SECTION_STRUCTURE[] = "TauxChargeStructure";
const char SECTION_SEL[] = "TauxChargeStructureSEL";
const char SECTION_FABRICATION[] = "TauxChargeFabrication";
const char SECTION_LABOS[] = "NomLaboratoires";

// NB_COUTS counts only the cost fields that are added up; kFabrication has one more row, for the
// resulting rate.
enum { VALEUR_MAX = 256, NB_LABOS = 5, NB_COUTS = 6, LARGEUR_TAUX = 9, DIALOG_SKIN_STYLE = 165 };

// Ties a profile key to its control. The same tables drive both loading and saving, so a row added
// to one is read and stored without further code.
struct Champ {
  const char *cle;
  int controle;
};
// The last row is the computed rate. It is stored with its inputs, so a reader gets the rate from
// the profile without redoing the calculation.
const Champ kStructure[] = {{"TauxChargeBR", IDC_TAUX_BR}, {"TauxChargeBA", IDC_TAUX_BA},
                            {"TauxChargeBK", IDC_TAUX_BK}, {"TauxChargeJY", IDC_TAUX_JY},
                            {"TauxChargeBV", IDC_TAUX_BV}, {"TauxChargeBS", IDC_TAUX_BS},
                            {"TauxChargeCH", IDC_TAUX_CH}, {"TauxChargeAG", IDC_TAUX_AG},
                            {"TauxChargeResultat", IDC_TAUX_RESULTAT_2035}};
const Champ kSel[] = {{"TauxChargeSEL_DP", IDC_TAUX_SEL_DP},         {"TauxChargeSEL_ACHATS", IDC_TAUX_SEL_ACHATS},
                      {"TauxChargeSEL_VAMP", IDC_TAUX_SEL_VAMP},     {"TauxChargeSEL_IMPOTS", IDC_TAUX_SEL_IMPOTS},
                      {"TauxChargeSEL_HT", IDC_TAUX_SEL_HT},         {"TauxChargeSEL_Resultat", IDC_TAUX_RESULTAT_SEL}};
const Champ kFabrication[] = {{"TauxChargeFabrication_1", IDC_TAUX_FABRICATION1},
                              {"TauxChargeFabrication_2", IDC_TAUX_FABRICATION1 + 1},
                              {"TauxChargeFabrication_3", IDC_TAUX_FABRICATION1 + 2},
                              {"TauxChargeFabrication_4", IDC_TAUX_FABRICATION1 + 3},
                              {"TauxChargeFabrication_5", IDC_TAUX_FABRICATION1 + 4},
                              {"TauxChargeFabrication_6", IDC_TAUX_FABRICATION1 + 5},
                              {"TauxChargeFabrication_Resultat", IDC_TAUX_RESULTAT_FABRICATION}};
const char *const kLabos[NB_LABOS] = {"NomLabo1", "NomLabo2", "NomLabo3", "NomLabo4", "NomLabo5"};

/* The practice whose password was accepted (0: none); asked again for another. */
int g_cabinetAccepte;

/* Set while the dialog fills its own fields: their change notices are not the user's. */
const char PROP_REMPLISSAGE[] = "TauxRemplissage";

// The format follows the act currently loaded, not a setting of the practice.
int DeuxDecimales(void) { return GetNactePara()->euro == 'O'; }

char SeparateurUtilisateur(void)
{
  // Four bytes are the longest LOCALE_SDECIMAL answer, terminator included; only its first
  // character is kept.
  char sep[4] = "";
  if (!GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, sep, sizeof sep) || !sep[0]) return '.';
  return sep[0];
}

// Reads one stored amount and, when there is a dialog, shows it too. With a null dialog it only
// returns the value, and `control` is not used.
int32_t LitTaux(HWND dialog, const char *section, const char *key, int control)
{
  char texte[VALEUR_MAX] = "";
  Zeruda_ReadPracticeProfile(section, key, "", texte, sizeof texte, CabinetCourant());
  // A key never stored gives 0 and leaves the control untouched, so an unset rate shows as blank
  // rather than as a zero.
  if (!texte[0]) return 0;
  RepareSeparateur(texte, SeparateurUtilisateur());
  if (dialog) SetDlgItemTextA(dialog, control, texte);
  return ParseMontant(texte);
}

int32_t MontantChamp(HWND dialog, int control)
{
  char texte[VALEUR_MAX] = "";
  GetDlgItemTextA(dialog, control, texte, sizeof texte);
  return ParseMontant(texte);
}

void MontreTaux(HWND dialog, int control, int32_t taux)
{
  SetDlgItemTextA(dialog, control, FormatMontant(taux, LARGEUR_TAUX, DeuxDecimales()));
}

// Stores each field's text as it stands, without parsing it. A blank field is stored as empty
// text, which LitTaux later reads as 0.
void EcritChamps(HWND dialog, const char *section, const Champ *champs, size_t n)
{
  for (size_t i = 0; i < n; i++) {
    char texte[VALEUR_MAX] = "";
    GetDlgItemTextA(dialog, champs[i].controle, texte, sizeof texte);
    Zeruda_WritePracticeProfile(section, champs[i].cle, texte, CabinetCourant());
  }
}

void LitChamps(HWND dialog, const char *section, const Champ *champs, size_t n)
{
  for (size_t i = 0; i < n; i++) LitTaux(dialog, section, champs[i].cle, champs[i].controle);
}

void InitTauxCharge(HWND dlg)
{
  SetToolWindowStyle(dlg);
  // Setting an edit control's text sends EN_CHANGE to the dialog at once. Without this mark
  // CommandeTauxCharge would recompute from half-filled fields and replace results just loaded.
  SetPropA(dlg, PROP_REMPLISSAGE, (HANDLE)1);
  LitChamps(dlg, SECTION_STRUCTURE, kStructure, sizeof kStructure / sizeof *kStructure);
  LitChamps(dlg, SECTION_SEL, kSel, sizeof kSel / sizeof *kSel);
  LitChamps(dlg, SECTION_FABRICATION, kFabrication, sizeof kFabrication / sizeof *kFabrication);
  for (int i = 0; i < NB_LABOS; i++) ReadNomLabo(dlg, kLabos[i], IDC_TAUX_NOM_LABO1 + i);
  // Must come before the final calculation, which picks its divisor from these radio buttons.
  ReadTauxChargeSELActif(dlg);
  ShowPrixLabos(dlg);
  RemovePropA(dlg, PROP_REMPLISSAGE);
  // Only the fabrication rate is recomputed on opening; the other two results keep their stored
  // text until one of their fields changes.
  CalculTauxChargeFabrication(dlg);
}

void CommandeTauxCharge(HWND dlg, int id, int notification)
{
  // Everything is taken from the controls before EndDialog. The rates and names go to the profile,
  // while the laboratory prices go into the act's record in memory.
  if (id == IDC_TAUX_ENREGISTRER && notification == BN_CLICKED) {
    SaveTauxChargeStructure(dlg);
    SaveTauxChargeSEL(dlg);
    SaveTauxChargeFabrication(dlg);
    SaveNomsLabos(dlg);
    ReadPrixLabos(dlg);
    EndDialog(dlg, 1);
    return;
  }
  if (id == IDCANCEL) {
    EndDialog(dlg, 0);
    return;
  }
  // Tested after the save and cancel buttons, so that the mark holds back calculations only.
  if (GetPropA(dlg, PROP_REMPLISSAGE)) return;
  const int saisie = notification == EN_CHANGE || notification == EN_KILLFOCUS;
  if (id >= IDC_TAUX_BR && id <= IDC_TAUX_AG && saisie) CalculTauxChargeStructure(dlg);
  else if (id >= IDC_TAUX_SEL_DP && id <= IDC_TAUX_SEL_HT && saisie) CalculTauxChargeSEL(dlg);
  else if ((id >= IDC_TAUX_FABRICATION1 && id < IDC_TAUX_FABRICATION1 + NB_COUTS && saisie) ||
           id == IDC_TAUX_METHODE_2035 || id == IDC_TAUX_METHODE_SEL)
    CalculTauxChargeFabrication(dlg);
}

}  // namespace

/* The current practice's password in clear, control characters as blanks,
 * upper-cased and trimmed: empty when none is set. */
void MotPasseCabinet(char out[CONSTW_PASSWORD_LEN + 1])
{
  memcpy(out, GetFrameState()->cabinets.current.cabinet.password, CONSTW_PASSWORD_LEN);
  ConstW_Unscramble(out, CONSTW_PASSWORD_LEN);
  out[CONSTW_PASSWORD_LEN] = 0;
  // The cast keeps accented letters, which are negative where char is signed, from being blanked.
  // Replacing zero bytes also lets CharUpperA and the trim see the whole field instead of stopping
  // at the first zero.
  for (int i = 0; i < CONSTW_PASSWORD_LEN; i++)
    if ((unsigned char)out[i] < ' ') out[i] = ' ';
  CharUpperA(out);
  Qctrl_Trim(out);
}


int32_t TauxDe(int64_t numerateur, int64_t diviseur)
{
  if (!diviseur) return 0;
  // The product needs 64 bits: 30000.00 is held as 3000000, and times 10000 that makes
  // 30000000000, beyond a 32-bit integer.
  return (int32_t)(numerateur * 10000 / diviseur);
}

void RepareSeparateur(char *texte, char separateur)
{
  const size_t n = strlen(texte);
  if (n < 3) return;
  // Only a separator followed by two decimals sits here. In "1250" the character is the digit 2
  // and the text stays as it is.
  char &c = texte[n - 3];
  if (c != separateur && !isdigit((unsigned char)c)) c = separateur;
}

int32_t ReadTauxChargeStructure(HWND dialog, const char *key, int control)
{
  return LitTaux(dialog, SECTION_STRUCTURE, key, control);
}

int32_t ReadTauxChargeStructureSEL(HWND dialog, const char *key, int control)
{
  return LitTaux(dialog, SECTION_SEL, key, control);
}

int32_t ReadTauxChargeFabrication(HWND dialog, const char *key, int control)
{
  return LitTaux(dialog, SECTION_FABRICATION, key, control);
}

int ReadTauxChargeSELActif(HWND dialog)
{
  char texte[VALEUR_MAX] = "";
  Zeruda_ReadPracticeProfile(SECTION_SEL, "TauxChargeSEL_ACTIF", "", texte, sizeof texte, CabinetCourant());
  // An unset key gives 0, hence the 2035 method; any other number selects the SEL method.
  const int actif = atoi(texte);
  if (dialog) {
    SetDlgItemCheck(dialog, IDC_TAUX_METHODE_2035, actif == 0);
    SetDlgItemCheck(dialog, IDC_TAUX_METHODE_SEL, actif != 0);
  }
  return actif;
}

void ReadNomLabo(HWND dialog, const char *key, int control)
{
  char texte[VALEUR_MAX] = "";
  Zeruda_ReadPracticeProfile(SECTION_LABOS, key, "", texte, sizeof texte, CabinetCourant());
  // The name is shown as stored, without RepareSeparateur, which would turn "Dental" into
  // "Den,al".
  SetDlgItemTextA(dialog, control, texte);
}

void CalculTauxChargeStructure(HWND dialog)
{
  int64_t n = MontantChamp(dialog, IDC_TAUX_BR);
  // Subtracts every id from BA to BS, so these ids must stay consecutive with no other control
  // among them. With 5000.00 in BR, 1500.00 subtracted in all, 100.00 in CH and 9000.00 in AG,
  // 360000 x 10000 / 900000 gives 4000, or 40.00 %.
  for (int id = IDC_TAUX_BA; id <= IDC_TAUX_BS; id++) n -= MontantChamp(dialog, id);
  n += MontantChamp(dialog, IDC_TAUX_CH);
  MontreTaux(dialog, IDC_TAUX_RESULTAT_2035, TauxDe(n, MontantChamp(dialog, IDC_TAUX_AG)));
}

void CalculTauxChargeSEL(HWND dialog)
{
  int64_t n = MontantChamp(dialog, IDC_TAUX_SEL_DP);
  // The same rule on consecutive ids holds from ACHATS to IMPOTS. The result may be negative when
  // these exceed DP.
  for (int id = IDC_TAUX_SEL_ACHATS; id <= IDC_TAUX_SEL_IMPOTS; id++) n -= MontantChamp(dialog, id);
  MontreTaux(dialog, IDC_TAUX_RESULTAT_SEL, TauxDe(n, MontantChamp(dialog, IDC_TAUX_SEL_HT)));
}

void CalculTauxChargeFabrication(HWND dialog)
{
  int64_t n = 0;
  for (int i = 0; i < NB_COUTS; i++) n += MontantChamp(dialog, IDC_TAUX_FABRICATION1 + i);
  // The divisor comes from the fields of the method chosen, so switching the radio button changes
  // this rate even when the costs do not.
  const int diviseur = IsDlgItemChecked(dialog, IDC_TAUX_METHODE_SEL) ? IDC_TAUX_SEL_HT : IDC_TAUX_AG;
  MontreTaux(dialog, IDC_TAUX_RESULTAT_FABRICATION, TauxDe(n, MontantChamp(dialog, diviseur)));
}

int SaveTauxChargeStructure(HWND dialog)
{
  EcritChamps(dialog, SECTION_STRUCTURE, kStructure, sizeof kStructure / sizeof *kStructure);
  // ReadTauxChargeSELActif sets both radio buttons from the SEL section's flag, not from this one.
  Zeruda_WritePracticeProfile(SECTION_STRUCTURE, "TauxChargeStructure2035_ACTIF",
                              IsDlgItemChecked(dialog, IDC_TAUX_METHODE_2035) ? "1" : "0", CabinetCourant());
  return 1;
}

int SaveTauxChargeSEL(HWND dialog)
{
  EcritChamps(dialog, SECTION_SEL, kSel, sizeof kSel / sizeof *kSel);
  Zeruda_WritePracticeProfile(SECTION_SEL, "TauxChargeSEL_ACTIF",
                              IsDlgItemChecked(dialog, IDC_TAUX_METHODE_SEL) ? "1" : "0", CabinetCourant());
  return 1;
}

int SaveTauxChargeFabrication(HWND dialog)
{
  EcritChamps(dialog, SECTION_FABRICATION, kFabrication, sizeof kFabrication / sizeof *kFabrication);
  return 1;
}

void SaveNomsLabos(HWND dialog)
{
  for (int i = 0; i < NB_LABOS; i++) {
    char texte[VALEUR_MAX] = "";
    GetDlgItemTextA(dialog, IDC_TAUX_NOM_LABO1 + i, texte, sizeof texte);
    Zeruda_WritePracticeProfile(SECTION_LABOS, kLabos[i], texte, CabinetCourant());
  }
}

void ShowPrixLabos(HWND dialog)
{
  const ActeParact2Rec *c = GetActeParact2();
  for (int i = 0; i < NB_LABOS; i++) {
    char texte[32];
    // Copied into a local buffer so that the padding of the 15-wide format can be trimmed before
    // display.
    snprintf(texte, sizeof texte, "%s", FormatMontant(c->prixLabo[i], 15, DeuxDecimales()));
    Qctrl_Trim(texte);
    SetDlgItemTextA(dialog, IDC_TAUX_PRIX_LABO1 + i, texte);
    /* only an index 0-4 names a laboratory */
    SetDlgItemCheck(dialog, IDC_TAUX_LABO_CHOISI1 + i, c->labo == i);
  }
}

void ReadPrixLabos(HWND dialog)
{
  ActeParact2Rec *c = GetActeParact2();
  for (int i = 0; i < NB_LABOS; i++) c->prixLabo[i] = MontantChamp(dialog, IDC_TAUX_PRIX_LABO1 + i);
  // The first checked button wins; with none checked, the record keeps its earlier laboratory.
  for (int i = 0; i < NB_LABOS; i++)
    if (IsDlgItemChecked(dialog, IDC_TAUX_LABO_CHOISI1 + i)) {
      c->labo = (int8_t)i;
      break;
    }
  // The chosen laboratory's price becomes the act's charges unless suitTaux is 'O'. The range test
  // guards the array index, since labo may hold a value that names no laboratory, and a zero price
  // leaves the charges alone.
  if (c->suitTaux != 'O' && c->labo >= 0 && c->labo < NB_LABOS && c->prixLabo[c->labo] != 0)
    c->charges = c->prixLabo[c->labo];
}

INT_PTR CALLBACK TauxCharge_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    InitTauxCharge(dlg);
    return TRUE;
  case WM_ERASEBKGND:
    PaintDialogBackground(dlg, (HDC)wp, DIALOG_SKIN_STYLE);
    // A dialog procedure returns its message result through DWLP_MSGRESULT; 1 tells Windows that
    // the background is already erased.
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, 1);
    return TRUE;
  case WM_COMMAND:
    CommandeTauxCharge(dlg, LOWORD(wp), HIWORD(wp));
    return TRUE;
  case WM_DESTROY:
    // Windows requires a window's properties to be removed before it is gone. Removing one that is
    // already absent does nothing.
    RemovePropA(dlg, PROP_REMPLISSAGE);
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

int ShowTauxCharge(HWND parent)
{
  const int cabinet = CabinetCourant();
  // Only one practice is remembered: going from practice 1 to 2 and back asks for the password of
  // 1 again.
  if (g_cabinetAccepte != cabinet) {
    char motPasse[CONSTW_PASSWORD_LEN + 1];
    MotPasseCabinet(motPasse);
    // A practice without a password is accepted without a question. A refusal returns 0, as a
    // cancel does, and leaves the remembered practice unchanged.
    if (motPasse[0] && !CabinetCheckPassword(parent, motPasse)) return 0;
    g_cabinetAccepte = cabinet;
  }
  const INT_PTR r = ModalAxDialog(ResInstance(), IDD_TAUX_CHARGE, parent, TauxCharge_DlgProc, 0);
  // -1 means the dialog could not be opened; it becomes 0, so a nonzero answer means the user
  // saved.
  return r == -1 ? 0 : (int)r;
}

int MotPasseTauxChargesAccepte(void) { return g_cabinetAccepte; }

// Makes the next ShowTauxCharge ask again, even for the same practice, if it has a password.
void ResetMotPasseTauxCharges(void) { g_cabinetAccepte = 0; }

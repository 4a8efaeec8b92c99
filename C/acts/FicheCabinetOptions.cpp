/* The practice sheet's options page (template 302, tab 111): the parts of
 * it built so far (see FicheCabinet.h). */
#include "C/acts/FicheCabinet.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Montants.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/ActsIds.h"

namespace {

// Besides its record fields, this page counts and resets the paper sheets of a period. Compte and
// Raz turn the two date fields into numbers with LitDatePeriode and go on only if the period is
// valid. AffichePageOptions shows the record and remembers the counter's text, which
// LitPageOptions compares at the save. The agreement box decides how the bytes from offset 198 are
// used, as one long text or two codes, and AfficheModeAgrement adapts the controls to it.
enum { PAGE_SKIN_STYLE = 11, CODE_LEN = 15, AGREMENT_LEN = 30, LIBELLE_LEN = 15, NB_LIBELLES = 5 };

uint8_t *Record(void) { return GetFrameState()->cabinets.current.bytes; }

void MessagePeriode(HWND page)
{
  char texte[256];
  LoadResString(IDS_FEUILLES_PERIODE, texte, sizeof texte);
  QxMsg_Box(page, texte, "", MB_OK | MB_ICONEXCLAMATION, 0);
}

void Periode(HWND page, int32_t *premier, int32_t *dernier)
{
  char t[32] = "";
  GetDlgItemTextA(page, IDC_FCP_DU, t, sizeof t);
  *premier = LitDatePeriode(t);
  GetDlgItemTextA(page, IDC_FCP_AU, t, sizeof t);
  *dernier = LitDatePeriode(t);
}

void Compte(HWND page)
{
  int32_t premier, dernier;
  Periode(page, &premier, &dernier);
  // A date that cannot be read arrives here as 0; the pair is judged before anything is counted.
  if (!PeriodeFeuillesValide(premier, dernier)) {
    MessagePeriode(page);
    return;
  }
  char t[16];
  snprintf(t, sizeof t, "%d", CompteFeuillesPapier(CabinetCourant(), premier, dernier));
  SetDlgItemTextA(page, IDC_FCP_NB_FEUILLES, t);
}

void Raz(HWND page)
{
  int32_t premier, dernier;
  Periode(page, &premier, &dernier);
  if (!PeriodeFeuillesValide(premier, dernier)) {
    MessagePeriode(page);
    return;
  }
  char texte[512];
  LoadResString(IDS_FEUILLES_RAZ, texte, sizeof texte);
  // Anything but Yes leaves the sheets alone.
  if (QxMsg_Box(page, texte, "", MB_YESNO | MB_ICONQUESTION, 0) != IDYES) return;
  // The displayed count goes to 0 only when the reset reports success.
  if (RazFeuillesPapier(CabinetCourant(), premier, dernier, page)) SetDlgItemTextA(page, IDC_FCP_NB_FEUILLES, "0");
}

void Commande(HWND page, int id, int notification)
{
  if (notification != BN_CLICKED) return;
  // Only the layout changes at the click; the record takes the box at the save.
  if (id == IDC_FCP_AGREMENT) AfficheModeAgrement(page, IsDlgItemChecked(page, IDC_FCP_AGREMENT));
  else if (id == IDC_FCP_COMPTER) Compte(page);
  else if (id == IDC_FCP_RAZ) Raz(page);
}

int Chiffres(const char *t, int n)
{
  // Stops at the first character that is not a digit, the terminator included, so a short text is
  // not read past its end.
  for (int i = 0; i < n; i++)
    if (!isdigit((unsigned char)t[i])) return 0;
  return 1;
}

}  // namespace

int32_t LitDatePeriode(const char *texte)
{
  char t[32];
  snprintf(t, sizeof t, "%s", texte ? texte : "");
  Qctrl_Trim(t);
  const size_t n = strlen(t);
  // Accepts two digits, two digits, then two or four for the year. The characters at positions 2
  // and 5 are not tested, so any separator will do; other shapes give 0.
  if ((n != 8 && n != 10) || !Chiffres(t, 2) || !Chiffres(t + 3, 2) || !Chiffres(t + 6, (int)n - 6)) return 0;
  const int jour = atoi(std::string(t, 2).c_str()), mois = atoi(std::string(t + 3, 2).c_str());
  int annee = atoi(t + 6);
  // A two-digit year falls in the 2000s: 24 is 2024.
  if (n == 8) annee += 2000;
  if (jour < 1 || jour > 31 || mois < 1 || mois > 12) return 0;
  // The year counts from 1900, so 15/03/24 gives 124, then 12403, then 1240315. Such numbers sort
  // in date order.
  return ((annee - 1900) * 100 + mois) * 100 + jour;
}

void AfficheModeAgrement(HWND page, int on)
{
  for (int id : {IDC_FCP_RADIO2, IDC_FCP_TITRE2, IDC_FCP_APPROB3, IDC_FCP_TITRE3}) ShowDlgItem(page, id, !on);
  SetDlgItemTextA(page, IDC_FCP_TITRE_RADIOS, on ? "Agr\xe9ment" : "radios");
  RECT r128, r129;
  HWND c128 = GetDlgItem(page, IDC_FCP_RADIO1);
  GetChildRect(c128, page, &r128);
  GetChildRect(GetDlgItem(page, IDC_FCP_RADIO2), page, &r129);
  // The width comes from the second field, which is not resized here, so repeated calls do not
  // double the first one again and again.
  const int largeur = (r129.right - r129.left) * (on ? 2 : 1);
  SetWindowPos(c128, NULL, 0, 0, largeur, r128.bottom - r128.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The agreement takes the room of both codes, 30 characters instead of 15.
  LimitDlgItemText(page, IDC_FCP_RADIO1, on ? AGREMENT_LEN : CODE_LEN);
  InvalidateRect(c128, NULL, TRUE);
}

int AffichePageOptions(HWND page)
{
  const uint8_t *r = Record();
  SetDlgItemChamp(page, IDC_FCP_COMPTEUR, CHAMP_ENTIER, 10, r + 264);
  // Read back from the control, padding included, so that an untouched counter compares equal at
  // the save.
  GetDlgItemTextA(page, IDC_FCP_COMPTEUR, GetFicheCabinetEtat()->compteurAffiche,
                  sizeof GetFicheCabinetEtat()->compteurAffiche);
  const int agrement = r[497] == 'O';
  SetDlgItemCheck(page, IDC_FCP_AGREMENT, agrement);
  if (agrement) {
    // These 30 bytes cover both code fields, at 198 and 213, so the record holds either the
    // agreement or the two codes.
    SetDlgItemChamp(page, IDC_FCP_RADIO1, CHAMP_TEXTE, AGREMENT_LEN, r + 198);
  } else {
    SetDlgItemChamp(page, IDC_FCP_RADIO1, CHAMP_TEXTE, CODE_LEN, r + 198);
    SetDlgItemChamp(page, IDC_FCP_RADIO2, CHAMP_TEXTE, CODE_LEN, r + 213);
  }
  AfficheModeAgrement(page, agrement);
  LimitDlgItemText(page, IDC_FCP_RADIO2, CODE_LEN);
  LimitDlgItemText(page, IDC_FCP_APPROB3, CODE_LEN);
  // Five touching 15-byte labels, at 288, 303, 318, 333 and 348; their control ids must be
  // consecutive.
  for (int i = 0; i < NB_LIBELLES; i++)
    SetDlgItemChamp(page, IDC_FCP_LIBELLE1 + i, CHAMP_TEXTE, LIBELLE_LEN, r + 288 + LIBELLE_LEN * i);
  int32_t seuil;
  // Offset 474 is not aligned for an int32_t, hence the copy.
  memcpy(&seuil, r + 474, 4);
  SetDlgItemMontantFmt(page, IDC_FCP_SEUIL, seuil, r[478] == 'O');
  SetDlgItemCheck(page, IDC_FCP_SEUIL_ACTIF, r[478] == 'O');
  return 1;
}

void LitPageOptions(HWND page, void *record512)
{
  uint8_t *r = (uint8_t *)record512;
  char compteur[32] = "";
  // The text is compared, not the number, so retyping the same value with other spacing counts as
  // a change.
  GetDlgItemTextA(page, IDC_FCP_COMPTEUR, compteur, sizeof compteur);
  /* only a counter the user changed: the care entry may have advanced it since */
  if (strcmp(compteur, GetFicheCabinetEtat()->compteurAffiche)) {
    compteur[15] = 0;
    const int32_t v = (int32_t)atol(compteur);
    memcpy(r + 264, &v, 4);
  }
  const int agrement = IsDlgItemChecked(page, IDC_FCP_AGREMENT);
  r[497] = agrement ? 'O' : 'N';
  if (agrement) {
    // The second field is not read in this mode: its hidden text would overwrite the last 15
    // characters of the agreement.
    LitDlgItemChamp(page, IDC_FCP_RADIO1, AGREMENT_LEN, r + 198);
  } else {
    LitDlgItemChamp(page, IDC_FCP_RADIO1, CODE_LEN, r + 198);
    LitDlgItemChamp(page, IDC_FCP_RADIO2, CODE_LEN, r + 213);
  }
  for (int i = 0; i < NB_LIBELLES; i++) LitDlgItemChamp(page, IDC_FCP_LIBELLE1 + i, LIBELLE_LEN, r + 288 + LIBELLE_LEN * i);
  char montant[32] = "";
  GetDlgItemTextA(page, IDC_FCP_SEUIL, montant, sizeof montant);
  // The threshold is stored whether or not its box is ticked, so unticking the box does not lose
  // the amount.
  const int32_t seuil = ParseMontant(montant);
  memcpy(r + 474, &seuil, 4);
  r[478] = IsDlgItemChecked(page, IDC_FCP_SEUIL_ACTIF) ? 'O' : 'N';
}

INT_PTR CALLBACK FicheCabinetOptions_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM)
{
  if (msg == WM_COMMAND) Commande(page, LOWORD(wp), HIWORD(wp));
  return FicheCabinetPageProc(page, msg, wp, PAGE_SKIN_STYLE);
}

/* The practice sheet's identity page (template 301, tab 109): the
 * practice's identity lines, its link to another practice and the choices
 * kept outside the practice record (ACS in the practice's profile, the ADR
 * mode in the card component). */
#include "C/acts/FicheCabinet.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/ConstW.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxvx/qxvx.h"
#include "res/ActsIds.h"

namespace {

// Three record bytes hold the link: 268 says whether there is one, 458 is the other practice's
// number, and 459 is the state of the IDC_FCID_REGLEMENTS box. The combo leaves some practices
// out, so an index is not a practice number; ItemLienCabinet and LitPageIdentite translate through
// the number that opens each entry. AffichePageIdentite fills the page, OnLie keeps the link
// controls in step with clicks, and LitPageIdentite copies the page into the caller's record,
// leaving out the ACS and ADR choices.
enum { PAGE_SKIN_STYLE = 10, LIGNE_LEN = 30, TEXTE_LEN = 18 };

struct Champ {
  int controle, offset, largeur;
};
// The four lines use consecutive control ids and touching 30-byte fields, from 30 up to 150.
const Champ kChamps[] = {{IDC_FCID_LIGNE1, 30, LIGNE_LEN},     {IDC_FCID_LIGNE1 + 1, 60, LIGNE_LEN},
                         {IDC_FCID_LIGNE1 + 2, 90, LIGNE_LEN}, {IDC_FCID_LIGNE1 + 3, 120, LIGNE_LEN},
                         {IDC_FCID_TEXTE1, 150, TEXTE_LEN},    {IDC_FCID_TEXTE2, 440, TEXTE_LEN}};

uint8_t *Record(void) { return GetFrameState()->cabinets.current.bytes; }

int LienStocke(void)
{
  // The byte is read as signed: 0xFF becomes -1 and is returned as 0, so the usable numbers end at
  // 127.
  const int8_t lien = (int8_t)Record()[458];
  return lien < 0 ? 0 : lien;
}

void RemplitLiens(HWND page)
{
  HWND combo = GetDlgItem(page, IDC_FCID_LIEN);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  const int courant = CabinetCourant();
  const int n = GetFrameState()->cabinets.nbCabinets;
  for (int i = 1; i <= n; i++) {
    // Skips the practice itself and those IsCabinetLie reports. With practice 2 open out of 4 and
    // none linked, the entries are 1, 3 and 4, so practice 3 is at index 1.
    if (i == courant || IsCabinetLie(i)) continue;
    const char *nom = Vizova_PracticeName(i);
    char item[64];
    // The number and the space after it must stay in front: ItemLienCabinet searches for them and
    // LitPageIdentite reads the number back.
    snprintf(item, sizeof item, "%d - %s", i, nom ? nom : "");
    SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)item);
  }
}

void SelectionneLien(HWND page, int index)
{
  SendDlgItemMessageA(page, IDC_FCID_LIEN, CB_SETCURSEL, (WPARAM)index, 0);
}

/* 119 clicked: the combo follows it, then 146. */
void OnLie(HWND page)
{
  const int lie = IsDlgItemChecked(page, IDC_FCID_LIE);
  EnableDlgItem(page, IDC_FCID_LIEN, lie);
  int cible = 0;
  if (lie) {
    const int lien = LienStocke();
    const int n = GetFrameState()->cabinets.nbCabinets;
    // A stored number outside 1 to n clears the selection, as does one with no entry in the combo.
    SelectionneLien(page, lien >= 1 && lien <= n ? ItemLienCabinet(page, lien) : -1);
  } else {
    cible = IsCabinetCible(CabinetCourant());
  }
  // Byte 268 is the record's, not the box just clicked: for a practice not yet linked in the
  // record, ticking the box leaves this one off and disabled.
  const int avec = (lie || cible) && Record()[268] == 'O';
  SetDlgItemCheck(page, IDC_FCID_REGLEMENTS, avec);
  EnableDlgItem(page, IDC_FCID_REGLEMENTS, avec);
}

void Commande(HWND page, int id, int notification)
{
  FicheCabinetEtat *e = GetFicheCabinetEtat();
  switch (id) {
  case IDC_FCID_LIE:
    if (notification == BN_CLICKED) OnLie(page);
    break;
  case IDC_FCID_REGLEMENTS:
    if (notification == BN_CLICKED) MessageTexteId(page, IDS_FCID_REGLEMENTS, MB_OK | MB_ICONINFORMATION);
    break;
  case IDC_FCID_DATE1:
  case IDC_FCID_DATE2:
    /* typing one date of the period empties the other */
    if (notification == EN_CHANGE && GetFocus() == GetDlgItem(page, id)) {
      // Emptying the other field raises EN_CHANGE for it as well. The focus test ignores that one;
      // without it the date being typed would be emptied in turn.
      SetDlgItemTextA(page, id == IDC_FCID_DATE1 ? IDC_FCID_DATE2 : IDC_FCID_DATE1, "");
      e->modifie = 1;
    }
    break;
  }
}

}  // namespace

int ItemLienCabinet(HWND page, int lien)
{
  if (lien < 0) lien = 0;
  HWND combo = GetDlgItem(page, IDC_FCID_LIEN);
  const int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  char debut[8];
  // The space closes the number, so that "1 " does not match the entry of practice 12.
  snprintf(debut, sizeof debut, "%d ", lien);
  for (int i = 0; i < n; i++)
    if (!strncmp(TexteEntreeCombo(combo, i).c_str(), debut, strlen(debut))) return i;
  return -1;
}

int AffichePageIdentite(HWND page)
{
  const uint8_t *r = Record();
  // Must come before the selection below, which looks for the stored practice among the entries.
  RemplitLiens(page);
  for (const Champ &c : kChamps) SetDlgItemChamp(page, c.controle, CHAMP_TEXTE, c.largeur, r + c.offset);
  const int courant = CabinetCourant();
  if (r[268] == 'O') {
    SetDlgItemCheck(page, IDC_FCID_LIE, 1);
    EnableDlgItem(page, IDC_FCID_LIEN, 1);
    SelectionneLien(page, ItemLienCabinet(page, LienStocke()));
    SetDlgItemCheck(page, IDC_FCID_REGLEMENTS, r[459] == 'O');
  } else {
    const int cible = IsCabinetCible(courant);
    SetDlgItemCheck(page, IDC_FCID_LIE, 0);
    EnableDlgItem(page, IDC_FCID_LIEN, 0);
    // A practice that IsCabinetCible reports cannot be linked itself, so its link box is disabled
    // while the box of byte 459 stays usable.
    EnableDlgItem(page, IDC_FCID_LIE, !cible);
    SetDlgItemCheck(page, IDC_FCID_REGLEMENTS, r[459] == 'O' && cible);
    EnableDlgItem(page, IDC_FCID_REGLEMENTS, cible);
  }
  char acs[4] = "";
  Zeruda_ReadPracticeProfile("ACS", "TpiACS", "", acs, 3, courant);
  SetDlgItemCheck(page, IDC_FCID_ACS_M, !strcmp(acs, "M"));
  // Everything but "M", an empty value included, shows as A, so exactly one of the two is ticked.
  SetDlgItemCheck(page, IDC_FCID_ACS_A, strcmp(acs, "M") != 0);
  const int adr = ADRi_GetModeFromVoxa();
  SetDlgItemCheck(page, IDC_FCID_ADR1, adr == 1);
  SetDlgItemCheck(page, IDC_FCID_ADR2, adr == 2);
  // Any mode other than 1 or 2 shows as ADR0.
  SetDlgItemCheck(page, IDC_FCID_ADR0, adr != 1 && adr != 2);
  return 1;
}

void LitPageIdentite(HWND page, void *record512)
{
  uint8_t *r = (uint8_t *)record512;
  for (const Champ &c : kChamps) LitDlgItemChamp(page, c.controle, c.largeur, r + c.offset);
  const int lie = IsDlgItemChecked(page, IDC_FCID_LIE);
  r[268] = lie ? 'O' : 'N';
  int lien = 0;
  if (lie) {
    HWND combo = GetDlgItem(page, IDC_FCID_LIEN);
    int sel = (int)SendMessageA(combo, CB_GETCURSEL, 0, 0);
    // A ticked link without a selection takes the first entry.
    if (sel < 0) sel = 0;
    const std::string item = TexteEntreeCombo(combo, sel);
    // atoi stops at the space: "3 - " and a name give 3. The index itself is stored only when the
    // entry has no text.
    lien = item.empty() ? sel : atoi(item.c_str());
  }
  // Without a link the number is reset to 0, so no old one stays behind an 'N'.
  r[458] = (uint8_t)lien;
  r[459] = IsDlgItemChecked(page, IDC_FCID_REGLEMENTS) ? 'O' : 'N';
}

INT_PTR CALLBACK FicheCabinetIdentite_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM)
{
  if (msg == WM_COMMAND) Commande(page, LOWORD(wp), HIWORD(wp));
  return FicheCabinetPageProc(page, msg, wp, PAGE_SKIN_STYLE);
}

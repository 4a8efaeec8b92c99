/* The practice sheet's installation page (template 309, tab 108): the
 * installation's identity and its account with the online services, kept
 * in the installation header that the configuration component holds. */
#include "C/acts/FicheCabinet.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/Dialog.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ActsIds.h"

namespace {

// The page works directly on the settings block that Vizova_SettingsBlock returns:
// AffichePageInstallation shows its fixed-width fields, and LitPageInstallation overwrites them in
// place, then saves the block and returns the result of that save. The customer code is stored
// with a prefix that the user does not see; CodeClientAffiche takes it off and CodeClientStocke
// puts it back.
enum { CODE_CLIENT_MAX = 12, PAGE_SKIN_STYLE = 105 };
const char PREFIXE_CLIENT[] = "QXF-";

struct Champ {
  int controle, offset, largeur;
};
const Champ kChamps[] = {{IDC_FCI_NOM, 152, 30},        {IDC_FCI_NOM2, 182, 30}, {IDC_FCI_CODE_POSTAL, 272, 5},
                         {IDC_FCI_VILLE, 277, 30},      {IDC_FCI_REF1, 353, 3},  {IDC_FCI_REF2, 356, 2},
                         {IDC_FCI_REF3, 358, 2}};

}  // namespace

void CodeClientAffiche(const uint8_t *entete, char out[CODE_CLIENT_MAX + 1])
{
  char code[VIZOVA_SETTINGS_CUSTOMER_CODE_SIZE + 1] = "";
  // The stored field has no terminator; the zeroed extra byte of code supplies it.
  memcpy(code, entete + VIZOVA_SETTINGS_CUSTOMER_CODE, VIZOVA_SETTINGS_CUSTOMER_CODE_SIZE);
  Qctrl_Trim(code);
  const size_t n = strlen(PREFIXE_CLIENT);
  // "QXF-1234" is shown as "1234"; a code stored without the prefix is shown whole.
  const char *reste = strncmp(code, PREFIXE_CLIENT, n) ? code : code + n;
  snprintf(out, CODE_CLIENT_MAX + 1, "%s", reste);
  Qctrl_Trim(out);
}

void CodeClientStocke(uint8_t *entete, const char *saisi)
{
  char t[64];
  snprintf(t, sizeof t, "%s", saisi);
  Qctrl_Trim(t);
  // Cuts the entry to 12 characters, the width that the display allows.
  t[CODE_CLIENT_MAX] = 0;
  char code[VIZOVA_SETTINGS_CUSTOMER_CODE_SIZE + 1];
  // The prefix is put in front of whatever was typed: "1234" gives "QXF-1234", and an empty field
  // the prefix alone. The result is cut to the field's size, so the copy below cannot overrun it.
  snprintf(code, sizeof code, "%s%s", PREFIXE_CLIENT, t);
  Qctrl_Trim(code);
  uint8_t *champ = entete + VIZOVA_SETTINGS_CUSTOMER_CODE;
  // Clears what a longer previous code would leave behind the new one.
  memset(champ, ' ', VIZOVA_SETTINGS_CUSTOMER_CODE_SIZE);
  memcpy(champ, code, strlen(code));
}

int AffichePageInstallation(HWND page)
{
  const uint8_t *e = Vizova_SettingsBlock();
  for (const Champ &c : kChamps) SetDlgItemChamp(page, c.controle, CHAMP_TEXTE, c.largeur, e + c.offset);
  SetDlgItemCheck(page, IDC_FCI_COMPTE, e[VIZOVA_SETTINGS_ACCOUNT_MARK] == 'O');
  /* the customer code as stored, so that a save writes it back */
  char code[CODE_CLIENT_MAX + 1];
  CodeClientAffiche(e, code);
  SetDlgItemTextA(page, IDC_FCI_CODE_CLIENT, code);
  LimitDlgItemText(page, IDC_FCI_CODE_CLIENT, CODE_CLIENT_MAX);
  return 1;
}

int LitPageInstallation(HWND page, HWND owner)
{
  uint8_t *e = Vizova_SettingsBlock();
  for (const Champ &c : kChamps) LitDlgItemChamp(page, c.controle, c.largeur, e + c.offset);
  e[VIZOVA_SETTINGS_ACCOUNT_MARK] = IsDlgItemChecked(page, IDC_FCI_COMPTE) ? 'O' : 'N';
  char saisi[64] = "";
  GetDlgItemTextA(page, IDC_FCI_CODE_CLIENT, saisi, sizeof saisi);
  CodeClientStocke(e, saisi);
  return Vizova_SaveSettings(owner);
}

INT_PTR CALLBACK FicheCabinetInstallation_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM)
{
  return FicheCabinetPageProc(page, msg, wp, PAGE_SKIN_STYLE);
}

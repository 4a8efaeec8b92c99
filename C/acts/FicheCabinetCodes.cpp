/* The practice sheet's codes page (template 303, tab 112): the two codes of
 * the practice record (stored scrambled, shown in password fields, never
 * logged) and the two flags that say when they are asked, written as soon
 * as they are clicked. */
#include "C/acts/FicheCabinet.h"

#include <string.h>

#include "C/acts/CabinetShellLink.h"
#include "C/frame/ConstW.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "res/ActsIds.h"

namespace {

// Each code lives in the clear only in a stack buffer. MontreCode unscrambles it from the record
// in the frame state into a field, LitCode scrambles the field into the record its caller
// supplies, and both wipe the buffer. The check boxes take another route: Commande puts a click in
// the frame state and calls the matching flag function at once, so LitPageCodes does not read
// them.
enum { PAGE_SKIN_STYLE = 12 };

void MontreCode(HWND page, int controle, const char *stocke)
{
  char clair[CONSTW_PASSWORD_LEN + 1];
  // The stored code fills its whole width with no terminator, hence the extra byte of clair and
  // the zero set after unscrambling.
  memcpy(clair, stocke, CONSTW_PASSWORD_LEN);
  ConstW_Unscramble(clair, CONSTW_PASSWORD_LEN);
  clair[CONSTW_PASSWORD_LEN] = 0;
  SetDlgItemTextA(page, controle, clair);
  LimitDlgItemText(page, controle, CONSTW_PASSWORD_LEN);
  SecureZeroMemory(clair, sizeof clair);
}

void LitCode(HWND page, int controle, char *champ)
{
  char clair[CONSTW_PASSWORD_LEN + 1] = "";
  GetDlgItemTextA(page, controle, clair, sizeof clair);
  // A short code is padded with spaces, then the full width is scrambled, since MontreCode
  // unscrambles that same length.
  memset(champ, ' ', CONSTW_PASSWORD_LEN);
  memcpy(champ, clair, strnlen(clair, CONSTW_PASSWORD_LEN));
  ConstW_Scramble(champ, CONSTW_PASSWORD_LEN);
  SecureZeroMemory(clair, sizeof clair);
}

void Commande(HWND page, int id, int notification)
{
  if (notification != BN_CLICKED) return;
  CabinetsState &c = GetFrameState()->cabinets;
  if (id == IDC_FCO_CMODIF) {
    // The frame state takes the new value before the call with 1; the display calls the same
    // function with 0 and uses its result.
    c.flagCModif = IsDlgItemChecked(page, IDC_FCO_CMODIF);
    CabinetFlagCModif(1);
  } else if (id == IDC_FCO_CPRATICIEN) {
    c.flagCPraticien = IsDlgItemChecked(page, IDC_FCO_CPRATICIEN);
    CabinetFlagCPraticien(1, CabinetCourant());
  }
}

}  // namespace

int AffichePageCodes(HWND page)
{
  const ConstWCabinet &r = GetFrameState()->cabinets.current.cabinet;
  MontreCode(page, IDC_FCO_CODE1, r.password);
  MontreCode(page, IDC_FCO_CODE2, r.code2);
  SetDlgItemCheck(page, IDC_FCO_CMODIF, CabinetFlagCModif(0) != 0);
  SetDlgItemCheck(page, IDC_FCO_CPRATICIEN, CabinetFlagCPraticien(0, CabinetCourant()) != 0);
  return 1;
}

void LitPageCodes(HWND page, void *record512)
{
  ConstWCabinet *r = &((ConstWRecord *)record512)->cabinet;
  LitCode(page, IDC_FCO_CODE1, r->password);
  LitCode(page, IDC_FCO_CODE2, r->code2);
}

INT_PTR CALLBACK FicheCabinetCodes_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM)
{
  if (msg == WM_COMMAND) Commande(page, LOWORD(wp), HIWORD(wp));
  return FicheCabinetPageProc(page, msg, wp, PAGE_SKIN_STYLE);
}

/* The practice sheet's accounts page (template 304, tab 113): seven
 * accounts of the practice record, three with their labels, a label, an
 * amount and the mode radios, stored only once the chart of accounts has
 * every account. */
#include "C/acts/FicheCabinet.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/ConstW.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Montants.h"
#include "res/ActsIds.h"

namespace {

// The values sit at fixed byte offsets in the practice record, and kComptes drives both directions
// for the accounts. AffichePageComptes shows the record already in the frame state; LitPageComptes
// reads it afresh, lays the page over it, and writes it only if the account check passes.
// SetDlgItemChamp and LitDlgItemChamp carry the fixed-width fields, for other pages of the sheet
// too.
enum { LARGEUR_COMPTE = 6, LARGEUR_LIBELLE = 15, CHIFFRES_COMPTE = 7, PAGE_SKIN_STYLE = 13 };

/* The page's accounts: control, record offset, label control and offset. */
struct Compte {
  int controle, offset, libelle, offsetLibelle, position;
};
// A label control of 0 means the account has no label. The last number is matched against the
// position that VerifieComptesPlanComptable returns.
const Compte kComptes[] = {
    {IDC_FCC_COMPTE1, 256, IDC_FCC_LIBELLE1, 183, 1}, {IDC_FCC_COMPTE2, 375, IDC_FCC_LIBELLE2, 379, 2},
    {IDC_FCC_COMPTE3, 394, IDC_FCC_LIBELLE3, 398, 3}, {IDC_FCC_COMPTE4, 252, 0, 0, 4},
    {IDC_FCC_COMPTE5, 248, 0, 0, 5},                  {IDC_FCC_COMPTE6, 260, 0, 0, 6},
    {IDC_FCC_COMPTE7, 493, 0, 0, 7},
};

uint8_t *Record(void) { return GetFrameState()->cabinets.current.bytes; }

}  // namespace

void SetDlgItemChamp(HWND dialog, int control, int form, int width, const void *value)
{
  char texte[256];
  switch (form) {
  case CHAMP_TEXTE: {
    // Record texts have no terminator, so exactly n bytes are copied and the zero is added; 254
    // keeps it inside texte.
    const int n = width < 0 ? 0 : width > 254 ? 254 : width;
    memcpy(texte, value, (size_t)n);
    texte[n] = 0;
    break;
  }
  case CHAMP_ENTIER: {
    int32_t v;
    // Copied bytewise because offsets such as 375 or 493 are not aligned for an int32_t.
    memcpy(&v, value, 4);
    // Right-aligned: 512 in width 6 becomes three spaces and 512.
    snprintf(texte, sizeof texte, "%*ld", width, (long)v);
    break;
  }
  case CHAMP_MONTANT: {
    int32_t v;
    memcpy(&v, value, 4);
    const char *m = FormatMontant(v, width > 15 ? 15 : width, 1);
    snprintf(texte, sizeof texte, "%*.*s", width, width, m);
    break;
  }
  default:
    return;
  }
  SetDlgItemTextA(dialog, control, texte);
  LimitDlgItemText(dialog, control, width);
}

void LitDlgItemChamp(HWND dialog, int control, int width, void *field)
{
  char texte[256] = "";
  GetDlgItemTextA(dialog, control, texte, sizeof texte);
  // The rest of the field is zeroed, and a text of full width is stored without a terminator.
  memset(field, 0, (size_t)width);
  memcpy(field, texte, strnlen(texte, (size_t)width));
}

int AffichePageComptes(HWND page)
{
  const uint8_t *r = Record();
  for (const Compte &c : kComptes) {
    SetDlgItemChamp(page, c.controle, CHAMP_ENTIER, LARGEUR_COMPTE, r + c.offset);
    if (c.libelle) SetDlgItemChamp(page, c.libelle, CHAMP_TEXTE, LARGEUR_LIBELLE, r + c.offsetLibelle);
  }
  char compte7[32] = "";
  GetDlgItemTextA(page, IDC_FCC_COMPTE7, compte7, sizeof compte7);
  // Tested on the text just shown; a refused account 7 is displayed as 0 while the record keeps
  // its value.
  if (!FormeCompteSousComptes(compte7)) SetDlgItemTextA(page, IDC_FCC_COMPTE7, "0");
  int mode = IDC_FCC_MODE1;
  // With 'O' in byte 284 and several practices, byte 439 picks the radio: 'N' adds 0 and gives
  // MODE2, anything else adds 1 and gives MODE3. The three ids must stay consecutive, here and for
  // the loop below.
  if (r[284] == 'O' && GetFrameState()->cabinets.nbCabinets > 1) mode = IDC_FCC_MODE2 + (r[439] != 'N');
  for (int id = IDC_FCC_MODE1; id <= IDC_FCC_MODE3; id++) SetDlgItemCheck(page, id, id == mode);
  SetDlgItemChamp(page, IDC_FCC_LIBELLE, CHAMP_TEXTE, LARGEUR_LIBELLE, r + 168);
  SetDlgItemChamp(page, IDC_FCC_MONTANT, CHAMP_MONTANT, LARGEUR_COMPTE, r + 413);
  return 1;
}

int LitPageComptes(HWND page)
{
  const int cabinet = CabinetCourant();
  // Refreshes the shared record first, so that the page's fields are laid over what was just read;
  // reading later would discard them.
  ReadConstW(cabinet);
  uint8_t *r = Record();
  for (const Compte &c : kComptes) {
    // Holds seven characters and the terminator, so the value is at most 9999999 and fits an
    // int32_t; an empty field gives 0.
    char texte[CHIFFRES_COMPTE + 1] = "";
    GetDlgItemTextA(page, c.controle, texte, sizeof texte);
    const int32_t v = (int32_t)atol(texte);
    memcpy(r + c.offset, &v, 4);
    if (c.libelle) LitDlgItemChamp(page, c.libelle, LARGEUR_LIBELLE, r + c.offsetLibelle);
  }
  LitDlgItemChamp(page, IDC_FCC_LIBELLE, LARGEUR_LIBELLE, r + 168);
  // Mirrors the display: MODE1 is N/O, MODE2 is O/N and MODE3 is O/O in bytes 284 and 439.
  if (IsDlgItemChecked(page, IDC_FCC_MODE1)) r[284] = 'N', r[439] = 'O';
  if (IsDlgItemChecked(page, IDC_FCC_MODE2)) r[284] = 'O', r[439] = 'N';
  if (IsDlgItemChecked(page, IDC_FCC_MODE3)) r[284] = 'O', r[439] = 'O';
  const int32_t montant = GetDlgItemMontant(page, IDC_FCC_MONTANT);
  memcpy(r + 413, &montant, 4);

  int32_t comptes[7];
  ComptesCabinet(r, comptes);
  int aVerifier = 0;
  // The check runs as soon as one of the first six accounts is nonzero; six zeros go straight to
  // the write.
  for (int i = 0; i < 6; i++) aVerifier |= comptes[i] != 0;
  if (aVerifier) {
    const int position = VerifieComptesPlanComptable();
    if (position) {
      // The page's values are already in the shared record, so a refusal reads it again to drop
      // them.
      ReadConstW(cabinet);
      for (const Compte &c : kComptes)
        if (c.position == position) return c.controle;
      // Used when the position matches no entry of the table; the caller still gets a nonzero
      // control id, as 0 means no refusal.
      return IDC_FCC_COMPTE1;
    }
  }
  /* the configuration component reads the practice record from the file */
  WriteConstW(cabinet);
  return 0;
}

INT_PTR CALLBACK FicheCabinetComptes_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM)
{
  return FicheCabinetPageProc(page, msg, wp, PAGE_SKIN_STYLE);
}

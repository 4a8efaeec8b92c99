/* The start-up's addition of an insurance code to every practice
 * (CODESECU.DAT) and to the record library's own insurance-code table. */
#include "C/acts/ActsServices.h"
#include "C/acts/CodesTables.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrCodeSecu.h"

namespace {

/* The library's record of a code: its identifier, the code as typed and the
 * library's flags. */
void RecordBibliotheque(uint16_t identifiant, const char *code, CodeSecuBibliRec *r)
{
  // The zeros also fill the end of a code shorter than its field.
  memset(r, 0, sizeof *r);
  r->identifiant = identifiant;
  // The copy stops at the field's length, so a code that fills it has no terminator.
  memcpy(r->code, code, strnlen(code, CODESECU_BIBLI_CODE_LEN));
  memset(r->indicateurs69, 'O', sizeof r->indicateurs69);
  memset(r->indicateurs80, 'N', sizeof r->indicateurs80);
  memset(r->indicateurs90, 'N', sizeof r->indicateurs90);
  r->indicateur95 = 'O';
  r->indicateur108 = 'O';
}

// Adds the code only when the search does not find it, so repeated calls leave one entry. A
// failure here is logged at most and does not change what the caller returns.
void AjouteABibliotheque(const char *code)
{
  BtrCodeSecu *t = new BtrCodeSecu(NULL);
  if (t->Open(0, 3) == B_OK) {
    if (t->ChercheCode(code, NULL) <= 0) {
      CodeSecuBibliRec r;
      RecordBibliotheque(t->NouvelIdentifiant(), code, &r);
      int st = t->Ajoute(&r, 0);
      if (st != B_OK) LOG(ERROR) << "AjoutCodeSecuAuxCabinets : library table, status " << st;
    }
    // Closed only when the opening succeeded; the object is deleted in either case.
    t->Index(B_CLOSE, 0, 0);
  }
  delete t;
}

}  // namespace

// Returns -1 when the code is refused or the table does not open, otherwise 0, even if an insert
// failed: that is reported by ErrBtrv and the loop goes on with the next practice.
int AjoutCodeSecuPourCabinets(int nbCabinets, const char *code, int32_t montant1, int32_t date1, int32_t montant2,
                              int32_t date2, int32_t montant3)
{
  if (!code || strlen(code) > 5) return -1;
  char padde[8];
  char t[8] = {0};
  // Six bytes take the longest accepted code, five characters, with its terminator.
  strncpy(t, code, 6);
  Qctrl_Trim(t);
  snprintf(padde, sizeof padde, "%-5.5s", t);
  // An empty code, or one of blanks only, is five blanks after padding and is refused here.
  if (padde[0] == ' ') return -1;
  CodeSecuRec *r = GetCodeSSRecord();
  // The record is shared with the other users of the table, so what an earlier read left in it is
  // cleared first.
  memset(r, 0, sizeof *r);
  memcpy(r->code, padde, 5);
  if (!OpenBtrCodeSS()) return -1;
  r->montant[0] = montant1;
  r->date1 = date1;
  r->montant[1] = montant2;
  r->date2 = date2;
  r->montant[2] = montant3;
  memset(r->devise, 'O', sizeof r->devise);
  if (nbCabinets < 1) nbCabinets = 1;
  // The count is held between 1 and 9: 0 gives one practice and 12 gives nine.
  if (nbCabinets > 9) nbCabinets = 9;
  for (int c = 1; c <= nbCabinets; c++) {
    char digits[4];
    snprintf(digits, sizeof digits, "%2.2d", c);
    // Only the two practice digits change from one insert to the next, "01", "02" and so on; the
    // rest of the record is the same for each practice.
    memcpy(r->cabinet, digits, 2);
    int st = BtrCodeSSOperation(B_INSERT, NULL);
    /* 5: the practice has the code already, which stays as it is. */
    if (st != B_OK && st != B_DUPLICATE_KEY && st != B_END_OF_FILE) ErrBtrv(st, "%sCODESECU.DAT");
  }
  BtrCodeSSOperation(B_CLOSE, NULL);
  // The library receives the code as the caller gave it, not the padded form, and does so even
  // when the practices already had it.
  AjouteABibliotheque(code);
  return 0;
}

int AjoutCodeSecuAuxCabinets(HWND, const char *code, int32_t montant1, int32_t date1, int32_t montant2, int32_t date2,
                             int32_t montant3)
{
  return AjoutCodeSecuPourCabinets(Vizova_PracticeCount(), code, montant1, date1, montant2, date2, montant3);
}

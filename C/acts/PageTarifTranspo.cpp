/* The coding page's transposition code: combo 139 holds the current
 * practice's codes of one kind (CODESFD.DAT), each entry's item data its
 * record number; a CCAM 2015 transposition code has none to choose. */
#include "C/acts/PageTarif.h"

#include <string.h>

#include "C/acts/CodesTableEditeur.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/qxbtrcl/BtrBase.h"
#include "maker/qxbtrcl/BtrCCAMBis.h"
#include "res/ActsIds.h"

namespace {

/* The record's code (6 characters, trailing blanks and zeros dropped). */
void TexteCode(const CodeTranspoRec *r, char out[7])
{
  memcpy(out, r->code, 6);
  out[6] = 0;
  // Works back from the end and stops at the first other character, so "AB    " gives "AB" and a
  // blank inside a code stays.
  for (int i = 5; i >= 0 && (out[i] == ' ' || out[i] == 0); i--) out[i] = 0;
}

}  // namespace

void RemplitComboTranspo(HWND page, char lettre)
{
  HWND combo = GetDlgItem(page, IDC_TARIF_TRANSPO);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  // The entry for no code, with number 0. It goes in before the table is opened, so the combo has
  // it even when the opening fails.
  SendMessageA(combo, CB_SETITEMDATA, (WPARAM)SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)" "), 0);
  if (!OpenBtrCodeTranspo()) return;
  char cle[16] = {0};
  // The key is the practice's two digits followed by zeros: the search starts at the practice's
  // first record, and the loop ends at the first record of another practice.
  ChiffresCabinet(cle);
  const CodeTranspoRec *r = GetCodeTranspoRecord();
  for (int st = BtrCodeTranspoOperation(B_GET_GE, cle, 1); st == B_OK && !memcmp(r->cabinet, cle, 2);
       st = BtrCodeTranspoOperation(B_GET_NEXT, NULL, 1)) {
    // Records of other kinds are passed over without ending the walk, since they can lie between
    // wanted ones.
    if (r->octet10 != lettre) continue;
    char code[7];
    TexteCode(r, code);
    const LRESULT i = SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)code);
    if (i >= 0) SendMessageA(combo, CB_SETITEMDATA, (WPARAM)i, (LPARAM)r->numero);
  }
  BtrCodeTranspoOperation(B_CLOSE, NULL, 0);
}

void SelectionneCodeTranspo(HWND page, uint16_t numero)
{
  HWND combo = GetDlgItem(page, IDC_TARIF_TRANSPO);
  char code[7] = "";
  if (numero && OpenBtrCodeTranspo()) {
    uint8_t cle[16] = {0};
    memcpy(cle, &numero, 2);
    char cabinet[2];
    ChiffresCabinet(cabinet);
    const CodeTranspoRec *r = GetCodeTranspoRecord();
    // A number that belongs to another practice leaves the code empty, as if none had been found.
    if (BtrCodeTranspoOperation(B_GET_EQUAL, cle, 0) == B_OK && !memcmp(r->cabinet, cabinet, 2)) TexteCode(r, code);
    BtrCodeTranspoOperation(B_CLOSE, NULL, 0);
  }
  const LRESULT i = code[0] ? SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)code) : CB_ERR;
  SendMessageA(combo, CB_SETCURSEL, (WPARAM)(i >= 0 ? i : 0), 0);
  // A code absent from the list is shown as plain text. This comes after the selection, which
  // would otherwise replace the text with entry 0.
  if (i < 0) SetWindowTextA(combo, code[0] ? code : " ");
}

void MontreComboTranspo(HWND page, int montre)
{
  // Hiding also drops the entries, so RemplitComboTranspo must run again before the combo can
  // offer codes.
  if (!montre) SendDlgItemMessageA(page, IDC_TARIF_TRANSPO, CB_RESETCONTENT, 0, 0);
  for (int id : {IDC_TARIF_TRANSPO, IDC_TARIF_CAPTION_TRANSPO})
    ShowWindow(GetDlgItem(page, id), montre ? SW_SHOW : SW_HIDE);
}

int CodeSansTranspo(HWND page, const char *code, PackedDate date)
{
  return code && strlen(code) == 7 && CodeDansReference(page, code, date) && COdeTranspoExiste_CCAM2015(code);
}

/* Dialog 128, the insurance codes of the current practice (CODESECU.DAT,
 * through the shared table object, whose writes empty the letter-code
 * cache): what differs from the other code-table editors, and ShowCodesSecu,
 * through which the act editor picks a code. */
#include "C/acts/CodesTableEditeur.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/MsgBox.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "res/CodeTablesIds.h"

namespace {

// Supplies the description on which the common code-table editor runs the insurance-code dialog.
// CodesSecu_DlgProc hands each message to that editor together with kDefCodesSecu, and the editor
// calls back through its function pointers to lay out, fill, save and delete. Filling, saving and
// deleting open the shared table through kTable and work on its single record, which
// LigneVersRecord fills from the typed row just before a write.
const char kFichier[] = "%sCODESECU.DAT";
enum { CODE_LEN = 5 };

// The last number is the place in the row's montants or dates array; for an amount it also finds
// the currency box, at IDC_CODES_DEVISE1 + 2 * index. The third amount has no date of its own.
const ColonneCodes kColonnes[] = {
    {IDC_CODES_CODE, COL_CODE, 0},     {IDC_CODES_MONTANT1, COL_MONTANT, 0}, {IDC_CODES_DATE1, COL_DATE, 0},
    {IDC_CODES_MONTANT2, COL_MONTANT, 1}, {IDC_CODES_DATE2, COL_DATE, 1},  {IDC_CODES_MONTANT3, COL_MONTANT, 2}};

// Set-up makes the edit fields children of the list, so their notifications arrive there.
// CodesListeMessage posts to the dialog only the ids listed here: a field left out would get no
// help text.
const int kRelais[] = {IDC_CODES_CODE,    IDC_CODES_MONTANT1, IDC_CODES_DATE1,   IDC_CODES_MONTANT2,
                       IDC_CODES_DATE2,   IDC_CODES_MONTANT3, IDC_CODES_DEVISE1, IDC_CODES_DEVISE2,
                       IDC_CODES_DEVISE3};

void VersLigne(const void *rec, int, LigneCodes *l)
{
  const CodeSecuRec *r = (const CodeSecuRec *)rec;
  memset(l, 0, sizeof *l);
  // Pads and cuts to five characters, so a stored code without a terminator is read no further
  // than its field: "AB" becomes "AB" and three blanks.
  snprintf(l->code, sizeof l->code, "%-5.5s", r->code);
  for (int i = 0; i < 3; i++) {
    l->montants[i] = r->montant[i];
    l->devises[i] = r->devise[i];
  }
  l->dates[0] = r->date1;
  l->dates[1] = r->date2;
}

// SaveCodeCabinet calls this after zeroing the record for a new entry, or after reading and
// locking it for a change; in a change, the bytes not set here keep what the file held.
void LigneVersRecord(const LigneCodes *l, int, void *rec)
{
  CodeSecuRec *r = (CodeSecuRec *)rec;
  ChiffresCabinet(r->cabinet);
  for (int i = 0; i < 3; i++) {
    r->montant[i] = l->montants[i];
    r->devise[i] = l->devises[i];
  }
  r->date1 = l->dates[0];
  r->date2 = l->dates[1];
  // Copies exactly five bytes without a terminator, so the row's code must already be
  // blank-padded.
  memcpy(r->code, l->code, CODE_LEN);
}

void VideNouveau(HWND dlg)
{
  // Relies on the ids from the code to the third amount being consecutive. The currencies are not
  // cleared here: SetEditRowMode resets them when it shows the new row.
  for (int id = IDC_CODES_CODE; id <= IDC_CODES_MONTANT3; id++) SetWindowTextA(ChampLigne(dlg, id), "");
}

/* An entry is written only with date 2 after date 1. */
int DatesSaisiesCoherentes(const LigneCodes *l)
{
  if (DatesCoherentes(l->dates[0], l->dates[1])) return 1;
  // The 0 makes the save return -1 before the table is opened, so the row stays in edit mode as
  // typed.
  MessageIdAvecTitre(NULL, IDS_CODES_DATES_INCOHERENTES, MB_ICONEXCLAMATION);
  return 0;
}

void *RecordSecu(void) { return GetCodeSSRecord(); }

const CodesTablePartagee kTable = {OpenBtrCodeSS, BtrCodeSSOperation, RecordSecu, offsetof(CodeSecuRec, cabinet)};

}  // namespace

// The initialisers go by position and must follow the member order of CodesTableDef.
// InitCodesEditeur compares the address of this object to choose the list procedure, so a copy of
// it would get the other one.
const CodesTableDef kDefCodesSecu = {
    CODESECU_LEN, offsetof(CodeSecuRec, code), CODE_LEN, 0, IDC_CODES_CODE, CODE_LEN, kColonnes,
    sizeof kColonnes / sizeof kColonnes[0], 0, 38, 1, 0, kRelais, sizeof kRelais / sizeof kRelais[0], kFichier,
    FillListeCodesSecu, SaveCodeSecu, DeleteCodeSecu, LayoutCodesSecuDlg, VideNouveau, VersLigne,
    &kTable, LigneVersRecord, DatesSaisiesCoherentes, 0};

INT_PTR ShowCodesSecu(HWND parent, UINT dialogId, char *buffer)
{
  // The buffer does two jobs: its first five characters choose the entry selected at the start,
  // and OK writes five characters back without a terminator. With NULL the dialog only edits and
  // OK is hidden.
  return ModalAxDialog(GetAppHandles()->hInst, dialogId, parent, CodesSecu_DlgProc, (LPARAM)buffer);
}

INT_PTR CALLBACK CodesSecu_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  return CodesEditeurMessage(&kDefCodesSecu, dlg, msg, wp, lp);
}

LRESULT CALLBACK ListeCodesSecu_WndProc(HWND list, UINT msg, WPARAM wp, LPARAM lp)
{
  return CodesListeMessage(list, msg, wp, lp);
}

void InitCodesSecuDlg(HWND dlg, char *sortie) { InitCodesEditeur(&kDefCodesSecu, dlg, sortie); }

void DrawItemCodeSecu(const DRAWITEMSTRUCT *dis, HWND list) { DessineLigneCodes(&kDefCodesSecu, dis, list); }

int ShowCodeSecuSel(HWND dlg) { return AfficheSelectionCodes(dlg); }

int PrepareNewTarifSecu(HWND dlg)
{
  PrepareNouveauTarifLigne(dlg);
  return 0;
}

uint16_t FillListeCodesSecu(HWND list) { return FillListeCabinet(&kDefCodesSecu, list); }

// Returns the list index to select, or a negative value when the row is refused. A new code
// already in the list gives that entry's index and writes nothing.
int SaveCodeSecu(HWND dlg, int nouveau) { return SaveCodeCabinet(&kDefCodesSecu, dlg, nouveau); }

void DeleteCodeSecu(HWND dlg) { DeleteCodeCabinet(&kDefCodesSecu, dlg); }

void LayoutCodesSecuDlg(HWND dlg)
{
  RECT client;
  GetClientRect(dlg, &client);
  HWND aide = GetDlgItem(dlg, IDC_CODES_AIDE), liste = GetDlgItem(dlg, IDC_CODES_LISTE);
  RECT ra, rl;
  GetWindowRect(aide, &ra);
  GetWindowRect(liste, &rl);
  // A RECT is passed as two points, which turns both corners from screen to dialog coordinates,
  // the ones MoveWindow expects for a child.
  MapWindowPoints(NULL, dlg, (POINT *)&ra, 2);
  MapWindowPoints(NULL, dlg, (POINT *)&rl, 2);
  const int hAide = ra.bottom - ra.top;
  MoveWindow(aide, ra.left, client.bottom - hAide, ra.right - ra.left, hAide, TRUE);
  HWND francs = GetDlgItem(dlg, IDC_CODES_AIDE_FRANCS);
  // The francs text, where the dialog has one, takes the same place as the help line.
  if (francs) MoveWindow(francs, ra.left, client.bottom - hAide, ra.right - ra.left, hAide, TRUE);
  int bas = client.bottom - hAide - 2;
  // Keeps the list at least 20 pixels high in a very small window. With a client height of 400, a
  // help line of 30 and the list's top at 40, bas is 368 and the list is 328 high.
  if (bas < rl.top + 20) bas = rl.top + 20;
  MoveWindow(liste, rl.left, rl.top, rl.right - rl.left, bas - rl.top, TRUE);
}

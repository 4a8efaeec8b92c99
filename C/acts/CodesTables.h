/* The code-table editors of the act catalogue, one design for three tables:
 *   dialog 228  CODESFD.DAT, the current practice's transposition codes
 *   dialog 229  CCAMCDTR.DAT, the transposition fees of CCAM codes
 *   dialog 128  CODESECU.DAT, the current practice's insurance codes
 * Each is a modal dialog holding a grid (list 122, owner-drawn) and an edit
 * row laid over the edited row to create, change, re-date (a new fee
 * version) and delete entries. The callers run them through ModalAxDialog
 * (228, 229: no parameter) or ShowCodesSecu (128); the result is IDOK when
 * a code was picked, else 0.
 *
 * The start-up's AjoutCodeSecuAuxCabinets lives in CodesSecuAjout.cpp; the
 * engine the three share in CodesTableEditeur.h. */
#ifndef ACTS_CODESTABLES_H
#define ACTS_CODESTABLES_H

#include <windows.h>
#include <stdint.h>

/* ---- Dialog 228 (CodesTranspo.cpp) ---- */

INT_PTR CALLBACK CodesTranspo_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* The subclass of list 122 in dialogs 228 and 229. */
LRESULT CALLBACK ListeCodesTranspo_WndProc(HWND list, UINT msg, WPARAM wp, LPARAM lp);
/* Set-up at WM_INITDIALOG; sortie: the caller's buffer of a picked code
 * (6 characters, not terminated), or null. */
void InitCodesTranspoDlg(HWND dlg, char *sortie);
/* Fills the list with the current practice's entries; -> how many. */
uint16_t FillListeCodesTranspo(HWND list);
void DrawItemCodeTranspo(const DRAWITEMSTRUCT *dis, HWND list);
void LayoutCodesTranspoDlg(HWND dlg);
/* Copies the selected entry into the edit row; 1, 0 without a selection. */
int ShowCodeTranspoSel(HWND dlg);
/* Writes the edit row as a new entry (nouveau 1) or as a change of the
 * selected entry (0). -> the list index of the entry to select; -1 when the
 * row is refused or a new entry could not be written (the row stays). */
int SaveCodeTranspo(HWND dlg, int nouveau);
/* The edit row for a new fee version of the selected entry: the fees move
 * one slot left and a third one starts today. -> 0. */
int PrepareNewTarifTranspo(HWND dlg);
void DeleteCodeTranspo(HWND dlg);

/* ---- Dialog 229 (CodesTranspoCCAM.cpp) ---- */

INT_PTR CALLBACK CodesTranspoCCAM_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
void InitCodesTranspoCCAMDlg(HWND dlg, char *sortie);
uint16_t FillListeCodesTranspoCCAM(HWND list);
void DrawItemCodeTranspoCCAM(const DRAWITEMSTRUCT *dis, HWND list);
int ShowCodeTranspoCCAMSel(HWND dlg);
int SaveCodeTranspoCCAM(HWND dlg, int nouveau);
void DeleteCodeTranspoCCAM(HWND dlg);

/* ---- Dialog 128 (CodesSecu.cpp) ---- */

/* Runs dialog `dialogId` (128) on CODESECU.DAT; with a buffer, OK copies the
 * selected code's 5 characters into it (not terminated: the caller ends the
 * text) and the answer is IDOK. -> the dialog's result. */
INT_PTR ShowCodesSecu(HWND parent, UINT dialogId, char *buffer);
INT_PTR CALLBACK CodesSecu_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK ListeCodesSecu_WndProc(HWND list, UINT msg, WPARAM wp, LPARAM lp);
void InitCodesSecuDlg(HWND dlg, char *sortie);
uint16_t FillListeCodesSecu(HWND list);
void DrawItemCodeSecu(const DRAWITEMSTRUCT *dis, HWND list);
void LayoutCodesSecuDlg(HWND dlg);
int ShowCodeSecuSel(HWND dlg);
/* As SaveCodeTranspo; -1 also when date 2 is not after date 1 (after the
 * warning box): nothing is written and the row stays as typed. */
int SaveCodeSecu(HWND dlg, int nouveau);
int PrepareNewTarifSecu(HWND dlg);
void DeleteCodeSecu(HWND dlg);
void SetEditRowModeSecu(HWND dlg, int set, int on);

/* ---- The start-up's insurance codes (CodesSecuAjout.cpp) ---- */

/* AjoutCodeSecuAuxCabinets (ActsServices.h) for practices 1 to nbCabinets,
 * kept within 1..9 (the start-up passes the configuration's count): the
 * code, trimmed and blank-padded to 5, with amount 1, date 1, amount 2,
 * date 2 and amount 3 in euros, is inserted for each practice (a practice
 * that has it keeps its own); then the record library's table gets the code
 * as typed when its lookup does not find it (a table that does not open is
 * left). -> 0, or -1 for a null, blank or too long code or when
 * CODESECU.DAT does not open. */
int AjoutCodeSecuPourCabinets(int nbCabinets, const char *code, int32_t montant1, int32_t date1, int32_t montant2,
                              int32_t date2, int32_t montant3);

/* ---- The grid, shared (CodesTableGrille.cpp) ---- */

/* The right and bottom edges of a cell (widened by 3 pixels each side) in
 * colour `couleur` of the program's colour table. */
void DrawCellLines(HDC dc, const RECT *cellule, int couleur);
/* The column of edit-row control `id` in row `ligne`: the control's extent
 * in the list (left + 3, right - 4) and the row's top and bottom. 1, 0 when
 * the control is missing. */
int GetColumnRect(HWND list, int id, RECT *out, const RECT *ligne);
/* Moves edit-row control `id` to `top` with `height`, keeping its
 * horizontal place, and shows or hides it. */
void PlaceEditRowControl(HWND list, int id, int top, int height, int shown);
/* Shows (on) or hides the edit row and enables or disables the buttons of
 * `set`: 4 button 212, 8 209, 16 210, 32 105, 64 8, and 2 the edit row with
 * the comment (the fee-set radios take the opposite state). */
void SetEditRowMode(HWND dlg, int set, int on);

enum {
  CODES_ROW_EDIT = 2,
  CODES_ROW_NOUVEAU = 4,
  CODES_ROW_MODIFIER = 8,
  CODES_ROW_SUPPRIMER = 16,
  CODES_ROW_NOUVEAU_TARIF = 32,
  CODES_ROW_VALIDER = 64
};

#endif

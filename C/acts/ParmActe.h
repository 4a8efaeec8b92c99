/* The act-parameter dialog 137: the practice's families beside their acts,
 * the hub from which acts are created, changed, deleted, reordered and
 * printed and the code tables reached. ShowParmActe (ActsServices.h) runs
 * it. Its state, one dialog at a time, is ParmActeEtat.
 *
 *   ParmActe.cpp       the dialog procedure, opening and closing, commands
 *   ParmActeCodes.cpp  the code-table editors and the managed-service
 *                      window it opens (commands 113, 313, 314) */
#ifndef ACTS_PARMACTE_H
#define ACTS_PARMACTE_H

#include <windows.h>
#include <stdint.h>

#include "C/tables/RecActePara.h"

struct ParmActeEtat {
  int famille;               /* the family whose acts are shown, 0 for all */
  int coteFamilles;          /* 1: the family list is the active side, 0: the act list */
  int triPosition;           /* the saved sort-by-position choice */
  HWND gestionnaire;         /* the managed-service window last opened from here */
  NactePara groupe;          /* the group act dialog 150 shows first (zeroed after it) */
};
ParmActeEtat *GetParmActeEtat(void);

INT_PTR CALLBACK ParmActeDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* Fills the family list 101; with families, selects the first, empties the
 * act list and focuses the family list. */
void InitListesFamilleActe(HWND dlg);
/* The family dialog 129 in management mode on the selected family of list
 * 101 (its first 19 characters); the list refilled, the same index selected. */
void GereFamillesActes(HWND dlg);

/* The code-table editors (ParmActeCodes.cpp): command 113, the insurance
 * codes (dialog 128); command 313, the transposition codes (dialog 229 when
 * the program folder holds the marker file "talvo.codetr.new", else 228).
 * The editor's answer. */
INT_PTR OuvreEditeurCodesActes(HWND parent, int commande);
/* The marker file's full name in the program folder (MAX_PATH bytes). */
void CheminMarqueCodesTranspo(char *out, int size);
/* Command 314: the managed-service manager's window, owned by `parent`, for
 * the user signed on at this workstation; null when it opens none. */
HWND OuvreFenetreGestionnaire(HWND parent);

/* ---- Dialogs and jobs of the catalogue reached from here and from the act
 * editor, defined with their own dialogs ---- */

/* Dialog 129, the family dialog; parameter: a 22-byte buffer (name, 0, mode
 * byte 21: 0x80 management only) or null (management). The chosen family's
 * code (its name in the buffer); without a choice -1 when the order of the
 * families changed, else 0. */
INT_PTR CALLBACK ChoixFamilleDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* Its control states (idle, new family, rename) and drawing (ChoixFamille.cpp). */
void SetFamilleDlgModeIdle(HWND dlg);
void SetFamilleDlgModeNew(HWND dlg);
void SetFamilleDlgModeModif(HWND dlg);
void PaintIconePreview(HWND dlg, HDC dc);
void DrawIconeListItem(const DRAWITEMSTRUCT *dis);
/* Dialog 150, the group acts; 1 when a group was written or deleted. */
int ShowListeActesCabinet(HWND parent);
/* Dialog 136, copying acts between practices; 1 when the current practice received acts. */
INT_PTR CALLBACK CopieActesCabinetDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* The batch updates of the catalogue: the fees (command 123) and the cost
 * rates (command 124); 1, or 0 when the question is declined. */
int RunMajTarifsActes(HWND parent, int ask);
int RecalculeCoutsActes(HWND parent, int ask);
/* The cost recomputation proper (CoutsActes.cpp): the breakdown of every act
 * of the current practice that has a complement, computed again from its
 * first amount and written under lock; a failure is reported and ends the
 * walk. 1; 0 when nothing could run (no structure rate for the practice's
 * method, or a table that does not open). */
int RecalculeTauxChargeActes(void);
/* The fee update's parts (MajTarifs.cpp): dialog 142 (modeless), the walk
 * of the current practice's acts (0 when PARACT.DAT does not open, else 1)
 * and the act shown in the dialog. */
INT_PTR CALLBACK MajTarifs_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
int MajTarifsActesLoop(HWND dlg);
void AfficheActeMajTarifs(HWND dlg);
/* Test seam: called in place of the wait for a message while the job is
 * paused or not started (null: the wait). */
typedef void (*MajTarifsAttenteFn)(HWND dlg);
void SetMajTarifsAttenteFn(MajTarifsAttenteFn fn);
/* Forgets that the practice password was accepted for the cost-rate dialog. */
void ResetMotPasseTauxCharges(void);

#endif

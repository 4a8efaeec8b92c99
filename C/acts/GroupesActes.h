/* Group acts: a parameterised act standing for up to 20 acts of the same
 * practice (code: the byte 7 and 5 typed characters; the sub-acts' codes
 * from offset 77), edited in dialog 150 (ShowListeActesCabinet, ParmActe.h).
 *
 *   GroupesActes.cpp        the dialog procedure, its modes and commands
 *   GroupesActesListes.cpp  the lists, loading, checking, writing and
 *                           deleting a group, the group list's drawing */
#ifndef ACTS_GROUPESACTES_H
#define ACTS_GROUPESACTES_H

#include <windows.h>

enum {
  GROUPE_SOUS_ACTES_AT = 77,    /* the sub-acts' codes in the act record */
  GROUPE_SOUS_ACTES_LEN = 160,
  GROUPE_SOUS_ACTES_MAX = 20,
  GROUPE_CODE_SAISI = 5,        /* characters typed after the byte 7 */
  GROUPE_PROP_ECRIT = 1         /* window property: 1 once a group was written or deleted */
};

/* The 6-byte key of the group typed as `saisie`: the byte 7 and its first 5
 * characters, every byte below the blank (the end of a short code) a blank;
 * the one form under which groups are created, renamed, found and deleted.
 * out: 7 bytes, zero-terminated. */
void CleGroupeActe(const char *saisie, char *out);

INT_PTR CALLBACK ListeActesCabinetDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* List 113: the practice's group acts, each item a 256-byte copy; the group
 * the act-parameter dialog keeps is selected, else the first. -> the number
 * of acts read. */
int FillGroupesList(HWND inutilise, HWND liste);
/* List 114: "%-6.6s" of each ordinary act of the practice, the first
 * selected. -> the count. */
int FillCodesActesList(HWND liste);
/* The selected group in 101, 120, 121 and its acts in 103 (a sub-act no
 * longer found is left out). */
void ChargeGroupe(HWND dlg);
/* The act selected in 114 added to 103 while 103 holds fewer than 20. */
void AjouteActeAuGroupe(HWND dlg);
/* The act selected in 103 removed, the same index (or the one before) selected. */
void RetireActeDuGroupe(HWND dlg);
/* 0 when the input may be written, else the control to correct (after its
 * message): 120 empty code (139) or, for a new group, a code taken (140);
 * 121 empty label (141); 101 no family (145). */
int VerifieSaisieGroupe(HWND dlg, int modif);
/* Writes the group of the dialog's fields (created, or the selected group
 * updated and renamed to the typed code; a typed code taken: message 140,
 * nothing written). 1 when written. */
int EcritGroupe(HWND dlg, int modif);
/* Deletes the typed group; its fields emptied. 1 when deleted. */
int SupprimeGroupe(HWND dlg);
/* Browsing (0), modify (IDC_GROUPES_MODIFIER) or new (IDC_GROUPES_NOUVEAU). */
void SetGroupesDlgMode(HWND dlg, int commande);
/* Limits, lists and browsing mode; 0 when the family combo stays empty. */
int InitGroupesDlg(HWND dlg);
void DrawGroupeItem(const DRAWITEMSTRUCT *dis);
void MeasureGroupeItem(HWND liste, MEASUREITEMSTRUCT *mis);
/* WM_DELETEITEM of 113: frees the item's copy. */
void LibereGroupeListeItem(const DELETEITEMSTRUCT *dis);

#endif

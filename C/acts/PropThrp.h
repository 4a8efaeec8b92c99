/* The prosthesis settings of PropThrp.ini in the data folder, shared by all
 * practices and workstations: the element types (section "Type Element",
 * keys of 1 to 4 characters) and the materials (section "Materiau", keys
 * "1" to "255"), each with its label; a key whose value is empty counts as
 * absent. The lists show entries "key - label"; the dialog 165 maintains
 * both lists. */
#ifndef ACTS_PROPTHRP_H
#define ACTS_PROPTHRP_H

#include <windows.h>
#include <stdint.h>

#include <string>

/* 1 when control 192 is a list box (its class, upper-cased, begins with
 * "LISTBOX"); else it is a combo box. */
int EstListBox(HWND w);

/* data folder + "PropThrp.ini". */
std::string PropThrpFichier(void);

/* The materials text of a list of material numbers (up to 32 bytes, ending
 * at a zero byte): a new movable block, unlocked, with "Matériaux: (3+12) "
 * and the labels joined by " + ", or null when no label is known. The caller
 * frees the block. */
HGLOBAL BuildLibelleMateriaux(const uint8_t *materiaux);

/* The label of an element type (out: at least 256 bytes): nonzero when
 * found; 0 when the file is missing or the key has no value. */
int GetTypeElementLibelle(const char *type, char *out);
/* The label of material `numero` (key "%d"), likewise. */
int GetMateriauLibelle(int numero, char *out);

/* Fills control 192 (element types: a list box, or a combo whose first entry
 * is " - ") and list 193 (materials) of `dialog` with the entries "key - label"
 * of the file, a type's key cut to 4 characters. 1; 0 when the file does not
 * exist (the controls unchanged). */
int FillListesPropThrp(HWND dialog);

/* An entry "key - label" split at its first dash: the key trimmed (at most
 * keySize - 1 characters), the label after the dash and one blank. 0 for a
 * text without a dash. */
int SplitEntreePropThrp(const char *entree, char *key, int keySize, char *label, int labelSize);
/* 1 when an entry of list box `list` has the key `key`. */
int IsKeyInPropList(HWND list, const char *key);

/* Rewrites both sections from lists 192 and 193 of `dialog` (a type's key cut
 * to 4 characters, entries without a dash or a key left out): 1; 0 when a
 * list is missing. */
int SavePropThrp(HWND dialog);

/* The element and material lists dialog 165, modal: 1 when the lists were
 * saved, else 0. */
int ShowPropThrp(HWND parent);
INT_PTR CALLBACK PropThrp_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

#endif

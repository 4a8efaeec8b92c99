/* The family dialog (template 108): the current patient's payer and every
 * member, each with identity, address, family role and balances; the
 * changes of the family (a member detached, another payer, a member made
 * payer of all, members added, a member's family list) through the link
 * operations of C/patients/LiensPayeur.h; a member's form opened.
 *   FamilleListe.cpp    the list items, RemplitListeFamille, DessineMembreFamille
 *   FamilleDialog.cpp   Famille_DlgProc, ShowFamilleDialog (PatientFileServices.h), OuvreFicheMembre
 *   FamilleChoix.cpp    the sub-dialogs 138, 139, 140, 250, 251 */
#ifndef PATIENTFILE_FAMILLE_H
#define PATIENTFILE_FAMILLE_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "C/patients/ClientRecords.h"

enum {
  FAMILLE_PLACES = 21,       /* the payer, 5 affiliates, 5 family, 10 links */
  FAMILLE_MEMBRES_LISTE = 19,
  FAMILLE_NOM_MAX = 192,
  /* The display word: a line with the birth date, a line with the family
   * role, two lines with the address. */
  FAMILLE_VUE_NAISSANCE = 1, FAMILLE_VUE_ROLE = 2, FAMILLE_VUE_ADRESSE = 4, FAMILLE_VUE_DEFAUT = 7
};

#pragma pack(push, 1)
/* One listed patient (901 bytes, zero-filled, owned by list 120). */
struct MembreFamille {
  int32_t numero;                      /*   0 0: the line of a payer outside the file */
  char dossier[7];                     /*   4 "------" for a payer outside the file */
  char nom[FAMILLE_NOM_MAX + 1];       /*  11 display name */
  uint8_t teteClients2;                /* 204 quality code "00" */
  uint8_t aMembres;                    /* 205 its family list names members */
  uint8_t archive;                     /* 206 */
  int32_t payeurClients2;              /* 207 family-list slot 0 */
  char payeurDossier[7];               /* 211 */
  char payeurNom[FAMILLE_NOM_MAX + 1]; /* 218 */
  int32_t membres[FAMILLE_MEMBRES_LISTE]; /* 411 */
  char numSS[16];                      /* 487 */
  char qualite[48];                    /* 503 label of the quality code */
  int32_t naissance;                   /* 551 PackedDate */
  int32_t montants[8];                 /* 555 group 1 (3 and the sum), group 2 (3 and the sum) */
  char adresse[162];                   /* 587 the index's two address texts */
  char codePostal[11];                 /* 749 exactly 10 characters */
  char ville[31];                      /* 760 exactly 30 characters */
  char reserve[110];                   /* 791 */
};
#pragma pack(pop)
static_assert(sizeof(MembreFamille) == 901, "a family list item is 901 bytes");
static_assert(offsetof(MembreFamille, membres) == 411 && offsetof(MembreFamille, montants) == 555,
              "MembreFamille fields");

/* The display word (process-wide, kept until the program ends). */
uint16_t GetVueFamille(void);
void SetVueFamille(uint16_t vue);
/* The number of text lines of an item for a display word: 1, one per bit 1
 * and 2, two for bit 4, at least 3. */
int LignesMembreFamille(uint16_t vue);

/* The display name of a patient (the rights library's "civility name first
 * name"), from the index entry when it belongs to the record, else from the
 * record; at most FAMILLE_NOM_MAX characters into out. */
void NomAfficheMembre(const CLIENTW *c, const tag_clie3Indx *e, char *out);
/* Builds the item of patient n, current through LoadPatientCourant (the
 * current patient changes). 1 when the record loads. */
int ConstruitMembreFamille(int32_t numero, MembreFamille *m, HWND qualites);
/* The places of the current patient's family in list order: the payer, its
 * two tables and its link table (zeros left out, no duplicates). Answers
 * their number; 0 for a patient whose payer is outside the file. */
int PlacesFamille(int32_t *places, int max);
/* Fills list 120 and the totals of the family dialog; the current patient is
 * loaded again at the end. Answers the number of items. */
int RemplitListeFamille(HWND dialog);
/* The item at `index` of list 120 (null for none). */
const MembreFamille *MembreFamilleAt(HWND dialog, int index);
/* Sets the item heights of list 120 for the current display word. */
void HauteurMembresFamille(HWND dialog);
/* WM_DRAWITEM and WM_MEASUREITEM of list 120. */
void DessineMembreFamille(HWND dialog, const DRAWITEMSTRUCT *dis);
int HauteurMembreFamille(HWND dialog);

/* 1 opened: the selected member is current, the form filled, the dialog to
 * be ended with OK; 0 when no member with a patient number is selected. */
int OuvreFicheMembre(HWND dialog);

INT_PTR CALLBACK Famille_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK ConfirmeFamille_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK ChoixPayeur_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK ConfirmeRattachement_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK ChoixPayeurClients2_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK AjoutMembres_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* Command 105: patient `nouveau` made payer of every other place (the
 * former payer included), in one transaction when the marker exists: a
 * failure midway leaves the family as it was. 1 done. */
int RendPayeurDeLaFamille(int32_t nouveau, const int32_t *places, int n);
/* Dialog 251's OK: `candidat` becomes a member of `payeur`, and, unless it
 * heads a family list with room, a member of the family list of every
 * listed head in `tetes`; one transaction. 1 done. */
int AjouteMembreFamille(int32_t candidat, int32_t payeur, const int32_t *tetes, int n);

#endif

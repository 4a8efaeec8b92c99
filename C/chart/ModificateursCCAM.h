/* The CCAM modifiers dialog (template 164): the modifiers of the care line
 * being entered (the act sheet's modifiers list, hosted here) and, among
 * the CCAM acts the reference base associates with the line's code, those
 * to enter with it. The chosen associated acts stay in a process-wide list
 * until the entry has written them and released it. */
#ifndef CHART_MODIFICATEURSCCAM_H
#define CHART_MODIFICATEURSCCAM_H

#include <windows.h>
#include <stdint.h>

#include "C/care/LigneHisto.h"

/* An entry of list 1041: one movable block, 2108 bytes per entry. */
#pragma pack(push, 1)
struct ActeAssocieCCAM {
  char codeCCAM[22];     /*  0 at most 21 characters, zero-ended */
  char codeActe[6];      /* 22 a practice act with that CCAM code, or zeros */
  uint8_t zero;          /* 28 */
  char texte[2079];      /* 29 code, " - " act code, " -- " wording */
};
/* A chosen associated act: 28 bytes. */
struct ActeMajoration {
  char codeCCAM[21];     /*  0 */
  char codeActe[6];      /* 21 */
  uint8_t zero;          /* 27 */
};
#pragma pack(pop)
static_assert(sizeof(ActeAssocieCCAM) == 2108, "associated act entry is 2108 bytes");
static_assert(offsetof(ActeAssocieCCAM, codeActe) == 22 && offsetof(ActeAssocieCCAM, texte) == 29, "associated act");
static_assert(sizeof(ActeMajoration) == 28, "chosen associated act is 28 bytes");
static_assert(offsetof(ActeMajoration, codeActe) == 21, "chosen associated act");

/* The practice's option that the modifiers be proposed (bit 2 of +508). */
int OptionModificateursCCAM(void);
/* Before an entry: 1 modifiers taken, 0 nothing to do (the practice's option
 * is off or the act's CCAM code is unknown), -1 cancelled or no work line.
 * `page` (may be null): the act sheet's modifiers page, read first. */
int ProposeModificateursCCAM(HWND page, HWND owner);
/* Dialog 164 over `reference` on `ligne` (null: the work line): 1 OK. */
int SaisieModificateursCCAM(HWND owner, HWND reference, LigneHisto *ligne);
/* The chosen associated acts: their count and block (ActeMajoration
 * entries, the list's own). 1 when at least one is chosen, else 0 (0, null). */
int GetActesSelectionMajoration(int32_t *nombre, HGLOBAL *bloc);
void LibereActesSelectionMajoration(void);

INT_PTR CALLBACK ModificateursCCAM_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* 1, or 0 without a line. */
int RemplitModificateursCCAM(HWND dlg, LigneHisto *ligne);
void LitModificateursEtActesAssocies(HWND dlg, LigneHisto *ligne);
void DessineItemActeAssocie(const DRAWITEMSTRUCT *di);
/* The "N" warning's rule: a patient of 1 to 12 years at the care date whom
 * the child test refuses. */
int AvertirModificateurN(int32_t naissance, const LigneHisto *ligne);

#endif

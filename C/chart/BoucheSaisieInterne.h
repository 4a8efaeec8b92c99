/* Inside the act-entry pane: what its files share. Not for other parts. */
#ifndef CHART_BOUCHESAISIEINTERNE_H
#define CHART_BOUCHESAISIEINTERNE_H

#include <windows.h>
#include <stdint.h>

#include "C/chart/BoucheSaisie.h"
#include "C/chart/ActesSaisie.h"

/* Settings (BoucheSaisieEtat.cpp). */
int LitFamilleSaisie(void);
void EcritFamilleSaisie(int famille);
void LitAffichageSaisie(EtatSaisieActe *e);
void EcritAffichageSaisie(const EtatSaisieActe *e);
int LitTriPositionBouche(void);
void EcritTriPositionBouche(int on);
int LitMasquerIneligibles(void);
void EcritMasquerIneligibles(int on);
int LitActiverAssistant(void);
void EcritActiverAssistant(int on);

/* The chart's cursor (the chart window's class cursor and the one shown). */
void CurseurSchema(HCURSOR curseur);
void CurseurSchemaSelonChoix(void);
/* Chart item 601 ("DENTS ATTENDUES:%d", or empty for 0). */
void AfficheDentsAttendues(int nb);
/* Chart item 600: the label of the act to enter. */
void AfficheTexteActeSchema(const char *texte);

/* Choosing (BoucheSaisieChoix.cpp). */
void ChoisitActeListe(HWND pane);
/* Fills list 517 for `famille` without search or filter. */
void RemplitListeActesFamille(HWND pane, int famille, int eligibilite);
/* The family combo selected on `famille` and its change handled. */
void SelectionneFamille(HWND pane, int famille);

/* The sheet and the modes (BoucheSaisieFiche.cpp, BoucheSaisieModes.cpp). */
void CommandeFiche(HWND pane);
int CommandeMode(HWND pane, int id, int notification, LPARAM lp);
void ChangeCodeFiche(HWND pane);
void EtatBoutonsFiche(HWND pane);
void ChangeCabinetSaisie(HWND pane);

/* Drawing (BoucheSaisieDessin.cpp). */
void MesureItemSaisie(HWND pane, MEASUREITEMSTRUCT *mis);
/* The tooth picture of an item into a new bitmap 26 pixels wide and 2
 * taller than the item (the drag image), null when none. */
HBITMAP CreeImageItemActe(HWND list, const ItemActe *item, int hauteur);

/* Dragging (BoucheSaisieGlisser.cpp). */
int AppuiListeActes(HWND list, LPARAM lp);

#endif

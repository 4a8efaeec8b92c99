/* The act-entry pane beside the tooth chart (template 360): the user picks
 * the parameterised act the next click on a tooth enters, by family, text,
 * tooth group, faces and dentition; the act sheet (the act editor's pages)
 * opens in the widened pane to edit the act being entered or the
 * practice's catalogue. One pane at most; its state is EtatSaisieActe.
 *
 *   BoucheSaisie.cpp         the dialog procedure, creation and destruction,
 *                            showing, sizes and the other messages
 *   BoucheSaisieEtat.cpp     the state and the settings
 *   BoucheSaisieChoix.cpp    choosing an act, the refresh, ChargeActeSelectionne
 *   BoucheSaisieFiche.cpp    the sheet, the fields and buttons by mode
 *   BoucheSaisieModes.cpp    edit modes 9, 12 and 510, delete, stock,
 *                            majorations and modifiers, assistants, practice
 *   BoucheSaisieDessin.cpp   item and family drawing, the tooth picture
 *   BoucheSaisieGlisser.cpp  dragging an act onto a tooth
 * The chart window creates the pane with itself as parent and 256 as
 * parameter (CreateModelessDialogParam, template IDD_SAISIE_ACTE). */
#ifndef CHART_BOUCHESAISIE_H
#define CHART_BOUCHESAISIE_H

#include <windows.h>
#include <stdint.h>

#include "C/care/LigneHisto.h"

enum {
  SAISIE_MODE_AUCUN = 0,
  SAISIE_MODE_MODIFIER = 9,
  SAISIE_MODE_NOUVEAU = 12,
  SAISIE_MODE_PONCTUEL = 510,
  SAISIE_PARAMETRE_CREATION = 256,
  SAISIE_PROP_BROSSE = 3003,      /* property: the list-box brush */
  SAISIE_PROP_OBSERVATION = 21234, /* property: the act to enter carries the sheet's observation */
  SAISIE_STOCK_RETOUR = 0x12345678 /* lParam of command 114 sent back by the stock popup */
};

/* The pane's process-wide state (one pane). */
struct EtatSaisieActe {
  HWND fenetre;                 /* null while the pane does not exist */
  int16_t FamilleCourante;
  int16_t FamilleMemorisee;
  int16_t FamilleAvantEdition;
  int32_t SelectionListeActes;  /* -1 none */
  int16_t IndexActeEdite;       /* -1 none */
  int32_t FicheActeOuverte;
  int16_t ModeEditionActe;      /* 0, 9, 12 or 510 */
  int32_t ActeHorsCatalogue;
  int32_t SansImages;
  int32_t AfficheCodes;
  int32_t FondUni;
  int32_t TriParCode;
  WNDPROC procListe;            /* list 517's own procedure */
  HWND popupStock;              /* the "SPECACT" popup */
  char codeEdite[7];            /* mode 9: the code being modified */
};
EtatSaisieActe *GetEtatSaisieActe(void);
/* Back to the state at start (tests; the pane must not exist). */
void ResetEtatSaisieActe(void);

/* ---- The pane ---- */
INT_PTR CALLBACK BoucheSaisie_DlgProc(HWND pane, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK ListeActes_WndProc(HWND list, UINT msg, WPARAM wp, LPARAM lp);

/* Reads the filters and refills list 517; *famille receives the family
 * selected in combo 518 (when one is). Answers the finger cursor, which
 * becomes the chart's cursor. */
HCURSOR RafraichitListeActes(HWND pane, int16_t *famille);
/* The pane's edit mode (ModeEditionActe): 0 none, 9 modify, 12 create, 510 one-off act. */
int16_t GetModeEditionActe(void);
/* Loads the act of list 517's selection into the current act (NactePara):
 * 1 when loaded, 0 otherwise (no selection, PARACT.DAT, a read error
 * reported). With `rafraichit` the sheet shows it. */
int ChargeActeSelectionne(HWND pane, int rafraichit);

void DessineItemActe(const DRAWITEMSTRUCT *dis);
void DessineItemFamille(const DRAWITEMSTRUCT *dis);
/* The tooth picture of a list item and of the drag image: the tooth box of
 * the drawing library (`boite`, logical units) mapped onto `cible`, the act
 * drawn with its colours; `second` draws it once more, smaller. */
void DessineApercuDent(HDC dc, int q, int t, const RECT *cible, const RECT *boite, int code, int faces,
                       COLORREF clrDent, COLORREF clrLact, int second);
/* The drag loop: 1 with the release point in screen coordinates. */
int SuitGlisserActe(HBITMAP image, POINT *point);

/* Enables or disables the chart window, the quote list and the tooth history. */
void ActiveFenetresSchema(int active);
void ActiveChampsFicheActe(HWND pane, int edition);
void ActiveBoutonsMode(HWND pane, int mode, int quitte);
void BasculeFicheActe(HWND pane, int ouverte);
/* The current act into the sheet (code, label, family, pages, preview). */
void AfficheActeCourant(HWND pane, LigneHisto *ligne);
void AjusteListeFamilles(HWND pane);
void AjusteHauteurListeActes(HWND pane);
void EffaceSurlignageGlisser(void);
void ActiveDessinDoubleSchema(int active);
/* At most 215 characters of `format` with its arguments; -1 on error. */
int FormateTexteAide(char *out, const char *format, ...);

/* The pane's width for the sheet open or closed (pixels, the frame included). */
int LargeurSaisieActe(HWND pane, int ouverte);

#endif

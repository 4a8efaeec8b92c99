/* The drawing style of an act: the act editor's style page (template 353),
 * its stand-alone dialog for one care or quote line (template 127, in
 * ChartLaterDevis.h) and the two chart colours of the practice, which the
 * page edits in the frame's loaded options (the chart draws with them).
 * One edited style per process; user-interface thread only. */
#ifndef CHART_STYLEACTE_H
#define CHART_STYLEACTE_H

#include <windows.h>
#include <stdint.h>

struct NactePara;
struct LigneHisto;

/* Style flags of the act (offset 69) and of the line (offset 36). */
enum {
  STYLE_FLAG_162 = 0x02,
  STYLE_FLAG_NB_DENTS = 0x04,   /* 163: the expected number of teeth counts */
  STYLE_FLAG_ELEMENT = 0x08,    /* 164: an element code is given */
  STYLE_FLAG_NB_SAISI = 0x10,   /* 116: the number is edited in 117 */
  STYLE_FLAG_40 = 0x40
};

/* The message that redraws the page's preview. */
enum { WM_STYLE_APERCU = 13369 };

struct StyleActeEdite {
  int code;                 /* graphic code */
  uint8_t flags;
  uint16_t faces;
  COLORREF courante;        /* the act's colour being edited */
  COLORREF materiaux[2];    /* the two material colours of an act with two */
  char marque;              /* 'O' or 'N' (box 140) */
  int nbDents;              /* 0-32 */
  char element[2];          /* element code */
  uint16_t descripteur;     /* bit 0 arch asked, 1-3 faces, 4-9 group, 10-15 kind */
  int q, t;                 /* preview tooth */
  int deuxMateriaux;        /* the act's CCAM code passes #51 and #52 */
  int materiauCcam;         /* the act's CCAM code passes #51 */
  int materiau;             /* material shown in list 1052: 0 first, 1 second */
  COLORREF clrDentOuverture, clrLactOuverture; /* chart colours when dialog 127 opened */
};
StyleActeEdite *GetStyleActeEdite(void);

/* ---- The act editor's calls ---- */
/* Loads the page from the current NactePara; `existant` hides box 140 and
 * disables 117 and 164. */
void InitPageStyleActeCourant(HWND page, int existant);
/* The same from a history line, read-only. */
void InitPageStyleActe(HWND page, const LigneHisto *ligne);
/* Saves the chart colours and writes the edited style into `acte` (the
 * current NactePara when null) and, for two materials, the act complement. */
void AppliqueStyleActeCourant(NactePara *acte);
/* Saves the chart colours and writes the edited style into the line. */
void EnregistreStyleDansActe(LigneHisto *ligne);
/* Draws the preview into `controle` (its dc `dc`) with that code, faces and
 * colour; a quadrant or tooth of -1 takes the edited preview tooth. */
void ApercuStyleActe(HWND controle, HDC dc, uint16_t code, uint16_t faces, int32_t couleur, int q, int t);
void SetStyleActeFlag40(int flag);
/* The page's loading from the act, as the editor's link calls it. */
void InitPageStyleActeLien(HWND page);

/* ---- The scroll bars, as pure functions ---- */
/* Scroll bar 133: the graphic code after `request` (SB_*) at `code`,
 * within 0 and `max`; `pos` is the thumb position. */
int StyleDefileCode(int code, int max, int request, int pos);
/* Scroll bar 134: the preview tooth after `request`; `pos` is the thumb
 * (quadrant * 10 + position), ignored when it is no tooth. */
void StyleDefileDent(int *q, int *t, int request, int pos);
/* Scroll bars 147-149: one colour component after `request`, 0-255. */
int StyleDefileComposante(int valeur, int request, int pos);

/* The name of a graphic code (string id = code of qschm32.dll); empty above
 * the highest code. The length. */
int NomCodeGraphique(int code, char *out, int size);

/* The edited style from the act (the default tooth above 48 brought back
 * to its permanent one, in the act too) or from a line; the page's loading
 * shows it afterwards. */
void ChargeStyleDepuisActe(NactePara *acte);
void ChargeStyleDepuisLigne(const LigneHisto *ligne);

#endif

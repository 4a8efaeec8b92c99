/* The tooth-chart window "BoucheMain" (dialog 123 or 1123, at most one, the
 * chart entry of AppHandles): its state besides the chart state, its dialog
 * procedure and commands, the settings of section "BoucheMain", the layout
 * of its controls and the proportions it keeps, and the entries other parts
 * call (InitBoucheMain and ActualiseSchemaPatient are declared in
 * ChartServices.h, MasqueSaisieActe and AfficheSaisieActe in ChartLater.h).
 * User-interface thread only.
 *
 * The chart state holds what the schema children draw with (two schemas,
 * styles, notes, ISO notation, the quote's proposition, act entry open);
 * the view-kind style bits are the frame's option "Pano"
 * (FrameOptions::panoMask); whether the X-ray pane is open is the imaging
 * module's answer (RadioSchemaOuvert). This block holds the rest. */
#ifndef CHART_BOUCHEMAIN_H
#define CHART_BOUCHEMAIN_H

#include <windows.h>
#include <stdint.h>

struct EtatBoucheMain {
  int ouverteParMain;          /* opened by the main window's chart command */
  int dessinEnCours;           /* DessinEnCours: the drawing overlay is being edited */
  RECT rectSimple, rectDouble; /* window rectangles of the one- and two-schema layouts ("Actuel", "Plant"); empty: none */
  HCURSOR curseurs[3];         /* DOIGT, HANDMOV, HANDWRONG */
  HCURSOR curseurCourant;      /* null: DOIGT */
  WNDPROC procBoutonsListe;    /* the list buttons' own procedure, while they are subclassed */
  int16_t familleMemorisee;    /* the family last chosen in the act-entry pane */
  int pressionBordVertical;    /* the last press on the frame was on a top or bottom edge or corner */
  /* the radio-assistant view */
  int vueAssistantRadio;       /* tab 155 shown */
  int modeAvantAssistant;      /* the second schema's mode before the view, 0 none */
  int doubleParAssistant;      /* two schemas were switched on for the assistant */
  int argumentAssistant;
  HWND fenetreSolde;           /* the balance window (template 158), null while closed */
};

EtatBoucheMain *GetEtatBoucheMain(void);
/* Back to the state at start (tests). */
void ResetEtatBoucheMainPourTests(void);
/* The main window's chart command opens the chart with this mark: the
 * second schema then starts on the treatment plan, not the panoramic image. */
void SetBoucheOuverteParMain(int on);

INT_PTR CALLBACK BoucheMainDlgProc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
/* Commands of the chart window (BoucheMainCommandes.cpp); TRUE when handled. */
BOOL CommandeBoucheMain(HWND w, int id, int code, HWND control);

/* ---- Entries other parts call ---- */
/* Repaints children 120 and 121 when the chart exists. */
void RedessineSchemasBouche(void);
/* Closes act entry (with flag: the schemas' note lists too, and the help context recomputed). */
void FermeSaisieActe(HWND chart, int flag);
/* The assistant window of AppHandles destroyed, else command 506 to the act-entry pane. */
void FermeAssistantSaisie(void);
/* Unchecks box 619 of the act-entry pane when it is visible and checked. */
void DecocheBiblioCCAMSaisie(void);
/* The care history's view commands 318-320 pressed on the chart (130-132; 108 for 320 with two schemas). */
void ChoisitListeSchema(int commande);
void AfficheVueAssistantRadio(int flag);
void OuvreVueAssistantRadio(int argument);
/* Creates (flag 1) the act-entry pane, hidden, or destroys it. */
void OuvreFermeSaisieActe(int flag, HWND chart);
/* Enables or disables together the tooth-history window, the chart, the act-entry
 * pane, the quote proposition window and the main window. */
void ActiveFenetresSaisie(int flag);

/* ---- Layout and auxiliary commands (BoucheMainDisposition.cpp, BoucheMainHistoDent.cpp) ---- */
void CreeSchemasBouche(HWND chart);
void DisposeBoucheMain(HWND chart, int largeur, int hauteur);
/* WM_SIZING (edge, RECT *) or WM_WINDOWPOSCHANGING (0, WINDOWPOS *, windowPos 1). */
void LimiteTailleBoucheMain(HWND chart, int bord, void *rectOuPosition, int windowPos);
void AfficheControlesDevis(HWND chart, int show);
void AfficheVueRadioSchema(HWND chart, int show);
void ActionLigneHistoDent(HWND histoDent, int commande);
int ValidePlanSelectionHistoDent(HWND histoDent);
/* 1 when the chart may go on (close or change patient), 0 when the drawing overlay refused to end. */
int TermineModesSchema(void);

/* ---- The size arithmetic, without windows ----
 * Pixels. The chart extents are the drawing library's (#24 with two
 * schemas, #16 with one), bottom already reduced by 40. Under child 120
 * the window keeps `bandeSchema` for its tabs; with two schemas, under
 * child 121, `bandeDouble` for its tabs and the quote's buttons. */
struct MesuresBouche {
  POINT coin;          /* top-left corner of child 120 in the client area */
  SIZE etendue;        /* width and height of the chart extents */
  int bandeSchema;
  int bandeDouble;
  int dbl;             /* two schemas */
};
/* The size of child 120 (and 121) for a client area: the width less the
 * corner, at least 150, the height less the corner and the bands, shared by
 * the schemas; the chart's proportions fit inside that area, never under 150 wide. */
SIZE CalculeTailleSchemas(const MesuresBouche *m, int largeurClient, int hauteurClient);
/* The window frame around the client: the sizing border each side and the caption. */
struct CadreBouche {
  int bordX, bordY, legende;
};
/* While the frame is dragged: from the proposed window size, the dimension
 * that changed drives the other (height first when `hauteurDabord`), then
 * the size is held to the screen (a height at or above it scales the
 * width, then the same for the width). 1 with *proposee changed, 0 when
 * neither dimension changed. */
int CalculeLimiteTaille(const MesuresBouche *m, const CadreBouche *c, SIZE ecran, int hauteurDabord, SIZE actuelle,
                        SIZE *proposee);

/* ---- Settings of section "BoucheMain" (BoucheMainReglages.cpp) ---- */
/* "ManqRempl": 129 is the first character '1', 126 the third not '0'; 0 when absent. */
int LitManqRempl(int *manquantes, int *remplacees);
void EcritReglagesBoucheMain(HWND chart);
/* Box 619 of the act-entry pane written as "ActiverAssistant" of the current practice. */
void EcritAssistantVoulu(void);
/* "ActiverAncienMode" of section "SaisieActe" is "O" (default "N"). */
int AncienModeSaisie(void);

/* ---- Shared by the window's files ---- */
/* The dialog background style: 20, or 120 for the variant template 1123. */
int StyleFondBoucheMain(void);
void SetStyleFondBoucheMain(int style);
/* The note lists closed and the focus given back to the date 101. */
void FinCommandeBoucheMain(HWND chart);
/* The help context of the window as on its activation. */
void ContexteAideBoucheMain(void);
/* The first schema's list mode (130, 131, 132). */
void ChangeModePrincipal(HWND chart, int mode);
/* The second schema's view (108, 109, 110, 155). */
void ChangeVueDouble(HWND chart, int commande);
/* Command 114: one or two schemas as the button says. */
void BasculeDoubleSchema(HWND chart);
/* Ends the drawing edit: 1 when ended or not editing, 0 when the palette stays open. */
int TermineDessin(HWND chart);
/* The assistant of the CCAM library and the assistant windows closed. */
void FermeAssistants(void);
/* The settings read when the window opens. */
void LitReglagesBoucheMain(HWND chart);

/* ---- What the chart asks of the layers above it ----
 * The imaging module, the video capture, the image viewer program, the
 * web-link module, the prescription module and the main window's panes lie
 * above the chart: the shell installs their functions at start-up
 * (BoucheMainLink.cpp). Until then, and in the tests, every entry is null
 * and the chart does without. */
struct BoucheMainLink {
  int (*radioOpenPatient)(int32_t patient, int keep);
  int (*radioLeaveView)(void);
  void (*updatePanoScroller)(HWND scroller);
  int (*findTalvoViewFolder)(char *folder, int size);
  void (*launchTalvoView)(void);
  HWND (*stvVideoWindow)(void);
  int (*stvCardType)(void);            /* the loaded capture driver's card type, -1 none */
  void (*openStvVideo)(HWND parent);
  int (*setStvMode)(int mode);
  int (*setStvLive)(int flag);
  int (*ouvreWebCabinet)(void);        /* the web-link module's page of the current practice */
  int (*ordoPatient)(int32_t patient);  /* the prescription module's patient entry; null when unbound */
  void (*focusNextMainPane)(HWND closing);
};
void SetBoucheMainLink(const BoucheMainLink *link);   /* null: none */
const BoucheMainLink *GetBoucheMainLink(void);

#endif

/* Process-wide state of the application frame, in one place.
 * Handles of windows and modules are in AppHandles.h. */
#ifndef FRAME_FRAMESTATE_H
#define FRAME_FRAMESTATE_H

#include <windows.h>
#include <stdint.h>

#include "C/frame/ConstW.h"

struct HelpContextT {
  int16_t mode;   /* -1: the dialog in front answers F1 through its command 11; 0..3 help by topic */
  int32_t topic;
  int16_t command; /* help command set with the mode around a module call (3: contents) */
};

/* The practices of the installation (practice file and practice switch). */
struct CabinetsState {
  ConstWRecord current;            /* record of the current practice */
  char cabinetPassword[CONSTW_PASSWORD_LEN + 1]; /* practice password, clear, upper case */
  int16_t nbCabinets;              /* 1..9 */
  char noms[CONSTW_MAX_CABINETS][CONSTW_NAME_ENTRY]; /* names table: the menu texts */
  int16_t poste;                   /* workstation number 1..9 */
  int computerNamed;               /* the computer has a name not beginning with a blank */
  char digit;                      /* '0' + current practice */
  char firstDigit;                 /* '1' */
  int startupSwitchPending;        /* the start-up switch has not run yet: it asks no password */
  int stockFirstSwitch;            /* the stock module's first-switch call is due */
  int stockSwitch;                 /* from the first switch on, each switch tells the stock module */
  int32_t balanceTolerance;        /* cents: balances below it show as zero */
  int32_t workCounters[2];         /* counters of the current work, reset by a switch */
  int flagCModif;                  /* last value of the "CModif" flag */
  int flagCPraticien;              /* last value of the "CPraticien" flag */
  int16_t passwordTitleCabinet;    /* practice named in the password dialog, 0 = current */
};

/* Program options read at start-up (LoadOptions). */
/* The chart's drawing-option word ("BoucheMain"): no alveolar line, and the
 * plain "Schema" look (gradient background, plain drawing entries). */
enum { CHART_OPTION_NOALV = 0x01, CHART_OPTION_SCHEMA = 0x02 };

struct FrameOptions {
  int bulles, lockWin, dntSchm;
  int optionsFichePat;             /* bits 1, 2, 4, 8 of the patient form */
  int suivPrec, prochainRdv, alerteSonoreProchainRdv, nomProchainRdv;
  int wordExists, wordPrinting;
  int optionNumSS, chercher, effets, changeCab;
  int coterZ, arcsup, arcinf, bip, mesDDisGauche, mesDDisDroite, boutonTaille, aeffacer;
  uint16_t radiosInfos;
  int heureGauche, heureFenetreActive;
  COLORREF clrDent, clrLact;
  int chartDisplayMask;            /* the chart's drawing-option word: CHART_OPTION_* */
  int confDep, val, eff;
  uint16_t panoMask;
  int visibilitePhoto, obsAlerteFiche;
  int imageriePanel;               /* the imaging panel's switch: string 239 as section and key */
};

/* The main window's own state. */
struct MainWindowState {
  int xTalvoOK;                    /* the managed-service manager runs */
  int pictoImagesEnabled;          /* PictoImagesEnabled: toolbar pictures from the picture libraries (the new look) */
  int quitConfirmRequested;        /* set by message 1216 */
  HWND savedFocus;
  DWORD mainThreadId;
  int xrayReopenPending;
  int captionBorderDrag;
  HMODULE wordLinkModule;
  HWND wordLinkWindow;             /* the word-processing module's modeless window */
  HMODULE lettersModule;
  DWORD updateThreadId, agendaThreadId, comptaThreadId;
  HACCEL accelerators;             /* table 1 of the resource module */
  int dpi, lineHeight, avgCharWidth;
  int16_t usableWidth, usableHeight;
  COLORREF practiceColours[CONSTW_MAX_CABINETS + 1][2]; /* by practice number */
  int stockModule;                 /* the stock module is installed */
  int menuEnable;                  /* the six option items are enabled */
  ULONG_PTR gdiplusToken;
};

/* ScreenContext: what the screen shown or activated last hands to the help
 * call (the imaging windows set 2, 1, 14384 and the like). */
struct ScreenContextT {
  int16_t section;
  int32_t mode;
  int32_t screen;
};

struct FrameState {
  int16_t cabinetCourant;    /* current practice, 1..9 (0 before start-up chose one) */
  HWND activeDialog;         /* active modeless dialog, null after every modal dialog */
  HelpContextT helpContext;
  int captureAllowed;        /* CaptureAllowed: 1 at start; cleared while a main-window command
                                runs a dialog or a module entry runs; the capture-card poll
                                runs only while it is set */
  int praticienPasswordPending; /* PraticienPasswordPending: set at start-up; the first command
                                  asks the practitioner password while it is set */
  CabinetsState cabinets;
  FrameOptions options;
  MainWindowState main;
  /* the imaging module's marks in the frame */
  ScreenContextT screenContext;
  int32_t imagingViewOpen;   /* ImagingViewOpen: the imaging view is open in the tooth chart */
  int16_t radioViewState;    /* RadioViewState: the view in the chart's pane (2 the imaging panel, 0 none) */
};

FrameState *GetFrameState(void);
void ResetFrameState(void);
/* The current practice's balance tolerance (hundredths): its value when
 * 1..10000, else 100. A balance under it in absolute value counts as 0. */
int32_t SeuilSoldes(void);

/* The product caption "TALVO": main window class and message-box title. */
extern const char ProductCaption[];

/* Shorthands used everywhere. */
inline int16_t CabinetCourant(void) { return GetFrameState()->cabinetCourant; }
inline HWND ActiveDialog(void) { return GetFrameState()->activeDialog; }

#endif

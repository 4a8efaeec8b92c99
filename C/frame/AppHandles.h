/* AppHandles: the process-wide table of handles shared by all window code
 * (fonts, the program instance, the resource library, the bitmap library,
 * the main window, the start-up picture, the main menu and one entry per
 * modeless pane, null while that pane is closed).
 * One instance, reached through GetAppHandles(); tests reset it. */
#ifndef FRAME_APPHANDLES_H
#define FRAME_APPHANDLES_H

#include <windows.h>

enum { APP_FONT_COUNT = 5 };

/* Modeless panes tracked by the frame. Later subsystems add their entries here. */
enum AppPane {
  APP_PANE_FICHE = 0,   /* patient form */
  APP_PANE_HISTO,       /* care history */
  APP_PANE_SCHEMA,      /* tooth chart */
  APP_PANE_OBSERV,      /* observations */
  APP_PANE_DEVIS,       /* quotes */
  APP_PANE_MODIF_SOIN,  /* care-line modification dialog, while it is open */
  APP_PANE_SCAN1,       /* the scanned-sheets viewer (slot 20 of the table) */
  APP_PANE_SCAN2,       /* the second scan viewer (slot 21) */
  APP_PANE_HISTO_DENT,  /* the tooth chart's tooth-history window */
  APP_PANE_COUNT
};

struct AppHandlesT {
  HFONT hFonts[APP_FONT_COUNT];
  HINSTANCE hInst;      /* the program's own module */
  HINSTANCE hResInst;   /* the resource library, or hInst when it is missing */
  HINSTANCE hBmpInst;   /* the bitmap and cursor library */
  HWND hMainWnd;
  HWND hStartupWnd;
  HMENU hMainMenu;
  HWND hPanes[APP_PANE_COUNT];
};

AppHandlesT *GetAppHandles(void);
void ResetAppHandles(void);

/* The module that holds dialogs, menus and strings: the resource library when
 * loaded, else the program itself, else the current module. */
HINSTANCE ResInstance(void);

#endif

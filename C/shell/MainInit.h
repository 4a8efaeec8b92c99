/* Main-window initialisation: what every window draws with (metrics,
 * colours, pens, brushes, fonts), the main menu adapted to the installed
 * modules and practices, the program options and GDI+; the layout of the
 * main window around the patient form; and the release of it all at the
 * end of the run. Also the practice colours and the profile bit lists. */
#ifndef FRAME_SHELL_MAININIT_H
#define FRAME_SHELL_MAININIT_H

#include <windows.h>
#include <stdint.h>

/* The program's version text handed to the configuration library. */
extern const char kProgramVersion[];   /* "3.39.47" */

/* 1 when ready; 0 when the configuration library refuses. */
int InitMainWindow(int reserved, int xTalvoOK);
/* Sizes the main window and creates the patient form in it; the show
 * command it calls for (1 normal, 3 maximised). */
int InitMainDialog(HWND mainWnd);
/* Releases what InitMainWindow made; 1. */
int TermMainResources(void);
/* Reads the program options (FrameState options); 1. */
int LoadOptions(void);
/* Fills PracticeColours for every practice. */
void InitCabinetColors(void);
/* The two colours of a practice as the controls library keeps them, or its
 * defaults (colour-table entry, menu colour) when it keeps none. Answers the
 * flag stored with them (0 for the defaults). */
int ReadPracticeColours(int practice, COLORREF colours[2]);


/* Font heights of the rule (exposed for the tests). */
int CaptionFontHeight(int lineHeight, int grandePolice);
int DialogFontHeight(int dialogBaseHeight, int dpi, int grandePolice);
const char *DialogFontFace(int dpi);

/* The default first colour of a practice: colour-table entry n + 2, less 7
 * beyond 7 (practices 1 to 9: 3, 4, 5, 6, 7, 1, 2, 3, 4). */
int DefaultPracticeColourIndex(int practice);
/* A colour option: `def` unless the text begins with "0x"/"0X". */
COLORREF ColourOption(const char *text, COLORREF def);

/* The practice submenu: one owner-drawn item per practice, 1101..1100 + count,
 * the current one checked. */
HMENU BuildPracticeSubmenu(int count, int current);

#endif

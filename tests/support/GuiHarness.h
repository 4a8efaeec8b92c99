/* Driving real dialogs in tests (under Xvfb): create a dialog of the
 * resource library by number, fill and read its controls, click, pump
 * messages, find the box that was shown, and save a screenshot for the
 * documentation.
 *
 *   HWND dlg = GuiOpenDialog(IDD_TEST_FORM);       // modeless, visible
 *   GuiSetText(dlg, IDC_TEST_NOM, "Dupont");
 *   GuiClick(dlg, IDC_TEST_ARCHIVE);
 *   EXPECT_EQ(1, GuiIsChecked(dlg, IDC_TEST_ARCHIVE));
 *   GuiSaveScreenshot(dlg, "fiche-essai");         // <build>/bin/screenshots/fiche-essai.bmp
 *   GuiClose(dlg);
 *
 * Inside a modal dialog run by the dialog script (DialogScript_Expect) the
 * same functions work on the window the act receives. Controls are found by
 * id; id 0 names the dialog itself. */
#ifndef TESTS_GUIHARNESS_H
#define TESTS_GUIHARNESS_H

#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "maker/qx_msgex/qx_msgex.h"

/* A plain procedure for dialogs opened only to be looked at: WM_INITDIALOG
 * answers TRUE, OK and Cancel end the dialog (or destroy it when modeless),
 * everything else goes to CommonDialogProc. */
INT_PTR CALLBACK GuiPlainDialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* Creates template `templ` modeless through the dialog layer and shows it;
 * null on failure (the resource library is loaded first). */
HWND GuiOpenDialog(UINT templ, DLGPROC proc = NULL, LPARAM param = 0, HWND parent = NULL);
void GuiClose(HWND dlg);   /* destroys it and pumps what that posted */

/* Dispatches the pending messages of this thread, then for `ms` more
 * milliseconds; dialog keys go through IsDialogMessage. */
void GuiPump(int ms = 0);

void GuiSetText(HWND dlg, int id, const char *text);
std::string GuiText(HWND dlg, int id);
/* A click as the user makes it (BM_CLICK); 0 when the control is missing,
 * hidden or disabled and so could not be clicked. */
int GuiClick(HWND dlg, int id);
/* A key pressed and released on a window as the keyboard sends it: key down
 * (repeat count 1), then key up (previous state and transition bits set). */
void GuiPressKey(HWND window, UINT vk);
/* A press and release of the left (or, with `droit`, the right) mouse
 * button at a client point of a window, as the mouse sends them: button
 * down, then button up at the same point; what the press posted is pumped
 * between the two. 0 when the window is missing, hidden or disabled. */
int GuiPressRelease(HWND window, int x, int y, int droit = 0);
/* Files dropped on a window as the shell drops them: WM_DROPFILES with a
 * DROPFILES block of the paths (the receiver frees it with DragFinish). */
void GuiDropFiles(HWND window, const std::vector<std::string> &paths);
int GuiIsChecked(HWND dlg, int id);
int GuiIsEnabled(HWND dlg, int id);
int GuiIsVisible(HWND dlg, int id);
/* Selects item `index` of a combo box or list box and notifies the dialog as
 * a user's choice does (CBN_SELCHANGE / LBN_SELCHANGE). */
int GuiSelect(HWND dlg, int id, int index);
int GuiItemCount(HWND dlg, int id);
/* The texts of a combo box's items, in order. */
std::vector<std::string> GuiComboItems(HWND combo);

/* The last box of the message-box script, null when none was shown. */
const QxMsgShown *GuiLastBox(void);

/* A visible top-level window with that class (and caption, when given) of
 * this process, or of process `processId` (a program the test started). */
HWND GuiFindWindow(const char *className, const char *caption = NULL, DWORD processId = 0);

/* Saves the window as it is drawn into <bin>/screenshots/<name>.bmp (24-bit);
 * answers the file's path, "" on failure. */
std::string GuiSaveScreenshot(HWND hwnd, const char *name);
/* The window's pixels as they stand on the screen, repaints asked for only
 * run first (nothing is invalidated): what the user sees. Rows from the top,
 * one 0x00RRGGBB value per pixel; empty when the window is hidden. */
std::vector<uint32_t> GuiScreenPixels(HWND hwnd);
/* A COLORREF as GuiScreenPixels gives it (0x00RRGGBB). */
inline uint32_t GuiPixel(COLORREF c) { return (uint32_t)GetRValue(c) << 16 | (uint32_t)GetGValue(c) << 8 | GetBValue(c); }

#endif

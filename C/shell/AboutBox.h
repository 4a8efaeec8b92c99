/* The about box, dialog 100 (main command 1902): versions, folders and their
 * free space, the practices, the servers file and the connector notice; it
 * prints the same facts and holds the switch of the maintenance commands. */
#ifndef SHELL_ABOUTBOX_H
#define SHELL_ABOUTBOX_H

#include <windows.h>

#include <string>

/* Dialog 100 over the main window. Answers 1. */
int OpenAboutBox(void);
INT_PTR CALLBACK AboutDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
void InitAboutBox(HWND dlg);
void PaintAboutBox(HWND dlg);
/* Prints the facts of the box on the printer the user chooses; 1 when a
 * page was printed, 0 when the print dialog was cancelled or failed. */
int PrintAboutBox(HWND dlg);

/* The menu-enable flag: the maintenance commands are enabled. */
int MaintenanceMenusEnabled(void);
/* Sets the flag and enables or grays the six maintenance items of `menu`. */
void SetMaintenanceMenus(HMENU menu, int enabled);

/* The texts of the box (pure). */
std::string AboutHeaderLine(const char *version);    /* the painted header, at most 30 characters */
std::string AboutTitle(const char *title, const char *cardVersion, const char *billingAnswer);
std::string AboutConnectorNotice(void);

/* Test seam: the print dialog (null: PrintDlgA). */
typedef BOOL (*AboutPrintDlgFn)(PRINTDLGA *pd);
void SetAboutPrintDlgFn(AboutPrintDlgFn fn);

#endif

/* The workstation options (command 1610): dialog 101 and its four pages
 * (305 patient form, 306 chart, 307 X-rays, 370 documents and pictures).
 * The dialog shows the options as the profile holds them, and OK writes
 * them back; Cancel writes nothing. */
#ifndef SHELL_OPTIONSDIALOG_H
#define SHELL_OPTIONSDIALOG_H

#include <windows.h>

/* Opens dialog 101 owned by the main window; 1 after OK, 0 after Cancel. */
int OpenOptionsDialog(void);

INT_PTR CALLBACK OptionsDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK OptionsPage1Proc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK OptionsPage2Proc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK OptionsPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
/* What the four pages share: Enter moves on, the page's background, the rest
 * to CommonDialogProc. `style` is the page's background style. */
INT_PTR OptionsPageCommonProc(HWND page, UINT msg, WPARAM wp, LPARAM lp, int style);

/* Creates the pages and fills every control from the profile. */
void InitOptionsDialog(HWND dlg);
/* Reads the controls back into the process-wide options and writes them. */
void SaveOptionsDialog(HWND dlg);

/* The page shown under tab button `tab` (104, 105, 106, 143) of the dialog. */
HWND OptionsPage(HWND dlg, int tab);

/* ---- The settings table (OptionsSettings.cpp) ---- */

/* Sets the controls of the dialog and its pages from the process-wide
 * options (read again by LoadOptions) and the keys the dialog alone reads. */
void ShowOptionSettings(HWND dlg);
/* Reads the controls back into the process-wide options; the radio size
 * choice ("Radios" / "Taille") is answered. */
int ReadOptionSettings(HWND dlg);
/* Writes the option settings from their process-wide values; `taille` is the
 * "Radios" / "Taille" value. */
void SaveOptionsProfile(int taille);
/* The keys the dialog alone writes: "3D Volumes" / "BitPixel3D" and the
 * PDFVIEWER boxes, from the controls. */
void SaveDialogOnlySettings(HWND dlg);

/* ---- The pictures of page 370 (OptionsPictures.cpp) ---- */

/* The practice's picture folder: data folder + "Courrier\Cab<n>" (no
 * trailing backslash), into out. 0 without a data folder. */
int PracticePictureFolder(int practice, char *out, int size);
/* Shows `file` of the current practice's picture folder, scaled into 110 x
 * 110, as the image of control `item`; a checkerboard when the name has no
 * extension or the file is missing. */
void ShowPreviewPicture(HWND page, int item, const char *file);
/* The open-file dialog (JPEG) titled `title`; the chosen file is copied into
 * the practice folder and its new path written to out. 0, out empty and
 * nothing copied when the dialog is cancelled or the copy fails. */
int ChoosePicture(char *out, int size, HWND owner, const char *title);
void ChooseLogo(HWND page);
void RemoveLogo(HWND page);
void ChooseSignature(HWND page);
void RemoveSignature(HWND page);
/* Step 5 of the opening: both previews from the stored names. */
void ShowOptionPictures(HWND page);

/* Tests: the open-file dialog used by ChoosePicture (null: the system's). */
typedef BOOL (*OptionsOpenFileFn)(OPENFILENAMEA *ofn);
void SetOptionsOpenFileFn(OptionsOpenFileFn fn);

#endif

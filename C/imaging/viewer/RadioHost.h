/* The imaging module's own small windows and the creators of its windows:
 * every module window has one creator (flag 1 creates it once and keeps
 * its handle in RadioModuleState, flag 0 destroys it and clears the
 * handle; the creator answers the handle); the workspace host "XBKGND"
 * with the patient's photo blended into its background; the patient name
 * overlay "XPatientNameAge"; the tooth-chart picker "XSCHM". */
#ifndef IMAGING_VIEWER_RADIOHOST_H
#define IMAGING_VIEWER_RADIOHOST_H

#include "C/imaging/core/Dib.h"

#include <windows.h>

/* ---- Creators (RadioCreators.cpp) ---- */
HWND ShowRadioWorkspace(int flag, HWND parent, LPARAM parameter);
HWND ShowRadioListDialog(int flag, HWND parent, LPARAM parameter);
/* ShowRadioListWindow (RadioWindows.h) calls it with the host. */
/* A handle left in the gallery's field that is no longer a window is
 * cleared and the gallery created. */
HWND ShowRadiototaliteWindow(int flag, HWND parent);
HWND ShowStatusFixWindow(int flag, HWND parent);
/* The window of one tooth zone (quadrant 0..3, position 0..7; out of range:
 * the window of no zone): flag 1 creates a new one, flag 0 destroys the
 * zone's window and answers null. */
HWND CreateRadioDentWindow(int flag, HWND parent, int quadrant, int position);
HWND CreateImageDentWindow(int flag, HWND parent, int quadrant, int position);
/* The creation parameter of a tooth window: position in bits 24-31,
 * quadrant in bits 16-23, bit 0 a colour-image window. */
LPARAM DentWindowParameter(int quadrant, int position, int colour);
HWND ShowToolsWindow(int flag, HWND parent);

/* ---- The workspace host (RadioHost.cpp) ---- */
/* 1: a separate host window over the work area (when the host is still the
 * tooth chart), answering RadioHostWnd; 0: the tooth chart hosts again. */
HWND CreateRadioHostWindow(int flag);
LRESULT CALLBACK RadioHostWndProc(HWND, UINT, WPARAM, LPARAM);
/* The opacity (0..255) of the photo on the host, read when the host is
 * made ("Radios"/"XBKGNDPhotoPatientTransparency", 32 out of range) and
 * written back when it ends. */
int GetHostPhotoOpacity(void);
/* The patient's photo fitted and centred in *rect, blended onto dc at the
 * host's opacity; *rect becomes the drawn rectangle. 0 without a photo (or
 * the default picture, or a side of 0). */
int PaintPatientPhotoBackground(HDC dc, RECT *rect);
/* The same for a given picture and opacity. */
int PaintPhotoBlended(HDC dc, RECT *rect, HDIB photo, int opacity);
/* Blends the source rectangle of `source` (stretched to w × h) onto (x, y,
 * w, h) of dc: each channel (A × α + B × (255 − α)) / 256, α the fourth
 * byte of each source pixel when the mode's top byte is 1, else bits 16-23
 * of the mode. 1 blended, 0 when a bitmap cannot be made. */
int AlphaBlendFromDC(HDC dc, int x, int y, int w, int h, HDC source, int sx, int sy, int sw, int sh, DWORD mode);
enum { RADIO_BLEND_PER_PIXEL = 0x01000000 };
inline DWORD RadioBlendConstant(int alpha) { return (DWORD)((alpha > 255 ? 255 : alpha < 0 ? 0 : alpha) << 16); }

/* ---- The patient name overlay (RadioHost.cpp) ---- */
/* " NAME First " then "\n Né(e) le dd/mm/yyyy (age) " when the birth date
 * is known, then "\n Filtrée " or "\n Non filtrée "; out holds `size` bytes. */
void FormatPatientNameAge(char *out, int size);
/* 1 makes the overlay owned by `owner`, 0 destroys it; answers RadioHostWnd. */
HWND ShowPatientNameAge(int flag, HWND owner);
LRESULT CALLBACK PatientNameAgeProc(HWND, UINT, WPARAM, LPARAM);

/* ---- The tooth-chart picker (SchemaPicker.cpp) ---- */
/* Runs the picker under the dialog's tooth field (198, else 106) until it
 * closes; 1. */
int ShowDentSchemaPopup(HWND dialog);
/* The pointer at (x, y) of the picker: the tooth under it highlighted and
 * its number written into the owner's tooth field; with commit it becomes
 * the current tooth zone. Outside the picker: the current zone's number. */
void SchemaPickerTrack(HWND picker, int x, int y, int commit);

#endif

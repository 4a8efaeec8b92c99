/* Functions of the main window's later parts that start-up, the practice
 * switch and the main window procedure already call: the command dispatch,
 * the caption bar and toolbar buttons, the status pane and next
 * appointment, the side jobs, the current-patient refresh and the optional
 * module entry tables. Each keeps its final signature; until its part is
 * built its body answers through TALVO_PENDING (MainServicesPending.cpp). */
#ifndef FRAME_SHELL_MAINSERVICES_H
#define FRAME_SHELL_MAINSERVICES_H

#include <windows.h>
#include <stdint.h>

/* ---- Command dispatch ---- */
LRESULT hndl_Command(HWND mainWnd, WPARAM wp, LPARAM lp);

/* ---- Caption bar and toolbar buttons ---- */
void SetupMainDialogSkin(HWND mainWnd);
void CreatePracticeButtons(HWND mainWnd);
void PaintCaptionStrip(HWND mainWnd, HDC dc);
void GetCaptionStripRect(HWND mainWnd, RECT *out);
void DrawCaptionClock(HWND window);
void UpdateCaptionLinkHover(HWND mainWnd);
void RedrawCaptionLink(HWND mainWnd);
int HitCaptionLink(HWND mainWnd, POINT screenPoint);
void SetCaptionLinkState(HWND mainWnd, int pressed);
void OnMainSizing(HWND mainWnd, WPARAM edge, RECT *rect);
void BlinkAntecedentsButton(HWND mainWnd);
void BlinkObservationsButton(HWND mainWnd);

/* ---- Status pane and next appointment ---- */
void AfficheTexteProchainRdv(HWND mainWnd);
void ResetTexteProchainRdv(void);
void PaintStatusPane(HWND statusWnd, HDC dc);
void BroadcastToMainPanes(UINT msg, WPARAM wp, LPARAM lp);

/* ---- Side jobs ---- */
void CloseMainPanes(void);
void MenuSansSeparateursDoubles(HMENU menu);
void ValidationAutoCompta(HWND window);
int FindCabinetMemeNumero(int practice);     /* the other practice with the same billing number, 0 none */
void FocusPremierPanneau(void);
/* The main pane highest in the z-order, else the main window's last active popup. */
HWND GetActiveMainPane(void);
void CALLBACK NewAgendaTimerProc(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);
HMODULE LoadOrdoModule(void);
int TraitePdfImprime(const char *path);
int GetCorrespondantsTexte(char *out, int size);

/* ---- Current-patient refresh ---- */
void RefreshPatientCourant(int flags);
/* Toolbar pictures and texts and the patient menu items; 0 without a main window. */
int UpdatePatientToolbar(void);

/* ---- Optional modules (SMS, web) ---- */
int IsSmsApiAvailable(void);
int SmsApi21(int practice);                 /* SMS switched on for the practice */
int SmsApi34(int practice);
int SmsApi44(void);                         /* the program stops */
int SmsApi49(int enable);
int IsWebApiAvailable(void);
int WebApi21(int practice);

#endif

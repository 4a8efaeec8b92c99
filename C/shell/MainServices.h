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


/* ---- Caption bar and toolbar buttons ---- */
#include "C/shell/CaptionBar.h"

/* ---- Status pane and next appointment ---- */
#include "C/shell/StatusPane.h"

/* ---- Side jobs ---- */
#include "C/shell/MenuCleanup.h"
void CloseMainPanes(void);
void ValidationAutoCompta(HWND window);
int FindCabinetMemeNumero(int practice);     /* the other practice with the same billing number, 0 none */
void FocusPremierPanneau(void);
/* The practice follows the current patient's: 1 when nothing had to change
 * or the switch was made, 0 when it was refused or failed. */
int FollowPatientCabinet(void);
/* The main pane highest in the z-order, else the main window's last active popup. */
HWND GetActiveMainPane(void);
void CALLBACK NewAgendaTimerProc(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);
int TraitePdfImprime(const char *path);
int GetCorrespondantsTexte(char *out, int size);

/* ---- Current-patient refresh, toolbar and the prescription module ---- */
#include "C/shell/MainToolbar.h"
#include "C/shell/OrdoModule.h"
#include "C/shell/PatientRefresh.h"

/* ---- Update thread ---- */
/* The parameter block of the update thread; the thread frees it (delete). */
struct UpdateThreadParams {
  DWORD processId;
  HWND mainWnd;
  char updateDir[MAX_PATH];
  char dataDir[MAX_PATH];
  char programDir[MAX_PATH];
};
void __cdecl OnUpdateTalvoTh(void *params);

/* ---- Side jobs (Part of the main window's own jobs) ---- */
/* The agenda and accounting loaders: the thread id, 0 when not started. */
DWORD StartAgendaLoader(HWND mainWnd);
DWORD StartComptaLoader(HWND mainWnd);
/* The health-insurance card read into the patient form. */
void LitCarteVitaleFiche(HWND mainWnd);
/* The patient form's identity sent to the imaging bridge; 0 when it failed. */
int EnvoieIdentiteImagerie(HWND mainWnd);
/* The search of appointments outside the agenda. */
void RechercheRdvHorsAgenda(HWND mainWnd);
/* The repair of the payer links. */
void ReparationLiensPayeurs(HWND mainWnd);
/* The warning on an obsolete medical questionnaire of the current patient. */
void WarnObsoleteQuestionnaire(void);
/* The image viewer program. */
void LaunchTalvoView(void);
/* The image viewer program's folder into folder (size bytes): 1 when found. */
int FindTalvoViewFolder(char *folder, int size);
void ResetTraitementRSP(void);
/* The .NET component's pages: 1912 account creation, 1913 online services, 1914 the third one. */
void ShowNetServicePage(int command);

/* ---- Options dialog: C/shell/OptionsDialog.h ---- */
#include "C/shell/OptionsDialog.h"

/* ---- Optional modules: C/frame/SmsApi.h, StockApi.h, SterilApi.h, WebApi.h,
 * ImagingApi.h; the prescription module: C/shell/OrdoModule.h. ---- */
#include "C/frame/ImagingApi.h"
#include "C/frame/SmsApi.h"
#include "C/frame/SterilApi.h"
#include "C/frame/StockApi.h"
#include "C/frame/WebApi.h"

/* ---- The managed-service manager's slots (null manager: none answers) ---- */
int ManagerServerAddress(char *address, int size);        /* slot 46: below 1 when none */
int ManagerFormulaireApecs(int practice, int32_t patient); /* slot 86 */
int ManagerSlot94(int practice);

#endif

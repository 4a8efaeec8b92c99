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

#include <string>


/* ---- Caption bar and toolbar buttons ---- */
#include "C/shell/CaptionBar.h"

/* ---- Status pane and next appointment ---- */
#include "C/shell/StatusPane.h"

/* ---- Side jobs ---- */
#include "C/shell/MenuCleanup.h"
/* The observations, care history, tooth chart and scan viewers closed, their
 * handles cleared (C/shell/MainPanesClose.cpp). */
void CloseMainPanes(void);
/* The accounting entries validated at a practice switch, when the
 * practice's "COMPTABILITE"/"AutoValider" does not start with '0'
 * (C/shell/ValidationCompta.cpp). */
void AutoValidateAccounting(HWND window);
/* The other practice (not the current one) whose selected practitioner
 * slot has the billing number and key of the selected slot of `block` (a
 * 2563-byte practice block): its number, 0 when none, when the slot is
 * marked not to compare, has no billing number or lies outside the block. */
int FindCabinetMemeNumero(const uint8_t *block);
/* The focus to the highest main pane (care history, tooth chart,
 * observations, the scan viewers) above the main window; to the main window
 * when none exists (C/shell/MainPanes.cpp). */
void FocusPremierPanneau(void);
/* The practice follows the current patient's (C/shell/CabinetPatient.cpp):
 * 1 when nothing had to change or the switch was made, 0 when it was
 * refused or failed. A patient's practice the installation does not have
 * goes to practice 1. */
int FollowPatientCabinet(void);
/* Practice n (1 when outside 1..min(count, 9)) shown as current: its menu
 * item checked, its record read, the form's practice texts, the caption strip. */
void SelectCabinetView(int n);
/* The main pane highest in the z-order, else the main window's last active popup. */
HWND GetActiveMainPane(void);
/* Timer 3 (C/shell/CustomerCode.cpp): today "yyyymmdd" written to
 * "NEWAGENDA"/"DernierLancement", the .NET component told with the
 * customer code. */
void CALLBACK NewAgendaTimerProc(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);
/* The installation's customer code (settings block, trimmed) into out:
 * 1, or 0 with out empty when the installation has no account or the code
 * does not fit `size`. */
int GetCodeClient(char *out, int size);
/* A document printed through the PDF printer (C/shell/PdfImprime.cpp): 0
 * for an empty path, else 1. */
int TraitePdfImprime(const char *path);
/* The PDF of printer output `path` (the file name's extension, of any
 * length, replaced by ".pdf", added when it has none) and the name it is
 * given (the file name's last "=" made "_"). */
void PdfNomsImprime(const char *path, std::string *pdf, std::string *renamed);
/* The current patient's recipients (C/shell/CorrespondantsTexte.cpp): its
 * own recipients text, then "name\xA3address" per correspondent with an
 * e-mail address, ";" between them, cut to size - 1 bytes and terminated.
 * 1, 0 (out empty) without a current patient. */
int GetCorrespondantsTexte(char *out, int size);

/* The wait window closed; with a nonzero id, its string of the resource
 * library formatted with `value`, over the main window (C/shell/StartupError.cpp). */
void ShowStartupErrorId(UINT stringId, int value);
/* Six decimal digits of `value`, zero-padded, without terminator: 1, or 0
 * (nothing written) for a value outside 0..999999. */
int FormatNombre6(char *out, long value);

/* A 32-bit record position as five characters and back (C/shell/PositionTexte.cpp). */
void PositionEnTexte(uint32_t position, char out[5]);
uint32_t PositionDepuisTexte(const char text[5]);

/* ---- Current-patient refresh, toolbar and the prescription module ---- */
#include "C/shell/MainToolbar.h"
#include "C/shell/OrdoModule.h"
#include "C/shell/PatientRefresh.h"

/* ---- Update thread: C/shell/UpdateThread.h ---- */

/* ---- Side jobs (Part of the main window's own jobs) ---- */
/* The agenda and accounting loaders (C/shell/ModuleLoaders.cpp): the thread
 * id, 0 when not started. The thread procedures run the module ("agenda32.dll"
 * entry 2, "compta32.DLL" entry 1, from the program folder) until it closes,
 * then post 1630 with 12 or 13 to the main window, even without the module. */
DWORD StartAgendaLoader(HWND mainWnd);
DWORD StartComptaLoader(HWND mainWnd);
void AgendaThreadProc(HWND mainWnd);
void ComptaThreadProc(HWND mainWnd);
/* The health-insurance card read into the patient form, then the patient's
 * alert and a child's initial chart (C/shell/AlerteCarte.cpp):
 * AlerteApresLectureCarte answers 1 when the card window answered true,
 * 0 when it did not or a read was already running. */
void LitCarteVitaleFiche(HWND mainWnd);
int AlerteApresLectureCarte(void);
/* Test seam: the card read (null: ShowWindowLectureCV). */
void SetLectureCarteForTest(bool (*lecture)(HWND window));
/* The patient form's identity sent to the imaging bridge (C/shell/PasserelleImagerie.cpp);
 * 0 when it failed. EnvoiePatientPasserelleImagerie: the bridge's answer
 * (entry 40's when not 0, else entry 50's), 1 when the dossier number or
 * the name is blank (nothing sent). */
int EnvoieIdentiteImagerie(HWND mainWnd);
int EnvoiePatientPasserelleImagerie(HWND form);
/* The search of appointments outside the agenda (C/shell/RdvHorsAgenda.h). */
void RechercheRdvHorsAgenda(HWND mainWnd);
/* The repair of the payer links (C/shell/LiensPayeurs.h). */
void ReparationLiensPayeurs(HWND mainWnd);
/* The repair's report line appended to the data folder's
 * "PAYEURS_LIENS_REPARES.txt" (C/shell/RapportLiensPayeurs.cpp): 1 when
 * written, 0 when the file cannot be opened or created. */
int EcritRapportLiensPayeurs(long corriges);
/* The report line: CR LF, the date, the time, the workstation (or, without
 * a computer name, the practice and its name) and the count. */
std::string LigneRapportLiensPayeurs(long corriges, const char *date, const char *heure, const char *poste,
                                     int cabinet, const char *nomCabinet);
/* The warning on an obsolete medical questionnaire of the current patient
 * (C/shell/QuestionnaireObsolete.cpp): with "QMEDICAL"/"ShowObsoleteQM" "O",
 * a questionnaire date more than six months past and the .NET component,
 * the manager shows TexteQuestionnaireObsolete for 7000 ms. */
void WarnObsoleteQuestionnaire(void);
struct tag_clie3Indx;
std::string TexteQuestionnaireObsolete(const tag_clie3Indx &entry, int32_t date);
/* The image viewer program (C/shell/TalvoView.h). */
void LaunchTalvoView(void);
/* The image viewer program's folder into folder (size bytes): 1 when found. */
int FindTalvoViewFolder(char *folder, int size);
/* Command 1656 (C/shell/TraitementRsp.cpp): every practice's JNRET, FAHEAD
 * and FALINE files saved; FAHEAD and FALINE deleted where the three copies
 * exist (else told and kept); the returns' processing flags cleared, the
 * job ended by the first journal error (told). */
void ResetTraitementRSP(void);
/* The .NET component's pages: 1912 account creation, 1913 online services, 1914 the third one
 * (C/shell/NetPages.h). */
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

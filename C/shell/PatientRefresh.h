/* The current-patient refresh: after the current patient changed, every
 * window that shows it follows, in one fixed order (the messaging bridge,
 * the imaging module, the patient form, the caption, the tooth chart, the
 * observations window, the scan viewers, the practice, the toolbar, the
 * observation alert, the CCAM-library assistant). Beside it the enabling of
 * the main panes, the focus walk among them and the layout forwarders of the
 * resizable dialogs. */
#ifndef FRAME_SHELL_PATIENTREFRESH_H
#define FRAME_SHELL_PATIENTREFRESH_H

#include <windows.h>

/* Every window follows the current patient; `flags` nonzero adds the main
 * window's caption, the practice follow-up and the prescription-button texts. */
void RefreshPatientCourant(int flags);
/* Re-reads the current patient (record and extension record); with `flags`
 * the form is refilled and every view refreshed; the caption follows.
 * Nothing without a current patient. */
void ReloadPatientCourant(int flags);

/* Disables (1) or enables (0) the main window and the observations, care
 * history and tooth chart panes. */
void LockMainPanes(int lock);
/* Gives the focus to the first window after `window` in z-order that is the
 * main window, the care history, a scan viewer, the tooth chart or the
 * observations window; none when no such window follows. */
void FocusNextMainPane(HWND window);

/* The resizable dialogs' layout forwarders (InitDlgLayout, ResizeDlgLayout,
 * FreeDlgLayout) are the dialog layer's: C/frame/Dialog.h. */
#include "C/frame/Dialog.h"

/* Test seam. With a probe set, each call that the refresh and the toolbar
 * make into another part of the program (the form, the chart, the imaging
 * module, the observations, the messaging bridge, the assistant, the
 * practice follow-up, and the toolbar functions called by the refresh) is
 * told to the probe, with its name and argument, instead of being made; the
 * probe's answer stands for the call's. Null: the calls are made. */
typedef int (*PatientRefreshProbe)(const char *target, long long arg);
void SetPatientRefreshProbe(PatientRefreshProbe probe);
PatientRefreshProbe GetPatientRefreshProbe(void);

/* Makes the call `call` (a function answering int) named `target`, or tells
 * the probe. */
template <typename F>
int PatientRefreshCall(const char *target, long long arg, F call)
{
  PatientRefreshProbe probe = GetPatientRefreshProbe();
  return probe ? probe(target, arg) : call();
}

#endif

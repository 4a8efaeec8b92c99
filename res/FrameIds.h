/* Resource ids of the application frame, shared by frame.rc and the program. */
#ifndef RES_FRAMEIDS_H
#define RES_FRAMEIDS_H

/* Date strings: base + day of week (0 = Sunday) or base + month (1 = January). */
#define IDS_JOUR_COURT 1110 /* TodayText */
#define IDS_MOIS_COURT 1119
#define IDS_JOUR_LONG 8010  /* DateVersLibelleLong */
#define IDS_MOIS_LONG 8019

/* The command of a dialog's help button (F1 while the help mode is -1). */
#define IDC_DIALOG_AIDE 11

/* Cursors. */
#define IDC_DEPLACE 15001   /* caption drag: shown while a dialog is moved by its caption */

/* Stopwatch (Chronometre_DlgProc). */
#define IDD_CHRONOMETRE 119
#define IDC_CHRONO_AFFICHAGE 100   /* the elapsed time, drawn by the dialog */
#define IDC_CHRONO_MARCHE 101      /* start / pause */
#define IDC_CHRONO_RAZ 102         /* back to zero */
#define IDC_CHRONO_SAISIE 103      /* hh:mm typed by hand */
#define IDC_CHRONO_REGLER 104      /* set the time by hand */

#endif

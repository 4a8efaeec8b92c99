/* The steps the commands of the main window share (private to the command
 * dispatch's sources): each step is one function, and a command's table
 * entry names the steps it takes. */
#ifndef FRAME_SHELL_COMMANDSTEPS_H
#define FRAME_SHELL_COMMANDSTEPS_H

#include <windows.h>
#include <stdint.h>

enum CommandStep {
  STEP_P = 1,          /* needs a current patient */
  STEP_C = 2,          /* CloseMainPanes first */
  STEP_R = 4,          /* the current patient re-read first */
  STEP_R_PATIENT = 8,  /* R when a patient is current */
  STEP_D = 16,         /* dialog bracket: capture off, cards-read window disabled */
  STEP_DH = 32,        /* as D, the cards-read window hidden */
  STEP_D_KEEP = 64,    /* as D, the active dialog kept */
  STEP_E = 128,        /* the cards-read window disabled during the command */
  STEP_F = 256,        /* ReloadPatientCourant (1) after */
  STEP_F_OK = 512,     /* F when the action answered nonzero */
  STEP_T = 1024,       /* UpdatePatientToolbar after */
  STEP_HELP_MODULE = 2048, /* help mode -1 during the action (a module's windows answer F1) */
  STEP_ORDO = 4096     /* the prescription module must bind first */
};

struct CommandRun {
  HWND main;
  int id;
  WPARAM wp;
  LPARAM lp;
  int keepFocus;       /* the action gave the focus elsewhere */
};

/* The steps, one function each. */
int StepNeedsPatient(void);                 /* P: 1 when a patient is current */
void StepReReadPatient(HWND mainWnd);       /* R */
void StepBracketBegin(int steps);           /* D, Dh, E */
void StepBracketEnd(int steps);
void StepReload(void);                      /* F */
void StepToolbar(void);                     /* T */
void StepHelpTopic(int32_t topic);          /* H n */
void StepHelpMode(int16_t mode);
int StepImp(HWND mainWnd, int ordinal, INT_PTR a1); /* Imp n */
/* A command that stops without doing anything says why in the log
 * ("hndl_Command : <handler> (<id>) : <why>"), so that what is missing
 * (a patient, an optional module, a program, an entry of a library) is
 * told apart from a fault. Answers 0. */
int StepNothingDone(const CommandRun &run, const char *why);

/* The patient form (AppHandles' pane), null when it does not exist. */
HWND FichePatientWindow(void);

/* Actions by topic (CommandsNavigation.cpp, CommandsPatient.cpp, CommandsModules.cpp). */
int CmdNavigation(CommandRun &run);
int CmdNouveauModifie(CommandRun &run);
int CmdValideAnnule(CommandRun &run);
int CmdSupprimePatient(CommandRun &run);
int CmdArchivePassword(CommandRun &run);
int CmdCodePraticien2(CommandRun &run);
int CmdFamille(CommandRun &run);
int CmdCarteVitale(CommandRun &run);
int CmdArchiveFiche(CommandRun &run);
int CmdDesarchiveFiche(CommandRun &run);
int CmdAntecedents(CommandRun &run);
int CmdImagerie(CommandRun &run);
int CmdAgendaCompta(CommandRun &run);
int CmdCourriers(CommandRun &run);
int CmdDroitsEnLigne(CommandRun &run);
int CmdActualites(CommandRun &run);
int CmdGrandePolice(CommandRun &run);
int CmdScanViewer(CommandRun &run);
int CmdProgramme(CommandRun &run);
int CmdAdresseWeb(CommandRun &run);
int CmdLiaisonWord(CommandRun &run);
int CmdUpdate(CommandRun &run);

#endif

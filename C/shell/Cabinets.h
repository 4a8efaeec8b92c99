/* The practices of the installation: set up at start-up (InitCabinets),
 * their tariff contracts handed to the card component, the data folder's
 * server list, and the switch to another practice (ChangeCabinet, command
 * 1100 + n). The state lives in FrameState's `cabinets`. */
#ifndef FRAME_SHELL_CABINETS_H
#define FRAME_SHELL_CABINETS_H

#include <windows.h>

#include <string>

/* Answers 1 when the practices are set up, 0 after its message. */
int InitCabinets(int unused);

/* Hands every practice's practitioner contract to the card component
 * (start-up) and writes the practitioners' "OPTAM" profile values. */
void SetContratsCabinets(void);

/* Switches to practice command - 1100. 1 normally; 0 when the practice is
 * out of range, the practitioner password is refused, or the practice
 * number was written into the edited patient's form. */
int ChangeCabinet(HWND owner, int command);

/* The start-up switch: applies the current practice once the main window
 * and the patient form exist (menus, caption, contracts), without a
 * password. Does nothing when that first switch has already run. */
int ApplyStartupCabinet(HWND mainWnd);

/* qxbtrdll ordinal 5 with "/T:15"; true when accepted. */
int SetBtrieveSessionOptions(void);

/* The data folder's "servers.register", one line after another each with a
 * line feed; "" when the file is missing. */
std::string GetServersRegisterContent(void);

/* ---- Pure rules, for the tests ---- */

/* Start practice: the profile value when not 0, else the first character of
 * the environment text when it is 1..9, else 1. */
int ChooseStartCabinet(int profileValue, const char *env);
/* Workstation: the first character of the environment text when 1..9, else 1. */
int ChoosePoste(const char *env);
/* 1 for the dental specialty codes "19", "36", "53" and "54" (2 characters). */
int IsDentalSpecialty(const char *code2);
/* Balance tolerance from the 4 bytes at offset 474 of a practice block:
 * four blanks, a value above 10000 or below 1 give 100. */
int BalanceToleranceOf(const unsigned char *four);

/* The practitioner of a practice block (2563 bytes): its 8-character
 * identifier (zero-terminated), specialty (2 characters and a zero) and
 * OPTAM flag. An index out of range, or beyond the block, gives practitioner 0. */
struct PraticienCabinet {
  char identifier[9];
  char specialty[3];
  int optam;
};
void PraticienOfBlock(const unsigned char *block, PraticienCabinet *out);

/* What is handed to the card component for one practitioner: the contract
 * (-1 nothing) and the "OPTAM" value to write (0 none, 'O' or 'N').
 * `billing` is the billing library's answer. `atSwitch` selects the rule of
 * the practice switch (a dental practitioner never gets contract 1). */
struct ContratDecision {
  int contract;
  char optam;
};
ContratDecision DecideContrat(const PraticienCabinet *p, int billing, int atSwitch);

#endif

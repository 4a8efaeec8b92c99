/* qx_msgex: the maker's message-box library (stand-in).
 *
 * ordinal 100  QxMsg_Box(parent, text, title, MessageBox flags, 0) -> button code
 *   With the bits QXMSG_TO_ALL in the flags a Yes/No box also offers "yes to
 *   all" (answer QXMSG_YES_ALL) and "no to all" (QXMSG_NO_ALL).
 *
 * Test seam: while a script is running no box is ever shown; each box takes
 * the next queued answer and is recorded. A box that comes with the queue
 * empty is an unexpected box: it answers IDCANCEL and is reported by
 * QxMsgScript_End, as is a queued answer that no box used.
 *
 * Guard: the test programs turn the guard on once. Outside a script a box is
 * then refused too (never shown, answers IDCANCEL) and reported by
 * QxMsgScript_TakeGuardProblems, so that no test can ever block on a box.
 * In the program both are off and every box is shown. */
#ifndef MAKER_QX_MSGEX_H
#define MAKER_QX_MSGEX_H

#include <windows.h>

#include <string>
#include <vector>

int QxMsg_Box(HWND parent, const char *text, const char *title, UINT flags, int reserved);
enum { QXMSG_TO_ALL = 0x18000000, QXMSG_YES_ALL = 19, QXMSG_NO_ALL = 20 };

struct QxMsgShown {
  std::string text;   /* CP1252 bytes as shown */
  std::string title;
  UINT flags;
  int answer;
  HWND parent;
  std::string boutons; /* a choice box's button texts, "\r\n" between them */
};

void QxMsgScript_Begin(void);
void QxMsgScript_Answer(int buttonCode);
/* Stops the script. Answers 1 when every answer was used and no box was
 * unexpected; otherwise 0 with a description in *problems (may be null). */
int QxMsgScript_End(std::string *problems);
/* Boxes recorded since QxMsgScript_Begin. */
const std::vector<QxMsgShown> &QxMsgScript_Shown(void);
int QxMsgScript_Active(void);

void QxMsgScript_SetGuard(int on);
/* Boxes refused by the guard since the last call: 1 when there were none,
 * else 0 with their texts in *problems (may be null). Clears the record. */
int QxMsgScript_TakeGuardProblems(std::string *problems);

/* ---- Boxes with buttons of the caller's choosing (QxMsgChoix.cpp) ---- */

/* The options of a choice box. Each colour group is a colour and a system
 * colour index; index -1 with COLOR_BTNFACE's colour is the usual face. */
struct CouleurBoutonChoix {
  COLORREF couleur;
  int index;
};
struct OptionsBoiteChoix {
  const char *boutons;              /* button texts, one per line, "\r\n" between (1 to 4) */
  CouleurBoutonChoix couleurs[4];   /* face, hot, pressed and disabled buttons */
  int boutonDefaut;                 /* 1-based: the button Enter presses */
  COLORREF couleurTexte;            /* the text's colour */
};
/* Answers of a choice box: the first, second and third button. */
enum { QXMSG_CHOIX_1 = 23, QXMSG_CHOIX_2 = 24, QXMSG_CHOIX_3 = 25, QXMSG_CHOIX_4 = 26 };

/* The usual options: the four colour groups on the button face (index -1),
 * the buttons, the default button and the text colour given. */
OptionsBoiteChoix QxMsg_OptionsChoix(const char *boutons, int boutonDefaut, COLORREF couleurTexte);

/* ordinal 105: a box with the text, the title, the icon of `flags`
 * (MB_ICONQUESTION, ...) and the buttons of `options`: answers
 * QXMSG_CHOIX_1 + the index of the button pressed; IDCANCEL when the box is
 * closed with Escape or cannot be made (no options, no button). Scripted
 * like QxMsg_Box: the shown box records the button texts. */
int QxMsg_BoiteChoix(HWND parent, const char *text, const char *title, UINT flags, const OptionsBoiteChoix *options);

#endif

/* The status line of the main window (control 200, class "statline"): the
 * practice's next appointment of the day with a coloured square per marker
 * of the appointment, or the X-ray sensor's notice; and the message the
 * main window passes on to its three main panes. */
#ifndef FRAME_SHELL_STATUSPANE_H
#define FRAME_SHELL_STATUSPANE_H

#include <windows.h>
#include <stdint.h>

/* The status line's window properties (integer atoms): the marker set of
 * the appointment shown (16 bits, 0 none) and its font. */
enum { STATUS_PROP_MARQUES = 1, STATUS_PROP_FONT = 10 };
/* The longest text the line holds. */
enum { STATUS_TEXT_MAX = 128 };

/* The next appointment of the day as the agenda lookup gives it. */
struct RdvSuivant {
  uint16_t heure;      /* BCD hhmm */
  char nom[21];        /* 20 characters, blank-padded */
  char prenom[21];
  char libelle[48];    /* the label; its first 40 characters are shown */
  uint16_t marques;    /* marker bits 0..15 */
  uint8_t etat;        /* 0x04 arrived, 0x08 excused, 0x02 missed */
  int32_t duree;       /* minutes; 0 an emergency slot */
};

/* The line's text for the lookup's answer: empty when `answer` is negative
 * (no appointment); otherwise " PROCHAIN RDV: ", the name and first name
 * trimmed (left out with `sansNom`), " à ", the time "hh" "h" "mm",
 * " (URGENCE) " for a duration of 0, " - " and the label cut to 40
 * characters and trimmed, and the state: " (ARRIVE)" before " (Excusé)"
 * before " (Manqué)". Into out (size bytes, at most STATUS_TEXT_MAX
 * characters kept). Answers 1 for a text, 0 for the empty one. */
int TexteProchainRdv(int32_t answer, const RdvSuivant *rdv, int sansNom, char *out, int size);

/* Fills control 200 of the main window with the next appointment (empty
 * when the "ProchainRDV" option hides it), its property 1 with the
 * appointment's marker set, and beeps with "AlerteSonoreProchainRDV". */
void AfficheTexteProchainRdv(HWND mainWnd);
/* Empties the text and property 1 of control 200 (a practice switch). */
void ResetTexteProchainRdv(void);

/* Paints the status line: its frame, its text, the marker squares from the
 * right end (bit 15 rightmost), and the sensor's notice while the last
 * status of the sensor poll is -2 (the sensor armed, awaiting exposure). */
void PaintStatusPane(HWND statusWnd, HDC dc);

/* The marker colour table: the colour index of marker bits 0 to 15
 * (0, 4, 2, 6, 1, 5, 3, 8, 7, 12, 10, 14, 9, 13, 11, 15). */
void InitStatusCellPairs(uint8_t table[16]);

/* Sends the message to the observations pane, the care history and the
 * tooth chart (AppHandles 13, 14, 15), each that exists, in this order. */
void BroadcastToMainPanes(UINT msg, WPARAM wp, LPARAM lp);

/* Test seam: what sounds the appointment's beep (null: MessageBeep). */
typedef void (*StatusBeepFn)(UINT type);
void SetStatusBeepFn(StatusBeepFn fn);

#endif

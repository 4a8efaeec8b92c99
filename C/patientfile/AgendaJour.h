/* The agenda day records of the practices (AGENDA<n>.DAT, written by the
 * agenda module) as this program reads them: the two day buffers (the day
 * strip's and the one the other readers share), the agenda settings of a day
 * (opening hours, holidays, public holidays, closed halves), the day key of
 * the settings' lists, and the row layout of the day strip. */
#ifndef PATIENTFILE_AGENDAJOUR_H
#define PATIENTFILE_AGENDAJOUR_H

#include <windows.h>
#include <stdint.h>

#include "C/patients/TeinteAgenda.h"

/* The two day buffers. */
enum { AGENDA_TAMPON_COMMUN = 0, AGENDA_TAMPON_BANDEAU = 1 };

/* Allocates buffer `tampon` (zero-filled, AGENDA_JOUR_MAX bytes) when it is
 * not yet, and answers it; null when memory is short. */
AgendaJour *AlloueJourAgenda(int tampon);
/* Frees buffer `tampon` (nothing when it is not allocated). */
void LibereJourAgenda(int tampon);
/* The buffer when allocated, else null. */
AgendaJour *JourAgenda(int tampon);

/* Allocates buffer `tampon` and opens practice `cabinet`'s agenda day file
 * through a new BtrAgenda (open mode 3). 1 when open; 0 otherwise, nothing
 * then left open or allocated (12: the practice has no agenda). */
int OuvreAgendaJour(int tampon, int cabinet);
/* The open agenda of buffer `tampon`, null when none. */
BtrAgenda *TableAgendaJour(int tampon);
/* Reads day `jour` of the open agenda into buffer `tampon` (get-equal; a
 * record longer than the buffer gives its first AGENDA_JOUR_MAX bytes, 22),
 * its count capped at AGENDA_RDV_MAX and at the appointments the record
 * carries. 1 when found, 0 otherwise (the buffer then all zero). */
int LitJourAgenda(int tampon, uint16_t jour);
/* Deletes the agenda object of `tampon` and frees its buffer. */
void FermeAgendaJour(int tampon);

/* The state of the day shown, set by LitParametresJour, and the display
 * options, set by LitApparenceAgenda. */
struct AgendaJourEtat {
  int matinFerme, apremFerme;
  int conge;        /* "CONGE" */
  int ferie;        /* "FERIE" */
  int ligneRouge;   /* "LigneRouge": the current time drawn as a line */
  int rdvMidiPM;    /* "RDVmidiPM": a late morning appointment opens the afternoon */
  int apparence;    /* "Apparence": a label on a second line */
};
AgendaJourEtat *GetAgendaJourEtat(void);
void ResetAgendaJourEtat(void);

/* The day `decalage` days after today: its agenda day number, and its date. */
uint16_t NumeroJourAgenda(int decalage, SYSTEMTIME *date);

/* The day key of the settings' lists into out (at least 8 bytes): the day's
 * number within its year without leading zeros, then the year's last two
 * digits (day 45 of 2024: "4524"). `jour` is an agenda day number. */
void CleJourAgenda(char *out, uint16_t jour);
/* The current practice's opening hours (minutes: morning opening and
 * closing, afternoon opening and closing) and the state of the day
 * `decalage` days after today (GetAgendaJourEtat); answers "Nb fauteuil". */
int LitParametresJour(int decalage, int horaires[4]);
/* Whether `liste` holds `cle` as a whole word (not inside a longer run of
 * letters and digits). */
int ListeContientCle(const char *liste, const char *cle);
/* The display options of the program profile into GetAgendaJourEtat. */
void LitApparenceAgenda(void);

/* The strip's row layout (3076 bytes of 16-bit words): for each half the row
 * count n, the n + 1 row boundaries in pixels, the appointment of each row
 * (-1 for a free span) and the boundaries as minutes of the day. */
enum { AGENDA_LIGNES_MAX = 255 };
#pragma pack(push, 1)
struct AgendaDemiJour {
  int16_t n;
  int16_t y[AGENDA_LIGNES_MAX + 1];
  int16_t rdv[AGENDA_LIGNES_MAX + 1];
  int16_t t[AGENDA_LIGNES_MAX + 1];
};
struct AgendaLignes {
  AgendaDemiJour matin, aprem;
};
#pragma pack(pop)
static_assert(sizeof(AgendaLignes) == 3076 && offsetof(AgendaLignes, aprem) == 769 * 2, "row layout words");
static_assert(offsetof(AgendaDemiJour, y) == 2 && offsetof(AgendaDemiJour, rdv) == 257 * 2 &&
                  offsetof(AgendaDemiJour, t) == 513 * 2,
              "row layout arrays");

/* What the layout depends on besides the day. */
struct AgendaGeometrie {
  int fauteuil;     /* the chair shown, 1-based */
  int horaires[4];  /* minutes */
  int rdvMidiPM;
  int hauteur;      /* client height */
  int h;            /* row height unit */
};
/* The rows of both halves of `jour` (null: an empty day) into out. */
void CalculeLignesAgenda(const AgendaJour *jour, const AgendaGeometrie *g, AgendaLignes *out);

/* ---- The day strip (AgendaJourWindow.cpp) ---- */
/* Reads the strip's day and lays it out again; 1 when the day was found. */
int ChargeJourAgenda(HWND strip);
/* Painting: the whole strip, a time scale, an appointment row, the line of
 * the current time, a navigation button (0 previous, 1 today, 2 next). */
void PeintAgendaJour(HWND strip, HDC dc);
void DessineEchelleAgenda(HDC dc, const RECT *demi, const AgendaDemiJour *d);
void DessineRdvAgenda(HDC dc, const RECT *ligne, const AgendaRdv *rdv);
void DessineLigneHeure(HDC dc, const RECT *demi, const AgendaDemiJour *d, int minutes);
void DessineBoutonAgenda(HDC dc, const RECT *r, int bouton, int presse);
/* A click at (x, y) of the strip's client area: a chair tab or a navigation
 * button acts; answers -1 outside the window, the patient of a clicked
 * appointment, else 0. */
int CliqueAgendaJour(HWND strip, int x, int y);

#endif

/* Two record files the patient save writes besides the patient files:
 *   BtrTeinte  TEINTE.DAT     the shade table: 164-byte records, the number
 *                             (int32 at 0, key 0) and its text (60
 *                             characters at 4, blank-padded, key 1)
 *   BtrAgenda  AGENDA<n>.DAT  practice n's appointment days, written by the
 *                             agenda module: one variable-length record per
 *                             day keyed by its 16-bit day number at 0, the
 *                             appointment count at 10 and appointment i in
 *                             92 bytes from 63 + 92 × i (time 63, patient
 *                             number 67, name 20 at 71, first name 20 at 91,
 *                             flags 111); a day of c appointments is
 *                             62 + 92 × c bytes, at most AGENDA_JOUR_MAX.
 * The shade table is created when missing; an agenda is not (a practice
 * without agenda has no file). */
#ifndef PATIENTS_TEINTEAGENDA_H
#define PATIENTS_TEINTEAGENDA_H

#include <stddef.h>
#include <stdint.h>

#include "C/tables/TableIo.h"

enum {
  TEINTE_SIZE = 164, TEINTE_TEXTE = 4, TEINTE_TEXTE_LEN = 60,
  TEINTE_KEY_NUMERO = 0, TEINTE_KEY_TEXTE = 1
};

enum {
  AGENDA_JOUR_TETE = 62, AGENDA_RDV_SIZE = 92, AGENDA_RDV_MAX = 150,
  AGENDA_JOUR_MAX = AGENDA_JOUR_TETE + AGENDA_RDV_SIZE * AGENDA_RDV_MAX, /* 13862 */
  AGENDA_NOMBRE = 10, AGENDA_RDV = 63, AGENDA_RDV_PATIENT = 4, AGENDA_RDV_NOM = 8, AGENDA_RDV_PRENOM = 28,
  AGENDA_NOM_LEN = 20, AGENDA_CABINETS = 9
};

/* The day record as the program reads it (`AgendaJour`: the header, then at
 * most AGENDA_RDV_MAX appointments sorted by chair and, within a chair, by
 * start time). The start time is the utility library's time word (BCD hhmm,
 * Zeruda_HeureEnMinutes). A label whose first byte is 0 and whose 32-bit
 * value at 1 is not 0 carries the code of a regulatory appointment text
 * there and a 16-character short label at 5. */
enum {
  AGENDA_RDV_BARRE = 0x02,   /* the row is crossed out */
  AGENDA_RDV_ARRIVE = 0x04,  /* the patient has arrived */
  AGENDA_RDV_BARRE2 = 0x08,  /* the cross uses the second pen */
  AGENDA_LIBELLE_LEN = 40, AGENDA_LIBELLE_COURT = 16
};
#pragma pack(push, 1)
struct AgendaRdv {   /* 92 bytes */
  uint8_t fauteuil;  /* chair, 1 upwards */
  uint16_t heure;
  uint16_t duree;    /* minutes */
  int32_t patient;   /* 0: no patient file */
  char nom[AGENDA_NOM_LEN];
  char prenom[AGENDA_NOM_LEN];
  uint8_t flags;     /* AGENDA_RDV_BARRE, ... */
  uint16_t marqueurs;
  char libelle[AGENDA_LIBELLE_LEN];
};
struct AgendaJour {  /* 13862 bytes */
  uint16_t jour;
  uint16_t tete[4];  /* copied into the agenda log */
  int16_t nombre;
  char reserve[50];
  AgendaRdv rdv[AGENDA_RDV_MAX];
};
#pragma pack(pop)
static_assert(sizeof(AgendaRdv) == AGENDA_RDV_SIZE, "AgendaRdv is 92 bytes");
static_assert(sizeof(AgendaJour) == AGENDA_JOUR_MAX, "AgendaJour is 13862 bytes");
static_assert(offsetof(AgendaJour, nombre) == AGENDA_NOMBRE && offsetof(AgendaJour, rdv) == AGENDA_JOUR_TETE,
              "AgendaJour header");
static_assert(offsetof(AgendaRdv, heure) == 1 && offsetof(AgendaRdv, duree) == 3 && offsetof(AgendaRdv, flags) == 49 &&
                  offsetof(AgendaRdv, marqueurs) == 50 && offsetof(AgendaRdv, libelle) == 52,
              "AgendaRdv fields");
static_assert(AGENDA_JOUR_TETE + offsetof(AgendaRdv, heure) == AGENDA_RDV &&
                  offsetof(AgendaRdv, patient) - offsetof(AgendaRdv, heure) == AGENDA_RDV_PATIENT &&
                  offsetof(AgendaRdv, nom) - offsetof(AgendaRdv, heure) == AGENDA_RDV_NOM &&
                  offsetof(AgendaRdv, prenom) - offsetof(AgendaRdv, heure) == AGENDA_RDV_PRENOM,
              "one layout with the offsets from the time field");

class BtrTeinte : public BtrBase { TALVO_TABLE_CLASS(BtrTeinte); };

class BtrAgenda : public BtrBase {
public:
  /* The appointment days of practice `cabinet` (1 to 9). */
  BtrAgenda(int cabinet, HWND owner);
  /* The file description of practice `cabinet`'s agenda (1 to 9; others: 1). */
  static const BtrFileSpec *SpecCabinet(int cabinet);
};

#endif

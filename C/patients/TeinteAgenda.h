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

class BtrTeinte : public BtrBase { TALVO_TABLE_CLASS(BtrTeinte); };

class BtrAgenda : public BtrBase {
public:
  /* The appointment days of practice `cabinet` (1 to 9). */
  BtrAgenda(int cabinet, HWND owner);
  /* The file description of practice `cabinet`'s agenda (1 to 9; others: 1). */
  static const BtrFileSpec *SpecCabinet(int cabinet);
};

#endif

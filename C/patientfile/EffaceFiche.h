/* The operations on a whole patient file: its deletion (efface_fiche, in
 * PatientFileServices.h) with its appointments (EffaceRdvPatient), its
 * archiving and bringing back (ArchiveFiche, DesarchiveFiche, dialog 199),
 * and the quote dates stamped on the current patient. */
#ifndef PATIENTFILE_EFFACEFICHE_H
#define PATIENTFILE_EFFACEFICHE_H

#include <windows.h>
#include <stdint.h>

#include <string>
#include <vector>

/* The choice of dialog 152: the mode in the low 7 bits, every practice in bit 0x80. */
enum {
  EFFACE_RDV_PASSES = 1, EFFACE_RDV_TOUS = 2, EFFACE_RDV_FUTURS = 3,
  EFFACE_RDV_MODE = 0x7F, EFFACE_RDV_CABINETS = 0x80
};

/* Removes patient `numero`'s appointments as `choix` says: the slots of its
 * record, the appointments listed on the form's agenda page (each entry the
 * date dd/mm/yyyy from its 4th character and the practice digit as its
 * 22nd; "Hors agenda" and days not after today skipped), and for modes 1
 * and 2 every day of the practice's agenda (of every practice with 0x80),
 * the past days only in mode 1. Each removal is logged (AgendaLogRemoval).
 * Answers 1 when an appointment left an agenda day. */
int EffaceRdvPatient(int32_t numero, int choix);
/* The same with the agenda page's entries given. */
int EffaceRdvPatientListe(int32_t numero, int choix, const std::vector<std::string> &listees);

/* The question of dialog 152 (on `parent`): its choice, 0 when cancelled.
 * `cabinets`: the installation's number of practices (one: no choice of practices). */
int DemandeEffaceRdv(HWND parent, int cabinets);
INT_PTR CALLBACK EffaceRdvDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* Dialog 199 and its list: every record of CLIENTS.DAT marked archived, in
 * name order, as a result item. Answers the count. */
INT_PTR CALLBACK ArchivesDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
int RemplitListeArchives(HWND list);

/* Stamps the current patient with quote date `date`: the validation date
 * (`validation` 1) or the printing date, written with the record locked,
 * then the form refilled. 1 done, 0 when CLIENTS.DAT cannot be opened, the
 * record locked or written. */
int SetDateDevisPatient(int32_t date, int validation);

/* What the deletion and the archiving share: the sum of the patient's six
 * balance amounts (0 without the care accounts); the practitioner's
 * password of the current patient (1 passed); the family refusals, told
 * (1 when family members are attached); the form refilled. */
int32_t SommeSoldesPatient(int32_t numero);
int PraticienAccepte(HWND owner);
int AyantsDroitRattaches(HWND owner);
void RemplitFichePatient(void);

/* Test seam: told the name of each step of a deletion as it is taken (null: none). */
typedef void (*EffacementSonde)(const char *etape);
void SetEffacementSonde(EffacementSonde sonde);

#endif

/* Editing the patient form: the mode machine of its commands (200 modify,
 * 201 create, 401 validate, 402 cancel), entering and leaving edit mode, the
 * checks before the save, and the save of record and index itself. The
 * form's edit state lives in FicheState (FicheEditState). */
#ifndef PATIENTFILE_FICHEEDITION_H
#define PATIENTFILE_FICHEEDITION_H

#include <windows.h>
#include <stdint.h>

#include "res/PatientFileIds.h"   /* IDM_FICHE_ANNULER */

/* Starts editing: 1 modification, 2 creation. 1; 0 when a creation cannot
 * get a new number or open the patient file (the previous patient stays). */
int EntreModeEditionFiche(HWND form, int mode);
/* Switches the main window and the form between editing and consultation.
 * 1; 0 without a main window. */
int SetModeEditionFiche(HWND form, BOOL edit);
/* -1 stay in editing, 0 editing ended without a save, 1 editing ended. */
int16_t QuitteModeEditionFiche(HWND form, BOOL modification, BOOL cancel);
/* -1 stay in editing, 0 nothing saved, 1 the patient was inserted or updated. */
int VerifieAvantEnregistrement(HWND form, BOOL modification);
/* The maximum text lengths of the form and its pages; 1. */
int LimiteChampsFiche(HWND form);

/* Gathers the form into the current record and index entry. 1, 0 when the
 * trimmed name is empty (nothing changed then). update: 0 creation, 1 modification. */
int CollectFicheFields(HWND form, int update);
/* Inserts the new patient (record and entry, under the transaction rule).
 * 1 inserted, 0 otherwise. */
int _AddToClientPointDat(HWND form);
/* Updates the current patient. 1 updated, 0 failed, -1 not saved and the
 * form stays in editing (lock refused, or the stored record changed on
 * another workstation and the user chose not to overwrite it). */
int _updateToClientPointDat(HWND form);

/* Enables the main window's validate button exactly when the name, the
 * dossier (when the file requires one) and the payer's name are filled;
 * 1 when enabled. */
int ActualiseBoutonValider(HWND form);

/* Renames patient n in the appointments of every practice from today on:
 * identite in the layout of CLIENTW from offset 6 (name 20 at 7, first name
 * 20 at 27); entry, the patient's index entry, is not read. */
void RenommePatientAgendas(int32_t numero, const char *identite, const void *entry);

/* What the SMS module knows of a patient, taken before and after a
 * validation: civility, name, first name, the three telephones, the e-mail
 * (each cleaned, terminated) and the SMS choice (CLIENTW 974). */
struct IdentiteSms {
  char civilite[4];
  char nom[21];
  char prenom[21];
  char telephone1[19];
  char telephone2[19];
  char telephone3[46];
  char email[257];
  int choix;
};
/* Fills the snapshot from a CLIENTW and the rights library's telephone 3
 * and e-mail of its patient. */
void InitIdentiteSms(IdentiteSms *snapshot, const void *clientw);
/* 1 when the SMS module must be told of a modification: 0 outside one;
 * when one choice is 1 to 3 and the other is not, 1 exactly when the new
 * choice is not; 0 when neither is; otherwise 1 when the civility, name,
 * first name, choice, the chosen telephone or the e-mail differs. */
int IsIdentiteSmsModifiee(const IdentiteSms *avant, const IdentiteSms *apres, BOOL modification);

/* The allocation of the rights writer's working blocks at validation
 * (zeroed, freed with free); by default calloc. A test installs one that
 * fails (null: calloc again). */
typedef void *(*AllocationDroitsFiche)(size_t nombre, size_t taille);
void SetAllocationDroitsFiche(AllocationDroitsFiche allocation);

#endif

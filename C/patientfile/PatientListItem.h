/* The result item of the patient lists (patient search, homonyms, archived
 * patients): one 462-byte PatientListItem per list entry, kept in a movable
 * global-memory block whose handle is the entry's item data; its filling
 * from the current-patient buffers and the owner drawing of every such list. */
#ifndef PATIENTFILE_PATIENTLISTITEM_H
#define PATIENTFILE_PATIENTLISTITEM_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

enum { PATIENT_LIST_ITEM_SIZE = 462 };

#pragma pack(push, 1)
struct PatientListItem {
  int32_t numero;        /*   0 patient number */
  char dossier[6];       /*   4 file number, trimmed then right-justified */
  char praticien;        /*  10 '0' + practitioner number */
  char civilite[30];     /*  11 blank-padded */
  char nom[80];          /*  41 blank-padded */
  char prenom[80];       /* 121 blank-padded */
  char naissance[10];    /* 201 dd/mm/yyyy, zero bytes when none */
  char telephone[32];    /* 211 index engine only */
  char champ458[32];     /* 243 index engine only */
  char archive;          /* 275 'A' archived */
  char ville[30];        /* 276 */
  char immat[27];        /* 306 extension record bytes 61-87, with criterion 130 or 131 */
  char texte9[128];      /* 333 extension text block 9, at most 127 characters */
  char fin;              /* 461 always 0 */
};
#pragma pack(pop)
static_assert(sizeof(PatientListItem) == PATIENT_LIST_ITEM_SIZE, "PatientListItem is 462 bytes");
static_assert(offsetof(PatientListItem, dossier) == 4 && offsetof(PatientListItem, praticien) == 10, "item");
static_assert(offsetof(PatientListItem, civilite) == 11 && offsetof(PatientListItem, nom) == 41, "item names");
static_assert(offsetof(PatientListItem, prenom) == 121 && offsetof(PatientListItem, naissance) == 201, "item");
static_assert(offsetof(PatientListItem, telephone) == 211 && offsetof(PatientListItem, champ458) == 243, "item");
static_assert(offsetof(PatientListItem, archive) == 275 && offsetof(PatientListItem, ville) == 276, "item");
static_assert(offsetof(PatientListItem, immat) == 306 && offsetof(PatientListItem, texte9) == 333, "item");
static_assert(offsetof(PatientListItem, fin) == 461, "item end");

/* The item of the patient in the current buffers, taking names and phones
 * from its index entry. `telephone` (length `telLen`) is the phone criterion:
 * with `telPasse` 1 to 3 (the phone field the search walks) the item shows
 * that phone when it begins with the criterion, else the first of the three
 * that does; with 0 the first phone. `lireExtension`: immat and texte9 from
 * the extension record buffer (read by the caller). The window is not used
 * (the owner of a box in other callers). */
void FillResultItemFromIndex(HWND window, PatientListItem *item, const char *telephone, int telLen, int telPasse,
                             int lireExtension);
/* The item of the patient in the current record alone (names of 20). */
void FillResultItemFromRecord(PatientListItem *item);

/* A new zero-filled movable block holding a copy of the item; null when the
 * memory is short. The list that owns it frees it (FreePatientListItem). */
HGLOBAL NewPatientListItem(const PatientListItem *item);
void FreePatientListItem(HGLOBAL block);
/* Adds a block holding the item to `list` (its item data); 0 when the
 * memory is short or the list refuses it (nothing is then left allocated). */
int AddPatientListItem(HWND list, const PatientListItem *item);
/* The row height of the result lists: the standard dialog font's height and 4. */
void MeasurePatientListItem(MEASUREITEMSTRUCT *mis);
/* The item of a list entry (its item data), copied into *out; 0 when none. */
int GetPatientListItem(HWND list, int index, PatientListItem *out);

/* Owner drawing of a result list of `dialog` (items as above): columns
 * follow the dialog's header controls (113 number, 110 practitioner, 105
 * name, 119 town, 106 birth date, 104 file number, the optional ones only
 * when present). Nothing is drawn for the hidden list 999. `textMode` is the
 * background mode of the text (TRANSPARENT). Answers 1 when it drew. */
int DrawPatientListItem(const DRAWITEMSTRUCT *dis, HWND dialog, int textMode);

/* The list messages of a dialog holding result lists: WM_MEASUREITEM,
 * WM_DRAWITEM, and WM_DELETEITEM, which frees the blocks of list
 * `owningList` (the dialog's other lists only refer to them). 1 when the
 * message was one of these and was handled. */
int PatientListDialogMessage(HWND dialog, UINT msg, LPARAM lp, int owningList);

#endif

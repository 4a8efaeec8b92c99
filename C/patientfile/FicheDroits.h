/* The rights panes of the patient form (FicheDroits.cpp): the insurer lookup
 * key of the compulsory-insurance page, the reading of the compulsory,
 * complementary and ALD pages into a CLIENTW2 record, and the helpers the
 * pages share. FillPaneOrganismeAMO, ShowLibelleOrganisme and
 * SaveDroitsPatient are declared with the pages (FichePages.h). */
#ifndef PATIENTFILE_FICHEDROITS_H
#define PATIENTFILE_FICHEDROITS_H

#include <windows.h>
#include <stdint.h>

/* The lookup key block: the 5-character key at 0, the insurer's label at 12
 * (at most 254 characters; byte 266 always NUL). */
enum { CLE_ORGANISME_SIZE = 268, CLE_ORGANISME_LIBELLE = 12 };

/* The item data of the selected item, null when nothing is selected or the
 * data is null or -1. */
const void *ComboGetSelData(HWND combo);
/* The key from the page into cle (6 bytes, terminated): character 0 the
 * exoneration code of combo 106 ('0' when none), 1-2 the scheme code of 116
 * (NUL when none), 3-4 "00"; a selected code of combo 122 other than "Non
 * renseigné" replaces it (in the card module's own mode its first five
 * characters, else '0' and its first four). */
void CleOrganismeDepuisPage(HWND amo, char *cle);
/* A new 268-byte block (free it with GlobalFree) with the page's key; its
 * empty label is put in item 109. Null when memory is short. */
char *GetCleOrganismeAMO(HWND amo);
/* 1 when `text` (length bytes, at least) begins with "Non renseigné",
 * ignoring case. */
int CommenceParNonRenseigne(const char *text, int length);
/* The current practitioner's specialty (2 characters, terminated) from the
 * practice block; "19" when the block cannot be read or the practitioner's
 * entry lies outside its count or the block. */
void SpecialitePraticien(char *out);

/* The form, its contact page, the compulsory page and the ALD page into the
 * record (a CLIENTW2 fixed part at least). 1, 0 for a null record. */
int ReadPaneDroitsAMO(HWND amo, void *record);
/* The complementary-insurance situation of the page into the record. 1. */
int ReadPaneSituationAMO(HWND amc, void *record);
/* Adds to each mask, from bit ligne-1 up to bit 6, the bits set in bytes 706
 * (mask 1) and 707 (mask 2) of the current patient's CLIENTW2 record. */
void MergeDroitsFlags(int ligne, uint8_t *masque1, uint8_t *masque2);

/* Test seam: the reading of the patient's CLIENTS2.DAT record by the rights
 * write (null: ReadClients2AndCheck). */
typedef int (*Clients2Reader)(int32_t numero);
void SetClients2Reader(Clients2Reader reader);

#endif

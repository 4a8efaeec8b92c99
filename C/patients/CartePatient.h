/* The pieces of a patient built from a health-insurance card read by the
 * managed-service manager: the civility the card gives, the address lines,
 * the birth-date warning, the complementary-cover tests and label, the
 * practitioner entry of the current practice and the CLIENTS2.DAT record
 * written from the card. The save that uses them is SavePatientCarte.h. */
#ifndef PATIENTS_CARTEPATIENT_H
#define PATIENTS_CARTEPATIENT_H

#include <windows.h>
#include <stdint.h>

#include "maker/DEDOD32/DEDOD32.h"
#include "maker/qxnet/qxnet.h"

/* Where the card's aggregate keeps its parts (sclient offsets). */
enum {
  AGREGAT_CLIENTW = 0,
  AGREGAT_CLIENTW2 = 1010,
  AGREGAT_MUTUELLE = 1724,
  AGREGAT_DROITS = 2130,        /* the rights block handed to SaveClients2Patient */
  AGREGAT_CLIE4 = 2249,         /* CLIENTW4 bytes 6..653 */
  AGREGAT_CLIE4_VAR = 2897,     /* CLIENTW4 variable part, up to the part at 2959 */
  AGREGAT_CLIE4_VAR_LONGUEUR = 2959 - 2897,
  AGREGAT_SANS_CONTRAT = 2673,  /* nonzero: no contract lookup for the low-income and ACS cases */
  ADRESSE_CARTE_LIGNE = 32, ADRESSE_CARTE_CP = 128, ADRESSE_CARTE_VILLE = 133
};

inline sclient *AgregatCarte(PATDATA *data) { return (sclient *)data->champs.agregat; }
inline const sclient *AgregatCarte(const PATDATA *data) { return (const sclient *)data->champs.agregat; }

/* The civility index of the card's beneficiary: 0, 1 (the second civility
 * string), or -1 when the card gives none. */
int GetCiviliteCarte(const sclient &agregat);

/* Fills the address of the current record and index entry from the card's
 * 160-byte address block (four lines of 32, postal code 5, city 27); the
 * fields must have been cleared. */
void AssembleAdresseCarte(const char *adresse);

/* The warning of a birth date the card gives before 31/12/1850. */
void AlerteDateNaissanceCarte(void);

/* One of the two complementary identifiers is longer than 5 characters. */
int IsIdentAMCLong(const PATDATA *data);
/* An identifier or the complementary text is not empty. */
int IsAMCPresent(const PATDATA *data);
/* Clears the 30 characters and, with the flag, puts the card's label there. */
void SetLibelleMutuelleCarte(int flag, char *champ);

/* The current practice's selected practitioner entry (226 bytes, beginning
 * with its 2-character specialty) in the practice block, entry 0 when the
 * index lies outside the count; null when the block cannot be read or the
 * entry lies outside it. `bloc` holds 2563 bytes. */
const char *PraticienCarte(uint8_t *bloc);

/* Writes patient n's CLIENTS2.DAT record and CLIENTW4 block from the card's
 * aggregate (its CLIENTW2 part gets n and the card mark). 1, 0 when memory
 * is short (nothing written). */
int SauveClients2Carte(HWND window, int32_t numero, sclient *agregat, int32_t carte, int32_t couvertureComp);

#endif

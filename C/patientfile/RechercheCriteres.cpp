/* The criteria of the patient search: the birth date typed, and their place
 * in the current-patient buffers where the engines read them. */
#include "C/patientfile/RecherchePatient.h"

#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/patients/PatientsState.h"
#include "maker/QCTRL32/QCTRL32.h"

namespace {

int EstChiffre(char c) { return c >= '0' && c <= '9'; }

/* Into a fixed-width field: the text, blank-padded. */
void Place(char *field, size_t width, const char *text)
{
  size_t n = strlen(text);
  if (n > width) n = width;
  memset(field, ' ', width);
  memcpy(field, text, n);
}

// Blanks and control characters count as empty; the unsigned cast makes accented letters, negative
// as plain char, count as text.
int Vide(const char *text)
{
  for (; *text; text++)
    if ((unsigned char)*text > ' ') return 0;
  return 1;
}

}  // namespace

// EcritCriteresRecherche writes these criteria by byte offset, so a layout change must stop the
// build here rather than shift them into a neighbouring field.
static_assert(INDX_CHAMP458_AT == offsetof(tag_clie3Indx, numSS), "key 6 field");
static_assert(INDX_CRITERE131_AT == offsetof(tag_clie3Indx, adresse1), "criterion 131");
static_assert(INDX_CRITERE131_AT + INDX_CRITERE131_LEN <= (int)offsetof(tag_clie3Indx, codePostal), "criterion 131");
static_assert(CLIENTW_CRITERE130_AT == offsetof(CLIENTW, note) && CLIENTW_ZONE536_LEN == sizeof(CLIENTW::note), "130");

// Answers 1 with *out at 0 for an empty text (no criterion), 1 with the date for dd/mm/yy or
// dd/mm/yyyy, and 0 for anything else.
int DateNaissanceCritere(const char *text, PackedDate today, PackedDate *out)
{
  *out = 0;
  char t[32];
  snprintf(t, sizeof t, "%s", text ? text : "");
  Qctrl_Trim(t);
  size_t len = strlen(t);
  if (len == 0) return 1;
  if (len != 8 && len != 10) return 0;
  if (t[2] != '/' || t[5] != '/') return 0;
  for (size_t i = 0; i < len; i++)
    if (i != 2 && i != 5 && !EstChiffre(t[i])) return 0;
  int day = atoi(t), month = atoi(t + 3), year = atoi(t + 6);
  if (len == 8) {
    /* Two digits: the latest century that keeps the birth on or before today. */
    int base = PackedDateYear(today) / 100 * 100;
    // With today in June 2024 the base is 2000: 62 gives 2062, after today, so 1962; 10 gives 2010
    // and stays.
    year += base;
    if (MakePackedDate(year, month, day) > today) year -= 100;
  }
  if (month < 1 || month > 12 || day < 1) return 0;
  static const int kJours[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (day > kJours[month - 1]) return 0;
  // Tested on the full year, once the century is settled: 2000 has a 29 February, 1900 has none.
  int bissextile = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !bissextile) return 0;
  *out = MakePackedDate(year, month, day);
  return 1;
}

// The file number is not looked at: Commande1 deals with it through OuvreParNumero beforehand.
int CriteresVides(const CriteresRecherche *c)
{
  return Vide(c->nom) && Vide(c->prenom) && Vide(c->champ458) && Vide(c->telephone) && Vide(c->ville) &&
         Vide(c->naissance) && Vide(c->immat) && Vide(c->texte);
}

// Name and first name go into both buffers because the name engine reads them from the client
// record and the index engine from the entry. The entry's numero stays untouched:
// RecherchePatientIndex takes it as the patient to restore.
void EcritCriteresRecherche(const CriteresRecherche *c, PackedDate naissance)
{
  CLIENTW *cl = ClientCourant();
  tag_clie3Indx *ix = IndexCourant();
  Place(cl->nom, sizeof cl->nom, c->nom);
  Place(ix->nom, sizeof ix->nom, c->nom);
  Place(cl->prenom, sizeof cl->prenom, c->prenom);
  Place(ix->prenom, sizeof ix->prenom, c->prenom);
  char *entree = (char *)ix;
  Place(entree + INDX_CHAMP458_AT, INDX_CHAMP458_LEN, c->champ458);
  Place(ix->telephone1, sizeof ix->telephone1, c->telephone);
  Place(cl->ville, sizeof cl->ville, c->ville);
  cl->dateNaissance = naissance;
  memset(cl->note, 0, sizeof cl->note);
  Place(cl->note, CLIENTW_CRITERE130_LEN, c->immat);
  Place(entree + INDX_CRITERE131_AT, INDX_CRITERE131_LEN, c->texte);
}

/* The snapshot of what the SMS module knows of a patient, and whether a
 * validation changed it. */
#include <stdint.h>
#include <string.h>

#include "C/patientfile/FicheEdition.h"
#include "C/patients/ClientRecords.h"
#include "maker/DEDOD32/DEDOD32.h"

namespace {

// The source is a fixed-width field that may lack a terminator, so exactly n bytes are taken,
// capped to leave one for the zero. The cleaning runs last because it needs a terminated string.
void Copie(char *dst, int size, const char *src, int n)
{
  if (n > size - 1) n = size - 1;
  memcpy(dst, src, n);
  dst[n] = 0;
  Dedod_NettoieTexte(dst);
}

int ChoixSms(int choix) { return choix >= 1 && choix <= 3; }

// Anything but 1 or 2 falls through to the third number, so ChoixSms must have accepted the choice
// first.
const char *TelephoneChoisi(const IdentiteSms *s, int choix)
{
  return choix == 1 ? s->telephone1 : choix == 2 ? s->telephone2 : s->telephone3;
}

}  // namespace

void InitIdentiteSms(IdentiteSms *s, const void *clientw)
{
  // Zeroing comes before the null test: without a record the snapshot has empty texts and choice
  // 0, which ChoixSms rejects.
  memset(s, 0, sizeof *s);
  if (!clientw) return;
  const CLIENTW *c = (const CLIENTW *)clientw;
  Copie(s->civilite, sizeof s->civilite, c->civilite, 3);
  Copie(s->nom, sizeof s->nom, c->nom, 20);
  Copie(s->prenom, sizeof s->prenom, c->prenom, 20);
  Copie(s->telephone1, sizeof s->telephone1, c->telephone1, 18);
  Copie(s->telephone2, sizeof s->telephone2, c->telephone2, 18);
  char tel3[DEDOD_TEL3_SIZE], email[DEDOD_EMAIL_SIZE];
  Dedod_Telephone3Patient(c->numero, tel3);
  Dedod_EmailPatient(c->numero, email);
  Copie(s->telephone3, sizeof s->telephone3, tel3, (int)strlen(tel3));
  Copie(s->email, sizeof s->email, email, (int)strlen(email));
  s->choix = c->smsTelephone;
}

int IsIdentiteSmsModifiee(const IdentiteSms *avant, const IdentiteSms *apres, BOOL modification)
{
  if (!modification || !avant || !apres) return 0;
  const int a = ChoixSms(avant->choix), b = ChoixSms(apres->choix);
  // Losing a valid choice counts as a change (1 to 0 gives 1); gaining one does not (0 to 2 gives
  // 0).
  if (a != b) return !b;
  if (!a) return 0;
  // Only the chosen number matters: with choice 2 on both sides, an edited telephone1 gives 0 and
  // an edited telephone2 gives 1.
  return strcmp(avant->civilite, apres->civilite) || strcmp(avant->nom, apres->nom) ||
         strcmp(avant->prenom, apres->prenom) || avant->choix != apres->choix ||
         strcmp(TelephoneChoisi(avant, apres->choix), TelephoneChoisi(apres, apres->choix)) ||
         strcmp(avant->email, apres->email);
}

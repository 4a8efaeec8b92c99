/* The rights library's answers to the patient form's save: the family
 * members of a patient, its third telephone and e-mail, and the kept
 * attestations. */
#include "maker/DEDOD32/DEDOD32.h"

#include <string.h>

#include <map>
#include <string>

namespace {

// Serves the save of a patient form: family numbers read out of the patient aggregate, texts
// fetched through a registered callback, and attestations kept in a map by patient number. The map
// lives in memory only, until it is erased or cleared. NumeroDe supplies the key both for keeping
// and for erasing, so the two agree on the patient.
DedodTextesPatientSource g_textes = NULL;
std::map<int32_t, std::string> g_attestations;

// The two tables are byte offsets inside client, each holding SLOTS consecutive 4-byte numbers.
enum { TABLE_AFFILIES = 486, TABLE_FAMILLE = 945, SLOTS = 5 };

int32_t NumeroDe(const sclient &a)
{
  int32_t n;
  memcpy(&n, a.client + 6, 4);
  return n;
}

// A missing source, a number of zero or less, or a refusal all give an empty text. The last byte
// is forced to zero so that strlen stays inside the buffer; size must be at least 1.
int Texte(int32_t numero, int which, char *out, int size)
{
  out[0] = 0;
  if (!g_textes || numero <= 0 || !g_textes(numero, which, out, size)) out[0] = 0;
  out[size - 1] = 0;
  return (int)strlen(out);
}

// Works on a copy cut at 95 characters and trims blanks at both ends. A blank text adds nothing,
// not even the separator, so a missing title leaves no leading space. out must already be
// terminated and have room.
void Ajoute(char *out, const char *text)
{
  char t[96];
  strncpy(t, text ? text : "", sizeof t - 1);
  t[sizeof t - 1] = 0;
  char *p = t;
  while (*p == ' ') p++;
  int n = (int)strlen(p);
  while (n > 0 && p[n - 1] == ' ') p[--n] = 0;
  if (!*p) return;
  if (*out) strcat(out, " ");
  strcat(out, p);
}

}  // namespace

int Dedod_ListeFamille(int32_t numero, int32_t *membres)
{
  if (!membres || numero <= 0) return 0;
  // Being static, this buffer is shared by all calls, so two threads must not run the function
  // together.
  static sclient agregat;
  // The aggregate must carry the number asked for, otherwise its family tables could belong to
  // someone else.
  if (!Dedod_RemplitAgregat(numero, &agregat) || NumeroDe(agregat) != numero) return 0;
  int count = 0;
  for (int table : {TABLE_AFFILIES, TABLE_FAMILLE})
    for (int i = 0; i < SLOTS; i++) {
      int32_t m;
      memcpy(&m, agregat.client + table + 4 * i, 4);
      // Empty slots and the patient's own number are passed over.
      if (m <= 0 || m == numero) continue;
      int deja = 0;
      for (int k = 0; k < count; k++) deja |= membres[k] == m;
      if (!deja && count < DEDOD_FAMILLE_MAX) membres[count++] = m;
    }
  return count;
}

int Dedod_Telephone3Patient(int32_t numero, char *out) { return Texte(numero, 30, out, DEDOD_TEL3_SIZE); }
int Dedod_EmailPatient(int32_t numero, char *out) { return Texte(numero, 49, out, DEDOD_EMAIL_SIZE); }
void Dedod_SetTextesPatientSource(DedodTextesPatientSource source) { g_textes = source; }

void Dedod_ResumePayeur(const char *civilite, const char *nom, const char *prenom, char *out)
{
  if (!out) return;
  out[0] = 0;
  Ajoute(out, civilite);
  Ajoute(out, nom);
  Ajoute(out, prenom);
}

int SauveAttest(HWND, const sclient &agregat)
{
  const int32_t n = NumeroDe(agregat);
  if (n <= 0) return 0;
  // The explicit length keeps zero bytes inside the 309; a second save for the same patient
  // replaces the first.
  g_attestations[n] = std::string((const char *)&agregat + SCLIENT_ATTESTATION, 309);
  return 1;
}

int EffaceAttest(HWND, const sclient &agregat)
{
  g_attestations.erase(NumeroDe(agregat));
  return 1;
}

int Dedod_AttestationGardee(int32_t numero) { return g_attestations.count(numero) != 0; }
void Dedod_OublieAttestations(void) { g_attestations.clear(); }

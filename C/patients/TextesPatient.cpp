/* The third telephone and the e-mail of the current patient's CLIENTW2 record. */
#include "C/patients/TextesPatient.h"

#include <string.h>

#include "C/patients/Clients2Records.h"
#include "C/patients/PatientsState.h"

// Copies one text block of the current patient's record into out, once the record is known to
// belong to numero and to hold the whole block.
int TextesPatientClients2(int32_t numero, int which, char *out, int size)
{
  if (!out || size <= 0) return 0;
  out[0] = 0;
  const CLIENTW2 *r = Clients2Courant();
  const size_t taille = Clients2Taille();
  if (numero <= 0 || !r || taille < CLIENTW2_HEADER_END || r->numero != numero) return 0;
  const Clients2Pair &p = Clients2Head(r)->pairs[which == 30 ? C2_BLOC_TEXTE756 : C2_BLOC_TEXTE760];
  if (p.length <= 0 || p.offset < CLIENTW2_FIXED || (size_t)p.offset + (size_t)p.length > taille) return 0;
  // One byte is kept for the terminator: a 12-byte block with size 8 gives 7 characters.
  const int n = p.length < size - 1 ? p.length : size - 1;
  memcpy(out, (const char *)r + p.offset, n);
  out[n] = 0;
  return 1;
}

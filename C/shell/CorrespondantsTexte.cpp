/* The recipients text of the current patient, handed with a document to
 * the .NET component: the patient's own text of recipients (the CLIENTS2
 * block of pair 760), then "name£address" for each correspondent with an
 * e-mail address, ";" between them. */
#include "C/shell/MainServices.h"

#include <string.h>

#include <string>

#include "C/patients/Clients2File.h"
#include "C/patients/Clients2Records.h"
#include "C/patients/Correspondants.h"
#include "C/patients/PatientsState.h"
#include "C/shell/JobsCsv.h"
#include "maker/qxbtrcl/BtrCodes.h"

namespace {

enum { TEXTE_MAX = 4096 };

/* The patient's own recipients: the block of pair 760, 1 to 4095 bytes. */
std::string TexteClients2(int32_t numero)
{
  const CLIENTW2 *rec = Clients2Courant();
  if (!rec || rec->numero != numero) {
    if (!OpenClients2File()) return "";
    const int lu = ReadClients2Record(numero);
    int32_t cle = numero;
    uint16_t longueur = 0;
    Clients2Operation(B_UNLOCK, &longueur, &cle);
    CloseClients2File();
    rec = Clients2Courant();
    if (!lu || !rec || rec->numero != numero) return "";
  }
  if (Clients2Taille() < CLIENTW2_HEADER_END) return "";
  const Clients2Pair &p = Clients2Head(rec)->pairs[C2_BLOC_TEXTE760];
  if (p.offset <= 0 || p.length < 1 || p.length >= TEXTE_MAX) return "";
  if ((size_t)p.offset + (size_t)p.length > Clients2Taille()) return "";
  return ChampTexte((const char *)rec + p.offset, (size_t)p.length);
}

}  // namespace

int GetCorrespondantsTexte(char *out, int size)
{
  if (!out || size <= 0) return 0;
  out[0] = 0;
  const int32_t numero = NumPatientCourant();
  if (numero <= 0) return 0;
  std::string texte = TexteClients2(numero);
  if (OpenCorrespondantFile()) {
    for (int slot = 0; slot < CLIENT_CORRESP_SLOTS; slot++) {
      const CORRESPW *c = GetCorrespondantPatient(slot);
      if (!c) continue;
      const std::string email = ChampTexte(c->email, sizeof c->email);
      if (email.empty()) continue;
      if (!texte.empty()) texte += ';';
      texte += ChampTexte(c->nom, sizeof c->nom) + '\xA3' + email;
    }
    CloseCorrespondantFile();
  }
  const size_t n = texte.size() < (size_t)size - 1 ? texte.size() : (size_t)size - 1;
  memcpy(out, texte.data(), n);
  out[n] = 0;
  return 1;
}

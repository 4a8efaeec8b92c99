/* The rights write of the validated patient (SaveDroitsPatient), as far as
 * the form's pages are built: the patient's CLIENTS2.DAT record is written
 * again with the contact page's texts (the complement 102, telephone 3 and
 * the e-mail), everything else of the record kept as stored. Reading the
 * insurance panes into the record is still to come (marked pending). */
#include "C/patientfile/FichePages.h"

#include <string.h>

#include <vector>

#include "C/frame/Pending.h"
#include "C/patients/Clients2File.h"
#include "C/patients/Clients2Records.h"
#include "C/patients/PatientsState.h"
#include "C/patients/SaveClients2.h"

namespace {

/* The 121-byte block of a whole stored record, or null. */
const void *Bloc121Stocke(const std::vector<char> &rec)
{
  if (rec.size() < CLIENTW2_HEADER_END) return NULL;
  const Clients2Pair &p = Clients2Head(rec.data())->pairs[C2_BLOC_121];
  if (p.length != BLOC121_SIZE || p.offset < CLIENTW2_HEADER_END || (size_t)p.offset + BLOC121_SIZE > rec.size())
    return NULL;
  return rec.data() + p.offset;
}

}  // namespace

int SaveDroitsPatient(HWND amo, HWND amc, HWND ald, int32_t numero, const char *texte102, const char *telephone3,
                      const char *email, void *bloc121, uint16_t appariement, void *clie4Copie, void *mutuelle,
                      void *droits, void *bloc56, uint8_t *texte1, uint8_t *texte2)
{
  (void)amo, (void)amc, (void)ald, (void)bloc121, (void)clie4Copie, (void)mutuelle, (void)droits, (void)bloc56;
  (void)texte1, (void)texte2;
  TALVO_PENDING("SaveDroitsPatient : the insurance panes");
  if (numero <= 0) return 0;

  /* The stored record whole, or a new one. */
  std::vector<char> rec;
  if (ReadClients2AndCheck(numero) && Clients2Courant() && Clients2Courant()->numero == numero)
    rec.assign((const char *)Clients2Courant(), (const char *)Clients2Courant() + Clients2Taille());
  if (rec.size() < CLIENTW2_INITIAL) rec.resize(CLIENTW2_INITIAL, 0);
  CLIENTW2 *fixe = (CLIENTW2 *)rec.data();
  fixe->numero = numero;
  fixe->appariement = appariement;

  /* The stored texts go on as they are; the organisation item and the rights
   * block not given are kept by the writer itself. */
  Clients2Textes *textes = NULL;
  if (Clients2Head(rec.data())->version >= 7 && !ExtractClients2Textes(rec.data(), &textes)) return 0;
  SaveClients2Args a;
  memset(&a, 0, sizeof a);
  a.numero = numero;
  a.depuisFiche = 1;
  a.fixe = fixe;
  for (int i = 0; i < CLIENTW2_TEXTES; i++) a.textes[i] = textes ? textes->textes[i] : NULL;
  a.centre = textes && textes->count > 7 ? textes->textes[7] : NULL;
  a.texte748 = texte102 ? texte102 : "";
  a.texte756 = telephone3 ? telephone3 : "";
  a.texte760 = email ? email : "";
  a.bloc121 = Bloc121Stocke(rec);
  const int ok = SaveClients2Patient(&a);
  if (textes) GlobalFree(textes);
  return ok;
}

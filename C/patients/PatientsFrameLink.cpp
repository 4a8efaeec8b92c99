#include "C/patients/PatientsFrameLink.h"

#include <string.h>

#include "C/frame/Dialog.h"
#include "C/frame/ImpModule.h"
#include "C/tables/ActeLookups.h"
#include "C/patients/PatientIdentite.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"

static_assert(sizeof(CLIENTW) == SCLIENT_CLIENTW_SIZE, "the aggregate begins with a CLIENTW");
static_assert(sizeof(CLIENTW2) == SCLIENT_CLIENTW2_SIZE, "then the fixed part of a CLIENTW2");

namespace {

/* The index entry speaks for the patient only when it pairs with the record. */
int EntryAgrees(void)
{
  const CLIENTW *c = ClientCourant();
  return EntreeAccordeeAuDossier(PatientsOwner(), c, IndexCourant());
}

int CurrentNames(PatientNameFields *out)
{
  const CLIENTW *c = ClientCourant();
  if (c->numero <= 0) return 0;
  const tag_clie3Indx *ix = IndexCourant();
  out->recordNom = c->nom;
  out->recordPrenom = c->prenom;
  out->indexNom = ix->nom;
  out->indexPrenom = ix->prenom;
  out->recordAndIndexAgree = EntryAgrees();
  return 1;
}

void DisplayName(int payer, char *out)
{
  out[0] = 0;
  const CLIENTW *c = ClientCourant();
  if (c->numero <= 0) return;
  const tag_clie3Indx *ix = IndexCourant();
  const int fromIndex = EntryAgrees();
  if (!payer) {
    if (fromIndex)
      Dedod_NomAffichage(ix->civilite, sizeof ix->civilite, ix->nom, sizeof ix->nom, ix->prenom, sizeof ix->prenom, out);
    else
      Dedod_NomAffichage(c->civilite, sizeof c->civilite, c->nom, sizeof c->nom, c->prenom, sizeof c->prenom, out);
  } else if (fromIndex) {
    Dedod_NomAffichage(ix->payeurCivilite, sizeof ix->payeurCivilite, ix->payeurNom, sizeof ix->payeurNom,
                       ix->payeurPrenom, sizeof ix->payeurPrenom, out);
  } else {
    Dedod_NomAffichage(c->payeurCivilite, sizeof c->payeurCivilite, c->payeurNom, sizeof c->payeurNom,
                       c->payeurPrenom, sizeof c->payeurPrenom, out);
  }
}

PackedDate DateNaissance(void)
{
  const CLIENTW *c = ClientCourant();
  return c->numero > 0 ? (PackedDate)c->dateNaissance : 0;
}

int32_t NumeroCourant(void) { return ClientCourant()->numero > 0 ? ClientCourant()->numero : 0; }

/* The rights aggregate of the current patient as the records hold it: the
 * patient record and the fixed part of its extension record (when read);
 * the complementary-insurance record and the further parts stay zero. */
int AgregatCourant(sclient *out)
{
  memset(out, 0, sizeof *out);
  const CLIENTW *c = ClientCourant();
  if (c->numero <= 0) return 0;
  memcpy(out->client, c, sizeof *c);
  const CLIENTW2 *c2 = Clients2Courant();
  if (c2 && Clients2Taille() >= sizeof *c2 && c2->numero == c->numero) memcpy(out->clients2, c2, sizeof *c2);
  return 1;
}

/* The rights library's source of a patient's records: the current patient's
 * buffers, for that patient only. */
int AgregatPatient(int32_t numero, sclient *out)
{
  return numero > 0 && numero == ClientCourant()->numero && AgregatCourant(out);
}

}  // namespace

void InstallPatientsInFrame(void)
{
  static const PatientNameLink source = {CurrentNames, DisplayName};
  SetPatientNameLink(&source);
  SetDateNaissancePatientFn(DateNaissance);
  static const ImpModulePatientLink module = {NumeroCourant, AgregatCourant};
  SetImpModulePatientLink(&module);
  Dedod_SetAgregatSource(AgregatPatient);
}

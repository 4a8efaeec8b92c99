/* The save of a card-read patient (see SavePatientCarte.h). */
#include "C/patients/SavePatientCarte.h"

#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>

#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/frame/ResStrings.h"
#include "C/patients/CartePatient.h"
#include "C/patients/ClientFile.h"
#include "C/patients/ClientIndexWriters.h"
#include "C/patients/Clients2File.h"
#include "C/patients/FamilleCarte.h"
#include "C/patients/Mutuelle.h"
#include "C/patients/NumerosPatient.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientTables.h"
#include "C/patients/PatientTransaction.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrBase.h"
#include "maker/qxvx/qxvx.h"
#include "res/PatientFileIds.h"

namespace {

// Saves a patient read from a health card into the patient files, either as a new record or over
// an existing one. The public entry snapshots the current patient and hands over to a worker,
// which fills the shared client and index buffers from a private copy of the card aggregate. The
// main record and its index entry are written first; the CLIENTS2, complementary-insurance and
// family steps follow only once that write succeeded. Rights are decided in between, changing both
// the shared buffers and the private copy, so the order of the steps matters.
const char kClients[] = "%sCLIENTS.DAT";
const char kIndex[] = "%sCLIEINDX.DAT";
const char kExceptionCreation[] = "Unexpected error in RDVCARDSV.SavePatientToFileNewLectureCV";

// Zero-initialised, so neither refresh is called until a link is installed.
SavePatientCarteLink g_link;
IndexCarteHook g_indexHook;

// Birth dates are held as yyyymmdd minus 19000000: 18501231 - 19000000 = -498769.
enum { DATE_NAISSANCE_MIN = -498769 }; /* 31/12/1850 */

// A nonzero answer from the hook replaces the operation, which is then not run. The entry is not
// used by the open, so it may be null there; a value other than open or add deletes.
int IndexOp(int operation, BtrClie3Indx *ix, tag_clie3Indx *entry)
{
  if (g_indexHook) {
    int st = g_indexHook(operation);
    if (st) return st;
  }
  switch (operation) {
    case INDEX_CARTE_OPEN: return ix->Open(0, 0);
    case INDEX_CARTE_AJOUTE: return ix->Ajoute(*entry);
    default: return ix->Supprime(*entry);
  }
}

void AuditTexte(const char *format, int status)
{
  char t[128];
  snprintf(t, sizeof t, format, status);
  WriteLogCIndxTxt(t);
}

/* Adds the new patient's entry; a stale entry of the same number is deleted
 * and the add tried once more. -> the final status (0 added). */
int AjouteEntreeCarte(BtrClie3Indx *ix)
{
  int st = IndexOp(INDEX_CARTE_OPEN, ix, NULL);
  if (st != B_OK) return st;
  WriteLogCIndxEntete("RDCARDSV/SavePatientToFileNewLectureCV()/<<Client3->Ajoute(cli3)>>");
  WriteLogCIndxDatas_cli3(IndexCourant());
  st = IndexOp(INDEX_CARTE_AJOUTE, ix, IndexCourant());
  if (st == B_OK) return st;
  AuditTexte("Erreur Btrieve N°%d (OP = Ajoute) sur CLIEINDX.DAT", st);
  // Only a duplicate key is worth a second try; another status goes back to the caller, which
  // takes the client record back.
  if (st != B_DUPLICATE_KEY) return st;
  WriteLogCIndxTxt("Tentative suppression de doublon dans ClieIndx...");
  st = IndexOp(INDEX_CARTE_SUPPRIME, ix, IndexCourant());
  if (st != B_OK) {
    AuditTexte("Erreur Btrieve N°%d (OP = Delete, re-tentative) sur CLIEINDX.DAT", st);
    return st;
  }
  WriteLogCIndxTxt("Suppression de doublon dans ClieIndx réussi, tentative ajout de cli3...");
  // This second add is final: its status is returned whatever it is, so there is no loop.
  st = IndexOp(INDEX_CARTE_AJOUTE, ix, IndexCourant());
  if (st != B_OK) AuditTexte("Erreur Btrieve N°%d (OP = Ajoute, re-tentative) sur CLIEINDX.DAT", st);
  return st;
}

/* The pairing value of a new patient: the C library's generator seeded with
 * the time of the clock. */
uint16_t NouvelAppariement(void)
{
  srand((unsigned)ClockSecondes());
  return (uint16_t)rand();
}

/* The 30 characters of the complementary label taken from the record that
 * the printing module accepted. */
void LibelleDepuisMutuelle(CLIENTW *c, MUTUELLE *m)
{
  c->codeMutuelle = (uint16_t)m->organisme;
  memcpy(c->libelleMutuelle, m->nomOrganisme, sizeof c->libelleMutuelle);
  // Wipes from the organisation name to the end of the record, so the label has to be copied out
  // first. The fields before the name keep their values.
  memset((char *)m + offsetof(MUTUELLE, nomOrganisme), 0, MUTUELLE_SIZE - offsetof(MUTUELLE, nomOrganisme));
}

// Length between the first and last non-blank characters, inner blanks included: "  AB C  " gives
// 5 - 2 + 1 = 4. An empty or all-blank field gives 0. The field need not be terminated, since n
// bounds the read.
size_t LongueurIdent(const char *p, size_t n)
{
  std::string s(p, strnlen(p, n));
  size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? 0 : e - b + 1;
}

// Replaces the client's complementary code and label, then rebuilds the insurance record from the
// contract found. With no organisation code the client fields stay cleared.
void AppliqueContrat(CLIENTW *c, const TypeMut &mut, const DEF_CONTRATMUT &contrat)
{
  c->codeMutuelle = 0;
  memset(c->libelleMutuelle, 0, sizeof c->libelleMutuelle);
  if (mut.code) {
    c->codeMutuelle = (uint16_t)mut.code;
    memcpy(c->libelleMutuelle, mut.libelle, sizeof c->libelleMutuelle);
  }
  // The wipe comes before the test below, so when no contract is found the record is left zeroed
  // instead of keeping what the card brought.
  if (MutuelleCourante()) memset(MutuelleCourante(), 0, MUTUELLE_SIZE);
  if (!mut.code || !contrat.contrat || !AllocMutuelleBuffer()) return;
  MUTUELLE *m = MutuelleCourante();
  m->box124 = 'O';
  m->numero = NumPatientCourant();
  m->organisme = mut.code;
  m->contrat = contrat.contrat;
  memcpy(m->numeroOrganisme, contrat.identifiant1, 16);
  memcpy(m->texteContrat, contrat.identifiant2, 16);
  m->nombre108 = contrat.valeur;
  m->attestation = 'O';
}

// Accepts null because the insurance buffer may not have been allocated.
void MarqueSituation(MUTUELLE *m)
{
  if (m) m->box124 = 'O';
}

/* Step 13: the rights tests of the card and the contract they bring. */
void DroitsCarte(HWND window, PATDATA *data, sclient *local, CLIENTW2 *c2, int creation)
{
  CLIENTW *c = ClientCourant();
  const int couv = data->champs.couvertureComp != 0;
  AllocMutuelleBuffer();
  MUTUELLE *m = MutuelleCourante();
  const MUTUELLE *carteMut = (const MUTUELLE *)(data->champs.agregat + AGREGAT_MUTUELLE);
  // An update starts from the card's whole insurance record; a creation starts from zeros and
  // takes chosen parts of it.
  if (!creation) {
    EffaceAttest(window, *AgregatCarte(data));
    if (m) {
      memcpy(m, carteMut, MUTUELLE_SIZE);
      m->numero = NumPatientCourant();
      // Must run before the client's code is cleared below, since this keeps the stored
      // organisation code for the module call.
      m->organisme = (int16_t)c->codeMutuelle;
    }
    c2->droitsCarte2 = ((const CLIENTW2 *)AgregatCarte(data)->clients2)->droitsCarte2;
    c->codeMutuelle = 0;
    memset(c->libelleMutuelle, 0, sizeof c->libelleMutuelle);
    // The module is asked only when the card has a long complementary identifier. If the buffer,
    // the identifier or the module's acceptance is lacking, the client keeps no code or label.
    if (m && IsIdentAMCLong(data) && ImpModule152(window, CabinetCourant(), m)) {
      LibelleDepuisMutuelle(c, m);
    } else {
      // Without an accepted insurer the situation loses its complementary part: 3 becomes 2 and 4
      // becomes 1. Other values stay, and the else keeps it to one change.
      if (c2->situation == 3) c2->situation = 2;
      else if (c2->situation == 4) c2->situation = 1;
      c->droitsMutuelle = 'N';
    }
  } else {
    SetLibelleMutuelleCarte(IsAMCPresent(data), c->libelleMutuelle);
    c->boxMutuelle = 0;
    c->droitsMutuelle = 0;
    c->codeMutuelle = 0;
    if (m) {
      memset(m, 0, MUTUELLE_SIZE);
      m->numero = NumPatientCourant();
      // Bytes 8 to 77 and the two fields below come from the card; apart from the patient number,
      // the rest of the record stays zero.
      memcpy((char *)m + 8, (const char *)carteMut + 8, 70);
      memcpy(m->texte121, carteMut->texte121, sizeof m->texte121);
      memcpy(m->carte127, carteMut->carte127, sizeof m->carte127);
      if (IsIdentAMCLong(data) && ImpModule152(window, CabinetCourant(), m)) LibelleDepuisMutuelle(c, m);
    }
  }
  // Default for both modes; only the CMU branch below turns it to 'O'.
  c->boxMutuelle = 'N';
  // Rights are judged at the record's own reference date when its switch is 1, otherwise today.
  const int32_t ref = c2->refDateSwitch == 1 ? c2->refDate : TodayPacked();
  const uint8_t sansContrat = ((const uint8_t *)local)[AGREGAT_SANS_CONTRAT];
  // Read from the private copy rather than the shared insurance buffer, which the steps above may
  // have wiped or rewritten.
  const MUTUELLE *lue = (const MUTUELLE *)(local->mutuelle);
  const int cmu1 = Dedod_IsPatientCMUALaDate(*local, ref);
  // The second test runs only when the first fails, so at most one of the two flags is set, and
  // the situation below can be chosen from cmu2 alone.
  const int cmu2 = !cmu1 && Dedod_IsPatientCMUALaDate2(*local, ref);
  if (cmu1 || cmu2) {
    c->boxMutuelle = 'O';
    c->droitsMutuelle = 'O';
    c2->situation = cmu2 ? 2 : 3;
    if (!cmu2) MarqueSituation(MutuelleCourante());
    const int code = Dedod_CodeServiceAMC(*local, ref);
    // A contract is looked up by service code only when the card gives practically no insurer of
    // its own. A number such as "123" (length 3) still allows the lookup, while "12345" (length 5)
    // prevents it, as does any contract text or cover label.
    if (couv && (code == 1 || code == 2 || code == 3 || code == 10) &&
        LongueurIdent(lue->numeroOrganisme, 16) < 5 && LongueurIdent(lue->texteContrat, 16) == 0 &&
        LongueurIdent(lue->couverture, 30) == 0 && sansContrat == 0) {
      TypeMut mut;
      DEF_CONTRATMUT contrat;
      GetMutuelleContrat_ParCodeService(code, CabinetCourant(), mut, contrat);
      AppliqueContrat(c, mut, contrat);
    }
  } else if (IsPatientAME(*local, ref)) {
    c2->droitsCarte1 = 'O';
    c2->situation = 3;
    c->droitsMutuelle = 'O';
    MarqueSituation(MutuelleCourante());
  } else if (IsPatientACS_AMO(*local, ref)) {
    static uint8_t bloc[2563];
    // The result may be null, in which case nothing changes. This branch is also taken when the
    // practitioner code is not "18", and the complementary ACS test below is then not tried.
    const char *p = PraticienCarte(bloc);
    if (p && memcmp(p, "18", 2) == 0) {
      c2->situation = 2;
      c->droitsMutuelle = 'O';
      MarqueSituation(MutuelleCourante());
    }
  } else if (IsPatientACS_AMC(*local, ref)) {
    c->droitsMutuelle = 'O';
    c2->situation = 3;
    MarqueSituation(MutuelleCourante());
    const int code = Dedod_CodeServiceAMC(*local, ref);
    // Looser than the CMU condition: a contract text of up to 4 characters still allows the lookup
    // here, where the other branch requires none.
    if (couv && (code == 12 || code == 13 || code == 14) && LongueurIdent(lue->numeroOrganisme, 16) <= 4 &&
        LongueurIdent(lue->texteContrat, 16) <= 4 && LongueurIdent(lue->couverture, 30) == 0 && sansContrat == 0) {
      static uint8_t bloc[2563];
      // The empty initialiser zeroes all three bytes, so the two characters copied next stay
      // terminated, and a null result leaves an empty code.
      char praticien[3] = "";
      if (const char *p = PraticienCarte(bloc)) memcpy(praticien, p, 2);
      TypeMut mut;
      DEF_CONTRATMUT contrat;
      GetACSMutuelleContrat(code, praticien, CabinetCourant(), mut, contrat);
      AppliqueContrat(c, mut, contrat);
      // AppliqueContrat wipes the record and sets 'O' only when it applied a contract, so 'O' here
      // shows that one was found; it becomes '2' when the cover comes from ADR.
      if (IsAMCFromADR(local) && MutuelleCourante() && MutuelleCourante()->attestation == 'O')
        MutuelleCourante()->attestation = '2';
    }
  }
}

/* Steps 14 and 15.5: the CLIENTS2 record, CLIENTW4 block and complementary cover. */
void SauveSuiteCarte(HWND window, PATDATA *data, int32_t n, sclient *local)
{
  // Passes the private copy, not the card's aggregate, because the situation, pairing value and
  // payer fields set earlier live there.
  SauveClients2Carte(window, n, local, data->champs.carte, data->champs.couvertureComp);
  if (MutuelleCourante()) {
    MutuelleCourante()->numero = n;
    WriteMutuelleRecord(data->champs.couvertureComp == 0);
  }
}

/* Step 15: the new record and its entry. -> 1 written, 0 failed. */
int EcritCreation(PATDATA *data, int32_t n, CLIENTW2 *c2)
{
  // Inserts the client record, then its index entry, inside one transaction where one could be
  // opened. The two must succeed or fail together.
  TransactionPatient tr;
  if (tr.Begin() != B_OK) return 0;
  if (!OpenClientFile()) return 0;
  BtrClie3Indx *ix = NULL;
  int inserted = 0;
  try {
    SetClientKeyNumero(n);
    const uint16_t paire = NouvelAppariement();
    // The same value goes into the client record, the index entry and the CLIENTS2 copy; the last
    // is saved later by SauveSuiteCarte.
    ClientCourant()->appariement = paire;
    IndexCourant()->appariement = paire;
    c2->appariement = paire;
    ClientCourant()->archive = 0;
    ClientCourant()->lienWeb = 0;
    int st = ClientBtrOperation(B_INSERT, 0);
    inserted = st == B_OK;
    ix = new BtrClie3Indx(NULL);
    if (inserted) {
      int sti = AjouteEntreeCarte(ix);
      if (sti != B_OK) {
        /* A record nobody can find by name is not a saved patient: without
         * a transaction it is taken back as the record and index writer does. */
        if (tr.Ouverte()) {
          // Aborting undoes the insert. Without an open transaction the record is read back by
          // number and deleted, since the delete needs a current position.
          tr.Abort();
        } else {
          SetClientKeyNumero(n);
          if (ClientBtrOperation(B_GET_EQUAL, 0) == B_OK) ClientBtrOperation(B_DELETE, 0);
        }
        ErrBtrv(sti, kIndex);
        inserted = 0;
        // Marks the error as already reported against the index file. The st > 0 test below then
        // adds no second message for CLIENTS.DAT, while a failed insert keeps its positive status
        // and is reported there.
        st = -1;
      }
    }
    if (inserted) {
      // The creation counts as done only once the transaction has ended with success.
      if (tr.End() != B_OK) inserted = 0;
    } else {
      tr.Abort();
    }
    CloseClientFile();
    delete ix;
    ix = NULL;
    if (!inserted) {
      if (st > 0) ErrBtrv(st, kClients);
      return 0;
    }
  } catch (...) {
    // Whatever was thrown, the transaction is aborted and the file closed before the failure
    // leaves as the text exception.
    tr.Abort();
    delete ix;
    CloseClientFile();
    throw kExceptionCreation;
  }
  ((CLIENTW *)AgregatCarte(data)->client)->numero = n;
  return 1;
}

void Rafraichit(void)
{
  if (g_link.refreshPatientCourant) g_link.refreshPatientCourant(1);
}

}  // namespace

static int32_t SauvePatientCarte(HWND parent, PATDATA *data, int *ecrit);

// Wraps the worker so that a save that wrote nothing, or one that threw, puts the previous current
// patient back.
int32_t SavePatientToFileNewLectureCV(HWND parent, PATDATA *data)
{
  if (!data) return -1;
  /* A save that writes nothing leaves the current patient as it was. */
  PatientSnapshot avant;
  SavePatientSnapshot(&avant);
  int ecrit = 0;
  int32_t r = 0;
  try {
    r = SauvePatientCarte(parent, data, &ecrit);
  } catch (...) {
    RestorePatientSnapshot(&avant);
    throw;
  }
  // The write flag decides, not the return value: when only the family step fails the answer is
  // -1, yet the patient is saved and must stay current.
  if (!ecrit) RestorePatientSnapshot(&avant);
  return r;
}

// Copies the structure, so the caller's need not outlive the call. Null removes both refreshes.
void SetSavePatientCarteLink(const SavePatientCarteLink *link)
{
  if (link)
    g_link = *link;
  else
    memset(&g_link, 0, sizeof g_link);
}

void SetIndexCarteHook(IndexCarteHook hook) { g_indexHook = hook; }

/* The save itself; *ecrit is 1 once the patient's record is written. */
static int32_t SauvePatientCarte(HWND parent, PATDATA *data, int *ecrit)
{
  const int addIt = data->champs.addIt != 0, updateIt = data->champs.updateIt != 0;
  // Equal flags mean both modes or neither were asked for, and both cases are refused before any
  // buffer is touched.
  if (addIt == updateIt) {
    LOG(ERROR) << "SavePatientToFileNewLectureCV : Erreur de coherence entre AddIt et UpdateIt";
    return -1;
  }
  sclient *agregat = AgregatCarte(data);
  CLIENTW *c = ClientCourant();
  tag_clie3Indx *e = IndexCourant();
  int32_t n = 0;
  char dossier[16] = "";
  if (updateIt) {
    n = ((const CLIENTW2 *)agregat->clients2)->numero;
    if (n <= 0 || LoadPatientCourant(n) != n) {
      LOG(ERROR) << "SavePatientToFileNewLectureCV : Impossible de trouver le patient n° " << n;
      return -1;
    }
    // Guards against overwriting another patient's record if the loaded buffer does not carry the
    // requested number.
    if (c->numero != n) {
      LOG(ERROR) << "SavePatientToFileNewLectureCV : Incohérence détectée entre le numéro de fiche en entrée (" << n
                 << ") et " << "celui dans la base patient (" << c->numero << ")";
      return -1;
    }
    // A missing CLIENTS2 record is only logged; the save goes on with the card's data.
    if (!ReadClients2AndCheck(n))
      LOG(WARNING) << "SavePatientToFileNewLectureCV : Pas d'info dans CLIENTW2 pour ce patient";
    // Clears the entry's name area before the card's values are copied in, so no tail of a longer
    // old name remains.
    memset(e->nom, 0, 160);
    memset((char *)e + 394, 0, 96);
  } else {
    n = GetNouveauNumeroClient(NULL);
    if (n <= 0) return 0;
    int unique = 0;
    if (!IsDossierKeyUnique(&unique)) return 0;
    // A dossier number is given only when the dossier key is unique, starting from the patient
    // number as text. Otherwise the dossier stays empty.
    if (unique) {
      snprintf(dossier, sizeof dossier, "%ld", (long)n);
      if (!AttribueNumeroDossier(dossier)) return 0;
    }
    // The card's whole client record seeds the buffer, then its number and practice are replaced
    // with the new patient's.
    memcpy(c, agregat->client, sizeof *c);
    memset(e, 0, sizeof *e);
    e->numero = n;
    c->numero = n;
    c->cabinet = (uint16_t)CabinetCourant();
  }

  LOG(INFO) << "SavePatientToFileNewLectureCV : fiche N° " << n;
  std::unique_ptr<sclient> garde(new sclient);
  sclient *local = garde.get();
  // Work is done on a heap copy so that the aggregate keeps the card's original values; the family
  // links are read from it again further down. c2 points into this copy, so changes made through
  // it reach the CLIENTS2 save.
  memcpy(local, agregat, sizeof *local);
  CLIENTW2 *c2 = (CLIENTW2 *)local->clients2;
  const CLIENTW *carteC = (const CLIENTW *)local->client;
  memset(c->numSS, 0, sizeof c->numSS);

  /* 5: civility */
  if (updateIt) {
    // On an update a civility already on record wins and is copied to the CLIENTS2 side; the
    // card's is used only when the record's is three blanks.
    if (memcmp(c->civilite, "   ", 3) == 0) {
      memcpy(c->civilite, c2->civilite, 3);
      memset(e->civilite, 0, sizeof e->civilite);
      memcpy(e->civilite, c2->civilite, 3);
    } else {
      memcpy(c2->civilite, c->civilite, 3);
    }
  } else {
    const int idx = GetCiviliteCarte(*local);
    if (idx == 0 || idx == 1) {
      char t[17] = "";
      LoadResString(IDS_CIVILITE_PREMIERE + idx, t, sizeof t);
      // Fixed three-character field without terminator: it is blanked first, so a one-letter
      // civility ends in two blanks.
      memset(c->civilite, ' ', 3);
      memcpy(c->civilite, t, strnlen(t, 3));
      memset(e->civilite, 0, sizeof e->civilite);
      memcpy(e->civilite, t, strnlen(t, 16));
    } else {
      memcpy(e->civilite, c->civilite, 3);
    }
  }
  /* 6, 7: names */
  memcpy(c->nom, c2->nom, sizeof c->nom);
  memcpy(e->nom, c2->nom, 27);
  memcpy(e->carte1, c2->nom, 27);
  // Copied before the first name is normalised, so this field keeps the card's spelling while the
  // prenom fields below receive the normalised one.
  memcpy(e->carte2, c2->prenom, 27);
  Dedod_NormalisePrenom(c2->prenom, 27);
  memcpy(c->prenom, c2->prenom, sizeof c->prenom);
  memcpy(e->prenom, c2->prenom, 27);
  /* 8: registration number */
  memcpy(c->numSS, carteC->numSS, sizeof c->numSS);
  memcpy(e->numSS, carteC->numSS, sizeof e->numSS);
  /* 9: birth date */
  {
    char d[9];
    // The eight digits have no terminator, so one is added for atol. "19800515" becomes 800515.
    // Blank text reads as 0 and gives -19000000, below the minimum, which raises the alert; the
    // save still continues.
    memcpy(d, c2->naissance, 8);
    d[8] = 0;
    c->dateNaissance = atol(d) - 19000000L;
    if (c->dateNaissance < DATE_NAISSANCE_MIN) AlerteDateNaissanceCarte();
  }
  /* 10: dossier, tables, own payer */
  if (addIt) {
    char t[16];
    Qctrl_Trim(dossier);
    // Right-justifies and cuts to exactly six characters: "42" becomes four blanks and "42",
    // "1234567" becomes "123456", and an empty dossier gives six blanks.
    snprintf(t, sizeof t, "%*.*s", 6, 6, dossier);
    memcpy(c->dossier, t, 6);
    memcpy(e->dossier, t, 6);
    // Family data is cleared for every new patient and put back below only for one who is their
    // own payer.
    memset(c->affilies, 0, sizeof c->affilies);
    memset(c->famille, 0, sizeof c->famille);
    memset(c2->liens, 0, 120);
    const uint8_t *reglages = Vizova_SettingsBlock();
    memcpy(&c->valeurs[0], reglages + 313, 12);
    if (data->champs.propreAssure) {
      c->payeur = n;
      memcpy(c->payeurCivilite, c->civilite, 3);
      memcpy(c->payeurNom, c->nom, 20);
      memcpy(c->payeurPrenom, c->prenom, 20);
      e->payeur = n;
      c2->payeur = n;
      c2->payeur2 = n;
      memcpy(e->payeurNom, c2->payeurNom, 27);
      memcpy(e->payeurPrenom, c2->payeurPrenom, 27);
      memcpy(c2->payeur2Nom, c2->payeurNom, 27);
      memcpy(c2->payeur2Prenom, c2->payeurPrenom, 27);
      memcpy(c->affilies, carteC->affilies, sizeof c->affilies);
      memcpy(c->famille, carteC->famille, sizeof c->famille);
      // Taken from the untouched aggregate because the links in the private copy were just
      // cleared.
      memcpy(c2->liens, ((const CLIENTW2 *)agregat->clients2)->liens, 120);
      c2->famille[0] = n;
    } else {
      // For a dependant the payer is the number the card's CLIENTS2 data holds. It may be 0, and
      // the family step at the end is then skipped.
      const int32_t q = c2->payeur;
      c->payeur = q;
      e->payeur = q;
      c2->payeur2 = q;
      c2->famille[0] = q;
      memcpy(c->payeurNom, c2->payeurNom, 20);
      memcpy(c->payeurPrenom, c2->payeurPrenom, 20);
      memcpy(e->payeurNom, c2->payeurNom, 27);
      memcpy(e->payeurPrenom, c2->payeurPrenom, 27);
      memcpy(c2->payeur2Nom, c2->payeurNom, 27);
      memcpy(c2->payeur2Prenom, c2->payeurPrenom, 27);
    }
  } else if (c->payeur == c->numero) {
    /* 11 */
    memcpy(c->payeurCivilite, c->civilite, 3);
    // A patient who is their own payer has the name stored twice, so the payer copy must follow
    // the names just taken from the card.
    memcpy(c->payeurNom, c->nom, 20);
    memcpy(c->payeurPrenom, c->prenom, 20);
    // The index fields are cleared first because only 3 and 20 characters are copied, which would
    // leave the end of an older, longer value.
    memset(e->payeurCivilite, 0, sizeof e->payeurCivilite);
    memset(e->payeurNom, 0, sizeof e->payeurNom);
    memset(e->payeurPrenom, 0, sizeof e->payeurPrenom);
    memcpy(e->payeurCivilite, c->civilite, 3);
    memcpy(e->payeurNom, c->nom, 20);
    memcpy(e->payeurPrenom, c->prenom, 20);
  }
  /* 12: address */
  if (addIt) {
    memset(c->adresse1, 0, 261 - 166);
    memset(e->adresse1, 0, 756 - 490);
  }
  if (data->champs.adresseCarte) {
    memset(c->adresse1, 0, 261 - 166);
    // Clears 170 bytes, against 266 for a creation, so on an update the last 96 bytes of that area
    // keep their stored values.
    memset(e->adresse1, 0, 660 - 490);
    AssembleAdresseCarte(c2->adresse);
  }
  /* 13: rights and complementary cover */
  if (addIt || data->champs.couvertureComp) DroitsCarte(parent, data, local, c2, addIt);

  int32_t answer = n;
  if (updateIt) {
    LOG(INFO) << "SavePatientToFileNewLectureCV : Sauvegarde du patient";
    int ouverture = B_TABLE_NOT_OPEN;
    if (!OpenClientFileStatus(&ouverture)) {
      LOG(ERROR) << "SavePatientToFileNewLectureCV : Impossible d'ouvrir le fichier client";
      ErrBtrv(ouverture, kClients);
      return -1;
    }
    // The locked read below loads the stored record into the shared buffer, which would lose the
    // values prepared above. Both buffers are therefore set aside and put back before the update.
    CLIENTW prepare;
    memcpy(&prepare, c, sizeof prepare);
    tag_clie3Indx entree;
    memcpy(&entree, e, sizeof entree);
    SetClientKeyNumero(n);
    // Positions on the record and locks it, waiting if needed, so that the update applies to this
    // patient's row.
    int st = ClientBtrOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0);
    if (st != B_OK) {
      CloseClientFile();
      LOG(ERROR) << "SavePatientToFileNewLectureCV : Impossible de trouver le patient en base";
      ErrBtrv(st, kClients);
      return -1;
    }
    memcpy(c, &prepare, sizeof prepare);
    memcpy(e, &entree, sizeof entree);
    st = UpdateClientAndIndex();
    CloseClientFile();
    if (st != B_OK) {
      LOG(ERROR) << "SavePatientToFileNewLectureCV : Erreur pendant la sauvegarde du patient";
      ErrBtrv(st, kClients);
      return -1;
    }
    *ecrit = 1;
    SauveSuiteCarte(parent, data, n, local);
    Rafraichit();
  } else {
    // On failure the write flag is still 0, so the caller restores the previous patient.
    if (!EcritCreation(data, n, c2)) {
      return 0;
    }
    *ecrit = 1;
    SauveSuiteCarte(parent, data, n, local);
    /* 16: the family the card describes */
    if (c->payeur) {
      // Built from the original aggregate, whose family links are intact, with the payer and the
      // new patient number filled in.
      std::unique_ptr<sclient> famille(new sclient);
      memcpy(famille.get(), agregat, sizeof *famille);
      ((CLIENTW *)famille->client)->payeur = c->payeur;
      ((CLIENTW *)famille->client)->numero = n;
      if (!AjusteLaFamilleNew(*famille)) {
        LOG(ERROR) << "SavePatientToFileNewLectureCV : Erreur dans l'ecriture de la famille (patient N° " << n
                   << " créé)";
        // The patient stays saved; only the answer reports the family failure, and the refreshes
        // below still run.
        answer = -1;
      }
    }
    /* The family step leaves the buffers on the last record it read: the
     * new patient becomes current again, and its windows show it. */
    LoadPatientCourant(n);
    Rafraichit();
  }
  // Reached in both modes once the patient is written, even when the family step failed.
  if (g_link.refreshCartesLues) g_link.refreshCartesLues(1);
  return answer;
}

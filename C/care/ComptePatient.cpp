/* The patient's account: balances over the care lines, per-practice sums,
 * the balancing lines and the accounting change log. */
#include "C/care/ComptePatient.h"

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/care/CareServices.h"
#include "C/care/HistoTotaux.h"
#include "C/care/LignesSoin.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Montants.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/frame/Scoped.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/CareIds.h"

namespace {

// Works out a patient's balance from the care lines and settles it. Acts add to three amounts and
// account lines subtract from them, separately for francs and euros, with small remainders set to
// zero. Patient totals come from a walk over SOINS.DAT; per-practice sums prefer the chart's
// loaded index and fall back on that file. SoldeComptePatient turns those sums into balancing
// lines, then clears the balances in the client record. The last two functions format and append
// entries of the accounting log.
const char kSoinsDat[] = "%sSOINS.DAT";
const char kClientsDat[] = "%sCLIENTS.DAT";

/* Adds (or, for an account line, subtracts) the line's three amounts to the
 * three values of its currency group. -> the group's values. */
int32_t *Cumule(const soinW &l, int32_t franc[3], int32_t euro[3])
{
  // Any mark other than 'O' counts as francs.
  int32_t *v = l.euro == 'O' ? euro : franc;
  const int32_t m[3] = {l.montantS, l.montantA, l.montantC};
  // An act of 100 followed by a payment line of 60 leaves 40.
  const int signe = IsLigneCompte(&l) ? -1 : 1;
  for (int i = 0; i < 3; i++) v[i] += signe * m[i];
  return v;
}

/* The balance walk over patient p's SOINS.DAT lines; `garde` says whether a
 * line counts (besides the kinds that never do). The working line and the
 * key buffer are kept; the table is closed when it was opened here. */
template <typename Garde>
int SoldeDepuisFichier(int32_t patient, int32_t *outs[6], Garde garde)
{
  int ouvert = 0;
  // When the table cannot be opened the six outputs are left unwritten, so the caller has to test
  // the result.
  if (!OuvreSoinSiBesoin(1, &ouvert)) return 0;
  ScopedSoinW ligneGardee;
  char cle[BTR_KEYBUF_SIZE];
  memcpy(cle, GetSoinKey(), sizeof cle);
  const int32_t seuil = SeuilSoldes();

  int32_t franc[3] = {0, 0, 0}, euro[3] = {0, 0, 0};
  // The rest of the key is zeroed so that the search lands on the patient's first line; leftover
  // bytes could start it further on.
  memset(GetSoinKey(), 0, 16);
  memcpy(GetSoinKey(), &patient, sizeof patient);
  int st = BtrSoinOperation(B_GET_GE, 0);
  // Ends at the next patient's line or on any status other than B_OK.
  while (st == B_OK && GetSoinW()->numPatient == patient) {
    const soinW &l = *GetSoinW();
    if (!IsLigneHorsCompte(&l) && !(l.flags & SOIN_FLAG_A_PART) && garde(l)) {
      Cumule(l, franc, euro);
      // Cleared after each account line, so a tiny remainder of one payment is not carried into
      // the following acts. The result therefore depends on the order of the lines.
      if (IsLigneCompte(&l)) {
        ZeroSousSeuil(franc, 3, seuil);
        ZeroSousSeuil(euro, 3, seuil);
      }
    }
    st = BtrSoinOperation(B_GET_NEXT, 0);
  }
  if (ouvert) BtrSoinOperation(B_CLOSE, 0);
  ZeroSousSeuil(franc, 3, seuil);
  ZeroSousSeuil(euro, 3, seuil);
  for (int i = 0; i < 3; i++) {
    *outs[i] = franc[i];
    *outs[3 + i] = euro[i];
  }
  // Puts the key back so a caller in the middle of its own walk can continue.
  memcpy(GetSoinKey(), cle, sizeof cle);
  return 1;
}

int NbCabinets(void)
{
  // A count outside 1 to CONSTW_MAX_CABINETS becomes 1, which keeps loops and indexes inside the
  // arrays of SoldeCabinet.
  const int n = GetFrameState()->cabinets.nbCabinets;
  return n >= 1 && n <= CONSTW_MAX_CABINETS ? n : 1;
}

/* The item of a line's practice: n - 1, the first for 0 or above the count. */
int IndexCabinet(int cabinet, int nb) { return cabinet >= 1 && cabinet <= nb ? cabinet - 1 : 0; }

void AjouteAuCabinet(const soinW &l, SoldeCabinet *items, int nb, int32_t seuil)
{
  SoldeCabinet &it = items[IndexCabinet(l.cabinet, nb)];
  // Applied after every line here, and only to the currency group that the line changed.
  ZeroSousSeuil(Cumule(l, it.franc, it.euro), 3, seuil);
}

void ZeroItemsSousSeuil(SoldeCabinet *items, int nb, int32_t seuil)
{
  for (int i = 0; i < nb; i++) {
    ZeroSousSeuil(items[i].franc, 3, seuil);
    ZeroSousSeuil(items[i].euro, 3, seuil);
  }
}

/* Inserts one balancing line of practice n for today. 1 when stored. */
int InsereLigneSolde(int cabinet, int32_t date, const int32_t montants[3], int euro)
{
  // Writes the balance with its own sign. Type 'S' is an account line, so Cumule subtracts it: a
  // balance of 40 gets a line of 40 and falls to 0.
  soinW l;
  memset(&l, 0, sizeof l);
  // These text fields are padded with blanks, not zero bytes.
  memset(l.codeActe, ' ', sizeof l.codeActe);
  memset(l.lettreCle, ' ', sizeof l.lettreCle);
  l.numPatient = NumPatientCourant();
  l.cabinet = (int16_t)cabinet;
  l.date = date;
  l.octet43 = 'N';
  l.horsCcam = 'N';
  l.marqueObs = 'N';
  l.euro = euro ? 'O' : 'N';
  l.type = 'S';
  l.montantS = montants[0];
  l.montantA = montants[1];
  l.montantC = montants[2];
  const int32_t total = montants[0] + montants[1] + montants[2];
  // The sign of the total picks the wording, due or credit, and the label then shows the absolute
  // amount.
  const unsigned id = euro ? (total > 0 ? IDS_SOLDE_EURO_DU : IDS_SOLDE_EURO_AVOIR)
                           : (total > 0 ? IDS_SOLDE_FRANC_DU : IDS_SOLDE_FRANC_AVOIR);
  char format[64] = "";
  LoadResString(id, format, sizeof format);
  LibelleLigneSolde(l.libelle, id, format, GetLocaleMontant()->currencySign, (int32_t)llabs((long long)total));
  l.numSoin = ProchainNumSoin(date);
  *GetSoinW() = l;
  /* InsertSoinCourant takes the next free number when another workstation
   * used this one, and retries a locked file a bounded number of times. */
  const int st = InsertSoinCourant();
  if (st != B_OK) {
    ErrBtrv(st, kSoinsDat);
    return 0;
  }
  return 1;
}

}  // namespace

void ZeroSousSeuil(int32_t *v, int n, int32_t seuil)
{
  for (int i = 0; i < n; i++)
    if (SousSeuil(v[i], seuil)) v[i] = 0;
}

// The types Cumule subtracts; every other type that counts is added.
int IsLigneCompte(const soinW *l) { return l->type == 'A' || l->type == 'P' || l->type == 'S'; }

// Plan, 'F' and initial-state lines and tooth markers never enter a balance, whatever amounts they
// hold.
int IsLigneHorsCompte(const soinW *l)
{
  return l->type == SOIN_TYPE_PLAN || l->type == 'F' || l->type == SOIN_TYPE_INITIAL || IsLigneMarqueurDent(l);
}

int CalculSoldePatient(int32_t patient, int32_t *f1, int32_t *f2, int32_t *f3, int32_t *e1, int32_t *e2,
                       int32_t *e3)
{
  int32_t *outs[6] = {f1, f2, f3, e1, e2, e3};
  return SoldeDepuisFichier(patient, outs, [](const soinW &) { return 1; });
}

int CalculSoldePatientCabinet(int32_t patient, int32_t *f1, int32_t *f2, int32_t *f3, int32_t *e1,
                              int32_t *e2, int32_t *e3)
{
  int32_t *outs[6] = {f1, f2, f3, e1, e2, e3};
  CabinetsAffiches vus;
  // Loaded once before the walk; the filter then checks each line's practice against this list.
  ChargeCabinetsAffiches(&vus);
  return SoldeDepuisFichier(patient, outs, [&](const soinW &l) { return IsCabinetAfficheDans(&vus, l.cabinet); });
}

// Sums the lines of the chart's index without reading the file in this function. It returns 0 when
// the chart is not locked or has no index, and the caller then takes the file. `items` needs room
// for NbCabinets() entries.
int SommeSoldesParCabinet(SoldeCabinet *items)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  const IndexSoinsSchema &ix = e->IndexSoinsSchema[IndexModeSchema(SCHEMA_MODE_ACTES)];
  if (e->VerrouSchema <= 0 || !ix.bloc) return 0;
  const int nb = NbCabinets();
  const int32_t seuil = SeuilSoldes();
  memset(items, 0, nb * sizeof *items);
  const EntreeIndexSchema *en = (const EntreeIndexSchema *)GlobalLock(ix.bloc);
  if (!en) return 0;
  for (int i = 0; i < ix.nb; i++) {
    LigneHisto l;
    if (!ReadEntreeIndex(&en[i], &l)) continue;
    /* set-apart lines count here: the balancing clears every line */
    if (IsLigneHorsCompte(&l.soin) || (l.soin.flags & SOIN_FLAG_COPIE)) continue;
    AjouteAuCabinet(l.soin, items, nb, seuil);
  }
  GlobalUnlock(ix.bloc);
  ZeroItemsSousSeuil(items, nb, seuil);
  return 1;
}

// The index path does not look at `patient`, so pass the patient whose lines the chart holds. The
// file path needs SOINS.DAT already open and leaves the key buffer changed.
int CalculSoldesParCabinet(int32_t patient, SoldeCabinet *items)
{
  if (SommeSoldesParCabinet(items)) return 1;
  const int nb = NbCabinets();
  const int32_t seuil = SeuilSoldes();
  // Cleared again because the attempt over the index may have touched the items before giving up.
  memset(items, 0, nb * sizeof *items);
  ScopedSoinW garde;
  memset(GetSoinKey(), 0, 16);
  memcpy(GetSoinKey(), &patient, sizeof patient);
  int st = BtrSoinOperation(B_GET_GE, 0);
  while (st == B_OK && GetSoinW()->numPatient == patient) {
    const soinW &l = *GetSoinW();
    if (!IsLigneHorsCompte(&l)) AjouteAuCabinet(l, items, nb, seuil);
    st = BtrSoinOperation(B_GET_NEXT, 0);
  }
  ZeroItemsSousSeuil(items, nb, seuil);
  return 1;
}

// Adapts the resource text at fixed character positions for each id, so changing one of those
// strings means checking the positions here. The length tests leave a shorter text as it is.
void LibelleLigneSolde(char out[20], unsigned id, const char *format, char devise, int32_t montant)
{
  char f[64];
  snprintf(f, sizeof f, "%s", format ? format : "");
  const size_t n = strlen(f);
  switch (id) {
  case IDS_SOLDE_FRANC_DU:
    if (n > 11) {
      f[11] = devise;
      f[12] = 0;
    }
    break;
  case IDS_SOLDE_FRANC_AVOIR:
    if (n > 10) f[10] = devise;
    break;
  case IDS_SOLDE_EURO_DU:
    if (n > 12) f[12] = 0;
    break;
  default:
    break;
  }
  const char *texte = FormatMontant(montant, 12, id == IDS_SOLDE_EURO_DU || id == IDS_SOLDE_EURO_AVOIR);
  while (*texte == ' ') texte++;
  /* the format holds one %s and nothing else to expand */
  char libelle[96];
  // The amount is spliced in by hand, so the resource text is never itself used as a printf
  // format.
  const char *s = strstr(f, "%s");
  if (s)
    snprintf(libelle, sizeof libelle, "%.*s%s%s", (int)(s - f), f, texte, s + 2);
  else
    snprintf(libelle, sizeof libelle, "%s", f);
  // The field is exactly 20 characters, padded with blanks and without terminator; a longer label
  // is cut.
  memset(out, ' ', 20);
  memcpy(out, libelle, strnlen(libelle, 20));
}

int SoldeComptePatient(void)
{
  HWND main = GetAppHandles()->hMainWnd;
  if (!AskQuestionId(main, IDS_SOLDER_COMPTE, 0)) return 0;
  const int nb = NbCabinets();
  SoldeCabinet items[CONSTW_MAX_CABINETS];
  HCURSOR curseur = SetWaitCursor();
  int ouvert = 0;
  // Opened before the sums, since their file path reads through the open table, and kept open for
  // the inserts.
  if (!OuvreSoinSiBesoin(1, &ouvert)) {
    SetCursor(curseur);
    return 0;
  }
  const int32_t jour = TodayPacked();
  // All sums are taken before the first insert, because the new lines are account lines and would
  // alter them.
  CalculSoldesParCabinet(NumPatientCourant(), items);

  int ok = 1;
  for (int n = 1; n <= nb && ok; n++) {
    const SoldeCabinet &it = items[n - 1];
    // The total decides whether a line is written, while the line carries the three amounts. 30,
    // 10, 0 gives one line with total 40; 50, -50, 0 gives none.
    const int32_t d = it.franc[0] + it.franc[1] + it.franc[2];
    const int32_t e = it.euro[0] + it.euro[1] + it.euro[2];
    if (d != 0) ok = InsereLigneSolde(n, jour, it.franc, 0);
    // Tried only if the franc line did not fail; the first failure also ends the loop.
    if (ok && e != 0) ok = InsereLigneSolde(n, jour, it.euro, 1);
  }
  if (ouvert) BtrSoinOperation(B_CLOSE, 0);
  if (!ok) {
    /* the lines already written stay; the patient record is left as it was */
    LOG(ERROR) << "SoldeComptePatient : balancing line not written, patient " << NumPatientCourant();
    SetCursor(curseur);
    return 0;
  }

  int fait = 0;
  // Reached only once every balancing line is stored, so a failed insert cannot clear the stored
  // balances.
  if (OpenClientFile()) {
    if (LockClientRecord()) {
      CLIENTW *c = ClientCourant();
      c->dateSolde = 0;
      c->numeroPayeurPage = 0;
      memset(c->soldes, 0, sizeof c->soldes);
      c->enTraitement = 'N';
      const int st = UpdateClientRecord();
      fait = st == B_OK;
    }
    CloseClientFile();
  }
  if (fait) {
    HWND fiche = GetAppHandles()->hPanes[APP_PANE_FICHE];
    if (fiche) RefreshFicheChamps(fiche);
    if (GetAppHandles()->hPanes[APP_PANE_HISTO]) RafraichitVuesHisto();
  }
  SetCursor(curseur);
  return fait;
}

size_t FormatEntreeLogCompta(char *out, size_t size, const SYSTEMTIME *t, const char *texte)
{
  const CLIENTW *c = ClientCourant();
  // The name fields may fill their arrays without a terminator, so strnlen bounds each one.
  int n = snprintf(out, size,
                   "\r\n%2.2d/%2.2d/%2.2d %2.2d:%2.2d:%2.2d : %s\r\nFICHE: %d; DOSSIER: %.*s NOM: %.*s; PRENOM: %.*s",
                   t->wDay, t->wMonth, t->wYear, t->wHour, t->wMinute, t->wSecond, texte ? texte : "",
                   (int)c->numero, (int)strnlen(c->dossier, sizeof c->dossier), c->dossier,
                   (int)strnlen(c->nom, sizeof c->nom), c->nom, (int)strnlen(c->prenom, sizeof c->prenom), c->prenom);
  if (n < 0) return 0;
  // snprintf returns the length it wanted, so a cut entry is reported as size - 1. `size` must be
  // at least 1.
  return (size_t)n < size ? (size_t)n : size - 1;
}

void EcritLogCompta(const char *texte)
{
  const char *dir = Vizova_DataDir();
  if (!dir || !*dir) return;
  char path[MAX_PATH];
  const size_t l = strlen(dir);
  // Adds the backslash only when the directory does not already end with one.
  snprintf(path, sizeof path, "%s%sqxlogcompta.log", dir, dir[l - 1] == '\\' ? "" : "\\");
  // Creates the log when absent. Other processes may read but not write meanwhile; if the open
  // fails, the entry is dropped silently.
  ScopedHandle f(CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL));
  if (!f.Valid()) return;
  SYSTEMTIME t;
  ClockLocalTime(&t);
  char entree[2048];
  const size_t n = FormatEntreeLogCompta(entree, sizeof entree, &t, texte);
  // An existing file opens at its start, so without this move the new entry would overwrite the
  // oldest ones.
  SetFilePointer(f.Get(), 0, NULL, FILE_END);
  DWORD ecrit = 0;
  WriteFile(f.Get(), entree, (DWORD)n, &ecrit, NULL);
}

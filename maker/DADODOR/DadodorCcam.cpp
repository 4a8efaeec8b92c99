/* CCAM codes at a date, low-income-cover ceilings, the child tests, the
 * journal of written acts and the act's currency. */
#include "maker/DADODOR/DADODOR.h"

#include <string.h>

#include <vector>

#include "maker/refdata/RefData.h"

namespace {

// Copies the four bytes because fields sit at unaligned offsets such as 10 or 141 + 120. There is
// no null check: callers test the record first.
int32_t Int32At(const void *rec, int offset)
{
  int32_t v;
  memcpy(&v, (const char *)rec + offset, 4);
  return v;
}

int EstBissextile(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

/* 1 when a person born on `naissance` is younger than `ans` years on `date`. */
int MoinsDe(int32_t naissance, int32_t date, int ans)
{
  // An unknown date on either side answers 0, so a missing birth date never counts as a child.
  if (naissance <= 0 || date <= 0) return 0;
  // Packed dates hold the year minus 1900. Birth 1040229 with `ans` 13 gives 29 February 2017,
  // moved to 1 March, hence 1170301: 1170228 still answers 1, 1170301 answers 0.
  int year = naissance / 10000 + 1900 + ans, month = naissance / 100 % 100, day = naissance % 100;
  /* Born on 29 February: the birthday of a year without it is 1 March. */
  if (month == 2 && day == 29 && !EstBissextile(year)) {
    month = 3;
    day = 1;
  }
  int32_t anniversaire = ((year - 1900) * 100 + month) * 100 + day;
  return date < anniversaire;
}

// A positive `date` wins; otherwise the care line's own date is read. With no care line the
// unusable date passes through, and MoinsDe then answers 0.
int32_t DateDuSoin(const void *soin, int32_t date)
{
  if (date > 0 || !soin) return date;
  return Int32At(soin, 10);
}

// One list for the whole process, built on first use and shared by reference between the report,
// read and empty entries.
std::vector<DadodorRapport> &Journal(void)
{
  static std::vector<DadodorRapport> journal;
  return journal;
}

}  // namespace

int Dadodor_IsCodeCCAMALaDate(HWND window, const char *code, int32_t date)
{
  (void)window;
  return Refdata_CcamExiste(code, date);
}

int Dadodor_IsActeCCAMALaDate(HWND window, const void *acte, int32_t date)
{
  if (!acte || Int32At(acte, 136) != 267268) return 0;
  // The record's code is taken as exactly 7 characters; the eighth byte stays zero to end the
  // string.
  char code[8] = {0};
  memcpy(code, (const char *)acte + 140, 7);
  return Dadodor_IsCodeCCAMALaDate(window, code, date);
}

int32_t Dadodor_MontantCMU(const void *acte, int enfant, int32_t date, const char *dents)
{
  (void)enfant;
  (void)dents;
  return Dadodor_GetMontantCMU_PRM(acte, date);
}

int32_t MontantMaxCMU_CCAM2015(const void *ligneHisto)
{
  if (!ligneHisto) return 0;
  const char *d = (const char *)ligneHisto + 120;
  char code[8] = {0};
  memcpy(code, d + 141, 7);
  int32_t date = Int32At(d, 0);
  // The history line begins with the care line, so offset 10 supplies its date when the detail has
  // none.
  if (date <= 0) date = Int32At(ligneHisto, 10);
  RefValeur v = Refdata_PlafondCmu(code, date);
  // An unconfirmed ceiling counts as well as a confirmed one; other states answer 0.
  return v.etat == REF_CONFIRME || v.etat == REF_NON_CONFIRME ? v.montant : 0;
}

int Soin_TestSiEnfantAlaDate2(int32_t naissance, const void *soin, const void *soin2, int32_t date)
{
  (void)soin2;
  int r;
  // An answer set by a test bypasses the dates entirely; the under-5 test has no such override.
  if (Dadodor_ReponseTestEnfantPourTests(&r)) return r;
  return MoinsDe(naissance, DateDuSoin(soin, date), 13);
}

int Soin_TestSiEnfantRadioMoinsDe5ans(int32_t naissance, const void *soin, const void *soin2, int32_t date)
{
  (void)soin2;
  return MoinsDe(naissance, DateDuSoin(soin, date), 5);
}

static int g_modificateurEnfantPourTests = -1;
void Dadodor_SetModificateurEnfantPourTests(int autorise) { g_modificateurEnfantPourTests = autorise; }

int CCAM_IsModificateurMoinsDe13ansAutorise(const void *soin, const void *soin2)
{
  (void)soin;
  (void)soin2;
  // Zero is a forced refusal; only a negative value falls through to the reference data.
  if (g_modificateurEnfantPourTests >= 0) return g_modificateurEnfantPourTests ? 1 : 0;
  char lettre = 0;
  return Refdata_ModificateurEnfant(&lettre) == REF_CONFIRME && lettre ? 1 : 0;
}

uint16_t Dadodor_CodeTranspoNgap(int reserve1, int reserve2, const void *soin2, int16_t practice, int32_t date)
{
  (void)reserve1;
  (void)reserve2;
  (void)soin2;
  (void)practice;
  (void)date;
  return 0;
}

int Dadodor_TestSuiviBridge(HWND window, const void *soin)
{
  (void)window;
  (void)soin;
  int r;
  return Dadodor_ReponseSuiviBridgePourTests(&r) ? r : 0;
}

int Dadodor_RapportActe(int32_t numSoin, const char *code, int32_t date, int32_t patient, int16_t practice,
                        int reserve, int32_t total)
{
  (void)reserve;
  DadodorRapport r = {};
  r.numSoin = numSoin;
  // At most 7 characters go into the zeroed 8-byte field, so it stays terminated; a null code
  // leaves it empty.
  if (code) strncpy(r.code, code, 7);
  r.date = date;
  r.patient = patient;
  r.practice = practice;
  r.total = total;
  for (DadodorRapport &e : Journal()) {
    // Code and total are outside the key: a corrected report overwrites them and keeps its place
    // in the order.
    if (e.numSoin == numSoin && e.date == date && e.patient == patient && e.practice == practice) {
      e = r;
      return 1;
    }
  }
  Journal().push_back(r);
  return 1;
}

const DadodorRapport *Dadodor_Journal(int *count)
{
  if (count) *count = (int)Journal().size();
  // The pointer goes straight into the list, so a later report or emptying can invalidate it.
  return Journal().empty() ? NULL : Journal().data();
}

void Dadodor_ViderJournal(void) { Journal().clear(); }

int Dadodor_IsActeEnEuro(const void *acte) { return acte && ((const char *)acte)[249] == 'O'; }

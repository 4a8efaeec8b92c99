/* Radiograph acts: the films of an HBQK act and the radiograph labels. */
#include "C/care/ReglesFacturation.h"

#include <string.h>

#include "C/frame/Dates.h"
#include "C/frame/Log.h"
#include "C/tables/ActeSoinClasses.h"
#include "C/tables/TableIo.h"
#include "C/patients/PatientsState.h"
#include "maker/QXBTT32/QXBTT32.h"

namespace {

struct LibelleRadio {
  const char *code;
  const char *libelle;
};

/* The radiograph label table, built on first use and kept. */
const LibelleRadio *TableLibellesRadio(int *n)
{
  // Codes are matched whole and with case by GetLibelleRadio. The ten-character entry is therefore
  // reached only by its full code, never from LibelleRadioDernierSoin, which cuts to seven.
  static const LibelleRadio kTable[] = {
    {"HBQK389", "1 radio (1 secteur)"},
    {"HBQK191", "2 rx (2 secteurs)"},
    {"HBQK331", "3 rx (3 secteur)"},
    {"HBQK443", "4 rx (4 secteur)"},
    {"HBQK428", "5 rx (5 secteur)"},
    {"HBQK480", "6 rx (6 secteur)"},
    {"HBQK430", "7 rx (7 secteur)"},
    {"HBQK142", "8 rx (8 secteur)"},
    {"HBQK046", "9 rx (9 secteur)"},
    {"HBQK065", "10 rx (10 secteur)"},
    {"HBQK424", "11 rx (11 secteur)"},
    {"HBQK476", "12 rx (12 secteur)"},
    {"HBQK061", "Radio 1 à 3 dents contig per &/ finale sauf traitement endodontique"},
    {"HBQK040", "2 clichés, radios 1 à 3 dents contig pré / per + finale pour traitement endodontique"},
    {"HBQK303", "3 clichés, radios 1 à 3 dents contig pré per & finale pour traitement endodontique"},
    {"HBQK002", "Radiographie panoramique dentomaxillaire"},
    {"LAQK012", "Téléradiographie du crâne et du massif facial selon 1 incidence"},
    {"LAQK027", "Radiographie volumique par faisceau conique maxil, mandib +/ arcade Dent"},
    {"LAQK027NPC", "NPC Radiographie volumique par faisceau conique maxil, mandib +/ arcade Dent"},
    {"HBQK093", "Radiographies de 13 secteurs distincts de 1 à 3 dents contigues"},
    {"HBQK041", "Radiographies de 14 secteurs distincts de 1 à 3 dents contigues"},
  };
  *n = (int)(sizeof kTable / sizeof kTable[0]);
  return kTable;
}

}  // namespace

const char *GetLibelleRadio(const char *code)
{
  if (!code) return NULL;
  int n;
  const LibelleRadio *t = TableLibellesRadio(&n);
  for (int i = 0; i < n; i++)
    if (strcmp(t[i].code, code) == 0) return t[i].libelle;
  return NULL;
}

int VerifieActeRadioHBQK(soinW2 detail)
{
  // One byte more than the 16 copied, so that strstr and the library get a terminated text.
  char code[17] = {0};
  memcpy(code, detail.codeCCAM, 16);
  if (!strstr(code, "HBQK")) return 1;
  // -1 marks a number the library did not set, which a plain 0 could not be told from.
  int32_t nombre = -1;
  // When the check answers 0, the number is returned as set, even 0 or 14; the test below applies
  // only after a check that succeeded. With success, 5 gives 5 and 14 gives 1.
  if (!Qxbtt_ControleRadio(code, detail.activite, detail.phase, detail.date, &nombre, NULL))
    return nombre == -1 ? 1 : nombre;
  if (nombre == 0 || nombre == 14) return 1;
  return nombre;
}

int LibelleRadioDernierSoin(const char *code)
{
  if (!code) return 0;
  char code7[8] = {0};
  strncpy(code7, code, 7);
  const char *libelle = GetLibelleRadio(code7);
  const int32_t patient = ClientCourant()->numero;
  // Tested before the tables are opened, so an unknown code or no current patient costs no file
  // access.
  if (!libelle || patient <= 0) return 0;

  int st;
  BtrSoin *soins = OpenTable<BtrSoin>(&st);
  if (!soins) return 0;
  BtrSoin2 *soins2 = OpenTable<BtrSoin2>(&st);
  if (!soins2) {
    // From here on both table objects belong to this function; each way out has to delete what was
    // opened.
    delete soins;
    return 0;
  }
  /* The current patient's last line up to today, on key 0 (patient, date):
   * a line of another workstation's patient, inserted meanwhile, does not
   * hide it. Today + 1 as a key lies after every line of today. */
  int ok = 0;
  const int32_t apres = TodayPacked() + 1;
  memset(soins->KeyBuf, 0, sizeof soins->KeyBuf);
  memcpy(soins->KeyBuf, &patient, 4);
  // With the date one above today, the strictly-less read finds the patient's latest line dated
  // today or before; lines of later dates are passed over.
  memcpy(soins->KeyBuf + 4, &apres, 4);
  soins->RecLen = SOINW_LEN;
  st = soins->Index(B_GET_LESS, 0, 0);
  soinW *ligne = (soinW *)soins->pRec;
  // If the patient has no such line, the read can land on the line of a lower patient number,
  // hence the check of the number.
  if (st == B_OK && ligne->date > 0 && ligne->numPatient == patient) {
    // The detail shares the line's date and care number, which form its key.
    memset(soins2->KeyBuf, 0, sizeof soins2->KeyBuf);
    memcpy(soins2->KeyBuf, &ligne->date, 4);
    memcpy(soins2->KeyBuf + 4, &ligne->numSoin, 4);
    soins2->RecLen = SOINW2_LEN;
    st = soins2->Index(B_GET_EQUAL, 0, 0);
    const soinW2 *detail = (const soinW2 *)soins2->pRec;
    // Only this last line is looked at: if its detail holds another code, nothing is written and
    // no earlier line is tried.
    if (st == B_OK && detail->date > 0 && memcmp(detail->codeCCAM, code7, 7) == 0) {
      // The label is cut to the field without terminator: "Radiographie panoramique
      // dentomaxillaire" becomes "Radiographie panoram", while "1 radio (1 secteur)" has 19
      // characters and leaves one zero byte.
      const size_t n = strlen(libelle) < sizeof ligne->libelle ? strlen(libelle) : sizeof ligne->libelle;
      memset(ligne->libelle, 0, sizeof ligne->libelle);
      memcpy(ligne->libelle, libelle, n);
      soins->RecLen = SOINW_LEN;
      // Rewrites the record that the read on key 0 left current. The detail was read through its
      // own table object, so no other read on `soins` may come between the two.
      st = soins->Index(B_UPDATE, 0, 0);
      ok = st == B_OK;
      if (!ok) LOG(WARNING) << "LibelleRadioDernierSoin : update failed, status " << st;
    }
  }
  delete soins2;
  delete soins;
  return ok;
}

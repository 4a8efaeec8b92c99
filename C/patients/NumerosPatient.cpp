/* Allocation of patient numbers and dossier numbers in CLIENTS.DAT. */
#include "C/patients/NumerosPatient.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "C/patients/PatientTables.h"
#include "maker/QCTRL32/QCTRL32.h"

// Finds free patient and dossier numbers by probing the keys of CLIENTS.DAT. Nothing is reserved
// or written: an answer only says the number was free when looked at. The probes run through the
// current-patient buffers, so the searches take a snapshot first and put it back before they
// answer. The two functions ending in Ouvert expect the file to be open already; the other public
// ones open and close it themselves.
enum { POSITION_AT = 13 };

/* The decimal value of a 6-character dossier field (0 when it is not numeric). */
static long DossierValeur(const char *field6)
{
  char text[7];
  memcpy(text, field6, 6);
  text[6] = 0;
  // The field has no terminator, hence the copy. atol skips leading blanks and stops at the first
  // other non-digit: "  1234" gives 1234, "12A   " gives 12.
  return atol(text);
}

int32_t NouveauNumeroClientOuvert(int32_t *nextDossier)
{
  PatientsState *s = GetPatientsState();
  if (!s->clientFile) return 0;
  PatientSnapshot saved;
  SavePatientSnapshot(&saved);
  char position[4];
  int havePosition = ClientBtrOperation(B_GET_POSITION, 0) == B_OK;
  // Btrieve answers with a 4-byte record address in the data buffer; it must be copied out before
  // the next read overwrites it.
  memcpy(position, (char *)&s->client + POSITION_AT, 4);

  int32_t answer = 0;
  int st = ClientBtrOperation(B_GET_LAST, 0);
  // Stays -1 when the last record cannot be read for a reason other than an empty file; neither
  // branch below then applies and the answer is 0.
  long highest = -1;
  if (st == B_OK) {
    highest = s->client.numero;
    long d = DossierValeur(s->client.dossier);
    // With a last patient 1234 whose dossier is "  1300", the answer is 1235 and nextDossier 1301.
    // Without a usable dossier value, nextDossier is left untouched.
    if (nextDossier && d >= 1 && d <= 2147483646L) *nextDossier = (int32_t)(d + 1);
  } else if (st == B_END_OF_FILE) {
    highest = 0;
  }
  if (highest >= 0 && highest < NUMERO_PATIENT_MAX) {
    answer = (int32_t)(highest + 1);
  } else if (highest >= NUMERO_PATIENT_MAX) {
    /* Past the end: the first number free both as a patient and as a dossier. */
    long n = s->clientFile->BtrLastEnreg();
    if (n < 1) n = 1;
    for (; n < NUMERO_PATIENT_MAX && !answer; n++) {
      SetClientKeyNumero((int32_t)n);
      // Only "key not found" proves a number free; any other status, errors included, passes on to
      // the next one.
      if (ClientBtrOperation(B_GET_EQUAL + B_KEY_ONLY, 0) != B_KEY_NOT_FOUND) continue;
      char text[16];
      snprintf(text, sizeof text, "%ld", n);
      if (!SeekClientByDossier(text)) answer = (int32_t)n;
    }
  }

  RestorePatientSnapshot(&saved);
  if (havePosition) {
    memcpy((char *)&s->client + POSITION_AT, position, 4);
    memset(s->clientKey, 0, CLIENT_KEY_SIZE);
    memcpy(s->clientKey, position, 4);
    // Rereading by address on the name key puts the file back where it was, so next and previous
    // continue in name order. The read overwrites the current buffers, hence the second restore.
    ClientBtrOperation(B_GET_DIRECT, CLIENT_KEY_NOM);
    RestorePatientSnapshot(&saved);
  }
  return answer;
}

int32_t GetNouveauNumeroClient(int32_t *nextDossier)
{
  if (!OpenClientFile()) return 0;
  int32_t n = NouveauNumeroClientOuvert(nextDossier);
  CloseClientFile();
  return n;
}

/* The flag word of key 2 in the file statistics. Key 2's first part lies at
 * STAT_KEY2_FLAGS - 4 when keys 0 and 1 have one segment each; a file whose
 * keys have more segments is walked part by part. */
static int StatFlagsCle2(uint16_t *flags)
{
  PatientsState *s = GetPatientsState();
  if (!s->clientFile) return 0;
  if (!s->clientFile->EnsureRecordCapacity(CLIENTW_SIZE)) return 0;
  // The statistics land in the file object's record block, so whatever record it held is lost.
  memset(s->clientFile->pRec, 0, CLIENTW_SIZE);
  if (s->clientFile->Index(B_STAT, 0, 0) != B_OK) return 0;
  const char *stat = (const char *)s->clientFile->pRec;
  BtrStatFilePart file;
  memcpy(&file, stat, sizeof file);
  size_t at = sizeof file;
  int key = 0;
  while (key < CLIENT_KEY_DOSSIER && at + sizeof(BtrStatKeyPart) <= CLIENTW_SIZE) {
    BtrStatKeyPart part;
    memcpy(&part, stat + at, sizeof part);
    // A part flagged as segmented is followed by another part of the same key, so the key number
    // only advances on a key's last part. With two segments in key 0 and one in key 1, three parts
    // are passed before key 2.
    if (!(part.flags & BSF_SEGMENTED)) key++;
    at += sizeof part;
  }
  if (file.keyCount <= CLIENT_KEY_DOSSIER || at + sizeof(BtrStatKeyPart) > CLIENTW_SIZE) return 0;
  BtrStatKeyPart part;
  memcpy(&part, stat + at, sizeof part);
  *flags = part.flags;
  return 1;
}

int IsDossierKeyUnique(int *unique)
{
  if (!OpenClientFile()) return 0;
  uint16_t flags = 0;
  int ok = StatFlagsCle2(&flags);
  CloseClientFile();
  // The caller's value is set only when the answer is 1.
  if (ok && unique) *unique = !(flags & BSF_DUPLICATES);
  return ok;
}

int IsDossierLibre(const char *dossier)
{
  if (!OpenClientFile()) return 0;
  PatientSnapshot saved;
  SavePatientSnapshot(&saved);
  int found = SeekClientByDossier(dossier) != 0;
  RestorePatientSnapshot(&saved);
  uint16_t flags = 0;
  int libre;
  if (!StatFlagsCle2(&flags)) {
    libre = !found;
  } else if (found) {
    char trimmed[64];
    snprintf(trimmed, sizeof trimmed, "%s", dossier ? dossier : "");
    Qctrl_Trim(trimmed);
    // A dossier already in use is still acceptable in one case: it is blank and the key allows
    // duplicates, so several patients may have none.
    libre = trimmed[0] == 0 && (flags & BSF_DUPLICATES);
  } else {
    libre = 1;
  }
  CloseClientFile();
  return libre;
}

/* With the file open: whether the dossier text is used, as given (trimmed),
 * right-justified, then left-justified in 6. */
static int DossierExiste(const char *text)
{
  char trimmed[64], key[8];
  snprintf(trimmed, sizeof trimmed, "%s", text);
  Qctrl_Trim(trimmed);
  // "1234" is looked up as "1234  " and as "  1234", since a stored number may sit on either side
  // of its field; longer texts are cut to six characters.
  const char *formats[] = {"%-6.6s", "%*.*s", "%-*.*s"};
  int st = B_KEY_NOT_FOUND;
  for (int i = 0; i < 3 && st == B_KEY_NOT_FOUND; i++) {
    if (i == 0) snprintf(key, sizeof key, formats[0], trimmed);
    else snprintf(key, sizeof key, formats[i], 6, 6, trimmed);
    char *k = ClientKeyBuf();
    memset(k, 0, CLIENT_KEY_SIZE);
    memcpy(k, key, 6);
    st = ClientBtrOperation(B_GET_EQUAL + B_KEY_ONLY, CLIENT_KEY_DOSSIER);
  }
  return st == B_OK;
}

/* With the file open: the highest numeric dossier number below 999999, found
 * from the end of key 2; a start value only, the caller checks what it takes. */
static long PlusGrandDossier(void)
{
  PatientsState *s = GetPatientsState();
  if (ClientBtrOperation(B_GET_LAST + B_KEY_ONLY, CLIENT_KEY_DOSSIER) == B_OK) {
    // A key-only read returns no record, so the value is taken from the key buffer. Keys sort as
    // text, so the last one need not be numeric.
    long v = DossierValeur(s->clientKey);
    if (v > 0 && v < NUMERO_PATIENT_MAX) return v;
  }
  long above = NUMERO_PATIENT_MAX;
  memset(s->clientKey, 0, CLIENT_KEY_SIZE);
  memcpy(s->clientKey, "999999", 6);
  int st = ClientBtrOperation(B_GET_LESS + B_KEY_ONLY, CLIENT_KEY_DOSSIER);
  if (st != B_OK) {
    above = 100000;
    memset(s->clientKey, 0, CLIENT_KEY_SIZE);
    memcpy(s->clientKey, " 99999", 6);
    st = ClientBtrOperation(B_GET_LE + B_KEY_ONLY, CLIENT_KEY_DOSSIER);
    if (st != B_OK) return NUMERO_PATIENT_MAX;
  }
  for (;;) {
    long v = DossierValeur(s->clientKey);
    if (v > 0) {
      // Numbers that follow each other down from the top are stepped over until a gap shows. With
      // above at 5001, 5000 only lowers it to 5000; a following 4200 leaves a gap and is returned,
      // so the caller starts at 4201.
      if (above - v > 1) return v;
      above = v;
    }
    if (ClientBtrOperation(B_GET_PREVIOUS + B_KEY_ONLY, CLIENT_KEY_DOSSIER) != B_OK) return 0;
  }
}

// Works in place: a non-empty dossier that is free is kept, anything else is overwritten. The
// buffer must hold 7 bytes, six characters and the terminator.
int AttribueNumeroDossier(char *dossier)
{
  if (!dossier) return 0;
  if (dossier[0] && IsDossierLibre(dossier)) return 1;
  if (!OpenClientFile()) return 0;
  PatientSnapshot saved;
  SavePatientSnapshot(&saved);
  long n = PlusGrandDossier() + 1;
  char text[16];
  for (;;) {
    snprintf(text, sizeof text, "%ld", n);
    // The start value may have neighbours stored under the other justification, so each candidate
    // is probed before it is taken.
    if (n >= NUMERO_PATIENT_MAX || !DossierExiste(text)) break;
    n++;
  }
  RestorePatientSnapshot(&saved);
  CloseClientFile();
  snprintf(dossier, 7, "%.6s", text);
  return n != 0;
}

int32_t NumeroEtDossierLibresOuvert(int32_t depuis)
{
  PatientSnapshot snap;
  SavePatientSnapshot(&snap);
  int32_t trouve = 0;
  char text[16];
  for (int32_t n = depuis < 1 ? 1 : depuis; n <= NUMERO_PATIENT_MAX && !trouve; n++) {
    // Set again on every turn, because the dossier test below also searches through the shared key
    // buffer.
    SetClientKeyNumero(n);
    if (ClientBtrOperation(B_GET_EQUAL, 0) == B_OK) continue;
    snprintf(text, sizeof text, "%ld", (long)n);
    // One number has to serve as both: from 0 the search starts at 1, and if patient 1 exists and
    // dossier "2" is used, the answer is 3 when that is free twice over.
    if (IsDossierLibre(text)) trouve = n;
  }
  RestorePatientSnapshot(&snap);
  return trouve;
}

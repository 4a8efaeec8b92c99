/* Finding a practice's act by code or CCAM code, family names and the
 * insurance letter codes with their cache. */
#include "C/tables/ActeLookups.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/tables/TableIo.h"

// Finds acts and letter codes of the current practice by keyed reads that fill shared records,
// which is where callers pick up the result. Stored codes may be padded with blanks or with zero
// bytes, so both forms are tried. FindActeParaByCode needs the act table already open, while
// LoadActeParaByCode and FindActesParaByCodeCCAM open and close it themselves. Letter codes read
// from file are appended to a memory cache that ReadCodeSS consults first; ViderCacheCodeSS
// empties it and raises its generation number.
static const char PARACT_FILE[] = "%sPARACT.DAT";

int InitNactePara(NactePara *acte)
{
  // Zero first, then blanks over the text fields; the other order would wipe the blanks.
  memset(acte, 0, sizeof *acte);
  memset(acte->code, ' ', sizeof acte->code);
  memset(acte->libelle, ' ', sizeof acte->libelle);
  memset(acte->lettreCle, ' ', sizeof acte->lettreCle);
  memset(acte->codeMontant1, ' ', sizeof acte->codeMontant1);
  memset(acte->codeMontant2, ' ', sizeof acte->codeMontant2);
  acte->cabinet = CabinetCourant();
  acte->impression[0] = acte->impression[1] = acte->impression[2] = 'N';
  acte->flag64 = 'N';
  acte->colonne = 'S';
  acte->chrono = 'N';
  acte->octet76 = 'N';
  return 1;
}

/* Key (current practice, 6 bytes of code) and one read on key 0. */
static int LitActe(int operation, const char *code6)
{
  SetActeParaKey(CabinetCourant(), code6);
  return BtrActeParaOperation(operation, 0);
}

int FindActeParaByCode(const char *code)
{
  NactePara *a = GetNactePara();
  // Each read overwrites the shared record, so it is kept aside and put back if the search fails.
  const NactePara garde = *a;
  const int16_t cab = CabinetCourant();
  /* The code as given up to its first zero byte (at most 6): zero after it
   * ("as stored"), or blanks after it ("blank-padded"). */
  char brut[6], blanc[6];
  memset(brut, 0, 6);
  size_t lg = 0;
  while (lg < 6 && code[lg]) {
    brut[lg] = code[lg];
    lg++;
  }
  CodeSurSix(blanc, code);

  int st = LitActe(B_GET_EQUAL, blanc);
  // For a code starting with a blank, the first act at or after it is accepted if it belongs to
  // this practice and its code starts with a blank or a lower byte; the remaining characters are
  // not compared.
  if (st != B_OK && brut[0] == ' ') {
    int st9 = LitActe(B_GET_GE, brut);
    if (st9 == B_OK && (unsigned char)a->code[0] <= ' ' && a->cabinet == cab) {
      st = B_OK;
    } else {
      // The read found something else or ran off the end, which for the caller means not found;
      // real errors pass through unchanged.
      if (st9 == B_OK || st9 == B_END_OF_FILE) st9 = B_KEY_NOT_FOUND;
      st = st9;
    }
  } else if (st == B_KEY_NOT_FOUND) {
    int st9 = LitActe(B_GET_GE, brut);
    // The zero byte after a short code is compared too: "AB" checks three bytes, so a stored "ABC"
    // does not match.
    size_t compare = lg < 6 ? lg + 1 : 6;
    if (st9 == B_OK && a->cabinet == cab && memcmp(a->code, brut, compare) == 0) st = B_OK;
    else st = (st9 == B_OK || st9 == B_END_OF_FILE) ? B_KEY_NOT_FOUND : st9;
  }
  if (st != B_OK) {
    *a = garde;
    return st;
  }
  // A group act keeps its amounts as read.
  if (a->code[0] != ACTE_CODE_GROUPE) ConvertMontantsActePara();
  return B_OK;
}

int LoadActeParaByCode(const char *code)
{
  if (!OpenBtrActePara()) {
    int st = GetActeSoinState()->acteStatutOuverture;
    // The open failed although the recorded status is B_OK, so another status is substituted;
    // otherwise the caller would take the failure for success.
    if (st == B_OK) st = B_TABLE_NOT_OPEN;
    LOG(ERROR) << "LoadActeParaByCode : PARACT.DAT does not open, status " << st;
    ErrBtrv(st, PARACT_FILE);
    return st;
  }
  int st = FindActeParaByCode(code);
  BtrActeParaOperation(B_CLOSE, 0);
  return st;
}

int FindActesParaByCodeCCAM(const char *codeCCAM, NactePara *actes, int capacite, int *nb)
{
  *nb = 0;
  if (!OpenBtrActePara()) return 0;
  NactePara *a = GetNactePara();
  const NactePara garde = *a;
  const int16_t cab = CabinetCourant();
  // Six zero bytes are the lowest possible code, so the read lands on the practice's first act.
  char zero[6] = {0, 0, 0, 0, 0, 0};
  int trouve = 0;
  int st = LitActe(B_GET_GE, zero);
  while (st == B_OK && a->cabinet == cab) {
    if (memcmp(a->codeCCAM, codeCCAM, 7) == 0) {
      trouve = 1;
      // Beyond `capacite` matches are no longer stored, but the result still says found; *nb is
      // the number copied, not the number existing.
      if (*nb < capacite) actes[(*nb)++] = *a;
    }
    st = BtrActeParaOperation(B_GET_NEXT, 0);
  }
  // The shared record ends up as the first match, or as it was before the call when none was
  // copied.
  if (trouve && *nb > 0) *a = actes[0];
  else *a = garde;
  BtrActeParaOperation(B_CLOSE, 0);
  return trouve;
}

int GetNumCleActePara(void)
{
  ActeSoinState *s = GetActeSoinState();
  return s->tActe ? s->tActe->KeyNum : -1;
}

// `buffer` serves both ways: its first byte is the family code, and on success it receives 20
// bytes of name and two zeros, so it must hold at least 22. On failure it is left unchanged.
int ReadFamActe(char *buffer)
{
  ActeSoinState *s = GetActeSoinState();
  // Set when the table was closed on entry, so a table the caller had open stays open.
  int ouvert = !s->tFamAct;
  if (!OpenBtrFamAct()) return 0;
  FamActeRec *f = GetFamActeRecord();
  f->cabinet = (int8_t)CabinetCourant();
  f->code = (int8_t)buffer[0];
  memset(f->nom, ' ', sizeof f->nom);
  char key[2] = {(char)f->cabinet, (char)f->code};
  int st = BtrFamActOperation(B_GET_EQUAL, key);
  if (st == B_OK) {
    memcpy(buffer, f->nom, 20);
    buffer[20] = buffer[21] = 0;
  }
  if (ouvert) BtrFamActOperation(B_CLOSE, NULL);
  return st == B_OK;
}

/* ---- CODESECU.DAT letter codes and their cache ---- */

/* The stored key of a code for the current practice: "%2.2d%-5.5s". */
static void CleCodeSS(char key[CODESECU_KEY_LEN], const char *code)
{
  memset(key, 0, CODESECU_KEY_LEN);
  char texte[16];
  // Practice 3 with code "AB" gives "03AB" and three blanks, seven characters in all.
  snprintf(texte, sizeof texte, "%2.2d%-5.5s", (int)CabinetCourant(), code);
  memcpy(key, texte, 7);
}

/* The caller's 5 bytes as given, up to the first zero byte, zero after it. */
static void CodeBrut5(char brut[5], const char *code)
{
  memset(brut, 0, 5);
  for (int i = 0; i < 5 && code[i]; i++) brut[i] = code[i];
}

int FindCodeSSInCache(const char *code)
{
  ActeSoinState *s = GetActeSoinState();
  if (!s->hCacheSS || s->cacheSSCount == 0) return 0;
  char key[CODESECU_KEY_LEN], brut[5];
  CleCodeSS(key, code);
  CodeBrut5(brut, code);
  // The block is moveable, so `c` is valid just while this lock lives.
  ScopedGlobalLock lock(s->hCacheSS);
  const CodeSecuRec *c = (const CodeSecuRec *)lock.Get();
  if (!c) return 0;
  int trouve = 0;
  for (int i = 0; i < s->cacheSSCount && !trouve; i++) {
    /* The practice digits too: a code is never answered from another practice. */
    if (memcmp(c[i].cabinet, key, 2) != 0) continue;
    if (memcmp(c[i].code, key + 2, 5) == 0 || memcmp(c[i].code, brut, 5) == 0) {
      s->codeSS = c[i];
      trouve = 1;
    }
  }
  return trouve;
}

int AddCodeSSToCache(void)
{
  ActeSoinState *s = GetActeSoinState();
  size_t taille = (size_t)(s->cacheSSCount + 1) * CODESECU_LEN;
  // On failure the old block is still valid and its handle untouched, so the cache keeps what it
  // had.
  HGLOBAL h = s->hCacheSS ? GlobalReAlloc(s->hCacheSS, taille, GMEM_MOVEABLE | GMEM_ZEROINIT)
                          : GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, taille);
  if (!h) return 0;
  s->hCacheSS = h;
  {
    ScopedGlobalLock lock(h);
    CodeSecuRec *c = (CodeSecuRec *)lock.Get();
    if (!c) return 0;
    c[s->cacheSSCount] = s->codeSS;
  }
  // Counted last, so a failed lock leaves no unwritten entry visible.
  s->cacheSSCount++;
  return 1;
}

void ViderCacheCodeSS(void)
{
  ActeSoinState *s = GetActeSoinState();
  if (s->hCacheSS) GlobalFree(s->hCacheSS);
  s->hCacheSS = NULL;
  s->cacheSSCount = 0;
  s->cacheSSGeneration++;
}

uint32_t GenerationCacheCodeSS(void) { return GetActeSoinState()->cacheSSGeneration; }

int NbCodesSSEnCache(void) { return GetActeSoinState()->cacheSSCount; }

int ReadCodeSS(const char *code)
{
  if (FindCodeSSInCache(code)) return 1;
  ActeSoinState *s = GetActeSoinState();
  int ouvert = !s->tCodeSS;
  if (!OpenBtrCodeSS()) return 0;
  char key[CODESECU_KEY_LEN];
  CleCodeSS(key, code);
  int st = BtrCodeSSOperation(B_GET_EQUAL, key);
  if (st == B_KEY_NOT_FOUND) {
    /* The code's fourth and fifth bytes as given (stored with zero bytes). */
    char brut[5];
    CodeBrut5(brut, code);
    // Two practice digits come first, so key bytes 5 and 6 are the code's fourth and fifth: "ABC"
    // is retried with two zero bytes in place of the two blanks.
    key[5] = brut[3];
    key[6] = brut[4];
    st = BtrCodeSSOperation(B_GET_EQUAL, key);
  }
  if (ouvert) BtrCodeSSOperation(B_CLOSE, NULL);
  if (st != B_OK) return 0;
  // The result is ignored because the code has been read anyway; uncached, it is simply read from
  // the file again next time.
  AddCodeSSToCache();
  return 1;
}

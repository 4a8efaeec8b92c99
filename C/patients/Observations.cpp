/* OBSPAT.DAT, the patients' observations: one variable record per patient,
 * the patient number, the text length n, the text and two NULs (n + 8
 * bytes). Every piece of work opens a fresh object, held in one pointer
 * while it works, and closes it. */
#include "C/patients/Observations.h"

#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Log.h"
#include "C/frame/Scoped.h"
#include "C/patients/PatientsState.h"
#include "res/PatientsIds.h"

namespace {

// Keeps each patient's observation as one record and copies it to and from the window's edit.
// ReadObservPatient and WriteObservPatient work on the shared g_observ, so OpenObservFile must
// come first and CloseObservFile after; the functions that open a table of their own delete it
// before they return. Lit finds a record by patient number, and its status tells Ecrit whether to
// insert or update. The paths that change a record read it with a lock first.
const uint16_t KM = BKF_MODIFIABLE;
const BtrKeySeg observK0[] = {{0, 4, BK_INTEGER, 0}};
const BtrKeyDef observKeys[] = {{KM, 1, observK0}};

BtrObserv *g_observ = NULL;

enum { OBS_LEN_AT = 4 };

HWND EditFenetre(void)
{
  HWND w = GetAppHandles()->hPanes[APP_PANE_OBSERV];
  return w && IsWindow(w) ? GetDlgItem(w, IDC_OBS_TEXTE) : NULL;
}

int Lit(BtrObserv *t, int operation, int32_t numero)
{
  return LitEnregistrementVariable(t, operation, 0, &numero, 4, OBS_LEN_AT, OBSERV_EXTRA);
}

uint16_t Longueur(const BtrBase *t)
{
  if (t->RecLen < OBSERV_HEADER) return 0;
  uint16_t n;
  memcpy(&n, (const char *)t->pRec + OBS_LEN_AT, 2);
  const size_t stored = t->RecLen - OBSERV_HEADER;
  // The stored length is not taken beyond the bytes read: with RecLen 20 and a length of 50 the
  // result is 14.
  return n < stored ? n : (uint16_t)stored;
}

/* The record of `numero`: the `garde` bytes of text already at offset 6
 * kept, then `text` (n bytes); updated after 0 or 22, inserted after 4. */
int Ecrit(BtrObserv *t, int st, int32_t numero, size_t garde, const char *text, size_t n)
{
  // A total of 12 makes a record of 20 bytes, with the NULs at 18 and 19.
  const size_t total = garde + n;
  if (total + OBSERV_EXTRA > BTR_MAX_RECORD || !t->EnsureRecordCapacity(total + OBSERV_EXTRA)) {
    // A record that was found is still locked, and no update will follow to release it.
    if (st != B_KEY_NOT_FOUND) t->Index(B_UNLOCK, 0, 0);
    t->AfficheErreur(B_GET_EQUAL);
    return 0;
  }
  char *rec = (char *)t->pRec;
  // With garde 0 the new text replaces the old; otherwise it starts right after the kept bytes.
  if (n) memcpy(rec + OBSERV_HEADER + garde, text, n);
  rec[OBSERV_HEADER + total] = 0;
  rec[OBSERV_HEADER + total + 1] = 0;
  const uint16_t n16 = (uint16_t)total;
  memcpy(rec + OBS_LEN_AT, &n16, 2);
  memcpy(rec, &numero, 4);
  t->RecLen = (uint16_t)(total + OBSERV_EXTRA);
  const int w = t->Index(st == B_KEY_NOT_FOUND ? B_INSERT : B_UPDATE, 0, 0);
  if (w != B_OK) {
    t->AfficheErreur(B_GET_EQUAL);
    return 0;
  }
  return 1;
}

std::string TexteEdit(HWND edit)
{
  std::string s;
  if (!edit) return s;
  const int n = GetWindowTextLengthA(edit);
  s.resize((size_t)n + 1);
  GetWindowTextA(edit, &s[0], n + 1);
  // Drops the NUL and any surplus, as the announced length can be more than the text copied.
  s.resize(strlen(s.c_str()));
  return s;
}

}  // namespace

const BtrFileSpec BtrObserv::Spec = {"OBSPAT.DAT", OBSERV_HEADER, 1, 1, 1, observKeys};

BtrObserv *ObservFile(void) { return g_observ; }

int OpenObservFile(void)
{
  // An object still open is released first, so g_observ never loses one.
  CloseObservFile();
  int st;
  g_observ = OpenTable<BtrObserv>(&st);
  if (!g_observ) LOG(WARNING) << "OpenObservFile : status " << st;
  return g_observ != NULL;
}

void CloseObservFile(void)
{
  delete g_observ;
  g_observ = NULL;
}

int ReadObservPatient(void)
{
  HWND edit = EditFenetre();
  // Emptied before the read, so a missing record or an error does not leave the previous patient's
  // text on screen.
  if (edit) SetWindowTextA(edit, "");
  BtrObserv *t = g_observ;
  if (!t) return 0;
  const int st = Lit(t, B_GET_EQUAL, NumPatientCourant());
  // A patient without an observation is a normal case, not an error.
  if (st == B_KEY_NOT_FOUND) return 1;
  if (st != B_OK) {
    t->AfficheErreur(B_GET_EQUAL);
    return 0;
  }
  std::string text((const char *)t->pRec + OBSERV_HEADER, Longueur(t));
  SetObservText(text.c_str());
  return 1;
}

int WriteObservPatient(void)
{
  BtrObserv *t = g_observ;
  const int32_t numero = NumPatientCourant();
  /* Without a current patient there is no record to write. */
  if (!t || numero <= 0) return 0;
  const std::string text = TexteEdit(EditFenetre());
  const int st = Lit(t, B_GET_EQUAL + B_SINGLE_WAIT_LOCK, numero);
  // A record too long for the buffer is accepted here because its whole text is replaced.
  // AppendObservPatient refuses it, since it needs the old text complete.
  if (st != B_OK && st != B_KEY_NOT_FOUND && st != B_DATA_BUFFER_TOO_SHORT) {
    t->AfficheErreur(B_GET_EQUAL);
    return 0;
  }
  return Ecrit(t, st, numero, 0, text.data(), text.size());
}

void SaveObservIfModified(void)
{
  HWND edit = EditFenetre();
  if (!edit || !SendMessageA(edit, EM_GETMODIFY, 0, 0)) return;
  if (!OpenObservFile()) return;
  if (WriteObservPatient()) SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
  CloseObservFile();
}

int HasObservPatient(void)
{
  const int32_t numero = NumPatientCourant();
  if (numero <= 0) return 0;
  int st;
  BtrObserv *t = OpenTable<BtrObserv>(&st);
  if (!t) return 0;
  st = Lit(t, B_GET_EQUAL, numero);
  // A record saved with an empty text is 8 bytes long and counts as no observation.
  const int has = st == B_OK && t->RecLen > OBSERV_EXTRA && Longueur(t) > 0;
  delete t;
  return has;
}

int DeleteObservPatient(void)
{
  int st;
  BtrObserv *t = OpenTable<BtrObserv>(&st);
  if (!t) return 0;
  st = Lit(t, B_GET_EQUAL + B_SINGLE_WAIT_LOCK, NumPatientCourant());
  // Deleting needs only the position on the record, so a truncated read is good enough. A patient
  // without a record also gives 1.
  if (st == B_OK || st == B_DATA_BUFFER_TOO_SHORT) t->Index(B_DELETE, 0, 0);
  delete t;
  return 1;
}

int AppendObservPatient(const char *text)
{
  if (!text || NumPatientCourant() <= 0) return 0;
  /* Typing not saved yet goes first: the text appended follows it. */
  SaveObservIfModified();
  int st;
  BtrObserv *t = OpenTable<BtrObserv>(&st);
  if (!t) return 0;
  const int32_t numero = NumPatientCourant();
  st = Lit(t, B_GET_EQUAL + B_SINGLE_WAIT_LOCK, numero);
  int ok = 0;
  if (st != B_OK && st != B_KEY_NOT_FOUND) {
    t->AfficheErreur(B_GET_EQUAL);
  } else {
    // With 10 bytes stored, Ecrit keeps them and puts the new text at offset 16.
    const size_t stored = st == B_OK ? Longueur(t) : 0;
    const size_t n = strlen(text);
    ok = Ecrit(t, st, numero, stored, text, n);
    if (ok && EditFenetre()) {
      std::string all((const char *)t->pRec + OBSERV_HEADER, stored + n);
      SetObservText(all.c_str());
      // The edit now shows what the file holds, so it no longer counts as modified.
      SendMessageA(EditFenetre(), EM_SETMODIFY, FALSE, 0);
    }
  }
  delete t;
  return ok;
}

HGLOBAL GetObservTexte(int32_t numero)
{
  int st;
  BtrObserv *t = OpenTable<BtrObserv>(&st);
  if (!t) return NULL;
  HGLOBAL h = NULL;
  st = Lit(t, B_GET_EQUAL, numero);
  if (st == B_OK) {
    const size_t len = t->RecLen;
    // Two bytes more than the record: a text that fills it, n = len - 6, has its NULs at len and
    // len + 1.
    h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, len + 2);
    if (h) {
      ScopedGlobalLock lock(h);
      char *p = (char *)lock.Get();
      if (p) {
        memcpy(p, t->pRec, len);
        const uint16_t n = Longueur(t);
        p[OBSERV_HEADER + n] = 0;
        p[OBSERV_HEADER + n + 1] = 0;
      }
    }
  }
  delete t;
  return h;
}

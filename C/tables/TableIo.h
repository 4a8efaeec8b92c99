/* The one way the program does table work, for the shared act and care
 * tables and the patient files alike:
 *   - a record class is declared with TALVO_TABLE_CLASS, its file
 *     description `Spec` defined in the class's source beside its keys;
 *   - an object per call comes from OpenTable, deleted to close;
 *   - a shared object (kept open across calls) is opened with
 *     OpenSharedTable and released with CloseSharedTable;
 *   - a process-wide working record meets its table object through
 *     OperationTable (copy in, operate, copy out);
 * and the variable-length and observation records through the readers and
 * writers below. */
#ifndef FRAME_TABLES_TABLEIO_H
#define FRAME_TABLES_TABLEIO_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "C/frame/Scoped.h"
#include "maker/qxbtrcl/BtrBase.h"

/* The body of a record class:
 *
 *     class BtrSoin : public BtrBase { TALVO_TABLE_CLASS(BtrSoin); };
 *
 * its constructor hands the library the class's own file description. A
 * class with operations of its own declares them after the macro. */
#define TALVO_TABLE_CLASS(name)                        \
public:                                                \
  explicit name(HWND owner) : BtrBase(owner, &Spec) {} \
  static const BtrFileSpec Spec

/* Opens a fresh table object with Open(0, 1); null (and the status in
 * *status) when it does not open. */
template <class T> T *OpenTable(int *status)
{
  T *t = new T(NULL);
  int st = t->Open(0, 1);
  if (status) *status = st;
  if (st != B_OK) {
    delete t;
    return NULL;
  }
  return t;
}

/* An open refused because another workstation holds the file is tried this
 * many times, with the program's wait (AttenteVerrou) after each refusal. */
enum { TABLE_OPEN_TRIES = 5 };
/* What CloseSharedTable answers while other users keep the object. */
enum { TABLE_STILL_SHARED = 0xFFFF };

/* Opens `t` (Open(0, 1): a file its class creates when missing is created),
 * trying again while the file is locked. On failure `who` and the status
 * are logged. -> the status of the last try. */
int OpenTableWithTries(BtrBase *t, const char *who);

/* Opens the shared object of a table, held in *slot, when it is not open.
 * refs null: the object is simply kept open (a second open changes
 * nothing). refs given: the object is counted, every open that answers 1
 * adds one reference and each must be matched by one CloseSharedTable.
 * A failed open keeps no object and no reference, and leaves the status in
 * *status (may be null). -> 1 when open. */
template <class T> int OpenSharedTable(T **slot, int *refs, const char *who, int *status = NULL)
{
  if (status) *status = B_OK;
  if (*slot && (*slot)->IsOpen()) {
    if (refs) ++*refs;
    return 1;
  }
  delete *slot;
  *slot = new T(NULL);
  int st = OpenTableWithTries(*slot, who);
  if (status) *status = st;
  if (st != B_OK) {
    delete *slot;
    *slot = NULL;
    if (refs) *refs = 0;
    return 0;
  }
  if (refs) *refs = 1;
  return 1;
}

/* Releases one reference of a counted object (refs given), or the object
 * (refs null). At the last reference the file is closed and the object
 * deleted. -> the close status, or TABLE_STILL_SHARED while references
 * remain. */
template <class T> int CloseSharedTable(T **slot, int *refs)
{
  if (refs && *refs > 1) {
    --*refs;
    return TABLE_STILL_SHARED;
  }
  if (refs) *refs = 0;
  int st = B_OK;
  if (*slot) {
    if ((*slot)->IsOpen()) st = (*slot)->Index(B_CLOSE, 0, 0);
    delete *slot;
    *slot = NULL;
  }
  return st;
}

/* The working record of a shared object: where it lives and what of it an
 * operation copies. */
struct TableRecord {
  void *rec;          /* the process-wide record */
  uint16_t recLen;    /* its length: what is copied in and out, and written */
  void *key;          /* its key buffer, null: the object's key buffer as it is */
  int keyLen;
  int keyBack;        /* 1: on status 0 the key read comes back too */
  int positionAt;     /* where the record keeps the 4 position bytes that
                         get position (22) answers and get direct (23) takes */
};

/* The one step between a working record and its table object: copies the
 * record and the key in (the object's block grows when it is short), runs
 * the operation, and on status 0 copies back what the operation answers:
 * the record read (and the key, when keyBack is set) for a read, the 4
 * position bytes for get position; nothing for a write, a delete, a key-only
 * read, an unlock or the statistics. -> status (666 without an object or a
 * block). */
int OperationTable(BtrBase *t, int operation, int keyNumber, const TableRecord *r);

/* 1 when the operation answers a record in the data buffer (the gets and
 * steps, with or without a lock bias; not get key, get position or a write). */
int OperationLitEnregistrement(int operation);

/* Sets the key and runs a read; on status 22 grows the record block to the
 * record's announced length (its 16-bit text length at lengthOffset plus
 * `extra`, or what the library reports, whichever is larger) and reads once
 * more. A block that cannot grow ends with the status 22. */
int LitEnregistrementVariable(BtrBase *t, int operation, int keyNumber, const void *key, int keyLen,
                              size_t lengthOffset, size_t extra);

/* The text of the observation record in the object's block: a new movable
 * block with the text (at most the stored length) and a zero byte, trailing
 * bytes up to the blank cut; null when empty or out of memory. */
HGLOBAL TexteObservation(BtrBase *t, size_t headerLen, size_t lengthOffset);

/* Writes an observation record under `key`: `header` (headerLen bytes, its
 * 16-bit length field at lengthOffset set here), then text, a zero byte and
 * one spare zero byte; record length = n + headerLen + 2. A non-empty text,
 * or no record yet, inserts or updates (flags 2); an empty text deletes an
 * existing record. -> status (0 done). */
int EcritObservation(BtrBase *t, int keyNumber, const void *key, int keyLen, void *header, size_t headerLen,
                     size_t lengthOffset, const char *text, size_t n);

/* The text block of an observation write, locked while the holder lives:
 * Texte() its text (null without a block), Longueur() its length (length
 * -1: up to its zero byte), never beyond the block. Ok() is 0 when a block
 * was given that cannot be locked. */
class TexteVerrouille {
public:
  TexteVerrouille(HGLOBAL text, int length);
  int Ok() const { return ok_; }
  const char *Texte() const { return (const char *)lock_.Get(); }
  size_t Longueur() const { return n_; }

private:
  ScopedGlobalLock lock_;
  size_t n_;
  int ok_;
};

/* Copies a code into 6 blank-padded characters: zero bytes become blanks. */
void CodeSurSix(char *dst, const char *code);

#endif

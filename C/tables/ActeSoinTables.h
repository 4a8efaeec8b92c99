/* The shared act and care tables: one layer of free functions over the record
 * classes, used by the act catalogue, the care history, the tooth chart and
 * the quotes. Everything works for the current practice, on the process-wide
 * records of ActeSoinState.h, on the user-interface thread.
 *
 * Shared objects (stay open across calls):
 *   SOINS.DAT     OpenBtrSoin / BtrSoinOperation (operation 1 closes)
 *   SOINS2.DAT    OpenBtrSoin2 / CloseBtrSoin2 (the shared soinW2 block lives in between)
 *   PARACT.DAT    OpenBtrActePara / BtrActeParaOperation (reference-counted)
 *   CODESECU.DAT  OpenBtrCodeSS / BtrCodeSSOperation
 *   CODESFD.DAT   OpenBtrCodeTranspo / BtrCodeTranspoOperation
 *   FAMACTES.DAT  OpenBtrFamAct / BtrFamActOperation
 * The observation files and PARACT2.DAT get an object per call.
 *
 * Operations answer the Btrieve status (666: table not open); the other
 * functions 1 or 0. An "open" flag asks the function to open and close the
 * table itself; a table some caller already holds open is left open. */
#ifndef FRAME_TABLES_ACTESOINTABLES_H
#define FRAME_TABLES_ACTESOINTABLES_H

#include <windows.h>
#include <stdint.h>

#include "C/tables/RecActePara.h"
#include "C/tables/RecCodes.h"
#include "C/tables/RecSoin.h"

/* ---- SOINS.DAT and SOINS2.DAT ---- */

/* 1 when SOINS.DAT is open (tries 5 times while the file is locked). */
int OpenBtrSoin(void);
/* Operation on the working soinW with the shared 66-byte key buffer
 * (GetSoinKey()); 1 closes. Key 0 = patient number and date, key 1 = date and
 * care number. On 0 the record (and key) read come back into the buffers. */
int BtrSoinOperation(int operation, int keyNumber);
/* Fills the shared key buffer for key 1 (date, care number). */
void SetSoinKey1(int32_t date, int32_t numSoin);

int OpenBtrSoin2(void);
int CloseBtrSoin2(void);
/* Operation on the shared SOINS2.DAT object and the shared soinW2 block,
 * key 0 = (date, care number); on 0 the record read is in the block. 666
 * while SOINS2.DAT is not open. */
int BtrSoin2Operation(int operation, int32_t date, int32_t numSoin);

/* For a function with an "open" flag: 1 when the shared SOINS.DAT (SOINS2.DAT)
 * object is open, opening it here when `open` is set and it is not; *ouvert
 * then says that the caller must close it again (BtrSoinOperation(1, 0),
 * CloseBtrSoin2()). 0 when it is not available. */
int OuvreSoinSiBesoin(int open, int *ouvert);
int OuvreSoin2SiBesoin(int open, int *ouvert);

/* 1 when SOINS.DAT holds (date, care number); 0 when either is 0, when the
 * line is missing or the table cannot be opened. The working soinW and the
 * shared SOINS.DAT object are left as they were. */
int SoinExists(int32_t numSoin, int32_t date);
/* 1 when SOINS2.DAT holds (date, care number): the 430 bytes go into the
 * shared block and into *out (both cleared first; out may be null). */
int ReadSoin2(int32_t numSoin, int32_t date, int open, soinW2 *out);
/* Moves the CCAM detail to the new key; 1 when moved (the shared block then
 * holds the moved record). */
int ChangeKeysSoin2(int32_t oldNum, int32_t newNum, int32_t oldDate, int32_t newDate, int open);
/* The same on the open shared object, without a report. -> the status (0
 * moved, 4 no detail under the old key, 666 SOINS2.DAT not open). */
int ChangeKeysSoin2Status(int32_t oldNum, int32_t newNum, int32_t oldDate, int32_t newDate);
/* 1 when the detail was deleted. */
int DeleteSoin2(int32_t numSoin, int32_t date);
/* The same without a report. -> the status (0 deleted, 4 none, 666 the
 * table does not open). */
int DeleteSoin2Status(int32_t numSoin, int32_t date);

/* ---- OBSSOINS.DAT ---- */

/* The line's observation text in a new movable block (text and a zero byte,
 * trailing blanks and control characters cut; the caller frees it), or null.
 * With no text, a mark 'O' in the caller's line becomes 'N'. */
HGLOBAL ReadObsSoin(soinW *ligne);
/* Writes, replaces or (empty text) deletes the line's observation; keeps the
 * line's mark (offset 94) in step in SOINS.DAT and in *ligne. length -1 takes
 * the text's length. 1 on success, 0 (after ErrBtrv) on failure. */
int WriteObsSoin(soinW *ligne, HGLOBAL text, int length, int open);
/* The observation record of the line alone: n bytes of text written or
 * replaced (n 0: deleted); the line's mark is the caller's, nothing is shown.
 * -> the status (0 written). */
int WriteObsSoinRecord(const soinW *ligne, const char *text, size_t n);
/* 1 when deleted or absent. */
int DeleteObsSoin(const soinW *ligne);
/* The same without a report. -> the status (0 deleted or absent, 666 the
 * table does not open). */
int DeleteObsSoinStatus(const soinW *ligne);
/* 0 only when the line has no observation record (or the table does not open). */
int ObsSoinExists(const soinW *ligne);
/* 1 when moved or when there was nothing to move. */
int ChangeKeysObsSoin(int32_t oldNum, int32_t oldDate, int32_t newNum, int32_t newDate);
/* The same without a report. -> the status (0 moved or nothing to move,
 * 666 the table does not open). */
int ChangeKeysObsSoinStatus(int32_t oldNum, int32_t oldDate, int32_t newNum, int32_t newDate);

/* ---- PARACT.DAT, PARACT2.DAT, OBSACTP.DAT ---- */

/* 1 when PARACT.DAT is open; counts one reference, which operation 1 of
 * BtrActeParaOperation releases. A failed first open keeps no reference. */
int OpenBtrActePara(void);
/* Operation on the working NactePara with the 15-byte key GetActeParaKey();
 * 1 releases one reference. On any status but 0 NactePara is left as it was. */
int BtrActeParaOperation(int operation, int keyNumber);
/* The key buffer GetActeParaKey() set to (practice, 6-character code); a
 * null code leaves zeros, the first key of the practice. */
void SetActeParaKey(int16_t cabinet, const char *code6);
/* Writes the working NactePara under `code` (6 characters). mode 3 updates the
 * act stored under the working record's present code (renaming it when the
 * code differs); any other mode inserts, and an existing code answers 5
 * without touching the stored act. The complement, observation and stock
 * links follow a renamed act. -> status (0 done), failures reported. */
int WriteActePara(const char *code, int mode);
/* Deletes the current practice's act, its observation and complement; the
 * working NactePara is kept. -> status (0 done), failures reported. */
int DeleteActePara(const char *code);

/* The working complement (GetActeParact2()) of (practice, act's code): zeroed,
 * then read; without one it holds only the practice. 1 when its practice is not 0. */
int ReadActeParact2(int16_t cabinet, const NactePara *acte);
/* Inserts or updates the working complement under (practice, act's code). */
int WriteActeParact2(int16_t cabinet, const NactePara *acte);
int DeleteActeParact2(int16_t cabinet, const NactePara *acte);
/* Move a complement / an observation from the old act's code to the new one's
 * (practice of the old act). 1 when moved or nothing to move. */
int RenommeCodeActeParact2(const NactePara *ancien, const NactePara *nouveau);
int RenommeCodeObsActeP(const NactePara *ancien, const NactePara *nouveau);
int DeleteObsActeP(const NactePara *acte);
/* The act's observation (practice, act code) in a new movable block, or null. */
HGLOBAL ReadObsActeP(int16_t cabinet, const NactePara *acte);
/* Writes, replaces or (empty text) deletes it; 1 on success. */
int WriteObsActeP(int16_t cabinet, const NactePara *acte, HGLOBAL text, int length);

/* ---- CODESECU.DAT, CODESFD.DAT, FAMACTES.DAT ---- */

int OpenBtrCodeSS(void);
/* On the working CODESECU record, key 0; key: 16 bytes or null (the object's
 * key buffer as it is). 2, 3 and 4 empty the letter-code cache first. */
int BtrCodeSSOperation(int operation, const char *key);
int OpenBtrCodeTranspo(void);
/* On the working CODESFD record; 2 numbers it last record number + 1 first.
 * 2, 3 and 4 first free the cached list of transposition codes. */
int BtrCodeTranspoOperation(int operation, const void *key, int keyNumber);
/* The code tables' editor keeps that list; it installs the function that
 * frees it (null: none). */
typedef void (*LibereCodesTranspoFn)(void);
void SetLibereCodesTranspoFn(LibereCodesTranspoFn fn);
int OpenBtrFamAct(void);
/* On the working family record; key: practice byte and family code byte. */
int BtrFamActOperation(int operation, const void *key);

/* One of the three shared code tables held open for a sequence of
 * operations: opened here unless a caller already holds it, and then closed
 * again here only. Ok() is 0 when it does not open. */
enum TableCodes { TABLE_CODESECU, TABLE_CODESFD, TABLE_FAMACTES };
class TableCodesTenue {
public:
  explicit TableCodesTenue(TableCodes table);
  ~TableCodesTenue();
  int Ok() const { return ok_; }

private:
  TableCodesTenue(const TableCodesTenue &) = delete;
  TableCodesTenue &operator=(const TableCodesTenue &) = delete;
  TableCodes table_;
  int ouverte_, ok_;
};

#endif

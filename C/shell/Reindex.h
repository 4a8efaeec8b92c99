/* The rebuild of the practice's record files (main command 1612): dialog 146
 * lists the data folder's record files; each one selected is copied record
 * by record into a fresh "TEMP.$$$" of the same definition (CLIENTS.DAT with
 * 1536-byte pages, the lot journals with their fixed keys), which then
 * replaces it in one step. The source is held exclusively for the whole
 * rebuild: a file open on another workstation is refused and left whole.
 * Records that cannot be copied (unreadable, 54; duplicate keys, 5) are
 * dropped, and their count is told and written to "ReindLog.txt". */
#ifndef SHELL_REINDEX_H
#define SHELL_REINDEX_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "maker/qxbtrcl/BtrBase.h"

#pragma pack(push, 1)
/* The work block of one file (movable, zero-filled). */
struct ReindexWork {
  char source[MAX_PATH];             /* 0 */
  char temp[MAX_PATH];               /* 260 */
  char sourceKey[128];               /* 520: the source's key buffer (its path at the open) */
  char tempKey[128];                 /* 648 */
  uint8_t sourcePos[BTR_POSBLOCK_SIZE]; /* 776 */
  uint8_t tempPos[BTR_POSBLOCK_SIZE];   /* 904 */
  BtrRawCreateSpec spec;             /* 1032: the file's layout, as Stat gives it */
  uint8_t record[32767];             /* 1208 */
};
#pragma pack(pop)
static_assert(sizeof(ReindexWork) == 33975, "reindex work block");
static_assert(offsetof(ReindexWork, temp) == 260 && offsetof(ReindexWork, sourceKey) == 520 &&
                  offsetof(ReindexWork, tempKey) == 648 && offsetof(ReindexWork, sourcePos) == 776 &&
                  offsetof(ReindexWork, tempPos) == 904 && offsetof(ReindexWork, spec) == 1032 &&
                  offsetof(ReindexWork, record) == 1208,
              "reindex work block offsets");

enum { REINDEX_READ_LENGTH = 32767, REINDEX_CLIENTS_PAGE = 1536 };
#define REINDEX_TEMP_NAME "TEMP.$$$"
#define REINDEX_LOG_NAME "ReindLog.txt"

/* Runs dialog 146 over `parent`. Answers 1. */
int RunReindexDialog(HWND parent);
INT_PTR CALLBACK Reindex_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK ReindexWarning_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK ReindexCancel_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* Rebuilds data file `name` of the data folder, its progress in `dlg`
 * (controls 106 and 107; may be null). Answers 1 when the file was replaced
 * by its rebuilt copy; 0 when it was refused, failed or was cancelled (the
 * file then stays as it was). */
int ReindexFile(HWND dlg, const char *name);
/* One entry of "ReindLog.txt": the file, the date and time, the workstation
 * (or the practice), the records dropped when there were any, and whether
 * the file was rebuilt (`completed` 1) or not (0). */
void WriteReindexLog(const char *name, int completed, uint32_t dropped);

/* The pure rules. */
/* 1 for a short file name (at most 8 characters, a dot and at most 3). */
int IsReindexShortName(const char *name);
/* 1 when the data file `name` is listed: not the practice file ("CONST..."). */
int IsReindexListed(const char *name);
/* The key definition of the file: 1 for CLIENTS.DAT's pages, 2 for the lot
 * journals' fixed keys, 0 as stated; applied to `spec` by ReindexAdjustSpec. */
int ReindexSpecKind(const char *name);
void ReindexAdjustSpec(const char *name, BtrRawCreateSpec *spec);
/* The progress bar's right edge for `count` records of `total`. */
int ReindexProgressRight(int frameLeft, int frameWidth, uint32_t count, uint32_t total);

/* Test seams (null fields: the system's own). */
struct ReindexSeams {
  BOOL (*replaceFile)(const char *from, const char *to);  /* the one-step replace */
  const char *computerName;                               /* "" for none */
  int (*freeBytes)(const char *folder, uint64_t *out);
};
void SetReindexSeams(const ReindexSeams *seams);
/* The dialog's process-wide state back to its start (tests). */
void ResetReindexState(void);

#endif

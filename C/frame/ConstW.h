/* The practice file CONST_W.DAT: 512-byte records read and written directly
 * (not through the record engine), record n at byte n x 512. Record 0 is the
 * header, records 1 to 9 the practices. Names, the practice password and the
 * two practitioner codes are stored with kConstWShift added to every byte.
 *
 * Every read and write answers 1 only when the whole record was transferred;
 * on a failure it logs the path and the system error, answers 0 and leaves
 * the caller's buffer as it was. */
#ifndef FRAME_CONSTW_H
#define FRAME_CONSTW_H

#include <stddef.h>
#include <stdint.h>

#include "maker/VIZOVA32/VIZOVA32.h"

enum {
  CONSTW_RECORD_SIZE = 512,
  CONSTW_MAX_CABINETS = 9,
  CONSTW_NAME_LEN = 30,
  CONSTW_PASSWORD_LEN = 10,
  CONSTW_NAME_ENTRY = 33 /* blank, 30 name bytes, blank, zero */
};

/* The fixed amount added to every scrambled byte (part of the file format:
 * every workstation and every program that shares the file uses it, the
 * configuration library too). */
enum { kConstWShift = VIZOVA_PRACTICE_FILE_SHIFT };

/* The marker byte of a valid header, somewhere in bytes 2 to 29. */
enum { CONSTW_HEADER_MARKER = 64 };

#pragma pack(push, 1)
/* Record 0. */
struct ConstWHeader {
  char code[30];          /* 0: practice code, holds the marker byte */
  char reserved1[100];    /* 30 */
  char password[10];      /* 130: practice password, scrambled */
  char reserved2[10];     /* 140 */
  int16_t nbCabinets;     /* 150: 1..9, any other value counts as 1 */
  char reserved3[360];    /* 152 */
};

/* Records 1 to 9. The bytes not named here belong to the practice sheet. */
struct ConstWCabinet {
  char nom[30];           /* 0: practice name, scrambled */
  char sheet1[120];       /* 30 */
  char texteMaj[19];      /* 150: the update thread sends the first 18 */
  char sheet2[59];        /* 169 */
  char password[10];      /* 228: practitioner password, scrambled, blank when none */
  char code2[10];         /* 238: second practitioner code, scrambled */
  char sheet3[20];        /* 248 */
  char marqueLien;        /* 268: 'O' when the practice is linked to the one at 458 */
  char sheet4[19];        /* 269 */
  char fiche[3][15];      /* 288, 303, 318: texts shown on the patient form */
  char valeurs[2][15];    /* 333, 348: texts of the small value dialogs */
  char sheet5[54];        /* 363 */
  char optionFlag;        /* 417: 'O' = set */
  char sheet6[40];        /* 418 */
  int8_t lien;            /* 458: practice this one is linked to, 0 none */
  char sheet7[53];        /* 459 */
};

union ConstWRecord {
  uint8_t bytes[CONSTW_RECORD_SIZE];
  ConstWHeader header;
  ConstWCabinet cabinet;
};
#pragma pack(pop)

static_assert(sizeof(ConstWHeader) == 512, "CONST_W header");
static_assert(sizeof(ConstWCabinet) == 512, "CONST_W practice record");
static_assert(sizeof(ConstWRecord) == 512, "CONST_W record");
static_assert(offsetof(ConstWHeader, password) == 130, "header password");
static_assert(offsetof(ConstWHeader, nbCabinets) == 150, "header count");
static_assert(offsetof(ConstWCabinet, texteMaj) == 150, "update text");
static_assert(offsetof(ConstWCabinet, password) == 228, "practitioner password");
static_assert(offsetof(ConstWCabinet, code2) == 238, "second practitioner code");
static_assert(offsetof(ConstWCabinet, marqueLien) == 268, "link mark");
static_assert(offsetof(ConstWCabinet, fiche) == 288, "sheet texts");
static_assert(offsetof(ConstWCabinet, valeurs) == 333, "value texts");
static_assert(offsetof(ConstWCabinet, optionFlag) == 417, "option flag");
static_assert(offsetof(ConstWCabinet, lien) == 458, "link");

/* Scrambling, in place, over n bytes. */
void ConstW_Scramble(char *bytes, size_t n);
void ConstW_Unscramble(char *bytes, size_t n);

/* Header check (pure). Answers CONSTW_HEADER_OK and fills the decoded
 * password (10 characters and a zero) and the count (1..9). */
enum ConstWHeaderCheck {
  CONSTW_HEADER_OK = 0,
  CONSTW_HEADER_NO_MARKER,     /* no marker in bytes 0..29, or the first one at 0 or 1 */
  CONSTW_HEADER_BAD_PASSWORD   /* a stored password byte not above the shift */
};
int ConstW_CheckHeader(const ConstWRecord *header, char passwordOut[CONSTW_PASSWORD_LEN + 1],
                       int16_t *countOut);

/* The names-table entry of a practice record: blank, decoded name, blank, zero. */
void ConstW_NameEntry(const ConstWRecord *cabinet, char out[CONSTW_NAME_ENTRY]);

/* The practice file opened for reading, shared with every workstation;
 * INVALID_HANDLE_VALUE (logged) when it cannot be opened. */
void *ConstW_OpenRead(const char *path);
/* Record n (0..9) from a handle of ConstW_OpenRead. */
int ConstW_ReadFrom(void *file, int n, ConstWRecord *out);

/* Record n (0..9) of the file at `path`. */
int ConstW_ReadAt(const char *path, int n, ConstWRecord *out);
int ConstW_WriteAt(const char *path, int n, const ConstWRecord *rec);

/* data folder + "CONST_W.DAT" into out; 0 when there is no data folder. */
int ConstW_Path(char *out, size_t size);

/* The practice file of the data folder, through the current-practice buffer. */
int ReadConstW(int n);                          /* record n into the current-practice buffer */
int ReadConstWInto(int n, void *buffer512);     /* 0 for a null buffer, without touching the file */
int WriteConstW(int n);                         /* the current-practice buffer to record n */
int IsCabinetCible(int n);  /* another practice carries the link mark and links to n */
int IsCabinetLie(int n);    /* practice n carries the link mark and a link */

/* Pure forms of the two link tests over the records of practices 1..count
 * (records[0] is practice 1). */
int ConstW_IsCible(const ConstWRecord *records, int count, int n);
int ConstW_IsLie(const ConstWRecord *records, int count, int n);

#endif

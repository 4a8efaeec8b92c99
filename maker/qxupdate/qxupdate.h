/* qxupdate.dll: the maker's update library (stand-in), loaded at run time by
 * full path from the program folder, entries by ordinal:
 *   ordinal 2  Qxupdate_MustRunUpdater(block, 1) -> nonzero when the maker's
 *              updater must replace the program now (the stand-in answers 0
 *              unless a test sets an answer)
 *   ordinal 1  Qxupdate_CheckUpdates(block, 5)   -> not used (the stand-in
 *              records the block)
 * Both take the parameter block by value. The stand-in never uses the
 * network, writes no file and starts no program.
 *
 * The parameter block and its holders are shared by the program and the
 * library: the layout below is fixed in the 32-bit build (1273 bytes; the
 * lists 8 bytes, the string 24). */
#ifndef MAKER_QXUPDATE_H
#define MAKER_QXUPDATE_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>

enum { QXUPDATE_ORD_CHECK = 1, QXUPDATE_ORD_MUST_RUN = 2 };

/* A text the block owns: up to 15 characters in place, longer ones on the
 * heap of the module that assigned them. */
class QxText {
 public:
  QxText() { Clear(); }
  QxText(const QxText &o) { Clear(); Assign(o.c_str()); }
  QxText &operator=(const QxText &o)
  {
    if (this != &o) {
      QxText copy(o);
      Swap(copy);
    }
    return *this;
  }
  ~QxText() { Free(); }
  void Assign(const char *text)
  {
    if (!text) text = "";
    size_t n = strlen(text);
    Free();
    if (n < sizeof u.small) {
      memcpy(u.small, text, n + 1);
      capacity_ = sizeof u.small - 1;
    } else {
      u.big = new char[n + 1];
      memcpy(u.big, text, n + 1);
      capacity_ = (uint32_t)n;
    }
    length_ = (uint32_t)n;
  }
  const char *c_str() const { return IsSmall() ? u.small : u.big; }
  uint32_t length() const { return length_; }

 private:
  union {
    char small[16];
    char *big;
  } u;
  uint32_t length_;
  uint32_t capacity_;
  bool IsSmall() const { return capacity_ < sizeof u.small; }
  void Clear()
  {
    memset(u.small, 0, sizeof u.small);
    length_ = 0;
    capacity_ = sizeof u.small - 1;
  }
  void Free()
  {
    if (!IsSmall()) delete[] u.big;
    Clear();
  }
  void Swap(QxText &o)
  {
    QxText *a = this, *b = &o;
    char tmp[sizeof *this];
    memcpy(tmp, (void *)a, sizeof tmp);
    memcpy((void *)a, (void *)b, sizeof tmp);
    memcpy((void *)b, tmp, sizeof tmp);
  }
};

/* A list of texts, in the order appended. */
class QxTextList {
 public:
  QxTextList() : items_(NULL), count_(0) {}
  QxTextList(const QxTextList &o) : items_(NULL), count_(0) { CopyFrom(o); }
  QxTextList &operator=(const QxTextList &o)
  {
    if (this != &o) {
      Free();
      CopyFrom(o);
    }
    return *this;
  }
  ~QxTextList() { Free(); }
  void Append(const char *text)
  {
    QxText *grown = new QxText[count_ + 1];
    for (int32_t i = 0; i < count_; i++) grown[i] = items_[i];
    grown[count_].Assign(text);
    delete[] items_;
    items_ = grown;
    count_++;
  }
  int32_t size() const { return count_; }
  const char *at(int32_t i) const { return i >= 0 && i < count_ ? items_[i].c_str() : NULL; }

 private:
  QxText *items_;
  int32_t count_;
  void Free()
  {
    delete[] items_;
    items_ = NULL;
    count_ = 0;
  }
  void CopyFrom(const QxTextList &o)
  {
    for (int32_t i = 0; i < o.count_; i++) Append(o.items_[i].c_str());
  }
};

#pragma pack(push, 1)
/* The update check's parameter block. Addresses point to texts that live at
 * least as long as the block; copying copies every field, the lists and the
 * string; destroying frees the string and the lists. */
struct UpdateThreadParams {
  DWORD processId;            /* 0 */
  HWND mainWnd;               /* 4: the main window; null at start-up until found */
  int32_t mode;               /* 8: 1 at start-up, 0 from the menu */
  int32_t zero12;             /* 12 */
  char updateText[260];       /* 16: configuration ordinal 1 */
  char dataDir[260];          /* 276: ordinal 13 */
  char programDir[260];       /* 536: ordinal 14 */
  const char *programVersion; /* 796: "3.39.47" */
  const char *installationKey;/* 800: ordinal 92 */
  const char *versionPart[3]; /* 804, 808, 812: the library version split at "." */
  const char *product;        /* 816: "Talvo" */
  const char *practice1;      /* 820: ordinal 18 of practice 1 */
  QxTextList servers;         /* 824: update server addresses, each ending "/" */
  QxTextList practices;       /* 832: ordinal 18 of practices 2..count */
  QxText news;                /* 840: the news page address */
  const char *customerCode;   /* 864: into the thread's copy of the settings block */
  int32_t zero868;            /* 868 */
  int32_t zero872;            /* 872 */
  int16_t practice;           /* 876: current practice */
  char settingsText[121];     /* 878: settings block 152, 120 characters */
  char unset999[4];           /* 999 */
  char postcode[6];           /* 1003: settings block 272, 5 characters */
  char unset1009[4];          /* 1009 */
  char town[31];              /* 1013: settings block 277, 30 characters */
  char unset1044[19];         /* 1044 */
  char practitionerText[129]; /* 1063: practice block 1, offset 512, 128 characters */
  char unset1192[21];         /* 1192 */
  char practiceText[19];      /* 1213: CONST_W.DAT practice 1, offset 150, 18 characters */
  char unset1232[11];         /* 1232 */
  char zero1243[28];          /* 1243 */
  int16_t zero1271;           /* 1271 */

  /* Created with the lists and the string empty, every other byte zero. */
  UpdateThreadParams()
  {
    memset((void *)this, 0, offsetof(UpdateThreadParams, servers));
    memset((void *)&customerCode, 0, sizeof *this - offsetof(UpdateThreadParams, customerCode));
  }
};
#pragma pack(pop)

static_assert(sizeof(QxText) == 24, "string holder");
#if !defined(_WIN64)
static_assert(sizeof(QxTextList) == 8, "list holder");
static_assert(sizeof(UpdateThreadParams) == 1273, "update block");
static_assert(offsetof(UpdateThreadParams, updateText) == 16, "update text");
static_assert(offsetof(UpdateThreadParams, dataDir) == 276, "data folder");
static_assert(offsetof(UpdateThreadParams, programDir) == 536, "program folder");
static_assert(offsetof(UpdateThreadParams, programVersion) == 796, "program version");
static_assert(offsetof(UpdateThreadParams, installationKey) == 800, "installation key");
static_assert(offsetof(UpdateThreadParams, versionPart) == 804, "version parts");
static_assert(offsetof(UpdateThreadParams, product) == 816, "product");
static_assert(offsetof(UpdateThreadParams, practice1) == 820, "practice 1");
static_assert(offsetof(UpdateThreadParams, servers) == 824, "servers");
static_assert(offsetof(UpdateThreadParams, practices) == 832, "practices");
static_assert(offsetof(UpdateThreadParams, news) == 840, "news");
static_assert(offsetof(UpdateThreadParams, customerCode) == 864, "customer code");
static_assert(offsetof(UpdateThreadParams, practice) == 876, "practice");
static_assert(offsetof(UpdateThreadParams, settingsText) == 878, "settings text");
static_assert(offsetof(UpdateThreadParams, postcode) == 1003, "postcode");
static_assert(offsetof(UpdateThreadParams, town) == 1013, "town");
static_assert(offsetof(UpdateThreadParams, practitionerText) == 1063, "practitioner text");
static_assert(offsetof(UpdateThreadParams, practiceText) == 1213, "practice text");
static_assert(offsetof(UpdateThreadParams, zero1243) == 1243, "zeros");
static_assert(offsetof(UpdateThreadParams, zero1271) == 1271, "last word");
#endif

typedef int(__stdcall *QxupdateMustRunProc)(UpdateThreadParams block, int what);
typedef int(__stdcall *QxupdateCheckProc)(UpdateThreadParams block, int what);

/* ---- The stand-in's test entries (by name) ---- */

/* What one entry call received, the addresses read as texts. */
struct QxupdateCall {
  int entry, what;
  DWORD processId;
  HWND mainWnd;
  int mode;
  char updateText[260], dataDir[260], programDir[260];
  char programVersion[32], installationKey[64], versionPart[3][16], product[16], practice1[64];
  int serverCount, practiceCount;
  char servers[51][264];
  char practices[9][64];
  char news[264];
  char customerCode[32];
  int practice;
  char settingsText[121], postcode[6], town[31], practitionerText[129], practiceText[19];
  int zerosClear; /* every field the block keeps at zero was zero */
};

/* "Qxupdate_SetAnswerForTest": what entry 2 answers from now on (0 at load). */
typedef void(__stdcall *QxupdateSetAnswerProc)(int answer);
/* "Qxupdate_CallsForTest": the number of recorded calls; with `out`, call
 * `index` copied there. "Qxupdate_ResetForTest" forgets them. */
typedef int(__stdcall *QxupdateCallsProc)(int index, QxupdateCall *out);
typedef void(__stdcall *QxupdateResetProc)(void);

#endif

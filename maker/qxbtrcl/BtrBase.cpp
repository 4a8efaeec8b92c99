/* Temporary body of the record-class library: every operation answers that
 * the table is not open, so callers link and fail safely. The engine replaces it. */
#include "maker/qxbtrcl/BtrBase.h"

#include <string.h>

BtrBase::BtrBase(HWND owner, const BtrFileSpec *spec)
    : RecLen(0), pRec(nullptr), KeyNum(0), spec_(spec), owner_(owner), file_(nullptr), hRec_(nullptr),
      position_(0), currency_(nullptr)
{
  memset(KeyBuf, 0, sizeof KeyBuf);
  path_[0] = 0;
}
BtrBase::~BtrBase() {}
long BtrBase::BtrLastEnreg() { return 0; }
int BtrBase::Reserve2() { return 0; }
int BtrBase::Cree() { return B_TABLE_NOT_OPEN; }
int BtrBase::InitCreation() { return 0; }
int BtrBase::AfficheErreur(int) { return 0; }
int BtrBase::Index(int, int, int) { return B_TABLE_NOT_OPEN; }
int BtrBase::IndexLen(int, int, int, int) { return B_TABLE_NOT_OPEN; }
int BtrBase::Open(int, int) { return B_TABLE_NOT_OPEN; }
int BtrBase::IsOpen() const { return 0; }
const char *BtrBase::FilePath() const { return path_; }
int BtrBase::GrowRecord(size_t) { return 0; }

int BtrRawCall(int, void *, void *, uint16_t *, void *, int) { return B_TABLE_NOT_OPEN; }
void WriteLogCIndxEntete(const char *) {}
void WriteLogCIndxTxt(const char *) {}
void WriteLogCIndxDatas(const void *) {}
void WriteLogCIndxDatas_cli3(const void *) {}
int SupprimeAttest(HWND, long) { return 0; }

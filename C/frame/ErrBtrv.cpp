/* The record-operation report: waiting for the string table and the box. */
#include "C/frame/ErrBtrv.h"

#include "C/frame/Log.h"
#include "C/frame/Pending.h"

int ErrBtrv(int status, const char *fileFormat)
{
  TALVO_PENDING("ErrBtrv");
  LOG(ERROR) << "ErrBtrv : Error with Btrieve operation : " << status << " " << (fileFormat ? fileFormat : "");
  return 1;
}

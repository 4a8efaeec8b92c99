/* Temporary bodies of the image store's later parts: the folder watches and
 * the 3D exams' information file. */
#include "C/imaging/store/Exams3D.h"
#include "C/imaging/store/FolderWatch.h"

#include "C/frame/Pending.h"

int StartFolderWatch(void) { return TALVO_PENDING("StartFolderWatch"); }
int StopFolderWatch(void) { return TALVO_PENDING("StopFolderWatch"); }
int ReadExamInfo(const char *, void *, void *) { return TALVO_PENDING("ReadExamInfo"); }
int ReadExamDepth(const char *) { return TALVO_PENDING("ReadExamDepth"); }

/* The record-operation report: heading (status and the file's full path),
 * a blank line, the status's own explanation; logged, then shown in a
 * task-modal stop box. */
#include "C/frame/ErrBtrv.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "C/frame/Log.h"
#include "C/frame/ResStrings.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/BtrieveIds.h"

enum { kPathMax = 259, kStringMax = 127, kMessageMax = 511 };

/* The path from the caller's format: the data folder takes the place of the
 * first %s; the rest is copied as it stands, so that no part of a file name
 * is ever read as a format. */
static void BuildPath(const char *format, char *path)
{
  const char *dir = Vizova_DataDir();
  if (!dir) dir = "";
  std::string out;
  const char *at = strstr(format, "%s");
  if (at) {
    out.assign(format, (size_t)(at - format));
    out += dir;
    out += at + 2;
  } else {
    out = format;
  }
  snprintf(path, kPathMax + 1, "%s", out.c_str());
}

/* The message of ErrBtrv, for the box and the log (buffer of kMessageMax + 1). */
static void BuildMessage(int status, const char *format, char *message)
{
  char head[kStringMax + 1];
  char path[kPathMax + 1];
  char text[kStringMax + 1];
  if (format) {
    BuildPath(format, path);
    LoadResString(IDS_BTR_ERREUR_FICHIER, head, sizeof head);
    snprintf(message, kMessageMax + 1, head, status, path);
  } else {
    LoadResString(IDS_BTR_ERREUR, head, sizeof head);
    snprintf(message, kMessageMax + 1, head, status);
  }
  size_t n = strlen(message);
  snprintf(message + n, kMessageMax + 1 - n, "\r\n\r\n");
  n = strlen(message);
  text[0] = 0;
  if (status >= 0 && status <= 0xFFFF - IDS_BTR_STATUT)
    LoadResString((UINT)(IDS_BTR_STATUT + status), text, sizeof text);
  snprintf(message + n, kMessageMax + 1 - n, "%s", text);
}

void ErrBtrvTexte(int status, const char *fileFormat, char *out, size_t n)
{
  char message[kMessageMax + 1];
  BuildMessage(status, fileFormat, message);
  if (n) snprintf(out, n, "%s", message);
}

int ErrBtrv(int status, const char *fileFormat)
{
  char message[kMessageMax + 1];
  BuildMessage(status, fileFormat, message);
  LOG(ERROR) << "ErrBtrv : Error with Btrieve operation : " << message;
  QxMsg_Box(NULL, message, NULL, MB_TASKMODAL | MB_ICONSTOP, 0);
  return 1;
}

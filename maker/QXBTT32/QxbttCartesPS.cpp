/* Practitioner cards read by practice, the funds' agreements and the card
 * readers' set-up: this installation has no card reader, so no card is ever
 * read and nothing is shown. */
#include "maker/QXBTT32/QXBTT32.h"

TableCPSReadByCabinet *TableCPSReadByCabinet::getInstance(void)
{
  static TableCPSReadByCabinet table;
  return &table;
}

bool TableCPSReadByCabinet::IsCPSRead(int) { return false; }

bool TableCPSReadByCabinet::RelireCPS(HWND, int) { return false; }

int GetAllConventions(HWND, int) { return 0; }

int CallLecteursPCSCConfigDlg(HWND) { return 0; }

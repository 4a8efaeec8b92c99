/* Temporary bodies of the history window's set-up: not built yet. */
#include "C/care/HistoDessin.h"

#include "C/frame/Pending.h"

int InitFenetreHisto(HWND, RECT *) { return TALVO_PENDING("InitFenetreHisto"); }

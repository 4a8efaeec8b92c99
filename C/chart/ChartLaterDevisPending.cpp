/* Temporary bodies of the later chart parts the quotes call (ChartLaterDevis.h). */
#include "C/chart/ChartLaterDevis.h"

#include "C/frame/Pending.h"

INT_PTR CALLBACK StyleActe_Dialog(HWND, UINT msg, WPARAM, LPARAM) { return TALVO_PENDING_ARG("StyleActe_Dialog", (long long)msg); }

/* The patient's accounting block: no accounting module here. */
#include "maker/QXGEST32/QXGEST32.h"

int Qxgest_BlocComptable(HWND, void *) { return 0; }

/* The message-box library's script, shared by its kinds of box. Not part of
 * the library's interface. */
#ifndef MAKER_QX_MSGEX_QXMSGSCRIPT_H
#define MAKER_QX_MSGEX_QXMSGSCRIPT_H

#include "maker/qx_msgex/qx_msgex.h"

/* While a script runs or the guard is on, the box takes its answer from the
 * script (recorded) or is refused: answers 1 with *answer set. Otherwise 0:
 * the caller shows the box. */
int QxMsgScript_Take(const QxMsgShown &box, int *answer);

#endif

/* The chart's use of the drawing library: its binding (C/frame/Qschm.h)
 * and the walk along an arch, which reads tooth numbers as the chart state
 * decodes them. */
#ifndef CHART_QSCHM_H
#define CHART_QSCHM_H

#include "C/frame/Qschm.h"

/* The walk along an arch with #13 from FDI `de` to `a` (both included, `de`
 * first): calls fn for every position reached (a step that gives no
 * position adds nothing and the walk goes on; it stops at `a` or when the
 * library answers no tooth). Answers the number of positions. */
int QschmWalkArch(int de, int a, void (*fn)(int q, int t, void *ctx), void *ctx);

#endif

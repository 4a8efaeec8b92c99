/* A client point of a schema child on the tooth (q, t): the first point of
 * a grid that the chart's own hit test puts on it; (-1, -1) when none. The
 * act-entry tests and the act-entry benchmark press there. */
#ifndef TESTS_CHART_POINTDENT_H
#define TESTS_CHART_POINTDENT_H

#include <windows.h>

#include "C/chart/EtatSchema.h"

inline POINT PointSurDent(HWND schema, int q, int t)
{
  RECT c;
  GetClientRect(schema, &c);
  for (int y = 2; y < c.bottom; y += 3)
    for (int x = 2; x < c.right; x += 3)
      if (TrouveDentPoint(schema, x, y) && GetEtatSchema()->PositionSurvolee.quadrant == q &&
          GetEtatSchema()->PositionSurvolee.dent == t)
        return POINT{x, y};
  return POINT{-1, -1};
}

#endif

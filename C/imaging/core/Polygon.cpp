/* Integer polygon geometry in tenths of a degree. */
#include "C/imaging/core/Polygon.h"

#include <math.h>

int PointAngle(int x0, int y0, int x1, int y1)
{
  int dx = x1 - x0, dy = y1 - y0;
  if (dx == 0 && dy == 0) dx = dy = 1;
  return (int)((atan2((double)dy, (double)dx) - 1.5707963) * 57.3 * 10.0);
}

int RotatePolygon(POINT *points, int n, int cx, int cy, int angle)
{
  if (!points || n < 1) return 1;
  double r = angle / 573.0, c = cos(r), s = sin(r);
  for (int i = 0; i < n - 1; ++i) {
    double x = points[i].x - cx, y = points[i].y - cy;
    points[i].x = cx + (LONG)(x * c - y * s);
    points[i].y = cy + (LONG)(x * s + y * c);
  }
  points[n - 1] = points[0];
  return 1;
}

void PolygonBounds(const POINT *points, int n, RECT *rect)
{
  if (!rect) return;
  *rect = RECT{32767, 32767, -32767, -32767};
  for (int i = 0; points && i < n; ++i) {
    if (points[i].x < rect->left) rect->left = points[i].x;
    if (points[i].x > rect->right) rect->right = points[i].x;
    if (points[i].y < rect->top) rect->top = points[i].y;
    if (points[i].y > rect->bottom) rect->bottom = points[i].y;
  }
}

/* +1 when Q lies on the one side of AB, -1 on the other or on the line. */
static int Side(long long qx, long long qy, long long ax, long long ay, long long bx, long long by)
{
  return (qx - ax) * (by - ay) < (qy - ay) * (bx - ax) ? 1 : -1;
}

int SegmentsCross(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
  if (Side(x3, y3, x1, y1, x2, y2) * Side(x4, y4, x1, y1, x2, y2) >= 0) return 0;
  return Side(x1, y1, x3, y3, x4, y4) * Side(x2, y2, x3, y3, x4, y4) < 0 ? 1 : 0;
}

int PointInPolygon(const POINT *points, int n, int x, int y, const RECT *rect)
{
  if (!points || n < 1) return 0;
  RECT bounds;
  if (!rect) {
    PolygonBounds(points, n, &bounds);
    rect = &bounds;
  }
  POINT p = {x, y};
  if (!PtInRect(rect, p)) return 0;
  int crossings = 0;
  for (int i = 0; i + 1 < n; ++i)
    crossings += SegmentsCross(x, y, 32767, y, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
  crossings += SegmentsCross(x, y, 32767, y, points[n - 1].x, points[n - 1].y, points[0].x, points[0].y);
  return crossings & 1;
}

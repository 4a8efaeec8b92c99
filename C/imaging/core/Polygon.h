/* Integer geometry on point arrays (the implant outlines): the direction of
 * a point, turning a closed polygon, its bounds, inside tests and segment
 * crossings. Angles in tenths of a degree; y grows downwards. */
#ifndef IMAGING_CORE_POLYGON_H
#define IMAGING_CORE_POLYGON_H

#include <windows.h>

/* The direction of (x1, y1) seen from (x0, y0): 0 straight below, -900 to
 * the right; two equal points count as (1, 1). */
int PointAngle(int x0, int y0, int x1, int y1);
/* Turns the first n - 1 points around (cx, cy) (a positive angle clockwise
 * on the screen) and sets the last equal to the new first; 1. */
int RotatePolygon(POINT *points, int n, int cx, int cy, int angle);
/* The box of the n points; for n = 0 (32767, 32767, -32767, -32767). */
void PolygonBounds(const POINT *points, int n, RECT *rect);
/* 1 when (x, y) lies in `rect` (else the polygon's bounds; right and bottom
 * edges excluded) and inside the polygon by the even-odd rule. */
int PointInPolygon(const POINT *points, int n, int x, int y, const RECT *rect);
/* 1 when P3 and P4 lie strictly on opposite sides of P1P2 and P1 and P2
 * strictly on opposite sides of P3P4 (a point on a line counts as one side). */
int SegmentsCross(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

#endif

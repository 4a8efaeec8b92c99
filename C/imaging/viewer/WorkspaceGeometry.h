/* The workspace's size arithmetic, apart from any window: the content size
 * a display mode shows, the outer size that holds it, the aspect rule of a
 * user's resize, the panes' rectangles, the scroll ranges, the position
 * sections, the sizing hit codes, the default image size, and the turns and
 * stored kind of a new acquisition. The window code (WorkspaceLayout.cpp,
 * WorkspaceArrival.cpp) reads the windows and hands the numbers here. */
#ifndef IMAGING_VIEWER_WORKSPACEGEOMETRY_H
#define IMAGING_VIEWER_WORKSPACEGEOMETRY_H

#include <windows.h>

struct WsSize {
  int w, h;
};

/* Pictures at most this wide (or tall) are the small sensor images. */
enum { WS_SMALL_SIDE = 260, WS_SMALL_W = 384, WS_SMALL_H = 480 };

/* Both sides times 384/260 when either is at most 260. */
WsSize ScaleSmallImage(WsSize s);
/* The longer side as the width. */
WsSize LandscapeOf(WsSize s);

/* What a mode shows: the current picture (the workspace picture while one
 * waits) and the panes' pictures: mode 1 panes[0] 190 and panes[1] 191,
 * mode 2 panes[0..3] 801 to 804; hasImage tells a pane's own picture from
 * the default size it reports. */
struct WsContent {
  int mode;
  WsSize current;
  WsSize panes[4];
  bool hasImage[4];
  bool stacked;
  bool equalSize;
};

/* The content size the window is fitted to (FitWorkspaceWindow). */
WsSize FitContentSize(const WsContent &c);
/* The content size whose aspect a user's resize keeps (SizeWorkspaceByAspect);
 * {0, 0} when there is none. */
WsSize AspectContentSize(const WsContent &c);
/* The mode 1 and mode 2 content the panes are shared by (LayoutWorkspacePanes). */
WsSize LayoutContentSize(const WsContent &c);

/* The system measures the sizing works with. */
struct WsMetrics {
  int frameW, frameH;          /* SM_CXFRAME, SM_CYFRAME */
  int caption;                 /* the height of caption control 104 */
  int vscrollW, hscrollH;      /* SM_CXVSCROLL, SM_CYHSCROLL */
  int iconW, iconH;            /* SM_CXICON, SM_CYICON */
  RECT screen;                 /* the screen (FitWorkspaceWindow) */
  RECT workArea;               /* SPI_GETWORKAREA (the aspect rule) */
};

/* FitWorkspaceWindow's outer size: for `content` (with `image` the picture's
 * own size, for the scroll bars when fit is off) at the window's `left` and
 * `top`; with swap, the old outer size turned a quarter. */
WsSize FitOuterSize(WsSize content, WsSize image, bool fit, bool swap, WsSize oldOuter, int left, int top, const WsMetrics &m);

/* A resize the user asks for: the window's present outer size and the one
 * asked, the content, the overheads of the mode, the sizing-edge flag, a
 * small single image (capped at 384 × 480 of content); the answer is the
 * outer size to take, {0, 0} when nothing changes. */
struct WsAspectRequest {
  WsSize present, asked;
  WsSize content;
  int overheadW, overheadH;
  bool sizingEdge;
  bool smallSingle;
  int left, top;
};
WsSize ApplyAspectRule(const WsAspectRequest &r, const WsMetrics &m);
/* The vertical overhead of a mode: caption + 2 frames, one more caption in
 * mode 2 and in a stacked comparison. */
int AspectOverheadH(int mode, bool stacked, const WsMetrics &m);

/* The panes' rectangles (client coordinates) for a client of cw × ch:
 * [0] 200, [1] 190, [2] 191, [3..6] 801 to 804. */
struct WsPaneRects {
  RECT pane[7];
};
WsPaneRects LayoutPanes(const WsContent &c, int cw, int ch, int caption);
/* The client area with fit off shrunk to the content (`small`: the default
 * size stands for a small picture; hasV/hasH: the pane has that range). */
WsSize ShrinkClientToContent(int cw, int ch, int caption, WsSize content, bool hasV, bool hasH, bool small, const WsMetrics &m);

/* Scroll maxima of a picture in a client area: 0 with fit on or when it fits. */
void ScrollMaxima(WsSize image, WsSize client, bool fit, int *hMax, int *vMax);

/* The profile section of the workspace's position. */
const char *WorkspacePositionSection(int mode, bool stacked, bool panoramic, bool landscape);

/* Non-client hit code of a sizing border: 13 16 10 / 14 17 11 / 12 15 2;
 * 0 outside or for an empty rectangle. fx, fy: twice the frame sizes. */
int SizingHitCode(const RECT &r, int x, int y, int fx, int fy);

/* The size a pane takes without a picture: the workspace picture's when both
 * sides exceed 260, else 2505 × 1536 in a stacked comparison, else by the
 * sensor model (unless the workspace picture is 160 wide), else 384 × 480. */
WsSize DefaultImageSizeFor(WsSize workPicture, bool stacked, int sensorModel);

/* The turns of a new acquisition by the current quadrant (0..3; another
 * value: none) and the program options. */
struct WsAcqOptions {
  bool arcsup, arcinf, mirrorLeft, mirrorRight;   /* "arcsup", "arcinf", "MesDDisGauche", "MesDDisDroite" */
};
void ArrivalTurns(int quadrant, const WsAcqOptions &o, int *halfTurn, int *mirror);
/* 0 for a bridge's picture (acquisition state nonzero), else 1, or 2 with
 * check box 121 of the acquisition panel. */
int ArrivalTurnMode(int acquisitionState, bool portraitToLandscape);
/* The workspace picture turns a quarter to meet the pane's orientation. */
bool ArrivalNeedsQuarterTurn(int mode, WsSize work, bool paneHasPicture, WsSize pane, bool panoramicAcquisition);
/* The record the last store added (array, index) and that array's count. */
struct WsAddedRecord {
  HGLOBAL array;
  int index;
  int count;
};
/* The store made a record of its own: one added since `before`, which the
 * store made the current X-ray (selArray, selIndex). A store that reports
 * success without adding one made nothing to show. */
bool StoreMadeRecord(const WsAddedRecord &before, const WsAddedRecord &after, HGLOBAL selArray, int selIndex);
/* The kind a new image is stored as. */
int StoredRadioKind(bool panoramicAcquisition, int sensorModel, int captureCard, int singleFrame);

#endif

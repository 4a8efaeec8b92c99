/* One image pane (control 200 of a stand-in workspace, 400 x 300 client
 * pixels, with scroll bars) showing general X-ray 0 of a given size. */
#ifndef TESTS_IMAGING_VIEWER_PANEFIXTURE_H
#define TESTS_IMAGING_VIEWER_PANEFIXTURE_H

#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "tests/imaging/viewer/RadioFixtures.h"

#include <string.h>

/* Gives tests a pane with a known client area and an X-ray to show in it. SetUp builds the windows
   and registers the parent as the module's workspace; Show then appends an X-ray to the general
   array and attaches it to the pane. Record reads the newest entry, so it needs a Show before it,
   and after a second Show it returns the second X-ray. */
class PaneTest : public RadioModuleTest {
protected:
  HWND workspace = NULL, pane = NULL;
  RadioModuleState *s = NULL;
  void SetUp() override
  {
    RadioModuleTest::SetUp();
    s = GetRadioModuleState();
    workspace = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 600, 500, NULL, NULL, NULL, NULL);
    pane = CreateWindowA("STATIC", "", WS_CHILD | WS_HSCROLL | WS_VSCROLL, 0, 0, 10, 10, workspace, (HMENU)200, NULL, NULL);
    RECT want = {0, 0, 400, 300};
    AdjustWindowRectEx(&want, WS_CHILD | WS_HSCROLL | WS_VSCROLL, FALSE, 0);
    RECT c;
    SetWindowPos(pane, NULL, 0, 0, 400, 300, SWP_NOZORDER);
    GetClientRect(pane, &c);
    /* Borders and scroll bars take part of the first 400 x 300, so the shortfall is added: a
       client area of 383 x 283 leads to a window of 417 x 317. */
    SetWindowPos(pane, NULL, 0, 0, 400 + (400 - c.right), 300 + (300 - c.bottom), SWP_NOZORDER);
    s->workspaceWnd = workspace;
  }
  void TearDown() override
  {
    DestroyWindow(workspace);
    RadioModuleTest::TearDown();
  }
  /* The pane shows a w x h X-ray with a resolution or none. */
  void Show(int w, int h, bool resolution = true)
  {
    RadioInfo r = {};
    StampRadioInfo(&r);
    memcpy(r.name, "005", 3);
    r.gamma = 100;
    RadioHandles hd = {};
    hd.image = DibCreate(w, h, 8);
    if (resolution) {
      BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(hd.image);
      /* At 10000 pixels per metre one pixel is 0.1 mm. */
      bi->biXPelsPerMeter = bi->biYPelsPerMeter = 10000;
      GlobalUnlock(hd.image);
    }
    ASSERT_TRUE(RadioArrayAppend(s->radioGeneral, &r, &hd));
    ASSERT_EQ(1, SetImageWindowRadio(pane, s->radioGeneral.records, s->radioGeneral.count - 1));
  }
  void Scroll(int x, int y)
  {
    /* The ranges come first, since a position beyond the current range would be cut to it. */
    SetScrollRange(pane, SB_HORZ, 0, 1000, FALSE);
    SetScrollRange(pane, SB_VERT, 0, 1000, FALSE);
    SetScrollPos(pane, SB_HORZ, x, FALSE);
    SetScrollPos(pane, SB_VERT, y, FALSE);
  }
  RadioInfo Record()
  {
    RadioRecordLock l(s->radioGeneral.records, s->radioGeneral.count - 1);
    /* The record is copied out before the lock ends, so the caller holds no pointer into the
       array. */
    return *l.Get();
  }
};

#endif

/* The main panes in the window order: the one the user last brought up
 * (the highest in the z-order) answers the keyboard and gets the focus. */
#include "C/shell/MainServices.h"

#include "C/frame/AppHandles.h"

namespace {

/* The care history, the tooth chart, the observations and the two scan
 * viewers, in the order the focus looks for them. */
const AppPane kPanes[] = {APP_PANE_HISTO, APP_PANE_SCHEMA, APP_PANE_OBSERV, APP_PANE_SCAN1, APP_PANE_SCAN2};

bool IsMainPane(HWND w)
{
  if (!w) return false;
  for (AppPane p : kPanes)
    if (GetAppHandles()->hPanes[p] == w) return true;
  return false;
}

/* The highest main pane from `from` down to the main window, null when none. */
HWND TopPaneFrom(HWND from, HWND main)
{
  for (HWND w = from; w && w != main; w = GetWindow(w, GW_HWNDNEXT))
    if (IsMainPane(w)) return w;
  return NULL;
}

}  // namespace

HWND GetActiveMainPane(void)
{
  HWND main = GetAppHandles()->hMainWnd;
  if (!main) return NULL;
  HWND pane = TopPaneFrom(GetWindow(main, GW_HWNDFIRST), main);
  return pane ? pane : GetLastActivePopup(main);
}

void FocusPremierPanneau(void)
{
  AppHandlesT *app = GetAppHandles();
  HWND main = app->hMainWnd, start = NULL;
  for (AppPane p : kPanes)
    if (!start && app->hPanes[p] && IsWindow(app->hPanes[p])) start = app->hPanes[p];
  if (!start) {
    if (main) SetFocus(main);
    return;
  }
  HWND w = start;
  for (HWND prev = GetWindow(w, GW_HWNDPREV); prev && prev != main; prev = GetWindow(w, GW_HWNDPREV)) w = prev;
  HWND pane = TopPaneFrom(w, main);
  if (pane) SetFocus(pane);
}

/* The main window's keys: the letters and control characters it receives
 * (WM_CHAR, and WM_MENUCHAR while a menu is open) and its function and
 * editing keys (WM_KEYDOWN), each turned into a command posted to the main
 * window or a press of the toolbar button that stands for it. The two key
 * tables are data in MainKeys.cpp; the accelerator table of the main window
 * takes none of their keys, and the message loop hands those typed on the
 * main window's controls to the main window, so that every one reaches
 * these functions. */
#ifndef FRAME_SHELL_MAINKEYS_H
#define FRAME_SHELL_MAINKEYS_H

#include <windows.h>

/* A character typed in the main window (lp 0 for WM_MENUCHAR). Nothing while
 * the main window is disabled. Answers 0x10000 when the key closes a menu
 * (a button pressed, the menu bar opened), else 0. */
LRESULT OnMainChar(HWND mainWnd, WPARAM ch, LPARAM lp);
/* A key pressed in the main window; the Ctrl state is GetKeyState's. Nothing
 * while the main window is disabled. Answers 0. */
LRESULT OnMainKeyDown(HWND mainWnd, WPARAM vk, LPARAM lp);
/* A keyboard command shown as a click: BM_SETSTATE 1 posted to control `id`
 * when it exists, WM_COMMAND `id` posted to the main window, then
 * BM_SETSTATE 0 to the control. */
void PressMainButton(HWND mainWnd, int id);
/* 1 when the main window takes this key message: WM_KEYDOWN of a key of
 * OnMainKeyDown's table, WM_CHAR of a character of OnMainChar's. The message
 * loop hands such a message to the main window when it was sent to one of
 * the main window's own controls (the toolbar button that has the focus). */
int IsMainWindowKey(UINT msg, WPARAM key);

/* What the keys do besides commands; the tests record them. */
struct MainKeyActions {
  int (*switchFicheTab)(BOOL next);
  void (*showCartesLues)(int mode);
  void (*refreshCartesLues)(int flag);
};
/* Replaces the actions (null: the program's own). */
void SetMainKeyActions(const MainKeyActions *actions);

#endif

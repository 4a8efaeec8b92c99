/* Window placements and saved rectangles. Both are kept in the workstation's
 * own profile (each workstation has its own screens), as the text
 * "%d, %d, %d, %d, %d": state, left, top, right, bottom in screen
 * coordinates. A window's placement is key "Position" of the window's own
 * section; for a maximised window the text is state, -1, -1, left, top.
 * A saved rectangle uses any section and key, with state 0. */
#ifndef FRAME_WINDOWPOS_H
#define FRAME_WINDOWPOS_H

#include <windows.h>

/* Reads a placement text: the first number is the state (1 when the text
 * has none), the next four replace rect's left, top, right and bottom as far
 * as the text has numbers. Answers how many numbers were read (0..5). */
int ParsePlacementText(const char *text, int *state, RECT *rect);

/* The five-number text of state and rect into out (size bytes). */
void FormatPlacementText(int state, const RECT *rect, char *out, int size);

/* Writes "Position" of `section`: state and the window's rectangle, or
 * state, -1, -1, left, top when it is maximised. Answers the profile's result. */
int SaveWindowPosition(HWND window, const char *section, int state);

/* Moves the window to its saved place (a window without a sizing frame keeps
 * its size) and answers the saved state; 0, nothing done, when none is
 * saved; 1 when the saved place is the present one. A maximised placement
 * moves nothing: the caller shows the window with the state answered. */
int RestoreWindowPosition(HWND window, const char *section);

/* Like RestoreWindowPosition, but the saved size applies to any window, and
 * the answer is 0 when the saved place is the present one. */
int RestoreWindowRect(HWND window, const char *section);

/* Writes rect under `key` of `section` with state 0. Answers the profile's result. */
int WriteProfileRect(const char *section, const char *key, const RECT *rect);

/* Fills rect from the saved text (its state skipped). Answers 1 when the key
 * exists (rect unchanged when the text has no number or equals rect), else 0. */
int ReadProfileRect(const char *section, const char *key, RECT *rect);

/* Saves the dropped-down rectangle of combo box `item` of `dialog`, its bottom
 * clipped to the screen height; nothing (answer 0) when it is empty. */
int SaveComboDropRect(HWND dialog, int item, const char *section, const char *key);

/* Sets the drop-down height of combo box `item` to the saved rectangle's
 * height. Answers 1 when done, 0 when nothing is saved or it is empty. */
int RestoreComboDropHeight(HWND dialog, int item, const char *section, const char *key);

#endif

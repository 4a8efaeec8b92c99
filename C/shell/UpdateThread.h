/* The update and news thread and the named events shared with the maker's
 * updater. Start-up calls StartUpdateCheck; the main window's show sets the
 * start event that a waiting update thread is released by. */
#ifndef FRAME_SHELL_UPDATETHREAD_H
#define FRAME_SHELL_UPDATETHREAD_H

/* Creates "QX_MainProgramStartEvent" and "QX_WaitForUpdater" and starts the
 * update thread. 0 when the updater is about to replace the program (COM
 * and the application module are then released). */
int StartUpdateCheck(void);
/* Sets "QX_MainProgramStartEvent". */
void SignalMainProgramStart(void);

#endif

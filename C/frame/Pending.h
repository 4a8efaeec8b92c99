/* The one marker for a function that a later part of the system defines but
 * that earlier code must already call. Such a function is declared in the
 * header of the subsystem that will own it, and its temporary body is
 *
 *     int RadioModuleInit(void) { return TALVO_PENDING("RadioModuleInit"); }
 *
 * TALVO_PENDING logs "<name> : not built yet" at warning level once per name
 * and answers 0 (failure), so nothing mistakes it for done.
 * `grep -rn TALVO_PENDING C CX` lists every one still waiting. */
#ifndef FRAME_PENDING_H
#define FRAME_PENDING_H

int TalvoPendingCall(const char *name);
#define TALVO_PENDING(name) TalvoPendingCall(name)

#endif

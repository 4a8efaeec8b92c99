/* Forwarders to the SMS reminders module "qxsms.dll" (OptionalModules.h):
 * each fills the table on first use and answers 0 (or does nothing) when
 * the module or its entry is missing; the arguments go on unchanged. The
 * number in a name is the entry's ordinal. */
#ifndef FRAME_SMSAPI_H
#define FRAME_SMSAPI_H

#include <windows.h>
#include <stdint.h>

/* Entry 20, kept once nonzero: the module is there and ready. */
int IsSmsApiAvailable(void);
/* 21: nonzero when SMS reminders are on for the practice. */
int SmsIsActifCabinet(int practice);
/* 22: the practice's switch (practice sheet save). */
void SmsSetActifCabinet(int practice, int on);
/* 23: the module's settings of the practice (practice sheet button 102). */
void SmsConfigCabinet(HWND window, int practice);
/* 24: the patient's appointments into `appointments` (an 8-bit answer). */
int SmsApi24(HWND window, int32_t patient, void *appointments, const void *clientRecord);
/* 25: an appointment of the patient list changed. */
void SmsApi25(HWND window, int practice, int32_t patient, const void *record, int32_t date, int32_t time,
              int32_t minusOne, int32_t zero);
/* 26: the SMS rule of the patient page was saved. */
int SmsApi26(HWND window, int station, int32_t patient, int value);
/* 27: the SMS dialog of the patient (commands 350 and 1230). */
int SmsApi27(HWND mainWnd, int value, int station, int32_t patient, const void *clientRecord);
/* 28: command 1632 (window, practice, then four zeros). */
int SmsApi28(HWND mainWnd, int practice, int r1, int r2, int r3, int r4);
/* 29: the reminders of a removed appointment are cancelled (day buffer,
 * main window, practice, patient, 0, day number, time, chair). */
void SmsApi29(void *dayBuffer, HWND mainWnd, int practice, int32_t patient, int32_t zero, int32_t day,
              int32_t time, int32_t chair);
/* 30: the workstation's text into `out` (the callers hand the text only). */
int SmsApi30(char *out);
/* 34: the second state value of the SMS menu items. */
int SmsApi34(int practice);
/* 38: with flag 0, nonzero when the appointment (an 11-byte record) has
 * reminders; a last call with a zero record and flag 1 ends the series. */
int SmsApi38(HWND window, const void *appointment, int flag);
/* 39: command 1229 and the rule save of the patient page. */
int SmsApi39(HWND mainWnd, int32_t patient, int flag);
/* 40: after a patient save with SMS on. */
int SmsApi40(HWND window, const char *what, int32_t patient, const void *clientRecord);
/* 42: command 1637. */
int SmsApi42(HWND mainWnd);
/* 44: the program stops. Never fills the table: nothing while it does not exist. */
void SmsApi44(void);
/* 46: patient deletion (nine values). */
void SmsApi46(INT_PTR a1, INT_PTR a2, INT_PTR a3, INT_PTR a4, INT_PTR a5, INT_PTR a6, INT_PTR a7, INT_PTR a8,
              INT_PTR a9);
/* 47: 1 when the appointment (11-byte record) has reminder data (main
 * window, record, work buffer, 1). */
int SmsApi47(HWND mainWnd, const void *appointment, void *work, int32_t one);
/* 49: start-up, always (1: the module may send). */
void SmsApi49(int enable);
/* The shut-down's call of the family; it does nothing. */
void TermSmsApi(void);

#endif

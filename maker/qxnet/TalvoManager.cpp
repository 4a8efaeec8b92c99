/* The managed-service manager of the network library (stand-in): the
 * services run, the start-up picture is a plain popup of its own class. */
#include "maker/qxnet/qxnet.h"

#include <string.h>

#include <vector>

namespace {

// Stands in for the manager inside the process and keeps a record of what the program tells it.
// GetTalvoManager hands out one static object; its virtual methods either give fixed answers,
// manage two plain windows, or append to one of two logs. Patient creations, updates and deletions
// go to g_notifications, while the slots that pass through RecordCall go to g_calls. The Qxnet_
// functions at the end read or clear those logs, set the answers, and reach the registered sink
// and status callback. Nothing here takes a lock.
std::vector<QxnetNotification> g_notifications;
std::vector<QxnetCall> g_calls;
bool g_notificationAnswer;
bool g_noManager;

// A non-null copy must have at least sizeof call.copy (16) readable bytes, since that many are
// always taken. With null the copy stays all zeros.
void RecordCall(int slot, INT_PTR a, INT_PTR b, INT_PTR c, const void *copy = NULL)
{
  QxnetCall call = {slot, a, b, c, {}};
  if (copy) memcpy(call.copy, copy, sizeof call.copy);
  g_calls.push_back(call);
}

const char kPictureClass[] = "QXNETSTARTUP";
const char kServicesClass[] = "QXNETSERVICES";

LRESULT CALLBACK PictureProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    // BeginPaint also validates the window's update region; without it Windows would keep sending
    // WM_PAINT.
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH b = CreateSolidBrush(RGB(0x2a, 0x5d, 0x8f));
    FillRect(dc, &rc, b);
    DeleteObject(b);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class StandInManager : public TalvoManager {
 public:
  void SetStatusCallback(TalvoStatusCallback cb) override { status_ = cb; }
  bool IsServiceRunning(void) override { return true; }
  int Contact(int, int) override { return 1; }
  HWND GetStartupPicture(int) override
  {
    // IsWindow guards against a handle whose window was destroyed without CloseStartupPicture; a
    // new picture is then created. Otherwise repeated calls share one window.
    if (picture_ && IsWindow(picture_)) return picture_;
    HINSTANCE inst = GetModuleHandleA(NULL);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PictureProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(NULL, IDC_WAIT);
    wc.lpszClassName = kPictureClass;
    RegisterClassA(&wc); /* already registered is fine */
    const int w = 420, h = 240;
    // Centres the picture on the primary screen: at 1920 x 1080, x = (1920 - 420) / 2 = 750 and y
    // = (1080 - 240) / 2 = 420.
    int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    picture_ = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPictureClass, "", WS_POPUP | WS_BORDER, x, y, w,
                               h, NULL, NULL, inst, NULL);
    return picture_;
  }
  bool ShowStartupPicture(void) override
  {
    HWND w = GetStartupPicture(0);
    if (!w) return false;
    // Shown without taking the activation; UpdateWindow then paints at once, so the picture
    // appears even before the caller runs a message loop.
    ShowWindow(w, SW_SHOWNOACTIVATE);
    UpdateWindow(w);
    return true;
  }
  bool CloseStartupPicture(void) override
  {
    if (picture_ && IsWindow(picture_)) DestroyWindow(picture_);
    // Forgetting the handle makes the next GetStartupPicture build a new window. Closing with no
    // picture open still answers true.
    picture_ = NULL;
    return true;
  }
  void AfterStart(void) override {}
  void RegisterEvents(XTalvoService::ITalvoEvents *sink) override { events_ = sink; }
  HWND OpenServicesWindow(HWND parent, const char *user) override
  {
    HINSTANCE inst = GetModuleHandleA(NULL);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = kServicesClass;
    RegisterClassA(&wc); /* already registered is fine */
    char caption[300];
    wsprintfA(caption, "Services - %s", user ? user : "");
    // The handle is not kept, so each call opens another window. Closing it goes through
    // DefWindowProcA, which destroys it, and as an owned window it also goes when its parent is
    // destroyed.
    return CreateWindowExA(WS_EX_TOOLWINDOW, kServicesClass, caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                           CW_USEDEFAULT, CW_USEDEFAULT, 480, 320, parent, NULL, inst, NULL);
  }
  bool HandlesQuestions(void) override { return false; }
  int MessageBoxEx(HWND, const char *, const char *, int, int, int) override { return IDNO; }
  int AskQuit(HWND) override { return IDYES; }
  void OnMainClose(void) override {}
  void OnProgramStop(void) override {}
  void OnPatientCree(long numero) override { g_notifications.push_back({6, numero, 0}); }
  void OnPatientModifie(long numero, long numeroBis) override { g_notifications.push_back({7, numero, numeroBis}); }
  bool Notification19(long b, long a, int ms) override { return Notify(19, b, a, ms); }
  bool Notification31(long b, long a, int ms) override { return Notify(31, b, a, ms); }
  bool Notification37(long b, long a, int ms) override { return Notify(37, b, a, ms); }
  // The address is logged as a number only; the first bytes are copied now because the caller's
  // aggregate may change or be freed before the log is read.
  void OnDroitsEnLigneRecus(const void *aggregate) override { RecordCall(60, (INT_PTR)aggregate, 0, 0, aggregate); }
  void OnPatientCarteSauve(int result) override { RecordCall(62, result, 0, 0); }

  TalvoStatusCallback Status(void) const { return status_; }
  XTalvoService::ITalvoEvents *Events(void) const { return events_; }
  void OnPatientSupprime(long numero) override { g_notifications.push_back({8, numero, 0}); }

 private:
  // The arguments are logged in the order received, b first: Notification31(5, 9, 200) gives slot
  // 31 with a = 5, b = 9, c = 200. One answer serves all three slots.
  static bool Notify(int slot, long b, long a, int ms)
  {
    RecordCall(slot, b, a, ms);
    return g_notificationAnswer;
  }
  TalvoStatusCallback status_ = nullptr;
  HWND picture_ = NULL;
  XTalvoService::ITalvoEvents *events_ = nullptr;
};

StandInManager &Manager(void)
{
  static StandInManager manager;
  return manager;
}

}  // namespace

// The flag only hides the manager: its callback, sink and picture survive, and the functions below
// still reach it through Manager().
TalvoManager *GetTalvoManager(void) { return g_noManager ? NULL : &Manager(); }

void Qxnet_SetNoManagerForTest(int none) { g_noManager = none != 0; }

XTalvoService::ITalvoEvents *Qxnet_RegisteredEvents(void) { return Manager().Events(); }

int Qxnet_PlayStatus(int status)
{
  TalvoStatusCallback cb = Manager().Status();
  return cb ? cb(status) : 0;
}

int Qxnet_ManagerCalls(const QxnetCall **out)
{
  // The pointer looks into the live vector, so it holds only until the next recorded call or
  // clear.
  if (out) *out = g_calls.empty() ? nullptr : g_calls.data();
  return (int)g_calls.size();
}

void Qxnet_ClearManagerCalls(void) { g_calls.clear(); }

void Qxnet_SetNotificationAnswer(bool answer) { g_notificationAnswer = answer; }

int Qxnet_NotificationsPatient(const QxnetNotification **out)
{
  if (out) *out = g_notifications.empty() ? nullptr : g_notifications.data();
  return (int)g_notifications.size();
}

void Qxnet_ViderNotificationsPatient(void) { g_notifications.clear(); }

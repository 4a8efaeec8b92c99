/* The managed-service manager of the network library (stand-in): the
 * services run, the start-up picture is a plain popup of its own class. */
#include "maker/qxnet/qxnet.h"

#include <vector>

namespace {

std::vector<QxnetNotification> g_notifications;

const char kPictureClass[] = "QXNETSTARTUP";
const char kServicesClass[] = "QXNETSERVICES";

LRESULT CALLBACK PictureProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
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
  void SetStatusCallback(TalvoStatusCallback cb, HWND target) override
  {
    status_ = cb;
    statusTarget_ = target;
  }
  bool IsServiceRunning(void) override { return true; }
  int Contact(int, int) override { return 1; }
  HWND GetStartupPicture(int) override
  {
    if (picture_ && IsWindow(picture_)) return picture_;
    HINSTANCE inst = GetModuleHandleA(NULL);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PictureProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(NULL, IDC_WAIT);
    wc.lpszClassName = kPictureClass;
    RegisterClassA(&wc); /* already registered is fine */
    const int w = 420, h = 240;
    int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    picture_ = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPictureClass, "", WS_POPUP | WS_BORDER, x, y, w,
                               h, NULL, NULL, inst, NULL);
    return picture_;
  }
  bool ShowStartupPicture(void) override
  {
    HWND w = GetStartupPicture(0);
    if (!w) return false;
    ShowWindow(w, SW_SHOWNOACTIVATE);
    UpdateWindow(w);
    return true;
  }
  bool CloseStartupPicture(void) override
  {
    if (picture_ && IsWindow(picture_)) DestroyWindow(picture_);
    picture_ = NULL;
    return true;
  }
  void AfterStart(void) override {}
  void RegisterEvents(TalvoManagerEvents *sink) override { events_ = sink; }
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
  void OnPatientSupprime(long numero) override { g_notifications.push_back({8, numero, 0}); }

 private:
  TalvoStatusCallback status_ = nullptr;
  HWND statusTarget_ = NULL;
  HWND picture_ = NULL;
  TalvoManagerEvents *events_ = nullptr;
};

}  // namespace

TalvoManager *GetTalvoManager(void)
{
  static StandInManager manager;
  return &manager;
}

int Qxnet_NotificationsPatient(const QxnetNotification **out)
{
  if (out) *out = g_notifications.empty() ? nullptr : g_notifications.data();
  return (int)g_notifications.size();
}

void Qxnet_ViderNotificationsPatient(void) { g_notifications.clear(); }

// x11-window-tool TITLE [TIMEOUT_SECONDS] -- PROGRAM [ARGUMENTS...]
//
// Starts PROGRAM on the X display in $DISPLAY and waits until a mapped
// top-level window captioned TITLE has been painted (its pixels are no
// longer all alike; start the server with -br so that an unpainted window
// is plain black). Half a second later it lists the captions of all mapped
// top-level windows, reads the program's peak resident memory, asks the
// window to close (WM_DELETE_WINDOW, as a window manager's close box does)
// and waits for the program to end. Prints one "key=value" line each:
//   first_paint_ms, peak_rss_kb, window (one line per window), exit_code
// Exits 0 when the program painted its window and ended by itself.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct TopLevel {
  Window id;
  std::string caption;
};

std::string CaptionOf(Display* display, Window window) {
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string caption;
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr && type == utf8) {
    caption.assign(reinterpret_cast<char*>(data), count);
  } else {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name != nullptr) caption = name;
    if (name != nullptr) XFree(name);
  }
  if (data != nullptr) XFree(data);
  return caption;
}

std::vector<TopLevel> MappedTopLevels(Display* display) {
  std::vector<TopLevel> found;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return found;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
        attributes.c_class == InputOutput)
      found.push_back({children[i], CaptionOf(display, children[i])});
  }
  if (children != nullptr) XFree(children);
  return found;
}

bool IsPainted(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.width < 2 || attributes.height < 2)
    return false;
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  const unsigned long first = XGetPixel(image, 0, 0);
  bool varied = false;
  for (int y = 0; y < attributes.height && !varied; y += 3)
    for (int x = 0; x < attributes.width && !varied; x += 3) varied = XGetPixel(image, x, y) != first;
  XDestroyImage(image);
  return varied;
}

long PeakResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

void AskToClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

// Waits for the child to end; its exit code, or nothing after the timeout.
std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}

int Usage() {
  std::fprintf(stderr, "usage: x11-window-tool TITLE [TIMEOUT_SECONDS] -- PROGRAM [ARGUMENTS...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int separator = 1;
  while (separator < argc && std::strcmp(argv[separator], "--") != 0) ++separator;
  if (separator < 2 || separator > 3 || separator + 1 >= argc) return Usage();
  const std::string title = argv[1];
  const int timeoutSeconds = separator == 3 ? std::atoi(argv[2]) : 30;

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x11-window-tool: cannot open the display\n");
    return 2;
  }

  const auto started = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[separator + 1], argv + separator + 1);
    std::perror("x11-window-tool: exec");
    _exit(127);
  }

  std::optional<Window> window;
  const auto deadline = started + std::chrono::seconds(timeoutSeconds);
  while (!window && Clock::now() < deadline) {
    for (const TopLevel& topLevel : MappedTopLevels(display))
      if (topLevel.caption == title && IsPainted(display, topLevel.id)) window = topLevel.id;
    if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!window) {
    std::printf("first_paint_ms=none\n");
    kill(pid, SIGKILL);
    WaitForExit(pid, std::chrono::seconds(5));
    return 1;
  }
  const double paintMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  std::printf("first_paint_ms=%.1f\n", paintMs);

  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  for (const TopLevel& topLevel : MappedTopLevels(display)) std::printf("window=%s\n", topLevel.caption.c_str());
  std::printf("peak_rss_kb=%ld\n", PeakResidentKilobytes(pid));

  AskToClose(display, *window);
  const std::optional<int> exitCode = WaitForExit(pid, std::chrono::seconds(timeoutSeconds));
  XCloseDisplay(display);
  if (!exitCode) {
    std::printf("exit_code=none\n");
    kill(pid, SIGKILL);
    WaitForExit(pid, std::chrono::seconds(5));
    return 1;
  }
  std::printf("exit_code=%d\n", *exitCode);
  std::fflush(stdout);
  return *exitCode == 0 ? 0 : 1;
}

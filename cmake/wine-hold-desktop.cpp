// Keeps a Wine prefix's desktop for as long as it runs. Wine starts the desktop (explorer.exe
// /desktop) for the first program that makes a window, and closes it a second after the last
// such program has ended: a suite of console programs followed by window programs, started
// several at once, has them race a desktop being started or closed, and a window program
// that loses the race gets no window at all. One window, held open, keeps the desktop.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // A message-only window, as Qt's event dispatcher makes: one needs no display.
    HWND window =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (window == nullptr) {
        return 1;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}

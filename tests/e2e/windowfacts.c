/* SPDX-License-Identifier: MIT */
/* What Windows itself knows of a top-level window, for the tests under Wine:
 *   windowfacts.exe TITLE
 * prints "style STYLE rect LEFT TOP RIGHT BOTTOM screen WIDTH HEIGHT exstyle
 * EXSTYLE icon SIZE": the style bits in hexadecimal, the outer frame in screen
 * pixels, the extended style bits, and the size of icon a title bar wants;
 * or exits with 1 when no window has that title. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        fprintf(stderr, "usage: windowfacts TITLE\n");
        return 2;
    }
    wchar_t title[256];
    if (MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, title, 256) == 0) {
        return 2;
    }
    /* The outer rectangle in physical pixels, whatever the dpi. */
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    HWND window = FindWindowW(NULL, title);
    if (window == NULL) {
        fprintf(stderr, "windowfacts: no window titled %s\n", argv[1]);
        return 1;
    }
    RECT rect;
    GetWindowRect(window, &rect);
    printf("style 0x%08lx rect %ld %ld %ld %ld screen %d %d exstyle 0x%08lx icon %d\n",
           (unsigned long)GetWindowLongW(window, GWL_STYLE), rect.left, rect.top, rect.right,
           rect.bottom, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
           (unsigned long)GetWindowLongW(window, GWL_EXSTYLE), GetSystemMetrics(SM_CXSMICON));
    return 0;
}

// A Windows program that the Wine tests run beside zarnock.exe to look into its window from
// outside, as a tool of the system would, and to send it what only Windows itself sends. It
// prints one line per finding, words separated by tabs.
//
//   probe focus             the focused control of the program's window: its class and text
//   probe active            the title of the program's active window (the one that takes the keys)
//   probe controls WINDOW   each control of the main window (main) or of the teaching window
//                           (teaching): its class, text, whether it is enabled and a tab stop,
//                           and its name and role as assistive technology reads them (MSAA)
//   probe watch SECONDS     the captions that the Stop button shows during that time, each change
//                           on a line (polled every millisecond)
//   probe box               the message box captioned "Tamvorik": whether the program's window owns
//                           it, and its texts
//   probe monitors          each monitor's work area, and the window's outer rectangle
//   probe dpi DPI           sends WM_GETDPISCALEDSIZE and WM_DPICHANGED for that DPI, as Windows
//                           does when the window moves to a monitor of another DPI; prints the
//                           answered outer size, the client size, and for each label its size and
//                           how far its text's ink reaches in the font of that DPI
//
// The messages' pointers point into memory of the program's own (VirtualAllocEx), since Windows
// hands a message that it does not know to carry a pointer on as it is.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <initguid.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kMainTitle = L"Veranschaulichung Tamvorik nach Vorlage von Brisolt";
constexpr const wchar_t* kTeachingTitle = L"So funktioniert es \u2013 Tamvorik";

// The program's window of that title (the main window unless told).
HWND FindForm(const wchar_t* title = kMainTitle)
{
    for (int i = 0; i < 200; ++i) {
        if (HWND form = FindWindowW(L"ZarnockForm", title); form != nullptr && IsWindowVisible(form) != FALSE)
            return form;
        Sleep(50);
    }
    std::fprintf(stderr, "no window of class ZarnockForm with its title\n");
    std::exit(2);
}

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring Text(HWND window)
{
    wchar_t text[512] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    return name;
}

std::vector<HWND> Children(HWND form)
{
    std::vector<HWND> found;
    EnumChildWindows(
        form,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

int Focus()
{
    HWND form = FindForm();
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info) == FALSE)
        return 1;
    if (info.hwndFocus == nullptr)
        std::printf("none\t\n");
    else
        std::printf("%s\t%s\n", Utf8(ClassOf(info.hwndFocus)).c_str(), Utf8(Text(info.hwndFocus)).c_str());
    return 0;
}

// Tabs and line breaks in a text as blanks, so that it stays one field of one line.
std::wstring OneLine(std::wstring text)
{
    for (wchar_t& c : text)
        if (c == L'\n' || c == L'\r' || c == L'\t')
            c = L' ';
    return text;
}

int Controls(const wchar_t* title)
{
    HWND form = FindForm(title);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (HWND child : Children(form)) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        std::wstring name = L"-";
        long role = 0;
        IAccessible* accessible = nullptr;
        if (SUCCEEDED(AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                 reinterpret_cast<void**>(&accessible)))) {
            VARIANT self;
            VariantInit(&self);
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            BSTR accName = nullptr;
            if (accessible->get_accName(self, &accName) == S_OK && accName != nullptr)
                name = accName;
            SysFreeString(accName);
            VARIANT accRole;
            VariantInit(&accRole);
            if (SUCCEEDED(accessible->get_accRole(self, &accRole)) && accRole.vt == VT_I4)
                role = accRole.lVal;
            accessible->Release();
        }
        std::printf("%s\t%s\t%d\t%d\t%s\t%ld\n", Utf8(ClassOf(child)).c_str(), Utf8(OneLine(Text(child))).c_str(),
                    IsWindowEnabled(child) != FALSE ? 1 : 0, (style & WS_TABSTOP) != 0 ? 1 : 0,
                    Utf8(OneLine(name)).c_str(), role);
    }
    return 0;
}

int Active()
{
    HWND form = FindForm();
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info) == FALSE)
        return 1;
    std::printf("%s\n", info.hwndActive != nullptr ? Utf8(Text(info.hwndActive)).c_str() : "");
    return 0;
}

int Watch(double seconds)
{
    HWND form = FindForm();
    HWND stop = nullptr;
    for (HWND child : Children(form)) {
        const std::wstring text = Text(child);
        if (text == L"Stop" || text == L"Start")
            stop = child;
    }
    if (stop == nullptr)
        return 1;
    std::wstring last;
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    while (GetTickCount64() < end) {
        wchar_t text[32] = {};
        GetWindowTextW(stop, text, 32);
        if (last != text) {
            last = text;
            std::printf("%s\n", Utf8(last).c_str());
            std::fflush(stdout);
        }
        Sleep(1);
    }
    return 0;
}

int Box()
{
    HWND form = FindForm();
    HWND box = nullptr;
    for (int i = 0; i < 200 && box == nullptr; ++i) {
        box = FindWindowW(L"#32770", L"Tamvorik");
        if (box == nullptr)
            Sleep(50);
    }
    if (box == nullptr)
        return 1;
    std::printf("owned\t%d\n", GetWindow(box, GW_OWNER) == form ? 1 : 0);
    for (HWND child : Children(box)) {
        if (ClassOf(child) == L"Static") {
            std::wstring text = Text(child);
            for (wchar_t& c : text)
                if (c == L'\n' || c == L'\r' || c == L'\t')
                    c = L' ';
            if (!text.empty())
                std::printf("text\t%s\n", Utf8(text).c_str());
        }
    }
    return 0;
}

int Monitors()
{
    HWND form = FindForm();
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, RECT*, LPARAM) {
            MONITORINFO info{};
            info.cbSize = sizeof(info);
            GetMonitorInfoW(monitor, &info);
            std::printf("monitor\t%ld\t%ld\t%ld\t%ld\n", info.rcWork.left, info.rcWork.top, info.rcWork.right,
                        info.rcWork.bottom);
            return TRUE;
        },
        0);
    RECT outer;
    GetWindowRect(form, &outer);
    std::printf("window\t%ld\t%ld\t%ld\t%ld\n", outer.left, outer.top, outer.right, outer.bottom);
    return 0;
}

// The rightmost column (from the text's start, exclusive) that the text's ink reaches when drawn
// in `font`, found by drawing it into a picture twice as wide as its advance.
int InkRight(const std::wstring& text, HFONT font)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previousFont = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    const int width = extent.cx * 2 + 64;
    const int height = extent.cy + 16;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previousPicture = SelectObject(dc, picture);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutW(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
    GdiFlush();
    int right = 0;
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF && x + 1 > right)
                right = x + 1;
    SelectObject(dc, previousPicture);
    SelectObject(dc, previousFont);
    DeleteObject(picture);
    DeleteDC(dc);
    return right;
}

// The labels' fonts as the window's layout gives them: 16 pixels at 96 dpi, the link bold italic.
HFONT LabelFont(bool link, UINT dpi)
{
    LOGFONTW font{};
    font.lfHeight = -MulDiv(16, static_cast<int>(dpi), 96);
    font.lfWeight = link ? FW_BOLD : FW_NORMAL;
    font.lfItalic = link ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    std::wcscpy(font.lfFaceName, L"Microsoft Sans Serif");
    return CreateFontIndirectW(&font);
}

int Dpi(UINT dpi)
{
    HWND form = FindForm();
    DWORD processId = 0;
    GetWindowThreadProcessId(form, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process == nullptr)
        return 1;
    void* remote = VirtualAllocEx(process, nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote == nullptr)
        return 1;

    SIZE answered{};
    WriteProcessMemory(process, remote, &answered, sizeof(answered), nullptr);
    DWORD_PTR handled = 0;
    SendMessageTimeoutW(form, WM_GETDPISCALEDSIZE, dpi, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 10000,
                        &handled);
    ReadProcessMemory(process, remote, &answered, sizeof(answered), nullptr);
    std::printf("answered\t%lu\t%ld\t%ld\n", static_cast<unsigned long>(handled), answered.cx, answered.cy);
    // The exact answer: the window's frame at that DPI around the client area of 1004 x 202
    // scaled to it.
    RECT exact{0, 0, MulDiv(1004, static_cast<int>(dpi), 96), MulDiv(202, static_cast<int>(dpi), 96)};
    AdjustWindowRectExForDpi(&exact, static_cast<DWORD>(GetWindowLongPtrW(form, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(form, GWL_EXSTYLE)), dpi);
    std::printf("exact\t%ld\t%ld\n", exact.right - exact.left, exact.bottom - exact.top);

    // Where Windows would put it: the same top left corner, the answered size.
    RECT outer;
    GetWindowRect(form, &outer);
    RECT suggested{outer.left, outer.top, outer.left + answered.cx, outer.top + answered.cy};
    WriteProcessMemory(process, remote, &suggested, sizeof(suggested), nullptr);
    SendMessageTimeoutW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG,
                        10000, nullptr);
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);

    GetWindowRect(form, &outer);
    RECT client;
    GetClientRect(form, &client);
    std::printf("outer\t%ld\t%ld\n", outer.right - outer.left, outer.bottom - outer.top);
    std::printf("client\t%ld\t%ld\n", client.right, client.bottom);
    for (HWND child : Children(form)) {
        if (ClassOf(child) != L"ZarnockLabel")
            continue;
        const std::wstring text = Text(child);
        const bool link = text.rfind(L"https://", 0) == 0;
        HFONT font = LabelFont(link, dpi);
        RECT bounds;
        GetWindowRect(child, &bounds);
        MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&bounds), 2);
        std::printf("label\t%s\t%ld\t%ld\t%ld\t%ld\t%d\n", Utf8(text).c_str(), bounds.left, bounds.top, bounds.right,
                    bounds.bottom, InkRight(text, font));
        DeleteObject(font);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "focus")
        return Focus();
    if (command == "watch" && argc > 2)
        return Watch(std::atof(argv[2]));
    if (command == "active")
        return Active();
    const std::string argument = argc > 2 ? argv[2] : "";
    if (command == "controls" && (argument == "main" || argument == "teaching"))
        return Controls(argument == "main" ? kMainTitle : kTeachingTitle);
    if (command == "box")
        return Box();
    if (command == "monitors")
        return Monitors();
    if (command == "dpi" && argc > 2)
        return Dpi(static_cast<UINT>(std::atoi(argv[2])));
    std::fprintf(stderr,
                 "usage: probe focus | active | controls main|teaching | watch SECONDS | box | monitors | dpi DPI\n");
    return 2;
}

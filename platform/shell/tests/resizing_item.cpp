// A Today item for the Today screen's test: its height is what the test
// last asked for with kSetHeight (wParam, pixels), reported at the screen's
// next WM_TODAYCUSTOM_QUERYREFRESHCACHE.
#include <windows.h>

#include "today_item.h"

namespace {

constexpr UINT kSetHeight = WM_APP + 1;
constexpr wchar_t kClass[] = L"ResizingTodayItem";
constexpr wchar_t kHeightProp[] = L"WantedHeight";
HINSTANCE g_instance = nullptr;

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case kSetHeight:
        ::SetPropW(hwnd, kHeightProp, reinterpret_cast<HANDLE>(wp));
        return 0;
    case WM_TODAYCUSTOM_QUERYREFRESHCACHE: {
        auto* record = reinterpret_cast<TODAYLISTITEM*>(wp);
        const DWORD wanted = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(::GetPropW(hwnd, kHeightProp)));
        if (!record || record->cyp == wanted) return 0;
        record->cyp = wanted;
        return 1;
    }
    case WM_TODAYCUSTOM_RECEIVEDSELECTION:
        return 1;
    case WM_DESTROY:
        ::RemovePropW(hwnd, kHeightProp);
        return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

extern "C" HWND InitializeCustomItem(TODAYLISTITEM* record, HWND today) {
    WNDCLASSW wc{};
    if (!::GetClassInfoW(g_instance, kClass, &wc)) {
        wc.lpfnWndProc = Proc;
        wc.hInstance = g_instance;
        wc.lpszClassName = kClass;
        if (!::RegisterClassW(&wc)) return nullptr;
    }
    HWND hwnd = ::CreateWindowExW(0, kClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 0, today, nullptr, g_instance,
                                  nullptr);
    if (hwnd) ::SetPropW(hwnd, kHeightProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(30)));
    (void)record;
    return hwnd;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_instance = instance;
    return TRUE;
}

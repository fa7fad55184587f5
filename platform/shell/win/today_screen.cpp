#include "today_screen.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "design_scale.h"
#include "file_io.h"
#include "gdi.h"
#include "handles.h"
#include "shell_resource.h"
#include "theme_file.h"
#include "today_item.h"
#include "utf.h"
#include "win_text.h"

namespace shell {

namespace {

constexpr UINT_PTR kRefreshTimer = 1;
constexpr int kMenuBandHeight = 26;  // design units, as the soft-key bar
constexpr int kMenuTextHeight = 12;

// Without a valid theme: black on white, the device's navy selection.
constexpr COLORREF kPlainText = RGB(0, 0, 0);
constexpr COLORREF kPlainHighlight = RGB(0, 51, 153);
constexpr COLORREF kPlainHighlightedText = RGB(255, 255, 255);
constexpr COLORREF kPlainBackground = RGB(255, 255, 255);

// A library and its item record; the window belongs to the library's code,
// so it is destroyed before the library is freed.
struct LoadedItem {
    std::unique_ptr<TODAYLISTITEM> record;
    HMODULE module = nullptr;

    LoadedItem() = default;
    LoadedItem(LoadedItem&& other) noexcept
        : record(std::move(other.record)), module(std::exchange(other.module, nullptr)) {}
    LoadedItem& operator=(LoadedItem&& other) noexcept {
        if (this != &other) {
            Release();
            record = std::move(other.record);
            module = std::exchange(other.module, nullptr);
        }
        return *this;
    }
    ~LoadedItem() { Release(); }

    void Release() {
        if (record && record->hwndCustom && ::IsWindow(record->hwndCustom)) ::DestroyWindow(record->hwndCustom);
        record.reset();
        if (module) ::FreeLibrary(std::exchange(module, nullptr));
    }
};

std::optional<std::u16string> ReadString(HKEY key, const wchar_t* name) {
    DWORD type = 0, size = 0;
    if (::RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    if ((type != REG_SZ && type != REG_EXPAND_SZ) || size > 4096) return std::nullopt;
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    DWORD got = size;
    if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&text[0]), &got) != ERROR_SUCCESS)
        return std::nullopt;
    text.resize(got / sizeof(wchar_t));
    return Utf16String(text);
}

std::optional<uint32_t> ReadDword(HKEY key, const wchar_t* name) {
    DWORD type = 0, value = 0, size = sizeof value;
    if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return std::nullopt;
    return value;
}

std::vector<TodayItemEntry> ReadRegistrations(HKEY root, const std::wstring& path) {
    std::vector<TodayItemEntry> entries;
    win::OwnedKey items = win::OpenKey(root, path.c_str(), KEY_READ);
    if (!items) return entries;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD length = 256;
        const LSTATUS s = ::RegEnumKeyExW(items.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (s == ERROR_NO_MORE_ITEMS) break;
        if (s != ERROR_SUCCESS) continue;
        win::OwnedKey item = win::OpenKey(items.get(), name, KEY_READ);
        if (!item) continue;
        TodayItemValues values;
        values.name = Utf16String(name);
        values.dll = ReadString(item.get(), L"DLL");
        values.order = ReadDword(item.get(), L"Order");
        values.enabled = ReadDword(item.get(), L"Enabled");
        values.options = ReadDword(item.get(), L"Options");
        if (std::optional<TodayItemEntry> e = MakeItemEntry(values)) entries.push_back(std::move(*e));
    }
    return entries;
}

}  // namespace

class TodayScreen {
public:
    TodayScreen(HWND desktop, const TodayScreenOptions& options) : hwnd_(desktop), options_(options) {
        {
            win::WindowDC screen(nullptr);
            if (screen.Dc()) dpi_ = ::GetDeviceCaps(screen.Dc(), LOGPIXELSY);
        }
        menuFont_ = win::CreateUiFont(-lv::ScaleDesign(kMenuTextHeight, dpi_), FW_BOLD);
        menuText_ = win::LoadText(reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(desktop, GWLP_HINSTANCE)),
                                  IDS_TODAY_MENU);
        LoadTheme();
        LoadItems();
        // An item may install a theme while it is created (the daily theme):
        // its broadcast arrives before the desktop window knows this screen,
        // so the theme is read again once the items are there.
        LoadTheme();
        ::SetTimer(hwnd_, kRefreshTimer, options_.refreshMs, nullptr);
    }
    ~TodayScreen() {
        ::KillTimer(hwnd_, kRefreshTimer);
        items_.clear();
    }
    TodayScreen(const TodayScreen&) = delete;
    TodayScreen& operator=(const TodayScreen&) = delete;

    bool Handle(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    void Paint(HDC dc, const RECT& client) const;
    void Query(TodayScreenInfo* info) const;

private:
    void LoadTheme();
    void RenderBackground();
    void LoadItems();
    void Restack();
    void RefreshHeights();
    void Select(int index);
    void OpenMenu(POINT screenPoint);
    void RunOptions();
    LRESULT Colour(WPARAM which) const;
    LRESULT DrawWatermark(const TODAYDRAWWATERMARKINFO* info) const;
    RECT MenuBand() const;
    bool OnKey(WPARAM key);
    HWND ItemWindow(int index) const {
        return index >= 0 && index < static_cast<int>(shown_.size()) ? items_[shown_[index]].record->hwndCustom
                                                                       : nullptr;
    }

    HWND hwnd_;
    TodayScreenOptions options_;
    int dpi_ = 96;
    win::OwnedFont menuFont_;
    std::wstring menuText_;

    std::wstring themePath_;
    bool themeLoaded_ = false;
    today::Theme theme_;
    win::OwnedBitmap background_;  // the whole client area's watermark
    SIZE backgroundSize_{};

    std::vector<LoadedItem> items_;
    std::vector<size_t> shown_;  // indices of items_ with a window, in screen order
    std::vector<ItemSlot> slots_;
    int selected_ = -1;
};

void TodayScreen::LoadTheme() {
    themeLoaded_ = false;
    themePath_.clear();
    theme_ = today::Theme{};
    win::OwnedKey key = win::OpenKey(options_.skinRoot, options_.skinKey.c_str(), KEY_READ);
    std::optional<std::u16string> skin = key ? ReadString(key.get(), L"Skin") : std::nullopt;
    if (skin) {
        while (!skin->empty() && skin->back() == u'\0') skin->pop_back();
        themePath_ = WideString(*skin);
        std::vector<uint8_t> bytes(today::kMaxThemeFileSize + 1);
        size_t filled = 0;
        lv::ReadOptions read;
        read.maxSize = today::kMaxThemeFileSize;
        if (!themePath_.empty() &&
            lv::ReadFileStart(lv::ToUtf8(*skin), bytes.data(), bytes.size(), filled, read) == lv::ReadStatus::kOk)
            themeLoaded_ = today::ParseTheme(bytes.data(), filled, theme_) == today::ThemeStatus::kOk;
    }
    if (!themeLoaded_) {
        theme_ = today::Theme{};
        theme_.text = kPlainText;
        theme_.highlight = kPlainHighlight;
        theme_.highlightedText = kPlainHighlightedText;
        theme_.background = kPlainBackground;
    }
    RenderBackground();
}

// The theme's colour over the whole client area, its picture scaled to
// cover it: what the screen and the items' watermarks are drawn from.
void TodayScreen::RenderBackground() {
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    backgroundSize_ = {std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1)};
    win::WindowDC screen(nullptr);
    background_.reset(::CreateCompatibleBitmap(screen.Dc(), backgroundSize_.cx, backgroundSize_.cy));
    win::OwnedDC dc(::CreateCompatibleDC(screen.Dc()));
    if (!background_ || !dc) return;
    win::SelectGuard bitmap(dc.get(), background_.get());
    const RECT all{0, 0, backgroundSize_.cx, backgroundSize_.cy};
    ::SetDCBrushColor(dc.get(), theme_.background);
    ::FillRect(dc.get(), &all, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    if (!themeLoaded_ || theme_.pixels.empty()) return;

    // The picture as a 24-bit top-down DIB: rows padded to four bytes.
    const int w = theme_.width, h = theme_.height;
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
    std::vector<uint8_t> rows(stride * h, 0);
    for (int y = 0; y < h; ++y)
        std::memcpy(rows.data() + stride * y, theme_.pixels.data() + static_cast<size_t>(w) * 3 * y,
                    static_cast<size_t>(w) * 3);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    const today::PictureRect place = today::CoverArea(backgroundSize_.cx, backgroundSize_.cy, w, h);
    ::SetStretchBltMode(dc.get(), HALFTONE);
    ::SetBrushOrgEx(dc.get(), 0, 0, nullptr);
    ::StretchDIBits(dc.get(), place.left, place.top, place.width, place.height, 0, 0, w, h, rows.data(), &bi,
                    DIB_RGB_COLORS, SRCCOPY);
}

void TodayScreen::LoadItems() {
    for (const TodayItemEntry& entry : ItemsToShow(ReadRegistrations(options_.itemsRoot, options_.itemsKey))) {
        LoadedItem item;
        item.module = ::LoadLibraryW(WideString(entry.dll).c_str());
        if (!item.module) continue;
        auto init = reinterpret_cast<PFNCUSTOMINITIALIZEITEM>(
            reinterpret_cast<void*>(::GetProcAddress(item.module, MAKEINTRESOURCEA(kTodayInitializeOrdinal))));
        if (!init) continue;
        item.record = std::make_unique<TODAYLISTITEM>();
        TODAYLISTITEM& r = *item.record;
        *std::copy(entry.name.begin(), entry.name.end(), r.szName) = L'\0';
        *std::copy(entry.dll.begin(), entry.dll.end(), r.szDLLPath) = L'\0';
        r.dwOrder = entry.order;
        r.fEnabled = TRUE;
        r.fOptions = entry.options ? TRUE : FALSE;
        r.hinstDLL = item.module;
        r.hwndCustom = init(&r, hwnd_);
        // The item may show nothing; its library stays loaded for its options.
        items_.push_back(std::move(item));
    }
    shown_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        HWND w = items_[i].record->hwndCustom;
        if (w && ::IsWindow(w)) {
            ::SendMessageW(w, WM_TODAYCUSTOM_QUERYREFRESHCACHE, reinterpret_cast<WPARAM>(items_[i].record.get()), 0);
            shown_.push_back(i);
        }
    }
    Restack();
}

void TodayScreen::Restack() {
    std::vector<int> heights;
    for (size_t i : shown_) heights.push_back(static_cast<int>(items_[i].record->cyp));
    slots_ = StackItems(heights);
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    for (size_t k = 0; k < shown_.size(); ++k) {
        HWND w = items_[shown_[k]].record->hwndCustom;
        ::SetWindowPos(w, nullptr, 0, slots_[k].top, client.right, slots_[k].height,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ::InvalidateRect(w, nullptr, FALSE);
    }
    ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void TodayScreen::RefreshHeights() {
    bool changed = false;
    for (size_t i : shown_) {
        TODAYLISTITEM* r = items_[i].record.get();
        changed |= ::SendMessageW(r->hwndCustom, WM_TODAYCUSTOM_QUERYREFRESHCACHE, reinterpret_cast<WPARAM>(r), 0) != 0;
    }
    if (changed) Restack();
}

void TodayScreen::Select(int index) {
    if (index == selected_) return;
    if (HWND old = ItemWindow(selected_)) {
        ::SendMessageW(old, WM_TODAYCUSTOM_LOSTSELECTION, 0, 0);
        ::InvalidateRect(old, nullptr, FALSE);
    }
    selected_ = -1;
    if (HWND now = ItemWindow(index)) {
        // An item that does not take the selection is passed over.
        if (::SendMessageW(now, WM_TODAYCUSTOM_RECEIVEDSELECTION, 0, 0) != 0) selected_ = index;
        ::InvalidateRect(now, nullptr, FALSE);
    }
}

bool TodayScreen::OnKey(WPARAM key) {
    switch (key) {
    case VK_UP:
    case VK_DOWN:
        Select(MoveSelection(selected_, static_cast<int>(shown_.size()), key == VK_UP ? -1 : +1));
        return true;
    case VK_RETURN:
        if (HWND w = ItemWindow(selected_)) ::SendMessageW(w, WM_TODAYCUSTOM_ACTION, 0, 0);
        return true;
    case VK_F1: {
        const RECT band = MenuBand();
        POINT p{band.left, band.top};
        ::ClientToScreen(hwnd_, &p);
        OpenMenu(p);
        return true;
    }
    }
    return false;
}

RECT TodayScreen::MenuBand() const {
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    client.top = client.bottom - lv::ScaleDesign(kMenuBandHeight, dpi_);
    return client;
}

void TodayScreen::OpenMenu(POINT screenPoint) {
    win::OwnedMenu menu(::CreatePopupMenu());
    if (!menu) return;
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(hwnd_, GWLP_HINSTANCE));
    const std::wstring options = win::LoadText(instance, IDS_TODAY_OPTIONS);
    const bool can = ItemWindow(selected_) && items_[shown_[selected_]].record->fOptions;
    ::AppendMenuW(menu.get(), MF_STRING | (can ? 0 : MF_GRAYED), IDM_TODAY_OPTIONS, options.c_str());
    ::SetForegroundWindow(hwnd_);
    const UINT cmd = static_cast<UINT>(::TrackPopupMenu(menu.get(), TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_RETURNCMD,
                                                        screenPoint.x, screenPoint.y, 0, hwnd_, nullptr));
    if (cmd == IDM_TODAY_OPTIONS) RunOptions();
}

// The selected item's options: dialog 500 of its library with the
// procedure it exports as ordinal 241, then its height asked again.
void TodayScreen::RunOptions() {
    if (!ItemWindow(selected_)) return;
    LoadedItem& item = items_[shown_[selected_]];
    if (!item.record->fOptions) return;
    auto proc = reinterpret_cast<PFNCUSTOMOPTIONSDLGPROC>(
        reinterpret_cast<void*>(::GetProcAddress(item.module, MAKEINTRESOURCEA(kTodayOptionsOrdinal))));
    if (!proc) return;
    ::DialogBoxParamW(item.module, MAKEINTRESOURCEW(kTodayOptionsDialog), hwnd_, proc,
                      reinterpret_cast<LPARAM>(item.record.get()));
    RefreshHeights();
    ::InvalidateRect(item.record->hwndCustom, nullptr, FALSE);
}

LRESULT TodayScreen::Colour(WPARAM which) const {
    switch (which) {
    case TODAYCOLOR_TEXT: return theme_.text;
    case TODAYCOLOR_HIGHLIGHT: return theme_.highlight;
    case TODAYCOLOR_HIGHLIGHTEDTEXT: return theme_.highlightedText;
    }
    return theme_.text;
}

LRESULT TodayScreen::DrawWatermark(const TODAYDRAWWATERMARKINFO* info) const {
    if (!info || !info->hdc || !background_) return FALSE;
    POINT origin{info->rc.left, info->rc.top};
    if (info->hwnd) ::MapWindowPoints(info->hwnd, hwnd_, &origin, 1);
    win::WindowDC screen(nullptr);
    win::OwnedDC dc(::CreateCompatibleDC(screen.Dc()));
    if (!dc) return FALSE;
    win::SelectGuard bitmap(dc.get(), background_.get());
    ::BitBlt(info->hdc, info->rc.left, info->rc.top, info->rc.right - info->rc.left, info->rc.bottom - info->rc.top,
             dc.get(), origin.x, origin.y, SRCCOPY);
    return TRUE;
}

bool TodayScreen::Handle(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    *result = 0;
    switch (msg) {
    case TODAYM_GETCOLOR:
        *result = Colour(wp);
        return true;
    case TODAYM_DRAWWATERMARK:
        *result = DrawWatermark(reinterpret_cast<const TODAYDRAWWATERMARKINFO*>(lp));
        return true;
    case WM_WININICHANGE:
        if (wp != kTodayThemeChanged) return false;
        LoadTheme();
        ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        return true;
    case WM_TIMER:
        if (wp != kRefreshTimer) return false;
        RefreshHeights();
        return true;
    case WM_SIZE:
        RenderBackground();
        Restack();
        return false;
    case WM_PARENTNOTIFY:
        // A tap on an item's window selects it.
        if (LOWORD(wp) == WM_LBUTTONDOWN) {
            Select(ItemAt(slots_, GET_Y_LPARAM(lp)));
            ::SetFocus(hwnd_);
        }
        return true;
    case WM_LBUTTONDOWN: {
        ::SetFocus(hwnd_);
        const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        const RECT band = MenuBand();
        if (::PtInRect(&band, p)) {
            POINT s{band.left, band.top};
            ::ClientToScreen(hwnd_, &s);
            OpenMenu(s);
        } else {
            Select(ItemAt(slots_, p.y));
        }
        return true;
    }
    case WM_KEYDOWN:
        return OnKey(wp);
    case WM_GETDLGCODE:
        *result = DLGC_WANTALLKEYS;
        return true;
    case WM_COMMAND:
        if (LOWORD(wp) != IDM_TODAY_OPTIONS) return false;
        RunOptions();
        return true;
    }
    return false;
}

void TodayScreen::Paint(HDC dc, const RECT& client) const {
    win::WindowDC screen(nullptr);
    win::OwnedDC source(::CreateCompatibleDC(screen.Dc()));
    if (background_ && source) {
        win::SelectGuard bitmap(source.get(), background_.get());
        ::BitBlt(dc, 0, 0, client.right, client.bottom, source.get(), 0, 0, SRCCOPY);
    } else {
        ::SetDCBrushColor(dc, theme_.background);
        ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    }
    // The menu band: the theme's background, a rule and the word that opens
    // the screen's menu, readable whatever the picture has there.
    const RECT band = MenuBand();
    ::SetDCBrushColor(dc, theme_.background);
    ::FillRect(dc, &band, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    RECT rule{band.left, band.top, band.right, band.top + std::max(1, lv::ScaleDesign(1, dpi_))};
    ::SetDCBrushColor(dc, theme_.text);
    ::FillRect(dc, &rule, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    win::SelectGuard font(dc, menuFont_.get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, theme_.text);
    RECT text = band;
    text.left += lv::ScaleDesign(6, dpi_);
    ::DrawTextW(dc, menuText_.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void TodayScreen::Query(TodayScreenInfo* info) const {
    info->names.clear();
    info->windows.clear();
    for (size_t i : shown_) {
        info->names.emplace_back(items_[i].record->szName);
        info->windows.push_back(items_[i].record->hwndCustom);
    }
    info->slots = slots_;
    info->selected = selected_;
    info->themePath = themePath_;
    info->themeLoaded = themeLoaded_;
    info->text = theme_.text;
    info->highlight = theme_.highlight;
    info->highlightedText = theme_.highlightedText;
    info->background = theme_.background;
    info->menuBand = MenuBand();
}

TodayScreenPtr CreateTodayScreen(HWND desktop, const TodayScreenOptions& options) {
    return TodayScreenPtr(new TodayScreen(desktop, options));
}

void TodayScreenDelete::operator()(TodayScreen* screen) const { delete screen; }

bool HandleTodayMessage(TodayScreen& screen, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    return screen.Handle(msg, wp, lp, result);
}

void PaintTodayScreen(const TodayScreen& screen, HDC dc, const RECT& client) { screen.Paint(dc, client); }

void QueryTodayScreenInfo(const TodayScreen& screen, TodayScreenInfo* info) { screen.Query(info); }

}  // namespace shell

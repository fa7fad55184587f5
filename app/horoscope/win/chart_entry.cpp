/*
 * Runs the dialog in which a birth is entered, and keeps the list of saved charts beside it. The
 * charts live in one shared vector, and row i of the list view must be element i of it, so adding,
 * deleting and filling change both. The file is read once when the dialog opens; later edits stay
 * in memory until the save command writes the whole list. Selecting a row copies its chart into
 * the inputs. Choosing converts the inputs, sends them to the owner window and then closes the
 * dialog.
 */
#include "chart_entry.h"

#include <commctrl.h>

#include <cstring>
#include <vector>

#include "almanac_report_win.h"
#include "chart_window.h"
#include "dialog.h"
#include "message_box.h"
#include "resource.h"
#include "saved_charts.h"
#include "soft_keys.h"
#include "state.h"
#include "text.h"
#include "utf.h"

// Null while no bar exists. OnDestroy destroys the bar and sets this back to null.
HWND g_hWndTuViEntryBar = nullptr;

namespace {

// In picker formats HH is the 24-hour clock, mm the minutes and MM the month, so letter case
// matters: 23:05  29/02/1984.
constexpr wchar_t kPickerFormat[] = L"HH:mm  dd/MM/yyyy";

// The rows of the list, one saved chart each, in list order. The list
// shows them; "Lưu" writes them.
std::vector<tagLASOLUU> g_SavedCharts;

HWND Item(HWND dialog, int id) { return ::GetDlgItem(dialog, id); }
HWND List(HWND dialog) { return Item(dialog, IDC_TV_LIST); }

// The bare name, shown in error boxes; reading and writing use the full path from SavedChartsPath.
std::wstring FileName() { return win::LoadText(g_hInstance, IDS_TUVI_FILE); }
std::string FileUtf8() { return lv::ToUtf8(win::Utf16(SavedChartsPath().c_str())); }

bool Checked(HWND dialog, int id) { return ::SendMessageW(Item(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
// BM_SETCHECK sends no BN_CLICKED, so setting a box from code does not run OnSexClicked again.
void Check(HWND dialog, int id, bool on) {
    ::SendMessageW(Item(dialog, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// GetWindowTextW counts the terminator in the size it is given, so a longer input is cut to
// kNameUnits - 1 units. If nothing is copied, the buffer is still an empty string.
std::u16string NameInput(HWND dialog) {
    wchar_t name[horoscope::kNameUnits] = L"";
    ::GetWindowTextW(Item(dialog, IDC_TV_NAME), name, static_cast<int>(horoscope::kNameUnits));
    return win::Utf16(name);
}

SYSTEMTIME PickerTime(HWND dialog) {
    SYSTEMTIME t{};
    ::SendMessageW(Item(dialog, IDC_TV_BIRTH), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t));
    return t;
}

// A saved chart holds no seconds, so they are dropped here. The time is taken by value, which
// leaves the caller's copy as it was.
void SetPickerTime(HWND dialog, SYSTEMTIME t) {
    t.wSecond = 0;
    t.wMilliseconds = 0;
    ::SendMessageW(Item(dialog, IDC_TV_BIRTH), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
}

// Searching from -1 finds the first selected row. The result is -1 when none is selected, so
// callers must check it before indexing.
int SelectedRow(HWND dialog) { return static_cast<int>(ListView_GetNextItem(List(dialog), -1, LVNI_SELECTED)); }

// The row must exist before its second column can be set, hence the two steps. The list-view
// structures want mutable text pointers even where the control only reads them, which is the
// reason for the casts.
void InsertRow(HWND list, int index, const tagLASOLUU& chart) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    item.pszText = const_cast<wchar_t*>(win::Wide(chart.szName));
    item.lParam = chart.bMale;
    ListView_InsertItem(list, &item);
    const std::u16string birth = horoscope::BirthColumnText(chart);
    ListView_SetItemText(list, index, 1, const_cast<wchar_t*>(win::Wide(birth)));
}

// Emptying the list first keeps a repeated fill from showing the charts twice.
void FillList(HWND dialog) {
    HWND list = List(dialog);
    ListView_DeleteAllItems(list);
    for (size_t i = 0; i < g_SavedCharts.size(); ++i) InsertRow(list, static_cast<int>(i), g_SavedCharts[i]);
}

void PlaceList(HWND dialog) {
    HWND list = List(dialog);
    // Position changes can arrive before OnInitDialog has created the list.
    if (!list) return;
    RECT client;
    ::GetClientRect(dialog, &client);
    const int top = ScaleY(70);
    ::MoveWindow(list, 0, top, client.right, client.bottom > top ? client.bottom - top : 0, TRUE);
    // The columns follow the client width. At a scale of one and 240 pixels the name gets 105 and
    // the birth 120, which leaves 15 free at the right.
    ListView_SetColumnWidth(list, 0, client.right - ScaleX(135));
    ListView_SetColumnWidth(list, 1, ScaleX(120));
}

// The child's id goes in through the menu parameter, and List() finds the control by that id
// later. LVS_SHOWSELALWAYS keeps the selected row visible while the focus is in the inputs.
void CreateList(HWND dialog) {
    RECT client;
    ::GetClientRect(dialog, &client);
    const int top = ScaleY(70);
    HWND list = ::CreateWindowExW(0, WC_LISTVIEWW, nullptr,
                                  WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, 0,
                                  top, client.right, client.bottom > top ? client.bottom - top : 0, dialog,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_TV_LIST)), g_hInstance, nullptr);
    if (!list) return;
    // Without this style only a tap on the first column would select a row.
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    const std::wstring name = win::LoadText(g_hInstance, IDS_TUVI_COL_NAME);
    const std::wstring birth = win::LoadText(g_hInstance, IDS_TUVI_COL_BIRTH);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(name.c_str());
    column.cx = client.right - ScaleX(135);
    ListView_InsertColumn(list, 0, &column);
    column.pszText = const_cast<wchar_t*>(birth.c_str());
    column.cx = ScaleX(120);
    ListView_InsertColumn(list, 1, &column);
}

// The vector is cleared before reading, so after a failure both it and the list are empty. A file
// that does not exist is no failure: the reader creates it and returns no charts.
void LoadSavedCharts(HWND dialog) {
    g_SavedCharts.clear();
    const horoscope::SavedChartsRead read = horoscope::ReadSavedCharts(FileUtf8());
    if (const UINT problem = DataFileProblem(read.status)) {
        win::ShowError(dialog, problem, FileName().c_str(), MB_TOPMOST);
        return;
    }
    g_SavedCharts = read.charts;
    FillList(dialog);
}

void OnInitDialog(HWND dialog) {
    InitFullScreenDialog(dialog);
    g_hWndTuViEntryBar = CreateSoftKeyBar(dialog, IDR_TUVIENTRYBAR);
    if (!g_hWndTuViEntryBar) return;
    ::SendMessageW(Item(dialog, IDC_TV_BIRTH), DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(kPickerFormat));
    // The list control has to exist before the charts are loaded, since FillList inserts into it.
    CreateList(dialog);
    LoadSavedCharts(dialog);
}

// "Nam" and "Nữ" behave as a pair: a click sets the other box to the
// opposite of the clicked one's new state.
void OnSexClicked(HWND dialog, int clicked) {
    // Checking "Nam" clears "Nữ", and clearing "Nam" again checks "Nữ". After a first click one
    // box is thus on, but both are off until then.
    const int other = clicked == IDC_TV_MALE ? IDC_TV_FEMALE : IDC_TV_MALE;
    Check(dialog, other, !Checked(dialog, clicked));
}

// Only the "Nam" box is read. With neither box checked the chart is stored with bMale 0, the same
// as for "Nữ".
tagLASOLUU ChartOfInputs(HWND dialog) {
    const SYSTEMTIME t = PickerTime(dialog);
    return horoscope::MakeSavedChart(NameInput(dialog), t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                                     Checked(dialog, IDC_TV_MALE));
}

// The chart goes to the end of both the vector and the list. With three charts present the new one
// has index 3 in each.
void AddRow(HWND dialog) {
    g_SavedCharts.push_back(ChartOfInputs(dialog));
    InsertRow(List(dialog), static_cast<int>(g_SavedCharts.size()) - 1, g_SavedCharts.back());
}

void DeleteRow(HWND dialog) {
    const int row = SelectedRow(dialog);
    // Covers the -1 of an empty selection, which would otherwise erase in front of the first
    // chart.
    if (row < 0 || row >= static_cast<int>(g_SavedCharts.size())) return;
    // Both removals use the same index, so the later rows move up together; after row 1 of three
    // is deleted, the former row 2 is row 1 in both.
    g_SavedCharts.erase(g_SavedCharts.begin() + row);
    ListView_DeleteItem(List(dialog), row);
}

// The file replaced by the list, atomically. A folder that is missing or
// refuses the file reads as the file not found; a failed write is told as
// such, and the old file stays whole.
void Save(HWND dialog) {
    const lv::SaveStatus status = horoscope::SaveSavedCharts(FileUtf8(), g_SavedCharts);
    if (status == lv::SaveStatus::kOk) return;
    const bool notFound = status == lv::SaveStatus::kMissingFolder || status == lv::SaveStatus::kNotWritable ||
                          status == lv::SaveStatus::kNotRegular;
    win::ShowError(dialog, notFound ? IDS_FILE_NOT_FOUND : IDS_TUVI_NOT_SAVED, FileName().c_str(), MB_TOPMOST);
}

// "Mới": the inputs cleared for a new chart, the picker at the present
// minute, no row selected.
void ClearInputs(HWND dialog) {
    // Index -1 applies the change to all rows. The notifications this causes report rows losing
    // their selection, which OnNotify ignores, so the inputs are not refilled.
    ListView_SetItemState(List(dialog), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ::SetWindowTextW(Item(dialog, IDC_TV_NAME), L"");
    Check(dialog, IDC_TV_MALE, false);
    Check(dialog, IDC_TV_FEMALE, false);
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    SetPickerTime(dialog, now);
    ::SetFocus(Item(dialog, IDC_TV_NAME));
}

void ShowRow(HWND dialog, int row) {
    if (row < 0 || row >= static_cast<int>(g_SavedCharts.size())) return;
    const tagLASOLUU& chart = g_SavedCharts[static_cast<size_t>(row)];
    ::SetWindowTextW(Item(dialog, IDC_TV_NAME), win::Wide(chart.szName));
    Check(dialog, IDC_TV_MALE, chart.bMale != 0);
    Check(dialog, IDC_TV_FEMALE, chart.bMale == 0);
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(chart.nYear);
    t.wMonth = static_cast<WORD>(chart.nMonth);
    t.wDay = static_cast<WORD>(chart.nDay);
    t.wHour = static_cast<WORD>(chart.nHour);
    t.wMinute = static_cast<WORD>(chart.nMinute);
    SetPickerTime(dialog, t);
}

// "Chọn": the birth moment converted, handed to the chart window, and the
// dialog closed.
void Choose(HWND dialog) {
    // Zeroed first, so the copied name ends in a terminator; the loop below leaves at least the
    // last unit untouched.
    tagNHAPLASO birth{};
    const std::u16string name = NameInput(dialog);
    for (size_t i = 0; i < name.size() && i + 1 < horoscope::kNameUnits; ++i) birth.szName[i] = name[i];
    const SYSTEMTIME t = PickerTime(dialog);
    birth.stBirth.nHour = t.wHour;
    birth.stBirth.nMinute = t.wMinute;
    birth.stBirth.nDay = t.wDay;
    birth.stBirth.nMonth = t.wMonth;
    birth.stBirth.nYear = t.wYear;
    // The dialog has no input for the time zone, so each birth gets this value. It and the date
    // fields must be set before DoiAmDuong works on the structure in place.
    birth.stBirth.dTimeZone = 7.0;
    DoiAmDuong(&birth.stBirth, DA_RECOMPUTE_ALL);
    birth.bMale = Checked(dialog, IDC_TV_MALE) ? 1 : 0;
    // SendMessageW returns only after the owner has handled the message, so a pointer to this
    // local is valid. A posted message would arrive after it is gone.
    if (HWND owner = ::GetWindow(dialog, GW_OWNER))
        ::SendMessageW(owner, WM_LASO_NEW, 0, reinterpret_cast<LPARAM>(&birth));
    ::EndDialog(dialog, 1);
}

void OnCommand(HWND dialog, UINT id, UINT code) {
    switch (id) {
    case IDOK: Choose(dialog); break;
    case IDCANCEL: ::EndDialog(dialog, 0); break;
    case IDC_TV_MALE:
    case IDC_TV_FEMALE:
        if (code == BN_CLICKED) OnSexClicked(dialog, static_cast<int>(id));
        break;
    case IDM_TV_ADD: AddRow(dialog); break;
    case IDM_TV_NEW: ClearInputs(dialog); break;
    case IDM_TV_SAVE: Save(dialog); break;
    case IDM_TV_DELETE: DeleteRow(dialog); break;
    default: break;
    }
}

void OnNotify(HWND dialog, const NMHDR* n) {
    if (n->idFrom != IDC_TV_LIST || n->code != LVN_ITEMCHANGED) return;
    const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(n);
    // Moving the selection notifies once for the row that loses it and once for the row that gains
    // it; only the gain fills the inputs. Tapping a row that is already selected does not
    // overwrite what has been typed.
    if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
        ShowRow(dialog, change->iItem);
}

void OnDestroy() {
    if (g_hWndTuViEntryBar) {
        ::DestroyWindow(g_hWndTuViEntryBar);
        g_hWndTuViEntryBar = nullptr;
    }
    // The vector outlives the dialog, so edits that were not saved are dropped here and not
    // carried into the next opening.
    g_SavedCharts.clear();
}

win::DialogResult HandleChartEntry(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG: OnInitDialog(dialog); return win::Handled(TRUE);
    // Default processing must still run, because it is what derives WM_SIZE and WM_MOVE from this
    // message.
    case WM_WINDOWPOSCHANGED: PlaceList(dialog); return win::DefaultProcessing();
    case WM_COMMAND: OnCommand(dialog, LOWORD(wp), HIWORD(wp)); return win::Handled();
    case WM_NOTIFY: OnNotify(dialog, reinterpret_cast<const NMHDR*>(lp)); return win::Handled();
    case WM_DESTROY: OnDestroy(); return win::DefaultProcessing();
    default: return win::DefaultProcessing();
    }
}

}  // namespace

// Adds its own backslash before the folder name. The charts file lies in the same "Data" folder
// that ComputeChart reads its star and cycle files from.
std::wstring SavedChartsPath() {
    return std::wstring(g_szProgramDir) + L"\\Data\\" + win::LoadText(g_hInstance, IDS_TUVI_FILE);
}

INT_PTR CALLBACK ChartEntryProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return win::DialogProc<HandleChartEntry>(hwnd, msg, wp, lp);
}

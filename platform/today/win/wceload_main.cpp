// wceload.exe: installs a Today theme file into the device.
//
//   wceload.exe [/safe] [/noui] [/nouninstall] [/delete 0|1] FILE
//
// The file must be a valid theme (theme_file.h); it is then written into
// the device's Windows folder under its own name (atomically: a failed copy
// leaves the old theme of that name), and with "/delete 1" the file given
// is removed afterwards. The exit code says what happened (wceload_args.h):
// 0 installed, 1 usage, 2 unreadable, 3 not a theme, 4 copy failed,
// 5 installed but the file given could not be removed. Nothing is shown on
// the screen; a line on stderr says why it failed.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "file_io.h"
#include "text.h"
#include "theme_file.h"
#include "utf.h"
#include "wceload_args.h"

namespace {

std::u16string U16(const std::wstring& s) { return std::u16string(win::Utf16(s.c_str()), s.size()); }

std::wstring FullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH * 2] = L"";
    const DWORD n = ::GetFullPathNameW(path.c_str(), MAX_PATH * 2, full, nullptr);
    return n == 0 || n >= MAX_PATH * 2 ? path : std::wstring(full, n);
}

int Fail(int code, const std::string& why) {
    std::fprintf(stderr, "wceload: %s\n", why.c_str());
    return code;
}

// The arguments after the program's name, as typed.
std::wstring ArgumentsOf(const wchar_t* line) {
    if (!line) return {};
    const wchar_t* p = line;
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"') ++p;
        if (*p) ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t') ++p;
    }
    return p;
}

}  // namespace

int wmain() {
    const std::wstring args = ArgumentsOf(::GetCommandLineW());
    const today::WceloadCommand cmd = today::ParseWceloadCommand(U16(args));
    if (!cmd.ok) return Fail(today::kWceloadUsage, lv::ToUtf8(cmd.error));

    const std::wstring source = FullPath(std::wstring(win::Wide(cmd.file), cmd.file.size()));
    const std::string source8 = lv::ToUtf8(U16(source));
    std::vector<uint8_t> bytes(today::kMaxThemeFileSize + 1);
    size_t filled = 0;
    lv::ReadOptions read;
    read.maxSize = today::kMaxThemeFileSize;
    if (lv::ReadFileStart(source8, bytes.data(), bytes.size(), filled, read) != lv::ReadStatus::kOk)
        return Fail(today::kWceloadUnreadable, "cannot read " + source8);
    today::Theme theme;
    const today::ThemeStatus status = today::ParseTheme(bytes.data(), filled, theme);
    if (status != today::ThemeStatus::kOk)
        return Fail(today::kWceloadNotATheme, source8 + ": " + today::ThemeStatusText(status));

    wchar_t windows[MAX_PATH] = L"";
    const UINT n = ::GetWindowsDirectoryW(windows, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return Fail(today::kWceloadCopyFailed, "no Windows folder");
    const std::u16string target = today::InstalledPath(U16(windows), U16(source));
    const bool inPlace = today::SamePath(U16(FullPath(std::wstring(win::Wide(target), target.size()))), U16(source));
    if (!inPlace && lv::SaveFileAtomically(lv::ToUtf8(target), bytes.data(), filled) != lv::SaveStatus::kOk)
        return Fail(today::kWceloadCopyFailed, "cannot write " + lv::ToUtf8(target));
    if (cmd.deleteSource && !inPlace && !::DeleteFileW(source.c_str()))
        return Fail(today::kWceloadDeleteFailed, "installed, but cannot remove " + source8);
    return today::kWceloadInstalled;
}

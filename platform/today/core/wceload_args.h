// wceload.exe's command line and exit codes. The Today item installs a
// theme with
//
//   wceload.exe /safe /noui /nouninstall /delete 0 <file>
//
// Switches are case-insensitive; "/delete N": 0 keeps the file given,
// 1 removes it once it is installed. The file is the rest of the command
// line after the switches (it may contain spaces; surrounding quotes are
// dropped).
#ifndef LV_TODAY_WCELOAD_ARGS_H
#define LV_TODAY_WCELOAD_ARGS_H

#include <string>

namespace today {

// The exit codes of wceload.exe.
enum WceloadExit : int {
    kWceloadInstalled = 0,    // the theme is valid and lies in the device's Windows folder
    kWceloadUsage = 1,        // an unknown switch, a bad /delete value, or no file
    kWceloadUnreadable = 2,   // the file is missing, not a regular file, too large, or unreadable
    kWceloadNotATheme = 3,    // the file is not a valid theme (damaged, cut off, another format)
    kWceloadCopyFailed = 4,   // the theme could not be written into the Windows folder
    kWceloadDeleteFailed = 5, // installed, but the file given could not be removed (/delete 1)
};

struct WceloadCommand {
    bool ok = false;
    std::u16string error;  // what is wrong, when not ok
    bool safe = false, noUi = false, noUninstall = false;
    bool deleteSource = false;
    std::u16string file;
};

WceloadCommand ParseWceloadCommand(const std::u16string& commandLine);

// The installed theme's path: the file's name in `windowsFolder`.
std::u16string InstalledPath(const std::u16string& windowsFolder, const std::u16string& file);

// Case-insensitive (ASCII) comparison of two paths, '/' and '\' alike.
bool SamePath(const std::u16string& a, const std::u16string& b);

}  // namespace today

#endif  // LV_TODAY_WCELOAD_ARGS_H

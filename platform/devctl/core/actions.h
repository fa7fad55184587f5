// devctl's command line: a list of actions carried out in order against
// the running device. Portable: parsing and the key names only.
#ifndef LV_DEVCTL_ACTIONS_H
#define LV_DEVCTL_ACTIONS_H

#include <string>
#include <vector>

namespace devctl {

constexpr int kDefaultTimeoutMs = 10000;

enum class ActionKind {
    WaitWindow,  // a window of that class or title exists, is visible and has painted
    WaitClosed,  // no window of that class or title exists
    Command,     // WM_COMMAND to the foreground window
    Tap,         // a left click at a point of the screen
    Key,         // a key pressed and released in the foreground window
    Idle,        // the foreground window and the taskbar have handled everything and painted
    List,        // print the top-level windows
    ViewTexts,   // print the texts a custom-drawn view of that window shows
    Theme,       // make a theme file the Today screen's ("Skin") and tell the screen
    Pause,       // let the device run for a while (timers: the Today screen's refresh)
};

struct Action {
    ActionKind kind = ActionKind::Idle;
    std::u16string name;  // class or title for the waits and a command's target; the key's name; the theme file
    int timeoutMs = kDefaultTimeoutMs;
    int command = 0;
    int x = 0, y = 0;
    int virtualKey = 0;
};

struct Parsed {
    std::vector<Action> actions;
    bool help = false;
    std::string error;  // empty when the command line is good
};

// Options, each with its value as the next argument:
//   --wait-window NAME   --wait-closed NAME   --timeout MS   --command ID
//   --tap X,Y   --key NAME   --idle   --list   --view-texts NAME   --to NAME   --theme FILE
//   --pause MS   --help
// --timeout sets the limit of the wait just before it and of every later one.
// --to sends every later --command to the window of that class or title (a
// child window too, such as a Today item) instead of the foreground window;
// --to "" goes back to the foreground window.
Parsed ParseArguments(const std::vector<std::u16string>& args);

// The virtual-key code of a key name (case-insensitive): Down, Up, Left,
// Right, Return (Enter), Space, Escape (Esc), Tab, Back, Delete, Home, End,
// PageUp, PageDown, F1-F12, a letter or a digit. 0 when unknown.
int VirtualKeyOf(const std::u16string& name);

// Keys that need the extended flag when synthesised (the arrows and the
// navigation block).
bool IsExtendedKey(int virtualKey);

// "X,Y" with non-negative decimal numbers.
bool ParsePoint(const std::u16string& text, int* x, int* y);

// A non-negative decimal number, or hexadecimal after "0x", up to limit.
bool ParseNumber(const std::u16string& text, long limit, long* value);

// The text of usage for --help and errors.
const char* UsageText();

}  // namespace devctl

#endif  // LV_DEVCTL_ACTIONS_H

#include "actions.h"

#include <cstring>

#include "utf.h"

namespace devctl {

namespace {

struct NamedKey {
    const char16_t* name;
    int vk;
};

// Windows virtual-key codes.
constexpr NamedKey kKeys[] = {
    {u"back", 0x08},     {u"backspace", 0x08}, {u"tab", 0x09},     {u"return", 0x0D},
    {u"enter", 0x0D},    {u"escape", 0x1B},    {u"esc", 0x1B},     {u"space", 0x20},
    {u"pageup", 0x21},   {u"pagedown", 0x22},  {u"end", 0x23},     {u"home", 0x24},
    {u"left", 0x25},     {u"up", 0x26},        {u"right", 0x27},   {u"down", 0x28},
    {u"delete", 0x2E},
};

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::u16string Lowered(const std::u16string& s) {
    std::u16string out(s);
    for (char16_t& c : out) c = Lower(c);
    return out;
}

bool IsWait(ActionKind k) { return k == ActionKind::WaitWindow || k == ActionKind::WaitClosed; }

std::string Quote(const std::u16string& s) { return "\"" + lv::ToUtf8(s) + "\""; }

}  // namespace

int VirtualKeyOf(const std::u16string& name) {
    const std::u16string key = Lowered(name);
    if (key.size() == 1) {
        const char16_t c = key[0];
        if (c >= u'a' && c <= u'z') return 'A' + (c - u'a');
        if (c >= u'0' && c <= u'9') return '0' + (c - u'0');
        return 0;
    }
    if (key.size() >= 2 && key.size() <= 3 && key[0] == u'f') {
        long n = 0;
        if (ParseNumber(key.substr(1), 12, &n) && n >= 1 && key[1] != u'0') return 0x70 + static_cast<int>(n) - 1;
        return 0;
    }
    for (const NamedKey& k : kKeys) {
        if (key == k.name) return k.vk;
    }
    return 0;
}

bool IsExtendedKey(int vk) { return (vk >= 0x21 && vk <= 0x28) || vk == 0x2D || vk == 0x2E; }

bool ParseNumber(const std::u16string& text, long limit, long* value) {
    if (text.empty()) return false;
    int base = 10;
    size_t i = 0;
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        base = 16;
        i = 2;
    }
    long v = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = Lower(text[i]);
        int d;
        if (c >= u'0' && c <= u'9') {
            d = c - u'0';
        } else if (base == 16 && c >= u'a' && c <= u'f') {
            d = c - u'a' + 10;
        } else {
            return false;
        }
        v = v * base + d;
        if (v > limit) return false;
    }
    *value = v;
    return true;
}

bool ParsePoint(const std::u16string& text, int* x, int* y) {
    const size_t comma = text.find(u',');
    if (comma == std::u16string::npos) return false;
    long a = 0, b = 0;
    constexpr long kLimit = 100000;
    if (!ParseNumber(text.substr(0, comma), kLimit, &a) || !ParseNumber(text.substr(comma + 1), kLimit, &b)) {
        return false;
    }
    *x = static_cast<int>(a);
    *y = static_cast<int>(b);
    return true;
}

Parsed ParseArguments(const std::vector<std::u16string>& args) {
    Parsed p;
    int timeout = kDefaultTimeoutMs;
    std::u16string target;  // --to: the window later commands go to
    for (size_t i = 0; i < args.size(); ++i) {
        const std::u16string& opt = args[i];
        auto fail = [&p](const std::string& why) {
            p.actions.clear();
            p.error = why;
            return p;
        };
        if (opt == u"--help" || opt == u"-h") {
            p.help = true;
            continue;
        }
        if (opt == u"--idle" || opt == u"--list") {
            Action a;
            a.kind = opt == u"--idle" ? ActionKind::Idle : ActionKind::List;
            a.timeoutMs = timeout;
            p.actions.push_back(a);
            continue;
        }
        const bool known = opt == u"--wait-window" || opt == u"--wait-closed" || opt == u"--timeout" ||
                           opt == u"--command" || opt == u"--tap" || opt == u"--key" || opt == u"--view-texts" ||
                           opt == u"--to" || opt == u"--theme" || opt == u"--pause";
        if (!known) return fail("unknown option " + Quote(opt));
        if (i + 1 >= args.size()) return fail(lv::ToUtf8(opt) + " needs a value");
        const std::u16string& value = args[++i];

        Action a;
        a.timeoutMs = timeout;
        if (opt == u"--timeout") {
            long ms = 0;
            if (!ParseNumber(value, 3600000, &ms)) return fail("--timeout needs milliseconds, not " + Quote(value));
            timeout = static_cast<int>(ms);
            if (!p.actions.empty() && IsWait(p.actions.back().kind)) p.actions.back().timeoutMs = timeout;
            continue;
        }
        if (opt == u"--to") {
            target = value;
            continue;
        }
        if (opt == u"--pause") {
            long ms = 0;
            if (!ParseNumber(value, 600000, &ms)) return fail("--pause needs milliseconds, not " + Quote(value));
            a.kind = ActionKind::Pause;
            a.timeoutMs = static_cast<int>(ms);
            p.actions.push_back(a);
            continue;
        }
        if (opt == u"--theme") {
            if (value.empty()) return fail("--theme needs a theme file");
            a.kind = ActionKind::Theme;
            a.name = value;
        } else if (opt == u"--view-texts") {
            if (value.empty()) return fail("--view-texts needs a class or a title");
            a.kind = ActionKind::ViewTexts;
            a.name = value;
        } else if (opt == u"--wait-window" || opt == u"--wait-closed") {
            if (value.empty()) return fail(lv::ToUtf8(opt) + " needs a class or a title");
            a.kind = opt == u"--wait-window" ? ActionKind::WaitWindow : ActionKind::WaitClosed;
            a.name = value;
        } else if (opt == u"--command") {
            long id = 0;
            if (!ParseNumber(value, 0xFFFF, &id)) return fail("--command needs a number 0-65535, not " + Quote(value));
            a.kind = ActionKind::Command;
            a.command = static_cast<int>(id);
            a.name = target;
        } else if (opt == u"--tap") {
            a.kind = ActionKind::Tap;
            if (!ParsePoint(value, &a.x, &a.y)) return fail("--tap needs X,Y in device pixels, not " + Quote(value));
        } else {
            a.kind = ActionKind::Key;
            a.virtualKey = VirtualKeyOf(value);
            a.name = value;
            if (a.virtualKey == 0) return fail("unknown key " + Quote(value));
        }
        p.actions.push_back(a);
    }
    if (p.actions.empty() && !p.help) p.error = "nothing to do";
    return p;
}

const char* UsageText() {
    return "usage: devctl ACTION...   (carried out in order; stops at the first that fails)\n"
           "  --wait-window NAME  wait for a visible window of that class or title, then for it to paint\n"
           "  --wait-closed NAME  wait until no window of that class or title is left\n"
           "  --timeout MS        time limit of the wait before it and of every later one (10000)\n"
           "  --command ID        WM_COMMAND ID to the foreground window (or the --to window)\n"
           "  --to NAME           later commands go to the window of that class or title, a child\n"
           "                      window too (\"\": the foreground window again)\n"
           "  --tap X,Y           a stylus tap at device pixel X,Y\n"
           "  --key NAME          a key press: Down Up Left Right Return Space Escape Tab Back\n"
           "                      Delete Home End PageUp PageDown F1-F12, a letter or a digit\n"
           "  --idle              wait until the window in front and the taskbar have painted\n"
           "  --list              print the top-level windows\n"
           "  --view-texts NAME   print the texts the views of that window show, one per line\n"
           "  --theme FILE        make FILE the Today screen's theme (\"Skin\") and tell the screen\n"
           "                      (\"region<TAB>text\")\n"
           "  --pause MS          let the device run MS milliseconds (its timers), then wait as --idle\n"
           "After --command, --tap and --key devctl waits as --idle does.\n"
           "Exit code: 0 done, 1 an action failed, 2 a bad command line.\n";
}

}  // namespace devctl

/*
 * Reads a command line from left to right: words that start with '/' are matched as switches, and
 * the first one that doesn't ends the loop, leaving the rest as the file. A position shared with
 * NextWord carries the progress, and /delete moves it one word further to take its value. The path
 * helpers build the installed copy's path and compare paths with the same folding that matches the
 * switches.
 */
#include "wceload_args.h"

namespace today {

namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t'; }

// Folds only A to Z, so accented letters must match exactly.
char16_t Fold(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c - u'A' + u'a');
    return c == u'/' ? u'\\' : c;
}

bool EqualsFolded(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

// The next space-separated word at `pos`, skipping spaces before it.
std::u16string NextWord(const std::u16string& s, size_t& pos) {
    while (pos < s.size() && IsSpace(s[pos])) ++pos;
    const size_t start = pos;
    while (pos < s.size() && !IsSpace(s[pos])) ++pos;
    return s.substr(start, pos - start);
}

std::u16string TrimmedRest(const std::u16string& s, size_t pos) {
    while (pos < s.size() && IsSpace(s[pos])) ++pos;
    size_t end = s.size();
    while (end > pos && IsSpace(s[end - 1])) --end;
    std::u16string rest = s.substr(pos, end - pos);
    // The length check keeps a lone quote from counting as both ends of a pair.
    if (rest.size() >= 2 && rest.front() == u'"' && rest.back() == u'"') rest = rest.substr(1, rest.size() - 2);
    return rest;
}

// Starts from a fresh command, so switches already read are dropped and ok stays false.
WceloadCommand Fail(const std::u16string& why) {
    WceloadCommand c;
    c.error = why;
    return c;
}

}  // namespace

WceloadCommand ParseWceloadCommand(const std::u16string& commandLine) {
    WceloadCommand cmd;
    size_t pos = 0;
    for (;;) {
        // Reads ahead on a copy, so the file's first word is not consumed: in "/noui a b.tsk" pos
        // stays 5 and the file becomes "a b.tsk".
        size_t next = pos;
        const std::u16string word = NextWord(commandLine, next);
        if (word.empty() || word[0] != u'/') break;
        pos = next;
        if (EqualsFolded(word, u"/safe")) {
            cmd.safe = true;
        } else if (EqualsFolded(word, u"/noui")) {
            cmd.noUi = true;
        } else if (EqualsFolded(word, u"/nouninstall")) {
            cmd.noUninstall = true;
        } else if (EqualsFolded(word, u"/delete")) {
            const std::u16string value = NextWord(commandLine, pos);
            if (value == u"0") cmd.deleteSource = false;
            else if (value == u"1") cmd.deleteSource = true;
            else return Fail(u"/delete needs 0 or 1");
        } else {
            return Fail(u"unknown switch " + word);
        }
    }
    cmd.file = TrimmedRest(commandLine, pos);
    if (cmd.file.empty()) return Fail(u"no file given");
    cmd.ok = true;
    return cmd;
}

std::u16string InstalledPath(const std::u16string& windowsFolder, const std::u16string& file) {
    const size_t slash = file.find_last_of(u"\\/");
    const std::u16string name = slash == std::u16string::npos ? file : file.substr(slash + 1);
    std::u16string folder = windowsFolder;
    while (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
    return folder + u"\\" + name;
}

bool SamePath(const std::u16string& a, const std::u16string& b) { return EqualsFolded(a, b); }

}  // namespace today

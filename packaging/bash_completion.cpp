// Writes the bash completion of lunisol from the tool's own command line:
// the verbs, each verb's options, directories after --data and files where
// the verb takes a FILE. Run by the build; usage: lunisol_bash_completion OUT
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "commands.h"

namespace {

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
    return text;
}

bool Contains(const std::vector<std::string>& words, const std::string& word) {
    for (const std::string& w : words)
        if (w == word) return true;
    return false;
}

std::string Script(const std::vector<cli::VerbOptions>& verbs) {
    std::vector<std::string> names;
    std::string cases, fileVerbs;
    for (const cli::VerbOptions& v : verbs) {
        names.push_back(v.name);
        cases += "        " + v.name + ") options=\"" + Joined(v.options) + "\"; values=\"" + Joined(v.valueOptions) +
                 "\" ;;\n";
        if (Contains(v.positionals, "FILE")) fileVerbs += (fileVerbs.empty() ? "" : "|") + v.name;
    }
    std::string s =
        "# bash completion for lunisol, written by the build from the tool's options.\n"
        "_lunisol() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        "    local verb=\"\" i options=\"\" values=\"\"\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        case ${COMP_WORDS[i]} in\n"
        "            -*) ;;\n"
        "            *) verb=${COMP_WORDS[i]}; break ;;\n"
        "        esac\n"
        "    done\n"
        "    if [[ -z $verb ]]; then\n"
        "        COMPREPLY=($(compgen -W \"" + Joined(names) + " --help\" -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    case $verb in\n" + cases +
        "        *) return ;;\n"
        "    esac\n"
        "    if [[ $prev == --data ]]; then\n"
        "        COMPREPLY=($(compgen -d -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    # The value of an option: nothing to offer.\n"
        "    [[ \" $values \" == *\" $prev \"* ]] && return\n"
        "    if [[ $cur == -* ]]; then\n"
        "        COMPREPLY=($(compgen -W \"$options --help\" -- \"$cur\"))\n"
        "        return\n"
        "    fi\n";
    if (!fileVerbs.empty())
        s += "    case $verb in\n"
             "        " + fileVerbs + ") COMPREPLY=($(compgen -f -- \"$cur\")) ;;\n"
             "    esac\n";
    s += "}\n"
         "complete -F _lunisol lunisol\n";
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: lunisol_bash_completion OUT\n", stderr);
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << Script(cli::DescribeVerbs());
    out.close();
    if (!out) {
        std::fprintf(stderr, "lunisol_bash_completion: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

#pragma once

// The client's command line: the options each command takes, and the files, options and passwords given
// (each password option also as --X-file=FILE). Read by main; the commands take what it found.

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Pagewright
{
class IPdfServices;
}

// The command line: the files in their order, the options, and in merge the password of each input.
struct CArguments
{
    std::vector<std::string> files;
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::map<size_t, std::string> inputPasswords;

    bool Has(const std::string& flag) const { return flags.count(flag) != 0; }
    const std::string* Value(const std::string& name) const
    {
        auto it = values.find(name);
        return it == values.end() ? nullptr : &it->second;
    }
};

struct CCommand
{
    const char* name;
    size_t minFiles;
    size_t maxFiles;
    std::set<std::string> flags;
    std::set<std::string> values;
    std::set<std::string> passwords;
    bool passwordPerInput;
    // Runs the command; answers the exit status.
    int (*run)(Pagewright::IPdfServices& services, const CArguments& arguments);
    // For a command whose operands are not all files: what is missing when 0, 1, ... of the minimum are
    // given, said in place of the count of files.
    std::vector<std::string> missing = {};
};

// Files and options in any order ("--" ends the options). Empty on success, else what is wrong.
std::string parseArguments(int argc, char** argv, const CCommand& command, CArguments& arguments);

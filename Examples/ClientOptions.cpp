/*
 * Turns the command line into CArguments under the rules of one CCommand. parseArguments sorts
 * each argument into files, flags or values, reads password files on the way, and checks the
 * number of files once all are known. It stops at the first problem and returns its text, and by
 * then the arguments may be partly filled.
 */
#include "ClientOptions.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace
{

// The first line of the file; false with the reason when it cannot be read.
bool readPasswordFile(const std::string& path, std::string& password, std::string& reason)
{
    struct stat info
    {
    };
    // After a failed stat the zeroed info is no folder, so errno gives the reason. For a folder
    // stat succeeds, and the reason has to be set by hand.
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
    {
        reason = std::strerror(S_ISDIR(info.st_mode) ? EISDIR : errno);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        reason = std::strerror(errno);
        return false;
    }
    // The caller passes one string as both path and password, so the path is gone from here on. An
    // empty file gives an empty password and still succeeds.
    std::getline(in, password);
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    return true;
}

} // namespace

std::string parseArguments(int argc, char** argv, const CCommand& command, CArguments& arguments)
{
    bool optionsEnded = false;
    for (int i = 2; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Two dashes make an option, so an argument such as -x is taken as a file.
        if (optionsEnded || arg.rfind("--", 0) != 0 || arg == "-")
        {
            arguments.files.push_back(arg);
            continue;
        }
        if (arg == "--")
        {
            optionsEnded = true;
            continue;
        }
        const size_t equals = arg.find('=');
        // The first equals sign splits: --password=a=b has it at index 10, which gives the name
        // password and the value a=b.
        std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        if (command.flags.count(name) != 0)
        {
            if (equals != std::string::npos)
                return "option --" + name + " takes no value";
            arguments.flags.insert(name);
            continue;
        }
        // The ending counts only when the rest names a password option: password-file then has the
        // key password, and any other name stays whole.
        const bool fromFile = name.size() > 5 && name.compare(name.size() - 5, 5, "-file") == 0 &&
                              command.passwords.count(name.substr(0, name.size() - 5)) != 0;
        const std::string key = fromFile ? name.substr(0, name.size() - 5) : name;
        if (command.values.count(key) == 0 && command.passwords.count(key) == 0)
            return "unknown option --" + name + " for " + command.name;
        std::string value;
        // Without an equals sign the next argument is the value, even if it starts with two
        // dashes.
        if (equals != std::string::npos)
            value = arg.substr(equals + 1);
        else if (i + 1 < argc)
            value = argv[++i];
        else
            return "option --" + name + " needs a value";
        std::string reason;
        if (fromFile && !readPasswordFile(value, value, reason))
            return "cannot read the password file " +
                   std::string(equals != std::string::npos ? arg.substr(equals + 1) : argv[i]) + ": " +
                   reason;
        if (command.passwordPerInput && key == "password")
        {
            // The output comes first; a password opens the input just before it.
            if (arguments.files.size() < 2)
                return "--password must follow the input it opens";
            // After the files out and a, the size is 2 and the password goes to index 1, which is
            // a. Given twice for one input, the later password stands.
            arguments.inputPasswords[arguments.files.size() - 1] = value;
            continue;
        }
        arguments.values[key] = value;
    }
    // With one file given and two needed, missing[1] names the second operand.
    if (arguments.files.size() < command.missing.size())
        return std::string(command.name) + " needs " + command.missing[arguments.files.size()];
    if (arguments.files.size() < command.minFiles || arguments.files.size() > command.maxFiles)
        return std::string(command.name) + " takes " +
               (command.minFiles == command.maxFiles ? std::to_string(command.minFiles)
                                                     : "at least " + std::to_string(command.minFiles)) +
               (command.minFiles == 1 && command.maxFiles == 1 ? " file" : " files");
    return std::string();
}

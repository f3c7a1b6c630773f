// pagewright: shows what the library reads from PDF files and saves them again. `pagewright --help`
// lists the commands and options; the exit status is that of qpdf: 0 done, 2 errors (bad usage too), 3
// done with warnings.

#include "ClientCore.h"
#include "ClientOptions.h"
#include "InformationCommands.h"
#include "Listings.h"
#include "SaveCommands.h"
#include "SaveTarget.h"
#include "TextCommand.h"

#include "IPdfServices.h"
#include "PagewrightModules.h"

#include "Orv/Exceptions.h"
#include "Orv/Messages.h"

#include <cstdint>
#include <cstring>
#include <iostream>
#include <set>
#include <string>
#include <vector>

using namespace Pagewright;

namespace
{

// This raw literal is printed exactly as laid out here, line breaks and column alignment included,
// and it ends at the first closing parenthesis directly followed by a double quote, so the text
// must not contain that pair. Nothing ties it to the command table below: a command or option
// changed there has to be changed here by hand. It goes to standard output for --help and to
// standard error when no argument is given.
const char usageText[] =
    R"(usage: pagewright info FILE [--password=PW] [--json]
       pagewright check FILE [--password=PW]
       pagewright fonts FILE [--password=PW] [--json]
       pagewright annotations FILE [--password=PW] [--json]
       pagewright fields FILE [--password=PW] [--json]
       pagewright images FILE [--password=PW] [--json]
       pagewright rewrite IN OUT [--password=PW] [SAVE OPTIONS]
       pagewright merge OUT IN1 [--password=PW] IN2 [--password=PW] ... [SAVE OPTIONS]
       pagewright extract IN OUT --pages=RANGES [--password=PW] [SAVE OPTIONS]
       pagewright underlay IN OUT --with=FILE [--password=PW] [--with-password=PW] [SAVE OPTIONS]
       pagewright text OUT --font=FAMILY-OR-FILE [--size=N] [--vertical] [--whole] [--archival=LEVEL]
                       TEXT... [SAVE OPTIONS]
       pagewright --help | --version

info prints what the library reads from a file (--json: one JSON object); check also loads every object
and decodes every stream; fonts lists the fonts of every page, of the forms it uses and of the appearances
its annotations show, one row per font as pdffonts lists them (--json: one array); images lists every
image each page draws (image XObjects, in forms and shown annotation appearances too, with their soft
masks and masks, and inline images) as pdfimages -list lists them (--json: one array); annotations lists
every page's annotations with their subtype, rectangle, flags, contents, name, appearance states and, for
links, the target (a page, a named destination or a URI, never followed; --json: one array); fields lists
the form's fields with their full name, type, flags, value, default value and widgets (page, rectangle,
appearance state, object), and the widgets of pages that the form's /Fields does not reach, as qpdf
lists them (--json: one array). In a listing's JSON a name or string that is not UTF-8 shows U+FFFD, and
its bytes follow in hex under the key with "_hex" added. rewrite saves a file again; merge saves the pages of every input in order, with
their outlines and embedded files; extract saves the pages named, a page as often as it is named;
underlay lays page i of FILE beneath page i of IN, unscaled, turned by its rotation about the centre of
its crop box (pages of IN past FILE's last stay as they are; --with-password opens FILE); text
makes a new document of one page for each TEXT (lines split at newlines), shaped, placed and embedded
(subset, or whole with --whole) in the font family or font file given, at N points (default 12), in
columns when vertical (lines are not wrapped: what does not fit on the page runs off it, with a warning); --archival=LEVEL (1a, 1b, 2a, 2b, 2u, 3a, 3b or 3u) adds the XMP packet with that
archival identification, an information dictionary that agrees with it, an sRGB output intent, and the
fonts' CIDSets (level 1), and refuses fonts that cannot be embedded.
Options may come before or after the files; in merge, --password=PW opens the input it follows.

Save options:
  --object-streams          pack objects into object streams (with a cross-reference stream)
  --xref-stream             write the cross-reference section as a stream
  --linearize               write a linearized file (first page first; no object streams, with
                            a warning if --object-streams asks for them)
  --decrypt                 write no encryption (the input must be opened with its owner password)
  --rewrite-content         parse every page's and form's content into operators and write it back
  --encrypt=METHOD          rc4-40, rc4-128, aes-128 or aes-256, with both of
  --user-password=U --owner-password=O   (either may be empty, as --user-password=)
  --permissions=N           the permission bits of the new encryption (default all)
Without --encrypt or --decrypt the output keeps the (first) input's encryption.

Pages: numbers and ranges from 1, separated by commas, such as 1,3-5,2; z is the last page and rN the
N-th page from the end; a range may go down (5-3).
Each password option --X=PW also comes as --X-file=FILE (the first line of FILE), which keeps the password
out of the process list.

Exit status: 0 done, 2 errors (bad usage too), 3 done with warnings.
)";

// The options every saving command takes.
const std::set<std::string> saveFlags = {"object-streams", "xref-stream", "linearize", "decrypt",
                                         "rewrite-content"};
// These options carry a value after an equals sign, as in --permissions=N, and are listed without
// their leading dashes. Commands with values of their own add to this set through with().
const std::set<std::string> saveValues = {"encrypt", "permissions"};
// Passwords have a set of their own because each of them can also be given as --X-file=FILE, which
// ordinary value options do not offer.
const std::set<std::string> savePasswords = {"user-password", "owner-password"};

// Returns the union of two option sets. The first is taken by value, so the insertion changes a
// copy and the shared save sets stay as they are for the other rows. A name present in both
// appears once. For example, with(saveValues, {"pages"}) yields encrypt, pages and permissions.
std::set<std::string> with(std::set<std::string> a, const std::set<std::string>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// TEXT is the text of a page, not a file.
const std::vector<std::string> textMissing = {
    "OUT, the file to write, and at least one TEXT, the text of a page",
    "at least one TEXT after OUT: the text of a page"};

// One row per command: its name, the least and greatest number of positional arguments, its flags,
// value options and password options, whether a password belongs to the input it follows (merge
// alone), and the function to run. SIZE_MAX leaves the count open, as for merge and text. The text
// row takes only the save passwords, since it opens no input, and adds its own wording for missing
// arguments. The option sets must stay defined above this table, because objects in one source
// file are initialised from top to bottom and the rows copy them.
const CCommand commands[] = {
    {"info", 1, 1, {"json"}, {}, {"password"}, false, Commands::Info},
    {"check", 1, 1, {}, {}, {"password"}, false, Commands::Check},
    {"fonts", 1, 1, {"json"}, {}, {"password"}, false, Commands::Fonts},
    {"annotations", 1, 1, {"json"}, {}, {"password"}, false, Commands::Annotations},
    {"fields", 1, 1, {"json"}, {}, {"password"}, false, Commands::Fields},
    {"images", 1, 1, {"json"}, {}, {"password"}, false, Commands::Images},
    {"rewrite", 2, 2, saveFlags, saveValues, with(savePasswords, {"password"}), false, Commands::Rewrite},
    {"merge", 2, SIZE_MAX, saveFlags, saveValues, with(savePasswords, {"password"}), true, Commands::Merge},
    {"extract", 2, 2, saveFlags, with(saveValues, {"pages"}), with(savePasswords, {"password"}), false,
     Commands::Extract},
    {"underlay", 2, 2, saveFlags, with(saveValues, {"with"}),
     with(savePasswords, {"password", "with-password"}), false, Commands::Underlay},
    {"text", 2, SIZE_MAX, with(saveFlags, {"vertical", "whole"}),
     with(saveValues, {"font", "size", "archival"}), savePasswords, false, Commands::Text, textMissing},
};

} // namespace

// Works in stages, each of which can end the program: help and version, choice of the command,
// parsing, loading the library, and the run itself. Usage errors are thus reported without the
// library having to load.
int main(int argc, char** argv)
{
    // This scan comes before the command is looked up, so --help works after any command, even one
    // with wrong arguments. It stops at a bare "--", so that a later "--help" can be ordinary
    // text, such as a page for the text command.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
    {
        if (std::strcmp(argv[i], "--help") == 0)
        {
            std::cout << usageText;
            return ExitDone;
        }
        // Whichever of the two options comes first on the command line wins, since each returns at
        // once.
        if (std::strcmp(argv[i], "--version") == 0)
        {
            std::cout << "pagewright " << PAGEWRIGHT_VERSION << "\n";
            return ExitDone;
        }
    }
    // Besides showing the usage, this guarantees that argv[1] exists for the lookup below.
    if (argc < 2)
    {
        std::cerr << usageText;
        return ExitError;
    }
    // Stays null when no row matches. The command has to be the first argument: in "pagewright
    // --json info" the lookup sees --json and reports an unknown option.
    const CCommand* command = nullptr;
    for (const CCommand& c : commands)
        if (argv[1] == std::string(c.name))
            command = &c;
    // rfind with start position 0 can match only at the beginning, so this is a prefix test that
    // picks between the two messages.
    if (command == nullptr)
        return usageError(std::string(argv[1]).rfind("--", 0) == 0
                              ? "unknown option " + std::string(argv[1])
                              : "unknown command " + std::string(argv[1]));
    CArguments arguments;
    // An empty string means success; otherwise it holds the message for the usage error.
    const std::string wrong = parseArguments(argc, argv, *command, arguments);
    if (!wrong.empty())
        return usageError(wrong);

    Orv::CString reason;
    // Has to succeed before CreateObject is called below, as the services come from the library
    // loaded here.
    if (!LoadModules(&reason))
        return fail("cannot load the library: " + std::string(reason.c_str()));
    removeTemporaryOnSignals();
    int status = ExitError;
    try
    {
        Orv::CPtr<IPdfServices> services = CreateObject<IPdfServices>(PdfServicesClass);
        // The command receives the services by reference, so a null pointer has to be caught
        // before it is dereferenced.
        if (services == nullptr)
            return fail("the library does not offer its services");
        status = command->run(*services, arguments);
    }
    catch (Orv::CException* e) // files that cannot be opened, and failures outside any callback
    {
        // The message is read before Delete(), which ends the life of the exception object; e must
        // not be used after that.
        report(utf8(e->GetMessageText()));
        e->Delete();
        return ExitError;
    }
    // Only a clean result is turned into the warning status: ExitDone with two warnings becomes
    // ExitWarnings, while ExitError stays ExitError however many warnings were counted.
    return status == ExitDone && warningCount() > 0 ? ExitWarnings : status;
}

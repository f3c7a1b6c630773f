// pagewright: shows what the library reads from PDF files and saves them again. `pagewright --help`
// lists the commands and options; the exit status is that of qpdf: 0 done, 2 errors (bad usage too), 3
// done with warnings.

#include "IAcroForm.h"
#include "IAnnotationSubtypes.h"
#include "IColorSpace.h"
#include "IColorSpacesDict.h"
#include "ICompositeFontObject.h"
#include "IContent.h"
#include "IFontDescriptorDict.h"
#include "IFontsCreator.h"
#include "IFontsDict.h"
#include "IFontsManager.h"
#include "IICCProfileCreator.h"
#include "IICCProfileObject.h"
#include "IInlineImage.h"
#include "IMetadataCreator.h"
#include "IMetadataObject.h"
#include "IPageObject.h"
#include "IPdfDocument.h"
#include "IPdfObject.h"
#include "IPdfObjectStream.h"
#include "IPdfRenderingUniscribe.h"
#include "IPdfServices.h"
#include "IPdfTypifiedTrailer.h"
#include "IResourcesDict.h"
#include "IStreamObject.h"
#include "IXObjectObject.h"
#include "PagewrightModules.h"

#include "ClientCore.h"
#include "Listings.h"

#include "FontSupport/FontFiles.h"
#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Files.h"
#include "Orv/Messages.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Pagewright;

namespace
{

constexpr int ExitDone = 0;
constexpr int ExitError = 2;
constexpr int ExitWarnings = 3;
// Raised when the output of info --json changes in a way a reader of it must know.
constexpr int JsonFormatVersion = 1;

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
columns when vertical; --archival=LEVEL (1a, 1b, 2a, 2b, 2u, 3a, 3b or 3u) adds the XMP packet with that
archival identification, an information dictionary that agrees with it, an sRGB output intent, and the
fonts' CIDSets (level 1), and refuses fonts that cannot be embedded.
Options may come before or after the files; in merge, --password=PW opens the input it follows.

Save options:
  --object-streams          pack objects into object streams (with a cross-reference stream)
  --xref-stream             write the cross-reference section as a stream
  --linearize               write a linearized file (first page first; no object streams)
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

// Warnings of every kind: those of the library's callbacks (for damage found as objects load too) and
// those of the fonts manager.
int warningCount = 0;

void report(const std::string& text)
{
    std::cerr << "pagewright: " << text << "\n";
}

int fail(const std::string& text)
{
    report(text);
    return ExitError;
}

int usageError(const std::string& text)
{
    report(text);
    std::cerr << "pagewright: run pagewright --help for the commands and options\n";
    return ExitError;
}

// A report about a file: the path first, unless the text names it already (as file errors do).
std::string about(const std::string& path, const std::string& text)
{
    return text.rfind(path + ": ", 0) == 0 ? text : path + ": " + text;
}

void warn(const std::string& place, const std::string& text)
{
    ++warningCount;
    report(place.empty() ? "warning: " + text : place + ": warning: " + text);
}

// The reader's reports about one file, and the password of the command line handed over once.
class CCallback : public IPdfProcessingCallback
{
public:
    CCallback(std::string path, const std::string* password) : m_path(std::move(path)), m_password(password)
    {
    }

    int OnWarning(int, const Orv::CMessage& message) override
    {
        warn(m_path, utf8(message.UnicodeStr()));
        return 0;
    }
    void OnException(int, Orv::CException* exception) override
    {
        auto* check = dynamic_cast<Orv::CCheckException*>(exception);
        const bool needsPassword =
            check != nullptr && check->GetError() == Orv::CError("ERR_PAGEWRIGHT_PASSWORD_NOT_FOUND");
        Errors.push_back(needsPassword && m_password == nullptr
                             ? "the file is encrypted and needs a password (--password=PW)"
                             : utf8(exception->GetMessageText()));
    }
    int QueryPassword(Orv::CUnicodeString& password) override
    {
        if (m_password == nullptr || Asked)
            return 1;
        Asked = true;
        password = wide(*m_password);
        return 0;
    }

    std::vector<std::string> Errors;
    bool Asked = false;

private:
    std::string m_path;
    const std::string* m_password;
};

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
};

const std::set<std::string> saveFlags = {"object-streams", "xref-stream", "linearize", "decrypt",
                                         "rewrite-content"};
const std::set<std::string> saveValues = {"encrypt", "permissions"};
const std::set<std::string> savePasswords = {"user-password", "owner-password"};

std::set<std::string> with(std::set<std::string> a, const std::set<std::string>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

const CCommand commands[] = {
    {"info", 1, 1, {"json"}, {}, {"password"}, false},
    {"check", 1, 1, {}, {}, {"password"}, false},
    {"fonts", 1, 1, {"json"}, {}, {"password"}, false},
    {"annotations", 1, 1, {"json"}, {}, {"password"}, false},
    {"fields", 1, 1, {"json"}, {}, {"password"}, false},
    {"images", 1, 1, {"json"}, {}, {"password"}, false},
    {"rewrite", 2, 2, saveFlags, saveValues, with(savePasswords, {"password"}), false},
    {"merge", 2, SIZE_MAX, saveFlags, saveValues, with(savePasswords, {"password"}), true},
    {"extract", 2, 2, saveFlags, with(saveValues, {"pages"}), with(savePasswords, {"password"}), false},
    {"underlay", 2, 2, saveFlags, with(saveValues, {"with"}),
     with(savePasswords, {"password", "with-password"}), false},
    {"text", 2, SIZE_MAX, with(saveFlags, {"vertical", "whole"}),
     with(saveValues, {"font", "size", "archival"}), savePasswords, false},
};

// The first line of the file; false with the reason when it cannot be read.
bool readPasswordFile(const std::string& path, std::string& password, std::string& reason)
{
    struct stat info
    {
    };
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
    std::getline(in, password);
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    return true;
}

// Files and options in any order ("--" ends the options). Empty on success, else what is wrong.
std::string parseArguments(int argc, char** argv, const CCommand& command, CArguments& arguments)
{
    bool optionsEnded = false;
    for (int i = 2; i < argc; ++i)
    {
        const std::string arg = argv[i];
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
        std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        if (command.flags.count(name) != 0)
        {
            if (equals != std::string::npos)
                return "option --" + name + " takes no value";
            arguments.flags.insert(name);
            continue;
        }
        const bool fromFile = name.size() > 5 && name.compare(name.size() - 5, 5, "-file") == 0 &&
                              command.passwords.count(name.substr(0, name.size() - 5)) != 0;
        const std::string key = fromFile ? name.substr(0, name.size() - 5) : name;
        if (command.values.count(key) == 0 && command.passwords.count(key) == 0)
            return "unknown option --" + name + " for " + command.name;
        std::string value;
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
            arguments.inputPasswords[arguments.files.size() - 1] = value;
            continue;
        }
        arguments.values[key] = value;
    }
    if (arguments.files.size() < command.minFiles || arguments.files.size() > command.maxFiles)
        return std::string(command.name) + " takes " +
               (command.minFiles == command.maxFiles ? std::to_string(command.minFiles)
                                                     : "at least " + std::to_string(command.minFiles)) +
               (command.minFiles == 1 && command.maxFiles == 1 ? " file" : " files");
    return std::string();
}

// An input, the file it is read from, and the callback it was read with, which also hears the warnings of
// the objects the document loads outside the library's calls (as they are first asked for): the route
// stands while the input is open. The document goes first.
struct CInput
{
    std::unique_ptr<Orv::CFile> file;
    Orv::CPtr<CCallback> callback;
    std::unique_ptr<Orv::CWarningRoute> route;
    Orv::CPtr<IPdfDocument> document;
};

// Opens a file as qpdf does: a password given is tried as the owner's and the user's before the empty user
// password, and one that is neither is refused even where the empty user password would open the file.
bool openInput(IPdfServices& services, const std::string& path, const std::string* password, CInput& input)
{
    // A folder opens for reading here and fails at the first read, which names no such reason.
    struct stat info
    {
    };
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
    {
        report(path + ": " + std::strerror(EISDIR));
        return false;
    }
    input.file = std::make_unique<Orv::CFile>(wide(path), Orv::CFile::modeRead);
    Orv::CPtr<IPdfParsingParams> params = CreateObject<IPdfParsingParams>(PdfParsingParamsClass);
    input.callback = new CCallback(path, password);
    CCallback& callback = *input.callback;
    input.route = std::make_unique<Orv::CWarningRoute>([path](Orv::CException* e)
                                                       { warn(path, utf8(e->GetMessageText())); });
    input.document = services.ParsePdfFile(*input.file, params.Get(), &callback, nullptr, nullptr, nullptr);
    if (input.document == nullptr)
    {
        for (const std::string& error : callback.Errors)
            report(about(path, error));
        if (callback.Errors.empty())
            report(path + ": cannot be read");
        return false;
    }
    // The reader tried the empty password first and, having it accepted, never asked for the one given.
    if (password != nullptr && !password->empty() && !callback.Asked &&
        input.document->GetDocumentAccessMode() == 1)
    {
        input.document->SetPassword(wide(*password));
        if (input.document->GetDocumentAccessMode() == 1)
        {
            report(path + ": " + utf8(Orv::CError("ERR_PAGEWRIGHT_PASSWORD_NOT_FOUND").UnicodeStr()));
            input.document = nullptr;
            return false;
        }
    }
    return true;
}

std::string hex(const TCryptBytes& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < bytes.GetSize(); ++i)
    {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string versionText(int code)
{
    if (code >= 0 && code <= 7)
        return "1." + std::to_string(code);
    return code == 8 ? "2.0" : "unknown";
}

std::string algorithm(const CPdfCryptionInfo& info)
{
    if (!info.IsAES)
        return "RC4";
    return info.R >= 5 ? "AES-256" : "AES-128";
}

// The method of one kind of data as qpdf names it: none where its crypt filter is /Identity.
std::string cryptMethod(const CPdfCryptionInfo& info, bool inClear)
{
    if (inClear)
        return "none";
    if (!info.IsAES)
        return "RC4";
    return info.R >= 5 ? "AESv3" : "AESv2";
}

// What the permission bits allow (bits 3 to 6, and 9 to 12 from revision 3 on; revision 2 derives the
// later four from the first four, as readers do).
nlohmann::json permissions(const CPdfCryptionInfo& info)
{
    const auto bit = [&info](int n) { return (static_cast<unsigned>(info.P) >> (n - 1) & 1u) != 0; };
    const bool late = info.R >= 3;
    return {{"print", bit(3)},
            {"modify", bit(4)},
            {"extract", bit(5)},
            {"annotate", bit(6)},
            {"fill_forms", late ? bit(9) : bit(6)},
            {"accessibility", late ? bit(10) : bit(5)},
            {"assemble", late ? bit(11) : bit(4)},
            {"print_high_quality", late ? bit(12) : bit(3)}};
}

// Whether the file begins with a linearization dictionary whose /L is the file's length.
bool isLinearized(IPdfDocument& document)
{
    Orv::CBaseFile* file = document.GetFile();
    const long long base = document.GetBaseOffset();
    if (file == nullptr || base < 0)
        return false;
    std::string head(1024, '\0');
    file->Seek(base, Orv::CBaseFile::begin);
    head.resize(static_cast<size_t>(std::max(0, file->Read(head.data(), static_cast<int>(head.size())))));
    const size_t object = head.find(" obj");
    const size_t end = head.find("endobj");
    const size_t key = head.find("/Linearized");
    if (object == std::string::npos || key == std::string::npos || key < object ||
        (end != std::string::npos && key > end))
        return false;
    const size_t length = head.find("/L ", object);
    return length != std::string::npos && length < end &&
           std::atoll(head.c_str() + length + 3) == file->GetLength() - base;
}

nlohmann::json describeDocument(IPdfDocument& document)
{
    nlohmann::json out;
    out["format_version"] = JsonFormatVersion;
    IPdfTypifiedTrailer* trailer = document.GetTypifiedTrailer();
    out["version"] = versionText(trailer->GetVersion());
    out["file_size"] = document.GetFile() != nullptr ? document.GetFile()->GetLength() : 0;
    out["linearized"] = isLinearized(document);
    out["pages"] = document.GetPagesCount();
    // From the cross-reference, without loading any object.
    out["max_object_number"] = document.GetMaxObjectNumber();
    const CPdfCryptionInfo* cryption = document.GetCryptionInfo();
    out["encrypted"] = cryption != nullptr;
    nlohmann::json encryption = nlohmann::json::object();
    if (cryption != nullptr)
    {
        encryption["revision"] = cryption->R;
        encryption["algorithm"] = algorithm(*cryption);
        encryption["key_length"] = cryption->KeyLength * 8;
        // None where only embedded files are encrypted and no password was given.
        const int access = document.GetDocumentAccessMode();
        encryption["opened_with"] = access == 2 ? "owner" : access == 1 ? "user" : "none";
        encryption["permissions"] = permissions(*cryption);
        encryption["stream_method"] = cryptMethod(*cryption, cryption->StreamsInClear);
        encryption["string_method"] = cryptMethod(*cryption, cryption->StringsInClear);
        encryption["file_method"] = cryptMethod(*cryption, cryption->EmbeddedFilesInClear);
    }
    else
        encryption["opened_with"] = "none";
    out["encryption"] = std::move(encryption);
    TCryptBytes first;
    TCryptBytes second;
    trailer->GetId(first, second);
    out["id"] = first.GetSize() + second.GetSize() > 0 ? nlohmann::json{hex(first), hex(second)}
                                                       : nlohmann::json::array();
    nlohmann::json info = nlohmann::json::object();
    if (IDocumentInfoObject* dict = trailer->GetInfoDict())
    {
        const std::pair<const char*, Orv::CUnicodeString> standard[] = {
            {"Title", dict->GetTitle()},
            {"Author", dict->GetAuthor()},
            {"Subject", dict->GetSubject()},
            {"Keywords", dict->GetKeywords()},
            {"Creator", dict->GetCreator()},
            {"Producer", dict->GetProducer()},
            {"CreationDate", dict->GetCreationDate()},
            {"ModDate", dict->GetModDate()}};
        for (const auto& [key, value] : standard)
            if (!value.IsEmpty())
                info[key] = utf8(value);
        Orv::CArray<Orv::CString> custom;
        dict->GetAllCustomKeys(custom);
        for (int i = 0; i < custom.GetSize(); ++i)
        {
            const std::string key(custom[i].c_str(), static_cast<size_t>(custom[i].GetLength()));
            info[key] = utf8(dict->Get(custom[i]));
        }
    }
    out["info"] = std::move(info);
    return out;
}

// One page of the listing. Kept apart from the description: a JSON object per page costs a file of many
// pages more than the document it lists.
struct CPageRow
{
    bool hasBox = false;
    double box[4] = {};
    int rotate = 0;
};

std::vector<CPageRow> describePages(IPdfDocument& document)
{
    std::vector<CPageRow> rows(static_cast<size_t>(std::max(0, document.GetPagesCount())));
    for (size_t i = 0; i < rows.size(); ++i)
    {
        IPageObject* object = document.GetPage(static_cast<int>(i));
        CFloatRect box;
        CPageRow& row = rows[i];
        if (object != nullptr && object->GetMediaBox(box))
        {
            row.hasBox = true;
            row.box[0] = shortest(box.left);
            row.box[1] = shortest(box.bottom);
            row.box[2] = shortest(box.right);
            row.box[3] = shortest(box.top);
        }
        row.rotate = object != nullptr ? object->GetRotate() : 0;
    }
    return rows;
}

nlohmann::json pageList(const std::vector<CPageRow>& rows)
{
    nlohmann::json pages = nlohmann::json::array();
    for (const CPageRow& row : rows)
    {
        nlohmann::json page;
        if (row.hasBox)
            page["media_box"] = {row.box[0], row.box[1], row.box[2], row.box[3]};
        else
            page["media_box"] = nullptr;
        page["rotate"] = row.rotate;
        pages.push_back(std::move(page));
    }
    return pages;
}

void printText(const nlohmann::json& info, const std::vector<CPageRow>& pages, const std::string& path)
{
    std::cout << "File:       " << path << "\n"
              << "Version:    PDF " << info["version"].get<std::string>() << "\n"
              << "File size:  " << info["file_size"] << " bytes\n"
              << "Linearized: " << (info["linearized"].get<bool>() ? "yes" : "no") << "\n"
              << "Pages:      " << info["pages"] << "\n"
              << "Max object: " << info["max_object_number"] << "\n";
    if (info["encrypted"].get<bool>())
    {
        const auto& e = info["encryption"];
        const std::string opened = e["opened_with"].get<std::string>();
        std::cout << "Encryption: revision " << e["revision"] << ", " << e["algorithm"].get<std::string>()
                  << ", " << e["key_length"] << "-bit key, "
                  << (opened == "none" ? "opened without a password"
                                       : "opened with the " + opened + " password")
                  << "\n";
        std::string allowed;
        for (const auto& [name, value] : e["permissions"].items())
            if (value.get<bool>())
                allowed += (allowed.empty() ? "" : ", ") + name;
        std::cout << "Allowed:    " << (allowed.empty() ? "nothing" : allowed) << "\n";
        // Only where a crypt filter leaves some data in the clear, such as a file that encrypts only its
        // embedded files.
        if (e["stream_method"] == "none" || e["string_method"] == "none" || e["file_method"] == "none")
            std::cout << "Methods:    streams " << e["stream_method"].get<std::string>() << ", strings "
                      << e["string_method"].get<std::string>() << ", embedded files "
                      << e["file_method"].get<std::string>() << "\n";
    }
    else
        std::cout << "Encryption: none\n";
    if (info["id"].size() == 2)
        std::cout << "ID:         " << info["id"][0].get<std::string>() << " "
                  << info["id"][1].get<std::string>() << "\n";
    for (const auto& [key, value] : info["info"].items())
        std::cout << "Info " << key << ": " << value.get<std::string>() << "\n";
    int index = 1;
    for (const CPageRow& page : pages)
    {
        std::cout << "Page " << index++ << ": media box ";
        if (!page.hasBox)
            std::cout << "none";
        else
            std::cout << "[" << nlohmann::json(page.box[0]) << " " << nlohmann::json(page.box[1]) << " "
                      << nlohmann::json(page.box[2]) << " " << nlohmann::json(page.box[3]) << "]";
        std::cout << ", rotate " << page.rotate << "\n";
    }
}

// Counts the bytes written to it and keeps none: checking a stream needs no copy of its decoded data.
class CDiscardingFile : public Orv::CBaseFile
{
public:
    Orv::CUnicodeString GetFileName() const override { return Orv::CUnicodeString(); }
    int Read(void*, int) override { return 0; }
    void Write(const void*, int count) override
    {
        m_position += count;
        m_length = std::max(m_length, m_position);
    }
    long long GetPosition() const override { return m_position; }
    long long Seek(long long offset, int origin) override
    {
        m_position = ResolveSeek(offset, origin, m_position, m_length, GetFileName());
        return m_position;
    }
    void SetLength(long long length) override { m_length = length; }
    long long GetLength() const override { return m_length; }
    void Abort() override {}
    void Flush() override {}
    void Close() override {}

private:
    long long m_position = 0;
    long long m_length = 0;
};

// Loads every object and decodes every stream; answers how many could not be.
int checkObjects(IPdfDocument& document, std::vector<std::string>& problems)
{
    int failed = 0;
    for (int position = document.GetFirstPosition(); position != -1;
         position = document.GetNextPosition(position))
    {
        IPdfObject* object = document.GetObjectW(position);
        try
        {
            if (IPdfObjectStream* stream = object->GetStream())
            {
                CDiscardingFile data;
                stream->WriteToFile(StreamStateDecoded, data);
            }
        }
        catch (Orv::CException* e)
        {
            problems.push_back("object " + std::to_string(object->GetRefNumber()) + " " +
                               std::to_string(object->GetGeneration()) + ": " + utf8(e->GetMessageText()));
            e->Delete();
            ++failed;
        }
    }
    return failed;
}

// The encryption the options ask for: keep the input's, none, or a new one. Empty, or what is wrong.
std::string encryptionRequest(const CArguments& arguments, CPdfEncryptionInfo& request)
{
    const std::string* method = arguments.Value("encrypt");
    const std::string* user = arguments.Value("user-password");
    const std::string* owner = arguments.Value("owner-password");
    const std::string* permissions = arguments.Value("permissions");
    if (arguments.Has("decrypt") && method != nullptr)
        return "--decrypt and --encrypt exclude each other";
    if (method == nullptr)
    {
        request.Algorithm = arguments.Has("decrypt") ? CPdfEncryptionInfo::NoEncryption
                                                     : CPdfEncryptionInfo::KeepDocumentEncryption;
        return user == nullptr && owner == nullptr && permissions == nullptr
                   ? std::string()
                   : "--user-password, --owner-password and --permissions need --encrypt";
    }
    const std::map<std::string, std::pair<int, int>> methods = {
        {"rc4-40", {CPdfEncryptionInfo::Rc4, 5}},
        {"rc4-128", {CPdfEncryptionInfo::Rc4, 16}},
        {"aes-128", {CPdfEncryptionInfo::Aes128, 16}},
        {"aes-256", {CPdfEncryptionInfo::Aes256, 32}}};
    auto it = methods.find(*method);
    if (it == methods.end())
        return "unknown encryption " + *method + " (rc4-40, rc4-128, aes-128 or aes-256)";
    // Both passwords must be given: an output nobody can open or change is never made by leaving one out.
    if (user == nullptr || owner == nullptr)
        return "--encrypt needs --user-password and --owner-password (either may be empty: --user-password=)";
    request.Algorithm = it->second.first;
    request.KeyLength = it->second.second;
    request.EncryptMetadata = true;
    request.UserPassword = wide(*user);
    request.OwnerPassword = wide(*owner);
    if (permissions != nullptr)
    {
        char* end = nullptr;
        const long long p = std::strtoll(permissions->c_str(), &end, 0);
        if (permissions->empty() || *end != '\0' || p < INT32_MIN || p > UINT32_MAX)
            return "--permissions needs a number";
        request.Permissions = static_cast<int>(static_cast<unsigned>(p));
    }
    return std::string();
}

// The zero-based page indices of a list such as "1,3-5,2", "z", "r2-r1" or "5-3"; false for bad syntax or a
// page outside 1 to count.
bool parsePageRanges(const std::string& text, int count, std::vector<int>& pages)
{
    // A page: a number, z for the last, rN for the N-th from the end.
    auto page = [count](const std::string& item, int& value)
    {
        if (item == "z")
            value = count;
        else
        {
            const bool fromEnd = !item.empty() && item[0] == 'r';
            const std::string digits = fromEnd ? item.substr(1) : item;
            if (digits.empty() || digits.size() > 9 ||
                digits.find_first_not_of("0123456789") != std::string::npos)
                return false;
            value = std::stoi(digits);
            if (fromEnd)
                value = count + 1 - value;
        }
        return value >= 1 && value <= count;
    };
    size_t at = 0;
    while (at <= text.size())
    {
        const size_t end = std::min(text.find(',', at), text.size());
        const std::string range = text.substr(at, end - at);
        const size_t dash = range.find('-');
        int first = 0;
        int last = 0;
        if (!page(range.substr(0, dash), first) ||
            !page(dash == std::string::npos ? range : range.substr(dash + 1), last))
            return false;
        for (int p = first;; p += first <= last ? 1 : -1)
        {
            pages.push_back(p - 1);
            if (p == last)
                break;
        }
        at = end + 1;
    }
    return !pages.empty();
}

// The temporary file of the save under way, removed when SIGINT or SIGTERM ends the program.
char interruptedTemporary[PATH_MAX] = {};

void removeTemporaryAndStop(int number)
{
    if (interruptedTemporary[0] != '\0')
        unlink(interruptedTemporary);
    std::signal(number, SIG_DFL);
    std::raise(number);
}

// Holds the signals for a scope, so that the name of the temporary file is never seen half written.
class CSignalsHeld
{
public:
    CSignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        sigaddset(&held, SIGINT);
        sigaddset(&held, SIGTERM);
        sigprocmask(SIG_BLOCK, &held, &m_previous);
    }
    ~CSignalsHeld() { sigprocmask(SIG_SETMASK, &m_previous, nullptr); }
    CSignalsHeld(const CSignalsHeld&) = delete;
    CSignalsHeld& operator=(const CSignalsHeld&) = delete;

private:
    sigset_t m_previous;
};

// Where a save writes. A new or regular file is replaced once the save succeeded by a file written beside
// it, which takes its mode: a failed save leaves it as it was, and a rewrite onto its own input reads that
// to the end. Anything else (a FIFO, a device, /dev/stdout) is written in place, from a temporary file,
// since the writer seeks back to patch what it wrote.
class CSaveTarget
{
public:
    explicit CSaveTarget(std::string path) : m_path(std::move(path)) {}
    ~CSaveTarget() { Discard(); }
    CSaveTarget(const CSaveTarget&) = delete;
    CSaveTarget& operator=(const CSaveTarget&) = delete;

    // Makes the temporary file; false (reported) when it cannot be made.
    bool Create()
    {
        struct stat info
        {
        };
        std::string folder;
        mode_t mode = 0;
        if (stat(m_path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        {
            m_inPlace = true;
            const char* tmp = std::getenv("TMPDIR");
            folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
        }
        else
        {
            if (stat(m_path.c_str(), &info) == 0)
            {
                // A link to the file is kept: the file it names is replaced.
                if (char* real = realpath(m_path.c_str(), nullptr))
                {
                    m_replaced = real;
                    std::free(real);
                }
                mode = info.st_mode & 07777;
            }
            else
            {
                const mode_t mask = umask(0);
                umask(mask);
                mode = 0666 & ~mask;
            }
            if (m_replaced.empty())
                m_replaced = m_path;
            const size_t slash = m_replaced.rfind('/');
            folder = slash == std::string::npos ? "." : m_replaced.substr(0, slash == 0 ? 1 : slash);
        }
        std::string name = folder + "/.pagewright-XXXXXX";
        if (name.size() >= sizeof interruptedTemporary)
            return fail(m_path + ": the output's folder name is too long") == ExitDone;
        CSignalsHeld held;
        const int fd = mkstemp(name.data());
        if (fd < 0)
            return fail(m_path + ": cannot create a temporary file in " + folder + ": " +
                        std::strerror(errno)) == ExitDone;
        if (!m_inPlace)
            fchmod(fd, mode);
        close(fd);
        m_temporary = name;
        std::strcpy(interruptedTemporary, name.c_str());
        return true;
    }
    const std::string& Temporary() const { return m_temporary; }

    // Puts the saved file in place; false (reported) when that fails.
    bool Commit()
    {
        if (!m_inPlace)
        {
            if (std::rename(m_temporary.c_str(), m_replaced.c_str()) != 0)
                return fail(m_path + ": " + std::strerror(errno)) == ExitDone;
            Forget();
            return true;
        }
        const bool copied = CopyInto();
        Discard();
        return copied;
    }

private:
    bool CopyInto()
    {
        const int in = open(m_temporary.c_str(), O_RDONLY);
        const int out = open(m_path.c_str(), O_WRONLY | O_TRUNC);
        bool done = in >= 0 && out >= 0;
        std::vector<char> buffer(1 << 17);
        for (ssize_t got = 0; done && (got = read(in, buffer.data(), buffer.size())) != 0;)
        {
            done = got > 0;
            for (ssize_t put = 0; done && put < got;)
            {
                const ssize_t n = write(out, buffer.data() + put, static_cast<size_t>(got - put));
                done = n > 0;
                put += n;
            }
        }
        const int error = errno;
        if (in >= 0)
            close(in);
        if (out >= 0 && close(out) != 0)
            done = false;
        if (!done)
            report(m_path + ": " + std::strerror(error));
        return done;
    }
    void Discard()
    {
        if (!m_temporary.empty())
            unlink(m_temporary.c_str());
        Forget();
    }
    void Forget()
    {
        CSignalsHeld held;
        interruptedTemporary[0] = '\0';
        m_temporary.clear();
    }

    std::string m_path;
    std::string m_replaced;
    std::string m_temporary;
    bool m_inPlace = false;
};

// A failure to read a content stream keeps it as it is: the rest of the document is still rewritten.
template <class Parse>
void keepWhenDamaged(const std::string& place, const std::string& what, Parse parse)
{
    try
    {
        parse();
    }
    catch (Orv::CException* e)
    {
        warn(place, what + ": content kept as it is: " + utf8(e->GetMessageText()));
        e->Delete();
    }
}

// Parses the content of every form the resources reach into items and attaches them to the form's stream,
// each form once: saving writes them back through the content writer.
void rewriteForms(IResourcesDict* resources, std::set<IPdfObject*>& done, const std::string& place)
{
    if (resources == nullptr)
        return;
    for (int position = resources->GetXObjectFirstPosition(); position != -1;
         position = resources->GetXObjectNextPosition(position))
    {
        auto* form = dynamic_cast<IFormObject*>(resources->GetXObject(position));
        auto* stream = dynamic_cast<IStreamObject*>(form);
        if (stream == nullptr || stream->GetStream() == nullptr || !done.insert(form->GetObjectW()).second)
            continue;
        keepWhenDamaged(place, "form " + std::to_string(form->GetObjectW()->GetRefNumber()),
                        [&]
                        {
                            IPdfObjectStream& data = *stream->GetStream();
                            const std::vector<unsigned char> bytes = decoded(data);
                            Orv::CPtr<IContent> content = CreateObject<IContent>(ContentClassName);
                            content->AddParsedContent(bytes.data(), int(bytes.size()));
                            data.SetContent(content);
                        });
        rewriteForms(form->GetResources(), done, place);
    }
}

// The page's content as items, attached to its one content stream; a page of several streams gets one
// new stream in their place.
void attachPageContent(IPageObject& page)
{
    Orv::CPtr<IContent> content = CreateObject<IContent>(ContentClassName);
    content->AddPageContent(page);
    IStreamObject* stream = page.GetContentsCount() == 1 ? page.GetContentsItem(0) : nullptr;
    IPdfObjectStream* data = stream != nullptr ? stream->GetStream() : nullptr;
    if (data == nullptr)
    {
        page.RemoveAllContentsItems();
        data = page.AddContentsItemAt(0).CreateStream();
    }
    if (data == nullptr)
        ORV_INTERNAL_ERROR();
    data->SetContent(content);
}

// Parses the content of every page, and of the forms it uses, into items and attaches them to the
// streams they came from (the streams of a page of several become one), so that saving writes them back
// through the content writer.
void rewriteContent(IPdfDocument& document, const std::string& place)
{
    std::set<IPdfObject*> forms;
    for (int i = 0; i < document.GetPagesCount(); ++i)
    {
        IPageObject* page = document.GetPage(i);
        if (page == nullptr)
            continue;
        if (page->GetContentsCount() > 0)
            keepWhenDamaged(place, "page " + std::to_string(i + 1), [&] { attachPageContent(*page); });
        rewriteForms(page->GetResources(), forms, place);
    }
}

// Whether a failure is damage of the input rather than a fault of the output.
bool isDamage(Orv::CException* e)
{
    const auto* check = dynamic_cast<Orv::CCheckException*>(e);
    return check != nullptr && (check->GetError() == Orv::CError("ERR_PAGEWRIGHT_INVALID_FILE") ||
                                check->GetError() == Orv::CError("ERR_PAGEWRIGHT_BAD_STREAM"));
}

// Saves the document as OUT. SOURCE is the input its objects are read from as they are written, which the
// warnings and the damage found meanwhile name (OUT itself for a new document).
int save(IPdfServices& services, IPdfDocument& document, const CArguments& arguments, const std::string& out,
         const std::string& source)
{
    CPdfEncryptionInfo request;
    const std::string wrong = encryptionRequest(arguments, request);
    if (!wrong.empty())
        return usageError(wrong);
    Orv::CPtr<IPdfSavingParams> params = CreateObject<IPdfSavingParams>(PdfSavingParamsClass);
    params->SetUseObjectPackaging(arguments.Has("object-streams"));
    params->SetWriteXrefAsStream(arguments.Has("xref-stream") || arguments.Has("object-streams"));
    params->SetLinearizationEnabled(arguments.Has("linearize"));
    params->SetUserEncryptionParams(request);
    CSaveTarget target(out);
    if (!target.Create())
        return ExitError;
    try
    {
        if (arguments.Has("rewrite-content"))
            rewriteContent(document, source);
        Orv::CFile output(wide(target.Temporary()), Orv::CFile::modeCreate | Orv::CFile::modeReadWrite);
        Orv::CStackObject<CCallback> callback(source, nullptr);
        services.WriteToFile(&document, params.Get(), output, &callback);
        output.Close();
    }
    catch (Orv::CException* e)
    {
        const std::string text = utf8(e->GetMessageText());
        const bool damage = isDamage(e);
        e->Delete();
        return fail(damage && source != out ? source + ": " + text + "; " + out + " not saved"
                                            : out + ": cannot save: " + text);
    }
    return target.Commit() ? ExitDone : ExitError;
}

int info(IPdfServices& services, const CArguments& arguments)
{
    const std::string& path = arguments.files[0];
    CInput input;
    if (!openInput(services, path, arguments.Value("password"), input))
        return ExitError;
    nlohmann::json described = describeDocument(*input.document);
    const std::vector<CPageRow> pages = describePages(*input.document);
    if (arguments.Has("json"))
    {
        described["page_list"] = pageList(pages);
        printJson(described);
    }
    else
        printText(described, pages, path);
    return ExitDone;
}

int check(IPdfServices& services, const CArguments& arguments)
{
    const std::string& path = arguments.files[0];
    CInput input;
    if (!openInput(services, path, arguments.Value("password"), input))
        return ExitError;
    // Damage of the page tree (cycles, pages listed twice) is reported as the pages are listed.
    input.document->GetPagesCount();
    std::vector<std::string> problems;
    const int failed = checkObjects(*input.document, problems);
    for (const std::string& problem : problems)
        std::cout << path << ": error: " << problem << "\n";
    std::cout << path << ": " << input.document->Count() << " objects read, " << failed << " with errors, "
              << warningCount << (warningCount == 1 ? " warning\n" : " warnings\n");
    return failed > 0 ? ExitError : ExitDone;
}

// A listing of a file opened as the other commands open it; its warnings are the file's.
int listing(IPdfServices& services, const CArguments& arguments,
            int (*list)(IPdfDocument&, bool, const Listings::TWarn&))
{
    CInput input;
    if (!openInput(services, arguments.files[0], arguments.Value("password"), input))
        return ExitError;
    return list(*input.document, arguments.Has("json"),
                [&arguments](const std::string& text) { warn(arguments.files[0], text); });
}

int fonts(IPdfServices& services, const CArguments& arguments)
{
    return listing(services, arguments, Listings::Fonts);
}

int annotations(IPdfServices& services, const CArguments& arguments)
{
    return listing(services, arguments, Listings::Annotations);
}

int fields(IPdfServices& services, const CArguments& arguments)
{
    return listing(services, arguments, Listings::Fields);
}

int images(IPdfServices& services, const CArguments& arguments)
{
    return listing(services, arguments, Listings::Images);
}

int rewrite(IPdfServices& services, const CArguments& arguments)
{
    CInput input;
    if (!openInput(services, arguments.files[0], arguments.Value("password"), input))
        return ExitError;
    return save(services, *input.document, arguments, arguments.files[1], arguments.files[0]);
}

// The first input is the target and stays open until the save. Each other input is opened, appended and
// closed before the next: the target holds copies of its objects and of its stream data, so at most one
// source is in memory at a time.
int merge(IPdfServices& services, const CArguments& arguments)
{
    auto password = [&arguments](size_t index)
    {
        auto it = arguments.inputPasswords.find(index);
        return it == arguments.inputPasswords.end() ? nullptr : &it->second;
    };
    CInput target;
    if (!openInput(services, arguments.files[1], password(1), target))
        return ExitError;
    for (size_t i = 2; i < arguments.files.size(); ++i)
    {
        CInput source;
        if (!openInput(services, arguments.files[i], password(i), source))
            return ExitError;
        Orv::CStackObject<CCallback> callback(arguments.files[i], nullptr);
        try
        {
            if (!services.Append(target.document.Get(), source.document.Get(), &callback) ||
                !services.MergeEmbeddedFiles(target.document.Get(), source.document.Get()))
                return fail(arguments.files[i] + ": cannot append");
        }
        catch (Orv::CException* e) // for instance an input opened with its user password only
        {
            const std::string text = utf8(e->GetMessageText());
            e->Delete();
            return fail(arguments.files[i] + ": cannot append: " + text);
        }
    }
    return save(services, *target.document, arguments, arguments.files[0], arguments.files[1]);
}

int extract(IPdfServices& services, const CArguments& arguments)
{
    const std::string* ranges = arguments.Value("pages");
    if (ranges == nullptr)
        return usageError("extract needs --pages=RANGES");
    CInput input;
    if (!openInput(services, arguments.files[0], arguments.Value("password"), input))
        return ExitError;
    IPdfDocument& source = *input.document;
    std::vector<int> pages;
    if (!parsePageRanges(*ranges, source.GetPagesCount(), pages))
        return usageError("--pages=" + *ranges + ": pages are numbers from 1 to " +
                          std::to_string(source.GetPagesCount()) + ", z or rN, in ranges such as 1,3-5");
    Orv::CStackObject<CCallback> callback(arguments.files[0], nullptr);
    Orv::CPtr<IPdfDocument> extracted = services.CreatePdfFileFromPage(&source, pages.front(), &callback);
    if (extracted == nullptr)
        return fail(arguments.files[0] + ": cannot extract page " + std::to_string(pages.front() + 1));
    for (size_t i = 1; i < pages.size(); ++i)
        if (!services.InsertPage(extracted.Get(), extracted->GetPagesCount(), &source, pages[i], &callback))
            return fail(arguments.files[0] + ": cannot extract page " + std::to_string(pages[i] + 1));
    return save(services, *extracted, arguments, arguments.files[1], arguments.files[0]);
}

// The source stays open until the save: the target's copies share its stream data.
int underlay(IPdfServices& services, const CArguments& arguments)
{
    const std::string* with = arguments.Value("with");
    if (with == nullptr || with->empty())
        return usageError("underlay needs --with=FILE");
    CInput target;
    if (!openInput(services, arguments.files[0], arguments.Value("password"), target))
        return ExitError;
    CInput source;
    if (!openInput(services, *with, arguments.Value("with-password"), source))
        return ExitError;
    try
    {
        services.Inject(target.document.Get(), source.document.Get());
    }
    catch (Orv::CException* e)
    {
        // A page may be injected and the next not: nothing is saved.
        const std::string why = utf8(e->GetMessageText());
        e->Delete();
        return fail(*with + ": cannot lay its pages beneath " + arguments.files[0] + "'s: " + why);
    }
    return save(services, *target.document, arguments, arguments.files[1], arguments.files[0]);
}

// The font of the text command: a family of the platform, or a font file read by the font module.
class CTextFontFactory final : public Fonts::IFontFactory
{
public:
    CTextFontFactory(Orv::CPtr<Fonts::IFontFactory> system, Orv::CPtr<Fonts::IFontFile> file)
        : m_system(std::move(system)), m_file(std::move(file))
    {
    }
    Orv::CPtr<Fonts::IFontFile> CreateFontFile(const CFontParams& request, int style, int kind) const override
    {
        return m_file ? m_file : m_system->CreateFontFile(request, style, kind);
    }

private:
    Orv::CPtr<Fonts::IFontFactory> m_system;
    Orv::CPtr<Fonts::IFontFile> m_file;
};

// The engine's font: the family at one em of 1000 units, so that the service's lengths are thousandths.
class CTextFormatting final : public TextRendering::IFontFormatting
{
public:
    explicit CTextFormatting(Orv::CUnicodeString family) : m_family(std::move(family)) {}
    bool IsBold(TextRendering::TFontMatchingMode) const override { return false; }
    bool IsItalic(TextRendering::TFontMatchingMode) const override { return false; }
    int GetHorizontalScale(TextRendering::TFontMatchingMode) const override { return 1000; }
    int GetFontHeight(TextRendering::TFontMatchingMode) const override { return 1000; }
    Orv::CUnicodeString GetFaceName(TextRendering::TFontMatchingMode) const override { return m_family; }

private:
    Orv::CUnicodeString m_family;
};

class CFontWarnings final : public IFontsManagerCallback
{
public:
    void OnFontWarning(int code, const CFontParams& request) override
    {
        static const char* const texts[] = {"font not found, a fallback font is used",
                                            "a character has no glyph in the font",
                                            "the font may not be embedded"};
        warn(utf8(request.FamilyName), texts[code >= 0 && code <= 2 ? code : 0]);
    }
};

// Lays out text as an outside layout engine does: runs of one script and direction, shaped and placed by
// the text-shaping service, shown glyph by glyph through the content builder in the PDF fonts the fonts
// manager gives each glyph.
class CTextLayout
{
public:
    CTextLayout(IPdfDocument& document, const Orv::CUnicodeString& family, float size, bool vertical,
                bool whole)
        : m_document(document), m_formatting(family), m_size(size), m_vertical(vertical)
    {
        m_request.FamilyName = family;
        m_request.Vertical = vertical;
        m_request.EmbeddingMode = whole ? FontsEmbeddedWhole : FontsEmbeddedSubset;
    }

    bool Init(const Orv::CPtr<Fonts::IFontFactory>& factory)
    {
        m_creator = CreateObject<IPdfFontsCreator>(L"Pagewright.IFontsCreator");
        m_manager = CreateObject<IFontsManager>(L"Pagewright.IFontsManager");
        Orv::CPtr<IFontsManagerParams> params =
            CreateObject<IFontsManagerParams>(L"Pagewright.IFontsManagerParams");
        m_shaping = CreateObject<IPdfRenderingUniscribe>(L"Pagewright.IPdfRenderingUniscribe");
        if (!m_creator || !m_manager || !params || !m_shaping)
            return false;
        m_creator->SetDocument(&m_document);
        params->SetFontsCreator(m_creator);
        params->SetFontFactory(factory);
        params->SetCallback(&m_warnings);
        m_manager->SetFontsManagerParams(params);
        m_shaping->Init(m_manager, m_request.EmbeddingMode);
        m_cluster = m_manager->CreateFontCluster(m_request);
        m_font = m_shaping->GetFont(&m_formatting, 0, m_vertical, 0, Orv::rational(1, 1));
        return m_font != nullptr;
    }

    // Archival output: a font that cannot be embedded is refused, and the fonts of part 1 get CIDSets.
    void SetArchivalPart(int part)
    {
        m_creator->SetIsVisibleTextPDFA(true);
        m_creator->SetPdfAConformanceLevel(part);
    }

    void AddPage(const Orv::CUnicodeString& text)
    {
        IPageObject* page = m_document.AddPage();
        page->SetMediaBox(CFloatRect{0, pageHeight, pageWidth, 0});
        m_fonts = page->GetOrCreateResources().GetOrCreateFonts(true);
        Orv::CPtr<IContent> content = CreateObject<IContent>(ContentClassName);
        m_builder = CreateObject<IContentBuilder>(ContentBuilderClassName);
        m_builder->SetContent(content);
        const float line = m_size * 1.5f;
        float x = m_vertical ? pageWidth - margin - m_size : margin;
        float y = pageHeight - margin - (m_vertical ? 0 : m_size);
        int start = 0;
        for (int i = 0; i <= text.GetLength(); ++i)
        {
            if (i < text.GetLength() && text[i] != L'\n')
                continue;
            addLine(text.Mid(start, i - start), x, y);
            start = i + 1;
            (m_vertical ? x : y) -= line;
        }
        Orv::CPtr<IContentWriter> writer = CreateObject<IContentWriter>(ContentCreatorClassName);
        writer->SetContent(content.Get());
        writer->SetDocument(&m_document);
        writer->Process(*page, -1);
    }

    void Flush() { m_creator->FlushToDocument(); }

private:
    static constexpr float pageWidth = 595;
    static constexpr float pageHeight = 842;
    static constexpr float margin = 50;

    // One line, its runs in visual order.
    void addLine(const Orv::CUnicodeString& text, float x, float y)
    {
        Orv::CArray<TextRendering::CScriptItem> items;
        Orv::CArray<TextRendering::CScriptLogicalAttributes> attributes;
        if (text.IsEmpty())
            return;
        m_shaping->Itemize(text, items, attributes, false);
        Orv::CArray<unsigned char> levels;
        for (int i = 0; i + 1 < items.GetSize(); ++i)
            levels.Add(static_cast<unsigned char>(items[i].Analysis.GetLevel()));
        Orv::CArray<int> order;
        m_shaping->ConvertVisualToLogical(levels, order);
        float pen = m_vertical ? y : x;
        for (int v = 0; v < order.GetSize(); ++v)
        {
            const int i = order[v];
            const Orv::CUnicodeString run =
                text.Mid(items[i].Position, items[i + 1].Position - items[i].Position);
            pen = addRun(run, items[i].Analysis, m_vertical ? x : pen, m_vertical ? pen : y);
        }
    }

    // Places a run's glyphs from the pen on; answers where the pen stands after them.
    float addRun(const Orv::CUnicodeString& run, TextRendering::CScriptAnalysis analysis, float x, float y)
    {
        Orv::CArray<unsigned short> glyphs, clusters;
        Orv::CArray<TextRendering::CScriptVisualAttributes> visual;
        m_shaping->GlyphsShape(m_font, run, analysis, glyphs, visual, clusters);
        Orv::CArray<Orv::CSize> offsets;
        Orv::CArray<int> advances;
        _ABC widths;
        m_shaping->GlyphsPlace(m_font, analysis, glyphs, visual, offsets, advances, widths);
        for (int g = 0; g < glyphs.GetSize(); ++g)
        {
            // The characters of the glyph's cluster go with its first glyph; further glyphs of a cluster
            // stand for no character of their own.
            Orv::CUnicodeString characters;
            for (int c = 0; c < clusters.GetSize(); ++c)
                if (clusters[c] == g)
                    characters += run[c];
            if (characters.IsEmpty())
                characters = L"\u200B";
            const uint32_t handle =
                m_manager->AddGlyph(m_cluster, characters, characters[0], glyphs[g], 0x0409);
            uint16_t font = 0, code = 0;
            m_manager->GetPdfFontIndexAndGlyph(m_cluster, handle, font, code);
            const ISimpleFontDescriptor* descriptor = m_manager->GetFont(font);
            const Orv::CString key = descriptor->GetInternalName();
            m_creator->RegisterFontInResources(key, m_fonts);
            m_builder->RequireFont(key, m_size, m_vertical);
            const float dx = offsets[g].cx * m_size / 1000, dy = offsets[g].cy * m_size / 1000;
            m_builder->RequireTransformMatrix({1, 0, 0, 1, x + dx, y + dy});
            Orv::CArray<unsigned char> bytes;
            if (!descriptor->HasFlag(FontDescriptorSimple))
                bytes.Add(static_cast<unsigned char>(code >> 8));
            bytes.Add(static_cast<unsigned char>(code));
            // The builder is given the glyph's width in the font: where the shaped advance differs from
            // it (kerning, marks), the next glyph's position moves the text on.
            const CGlyphSize natural = m_manager->GetGlyphSize(m_cluster, handle);
            const long long width = natural.UnitsPerEm > 0 ? natural.Advance * 1000LL : 0;
            const int units = natural.UnitsPerEm > 0 ? natural.UnitsPerEm : 1;
            m_builder->AddText(bytes, int((width + (width >= 0 ? units / 2 : -units / 2)) / units));
            (m_vertical ? y : x) += (m_vertical ? -1 : 1) * advances[g] * m_size / 1000;
        }
        return m_vertical ? y : x;
    }

    IPdfDocument& m_document;
    CTextFormatting m_formatting;
    CFontParams m_request;
    float m_size;
    bool m_vertical;
    CFontWarnings m_warnings;
    Orv::CPtr<IPdfFontsCreator> m_creator;
    Orv::CPtr<IFontsManager> m_manager;
    Orv::CPtr<IPdfRenderingUniscribe> m_shaping;
    Orv::CPtr<TextRendering::IFont> m_font;
    Orv::CPtr<IContentBuilder> m_builder;
    IFontsDict* m_fonts = nullptr;
    int m_cluster = -1;
};

// The archival levels in the order of the XMP packet's conformance levels 1 to 8.
const char* const archivalLevels[] = {"1a", "1b", "2a", "2b", "2u", "3a", "3b", "3u"};

// The information dictionary and the XMP packet with the same values (dates in UTC, to the second), and
// an output intent with the sRGB profile.
bool makeArchival(IPdfDocument& document, int level, const std::string& title)
{
    Orv::CPtr<IMetadataCreator> metadata =
        CreateObject<IMetadataCreator>(L"RirevoVuzuvad.Pagewright.MetadataCreator");
    Orv::CPtr<IICCProfileCreator> profile =
        CreateObject<IICCProfileCreator>(L"RirevoVuzuvad.Pagewright.ICCProfileCreator");
    if (!metadata || !profile)
        return false;
    const long long now = Orv::CTime::GetCurrentTime().GetTime();
    const Orv::CTime date(now - now % Orv::CTime::TicksPerSecond);
    CMetadataParams params;
    params.Title = wide(title);
    params.Creator = L"pagewright text";
    params.Producer = L"Pagewright";
    params.CreationDate = date;
    params.ModDate = date;
    params.PdfAConformanceLevel = level;
    IPdfTypifiedTrailer& trailer = *document.GetTypifiedTrailer();
    IDocumentInfoObject& info = *trailer.GetOrCreateInfoDict();
    info.SetTitle(params.Title);
    info.SetCreator(params.Creator);
    info.SetProducer(params.Producer);
    info.SetCreationDate(date.UnicodeFormatGmt(L"D:%Y%m%d%H%M%SZ"));
    info.SetModDate(date.UnicodeFormatGmt(L"D:%Y%m%d%H%M%SZ"));
    metadata->SetParams(params);
    metadata->SetTimeZoneWritingMode(TimeZoneUtc);
    ICatalogObject& catalog = *trailer.GetRoot();
    metadata->Process(catalog.GetOrCrCreateMetadata());
    IOutputIntentsDict& intent = catalog.AddOutputIntentsItem();
    intent.SetType(OutputIntentPDFA1);
    intent.SetOutputConditionIdentifier("sRGB IEC61966-2.1");
    profile->SetProfileType(ICCProfileSRGB);
    profile->Process(intent.GetOrCreateDestOutputProfile());
    return true;
}

// Whether --font names a file rather than a family: a path, or a font file's extension.
bool namesFontFile(const std::string& font)
{
    if (font.find('/') != std::string::npos)
        return true;
    const size_t dot = font.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string extension = font.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    static const std::set<std::string> extensions = {"ttf", "otf", "ttc",  "otc",
                                                     "pfb", "pfa", "woff", "woff2"};
    return extensions.count(extension) != 0;
}

int text(IPdfServices& services, const CArguments& arguments)
{
    const std::string* font = arguments.Value("font");
    if (font == nullptr || font->empty())
        return usageError("text needs --font=FAMILY-OR-FILE");
    float size = 12;
    if (const std::string* value = arguments.Value("size"))
    {
        char* end = nullptr;
        size = std::strtof(value->c_str(), &end);
        if (end == value->c_str() || *end != 0 || !(size > 0 && size <= 1000))
            return usageError("--size takes a number of points above 0 and up to 1000");
    }
    int archival = 0;
    if (const std::string* value = arguments.Value("archival"))
    {
        const auto found = std::find(std::begin(archivalLevels), std::end(archivalLevels), *value);
        if (found == std::end(archivalLevels))
            return usageError("--archival takes 1a, 1b, 2a, 2b, 2u, 3a, 3b or 3u");
        archival = int(found - std::begin(archivalLevels)) + 1;
    }
    // The font module maps FreeType, fontconfig, HarfBuzz and ICU: only this command loads it.
    Orv::CString reason;
    if (!Orv::LoadModule("liborvfonts.so", &reason))
        return fail("cannot load the font module: " + std::string(reason.c_str()));
    Orv::CPtr<Fonts::IFontFile> file;
    Orv::CUnicodeString family = wide(*font);
    struct stat info
    {
    };
    if (stat(font->c_str(), &info) == 0 && S_ISREG(info.st_mode))
    {
        try
        {
            Orv::GetSharedLibraryFunction<Fonts::TOpenFontFileEntry>(
                "liborvfonts.so", Fonts::OpenFontFileEntryName)(wide(*font), 0, file);
        }
        catch (Orv::CException* e)
        {
            const std::string why = utf8(e->GetMessageText());
            e->Delete();
            return fail(about(*font, why));
        }
        family = file->GetDisplayName(0x409);
    }
    else if (namesFontFile(*font))
    {
        const bool found = stat(font->c_str(), &info) == 0;
        return fail(*font + ": cannot open the font file: " +
                    (!found                  ? std::strerror(errno)
                     : S_ISDIR(info.st_mode) ? std::strerror(EISDIR)
                                             : "not a regular file"));
    }
    Orv::CPtr<Fonts::IFontFactory> system =
        CreateObject<Fonts::IFontFactory>(L"FontSupport.SystemFontFactory");
    if (!system)
        return fail("the platform offers no fonts");
    Orv::CPtr<IPdfDocument> document = services.CreateDocument();
    CTextLayout layout(*document, family, size, arguments.Has("vertical"), arguments.Has("whole"));
    if (!layout.Init(Orv::CPtr<Fonts::IFontFactory>(new CTextFontFactory(system, file))))
        return fail("the library does not offer its font classes");
    if (archival != 0)
        layout.SetArchivalPart(archivalLevels[archival - 1][0] - '0');
    try
    {
        for (size_t i = 1; i < arguments.files.size(); ++i)
            layout.AddPage(wide(arguments.files[i]));
        layout.Flush();
        if (archival != 0 && !makeArchival(*document, archival, arguments.files[1]))
            return fail("the library does not offer its archival classes");
    }
    catch (Orv::CException* e)
    {
        const std::string why = utf8(e->GetMessageText());
        e->Delete();
        return fail("cannot lay out the text: " + why);
    }
    return save(services, *document, arguments, arguments.files[0], arguments.files[0]);
}

int run(const CCommand& command, IPdfServices& services, const CArguments& arguments)
{
    const std::string name = command.name;
    if (name == "info")
        return info(services, arguments);
    if (name == "check")
        return check(services, arguments);
    if (name == "fonts")
        return fonts(services, arguments);
    if (name == "annotations")
        return annotations(services, arguments);
    if (name == "fields")
        return fields(services, arguments);
    if (name == "images")
        return images(services, arguments);
    if (name == "rewrite")
        return rewrite(services, arguments);
    if (name == "merge")
        return merge(services, arguments);
    if (name == "text")
        return text(services, arguments);
    if (name == "underlay")
        return underlay(services, arguments);
    return extract(services, arguments);
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
    {
        if (std::strcmp(argv[i], "--help") == 0)
        {
            std::cout << usageText;
            return ExitDone;
        }
        if (std::strcmp(argv[i], "--version") == 0)
        {
            std::cout << "pagewright " << PAGEWRIGHT_VERSION << "\n";
            return ExitDone;
        }
    }
    if (argc < 2)
    {
        std::cerr << usageText;
        return ExitError;
    }
    const CCommand* command = nullptr;
    for (const CCommand& c : commands)
        if (argv[1] == std::string(c.name))
            command = &c;
    if (command == nullptr)
        return usageError(std::string(argv[1]).rfind("--", 0) == 0
                              ? "unknown option " + std::string(argv[1])
                              : "unknown command " + std::string(argv[1]));
    CArguments arguments;
    const std::string wrong = parseArguments(argc, argv, *command, arguments);
    if (!wrong.empty())
        return usageError(wrong);

    Orv::CString reason;
    if (!LoadModules(&reason))
        return fail("cannot load the library: " + std::string(reason.c_str()));
    for (int number : {SIGINT, SIGTERM})
        std::signal(number, removeTemporaryAndStop);
    int status = ExitError;
    try
    {
        Orv::CPtr<IPdfServices> services = CreateObject<IPdfServices>(PdfServicesClass);
        if (services == nullptr)
            return fail("the library does not offer its services");
        status = run(*command, *services, arguments);
    }
    catch (Orv::CException* e) // files that cannot be opened, and failures outside any callback
    {
        report(utf8(e->GetMessageText()));
        e->Delete();
        return ExitError;
    }
    return status == ExitDone && warningCount > 0 ? ExitWarnings : status;
}

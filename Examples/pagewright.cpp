// pagewright: shows what the library reads from a PDF file, and saves it again.
//   pagewright info FILE [--password=PW] [--json]
//   pagewright check FILE [--password=PW]
//   pagewright fonts FILE [--password=PW] [--json] (the fonts of every page and of the forms it uses,
//       one row per font as pdffonts lists them)
//   pagewright rewrite IN OUT [--password=PW] [--object-streams] [--xref-stream] [--linearize] [--decrypt]
//       [--encrypt rc4-40|rc4-128|aes-128|aes-256 --user-password U --owner-password O [--permissions N]]
//   pagewright merge OUT IN1 IN2 ... (the pages of all inputs in order, with their outlines and
//       embedded files; saved as rewrite saves, keeping the first input's encryption)
//   pagewright extract IN OUT --pages RANGES [--password=PW] (RANGES: 1-based pages and ranges such
//       as 1,3-5,2; a page may come more than once)
// Every password option X=PW also comes as X-file=FILE, which reads the password from the first line of
// FILE and keeps it out of the process list. Without --encrypt or --decrypt, rewrite keeps the input's
// own encryption. --linearize writes a linearized file (which has no object streams, so it takes the place
// of --object-streams and --xref-stream). Exit status: 0 done, 1 the file was not read or written, 2 bad
// usage.

#include "ICompositeFontObject.h"
#include "IFontDescriptorDict.h"
#include "IFontsDict.h"
#include "IPageObject.h"
#include "IPdfDocument.h"
#include "IPdfObject.h"
#include "IPdfObjectStream.h"
#include "IPdfServices.h"
#include "IResourcesDict.h"
#include "PagewrightModules.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Files.h"
#include "Orv/Messages.h"
#include "Orv/Registry.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

constexpr int CodePageUtf8 = 65001;

std::string utf8(const Orv::CUnicodeString& text)
{
    const Orv::CString bytes = Orv::UnicodeToMultiByte(text, CodePageUtf8);
    return std::string(bytes.c_str(), static_cast<size_t>(bytes.GetLength()));
}

Orv::CUnicodeString wide(const std::string& text)
{
    return Orv::MultiByteToUnicode(text.c_str(), static_cast<int>(text.size()), CodePageUtf8);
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

std::string describe(Orv::CException* e)
{
    if (auto* check = dynamic_cast<Orv::CCheckException*>(e))
        return check->GetError().GetName();
    return utf8(e->GetMessageText());
}

// Collects the reader's reports and hands over the password of the command line once.
class CCallback : public IPdfProcessingCallback
{
public:
    explicit CCallback(const std::string* password) : m_password(password) { AddRef(); }

    int OnWarning(int, const Orv::CMessage& message) override
    {
        Warnings.push_back(message.GetName());
        return 0;
    }
    void OnException(int, Orv::CException* exception) override { Errors.push_back(describe(exception)); }
    int QueryPassword(Orv::CUnicodeString& password) override
    {
        if (m_password == nullptr || m_asked)
            return 1;
        m_asked = true;
        password = wide(*m_password);
        return 0;
    }

    std::vector<std::string> Warnings;
    std::vector<std::string> Errors;

private:
    const std::string* m_password;
    bool m_asked = false;
};

int usage()
{
    std::cerr << "usage: pagewright info FILE [--password=PW] [--json]\n"
                 "       pagewright check FILE [--password=PW]\n"
                 "       pagewright fonts FILE [--password=PW] [--json]\n"
                 "       pagewright rewrite IN OUT [--password=PW] [--object-streams] [--xref-stream]\n"
                 "           [--linearize] [--decrypt] [--encrypt rc4-40|rc4-128|aes-128|aes-256 "
                 "--user-password U\n"
                 "           --owner-password O [--permissions N]]\n"
                 "       pagewright merge OUT IN1 IN2 ...\n"
                 "       pagewright extract IN OUT --pages RANGES [--password=PW]\n"
                 "       (each --X=PW password option also as --X-file=FILE)\n";
    return 2;
}

// Warnings the library reports outside any callback, as objects load on first access.
int libraryWarnings = 0;

bool loadLibraries()
{
    Orv::CString reason;
    if (!LoadModules(&reason))
    {
        std::cerr << "pagewright: cannot load the library: " << reason.c_str() << "\n";
        return false;
    }
    Orv::SetWarningSink(
        [](Orv::CException* e)
        {
            ++libraryWarnings;
            std::cerr << "pagewright: warning: " << describe(e) << "\n";
        });
    return true;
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

nlohmann::json describeDocument(IPdfDocument& document)
{
    nlohmann::json out;
    IPdfTypifiedTrailer* trailer = document.GetTypifiedTrailer();
    out["version"] = versionText(trailer->GetVersion());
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
        encryption["opened_with"] = document.GetDocumentAccessMode() == 2 ? "owner" : "user";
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
    nlohmann::json pages = nlohmann::json::array();
    for (int i = 0; i < document.GetPagesCount(); ++i)
    {
        nlohmann::json page;
        IPageObject* object = document.GetPage(i);
        CFloatRect box;
        if (object != nullptr && object->GetMediaBox(box))
            page["media_box"] = {box.left, box.bottom, box.right, box.top};
        else
            page["media_box"] = nullptr;
        page["rotate"] = object != nullptr ? object->GetRotate() : 0;
        pages.push_back(std::move(page));
    }
    out["page_list"] = std::move(pages);
    return out;
}

void printText(const nlohmann::json& info, const std::string& path)
{
    std::cout << "File:       " << path << "\n"
              << "Version:    PDF " << info["version"].get<std::string>() << "\n"
              << "Pages:      " << info["pages"] << "\n"
              << "Max object: " << info["max_object_number"] << "\n";
    if (info["encrypted"].get<bool>())
    {
        const auto& e = info["encryption"];
        std::cout << "Encryption: revision " << e["revision"] << ", " << e["algorithm"].get<std::string>()
                  << ", " << e["key_length"] << "-bit key, opened with the "
                  << e["opened_with"].get<std::string>() << " password\n";
    }
    else
        std::cout << "Encryption: none\n";
    if (info["id"].size() == 2)
        std::cout << "ID:         " << info["id"][0].get<std::string>() << " "
                  << info["id"][1].get<std::string>() << "\n";
    for (const auto& [key, value] : info["info"].items())
        std::cout << "Info " << key << ": " << value.get<std::string>() << "\n";
    int index = 1;
    for (const auto& page : info["page_list"])
    {
        std::cout << "Page " << index++ << ": media box ";
        if (page["media_box"].is_null())
            std::cout << "none";
        else
            std::cout << "[" << page["media_box"][0] << " " << page["media_box"][1] << " "
                      << page["media_box"][2] << " " << page["media_box"][3] << "]";
        std::cout << ", rotate " << page["rotate"] << "\n";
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
                               std::to_string(object->GetGeneration()) + ": " + describe(e));
            e->Delete();
            ++failed;
        }
    }
    return failed;
}

std::string failureText(const CCallback& callback, bool passwordGiven)
{
    for (const std::string& error : callback.Errors)
        if (error == "ERR_PAGEWRIGHT_PASSWORD_NOT_FOUND")
            return passwordGiven ? "wrong password"
                                 : "the file is encrypted and needs a password (--password=PW)";
    for (const std::string& error : callback.Errors)
        if (error == "ERR_PAGEWRIGHT_INVALID_FILE")
            return "not a valid PDF file";
    return callback.Errors.empty() ? "unknown failure" : callback.Errors.front();
}

// The command line after the command and its files: flags, and options with a value given as
// --name=VALUE or --name VALUE.
struct COptions
{
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;

    bool Has(const std::string& flag) const
    {
        for (const std::string& f : flags)
            if (f == flag)
                return true;
        return false;
    }
    const std::string* Value(const std::string& name) const
    {
        auto it = values.find(name);
        return it == values.end() ? nullptr : &it->second;
    }
};

bool readPasswordFile(const std::string& path, std::string& password)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::getline(in, password);
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    return true;
}

// False on an unknown option, a missing value or an unreadable password file. Password options named X
// may be given as X-file, whose value names the file holding the password.
bool parseOptions(int argc, char** argv, int first, const std::vector<std::string>& flagNames,
                  const std::vector<std::string>& valueNames, const std::vector<std::string>& passwordNames,
                  COptions& options)
{
    auto isIn = [](const std::vector<std::string>& names, const std::string& name)
    {
        for (const std::string& n : names)
            if (n == name)
                return true;
        return false;
    };
    for (int i = first; i < argc; ++i)
    {
        std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0)
            return false;
        arg = arg.substr(2);
        if (isIn(flagNames, arg))
        {
            options.flags.push_back(arg);
            continue;
        }
        std::string name = arg, value;
        const size_t equals = arg.find('=');
        if (equals != std::string::npos)
        {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        else if (i + 1 < argc)
            value = argv[++i];
        else
            return false;
        const bool fromFile = name.size() > 5 && name.compare(name.size() - 5, 5, "-file") == 0 &&
                              isIn(passwordNames, name.substr(0, name.size() - 5));
        if (fromFile)
        {
            name = name.substr(0, name.size() - 5);
            std::string password;
            if (!readPasswordFile(value, password))
            {
                std::cerr << "pagewright: cannot read the password file " << value << "\n";
                return false;
            }
            value = password;
        }
        else if (!isIn(valueNames, name) && !isIn(passwordNames, name))
            return false;
        options.values[name] = value;
    }
    return true;
}

Orv::CPtr<IPdfDocument> openDocument(IPdfServices& services, Orv::CBaseFile& file, const std::string& path,
                                     const std::string* password, CCallback& callback)
{
    Orv::CPtr<IPdfParsingParams> params = CreateObject<IPdfParsingParams>(PdfParsingParamsClass);
    if (params == nullptr)
        return nullptr;
    Orv::CPtr<IPdfDocument> document =
        services.ParsePdfFile(file, params.Get(), &callback, nullptr, nullptr, nullptr);
    for (const std::string& warning : callback.Warnings)
        std::cerr << "pagewright: " << path << ": warning: " << warning << "\n";
    if (document == nullptr)
        std::cerr << "pagewright: " << path << ": cannot open: " << failureText(callback, password != nullptr)
                  << "\n";
    return document;
}

// The encryption the options ask for: keep the input's, none, or a new one. False on bad usage.
bool encryptionRequest(const COptions& options, CPdfEncryptionInfo& request)
{
    const std::string* method = options.Value("encrypt");
    if (options.Has("decrypt"))
    {
        request.Algorithm = CPdfEncryptionInfo::NoEncryption;
        return method == nullptr;
    }
    if (method == nullptr)
    {
        request.Algorithm = CPdfEncryptionInfo::KeepDocumentEncryption;
        return options.Value("user-password") == nullptr && options.Value("owner-password") == nullptr &&
               options.Value("permissions") == nullptr;
    }
    const std::map<std::string, std::pair<int, int>> methods = {
        {"rc4-40", {CPdfEncryptionInfo::Rc4, 5}},
        {"rc4-128", {CPdfEncryptionInfo::Rc4, 16}},
        {"aes-128", {CPdfEncryptionInfo::Aes128, 16}},
        {"aes-256", {CPdfEncryptionInfo::Aes256, 32}}};
    auto it = methods.find(*method);
    if (it == methods.end())
        return false;
    request.Algorithm = it->second.first;
    request.KeyLength = it->second.second;
    request.EncryptMetadata = true;
    if (const std::string* user = options.Value("user-password"))
        request.UserPassword = wide(*user);
    if (const std::string* owner = options.Value("owner-password"))
        request.OwnerPassword = wide(*owner);
    if (const std::string* permissions = options.Value("permissions"))
    {
        char* end = nullptr;
        const long long p = std::strtoll(permissions->c_str(), &end, 0);
        if (permissions->empty() || *end != '\0' || p < INT32_MIN || p > UINT32_MAX)
            return false;
        request.Permissions = static_cast<int>(static_cast<unsigned>(p));
    }
    return true;
}

// Writes into a new file beside out and renames it over out only once the save succeeded, so that a
// failed save leaves no partial file and a rewrite onto its own input does not destroy what it reads.
int rewrite(IPdfServices& services, IPdfDocument& document, const COptions& options, const std::string& out)
{
    CPdfEncryptionInfo request;
    if (!encryptionRequest(options, request))
        return usage();
    Orv::CPtr<IPdfSavingParams> params = CreateObject<IPdfSavingParams>(PdfSavingParamsClass);
    if (params == nullptr)
        return 1;
    params->SetUseObjectPackaging(options.Has("object-streams"));
    params->SetWriteXrefAsStream(options.Has("xref-stream") || options.Has("object-streams"));
    params->SetLinearizationEnabled(options.Has("linearize"));
    params->SetUserEncryptionParams(request);
    std::string temporary = out + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
    {
        std::cerr << "pagewright: " << out << ": cannot create the output\n";
        return 1;
    }
    // mkstemp makes the file private; the output gets the mode any new file of the user would.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    try
    {
        {
            Orv::CFile output(wide(temporary), Orv::CFile::modeCreate | Orv::CFile::modeReadWrite);
            CCallback callback(nullptr);
            services.WriteToFile(&document, params.Get(), output, &callback);
            for (const std::string& warning : callback.Warnings)
                std::cerr << "pagewright: " << out << ": warning: " << warning << "\n";
            output.Close();
        }
        if (std::rename(temporary.c_str(), out.c_str()) != 0)
        {
            std::remove(temporary.c_str());
            std::cerr << "pagewright: " << out << ": cannot write the output\n";
            return 1;
        }
        return 0;
    }
    catch (Orv::CException* e)
    {
        std::remove(temporary.c_str());
        std::cerr << "pagewright: " << out << ": cannot save: " << describe(e) << "\n";
        e->Delete();
        return 1;
    }
}

// The zero-based page indices of a list such as "1,3-5,2"; false for bad syntax or a page outside 1 to
// count.
bool parsePageRanges(const std::string& text, int count, std::vector<int>& pages)
{
    size_t at = 0;
    while (at <= text.size())
    {
        const size_t end = std::min(text.find(',', at), text.size());
        const std::string range = text.substr(at, end - at);
        const size_t dash = range.find('-');
        const std::string firstText = range.substr(0, dash);
        const std::string lastText = dash == std::string::npos ? firstText : range.substr(dash + 1);
        auto number = [count](const std::string& digits, int& value)
        {
            if (digits.empty() || digits.size() > 9 ||
                digits.find_first_not_of("0123456789") != std::string::npos)
                return false;
            value = std::stoi(digits);
            return value >= 1 && value <= count;
        };
        int first = 0;
        int last = 0;
        if (!number(firstText, first) || !number(lastText, last) || last < first)
            return false;
        for (int page = first; page <= last; ++page)
            pages.push_back(page - 1);
        at = end + 1;
    }
    return !pages.empty();
}

// An input and the file it is read from; the document goes before its file.
struct COpenDocument
{
    std::unique_ptr<Orv::CFile> file;
    Orv::CPtr<IPdfDocument> document;
};

bool openInput(IPdfServices& services, const std::string& path, const std::string* password,
               COpenDocument& open)
{
    open.file = std::make_unique<Orv::CFile>(wide(path), Orv::CFile::modeRead);
    CCallback callback(password);
    open.document = openDocument(services, *open.file, path, password, callback);
    return open.document != nullptr;
}

// The first input is the target and stays open until the save. Each other input is opened, appended and
// closed before the next: the target holds copies of its objects and of its stream data, so at most one
// source is in memory at a time.
int merge(IPdfServices& services, int argc, char** argv)
{
    COpenDocument target;
    if (!openInput(services, argv[3], nullptr, target))
        return 1;
    for (int i = 4; i < argc; ++i)
    {
        COpenDocument source;
        if (!openInput(services, argv[i], nullptr, source))
            return 1;
        CCallback callback(nullptr);
        if (!services.Append(target.document.Get(), source.document.Get(), &callback) ||
            !services.MergeEmbeddedFiles(target.document.Get(), source.document.Get()))
        {
            std::cerr << "pagewright: " << argv[i] << ": cannot append\n";
            return 1;
        }
    }
    return rewrite(services, *target.document, COptions(), argv[2]);
}

int extract(IPdfServices& services, IPdfDocument& source, const COptions& options, const std::string& out)
{
    const std::string* ranges = options.Value("pages");
    std::vector<int> pages;
    if (ranges == nullptr || !parsePageRanges(*ranges, source.GetPagesCount(), pages))
    {
        std::cerr << "pagewright: --pages needs pages between 1 and " << source.GetPagesCount() << "\n";
        return 2;
    }
    CCallback callback(nullptr);
    Orv::CPtr<IPdfDocument> extracted = services.CreatePdfFileFromPage(&source, pages.front(), &callback);
    if (extracted == nullptr)
        return 1;
    for (size_t i = 1; i < pages.size(); ++i)
        if (!services.InsertPage(extracted.Get(), extracted->GetPagesCount(), &source, pages[i], &callback))
            return 1;
    return rewrite(services, *extracted, COptions(), out);
}

// What pdffonts shows of one font.
struct CFontRow
{
    std::string name, type, encoding;
    bool embedded = false, subset = false, unicode = false;
    int number = -1, generation = 0; // -1: a direct font
};

std::string bytes(const Orv::CString& text)
{
    return std::string(text.c_str(), static_cast<size_t>(text.GetLength()));
}

// The program's kind of an embedded font: 1 FontFile, 2 FontFile2, 3 FontFile3 (with its subtype), 0 none.
int programOf(IFontDescriptorDict* descriptor, TFontFile3Type& subtype)
{
    subtype = static_cast<TFontFile3Type>(-1);
    if (descriptor == nullptr)
        return 0;
    if (descriptor->GetFontFile() != nullptr)
        return 1;
    if (descriptor->GetFontFile2() != nullptr)
        return 2;
    if (IFontFile3Object* file = descriptor->GetFontFile3())
    {
        subtype = file->GetType();
        return 3;
    }
    return 0;
}

CFontRow describeFont(IFontObject& font)
{
    CFontRow row;
    TFontFile3Type subtype;
    if (font.IsSimpleFontObject())
    {
        ISimpleFontObject& simple = *font.AsSimpleFontObject();
        row.name = bytes(simple.GetBaseFont());
        const int program = programOf(simple.GetFontDescriptor(), subtype);
        const int kind = static_cast<int>(font.GetType());
        // A Type 3 font's glyphs are always in the file.
        row.embedded = program != 0 || kind == 3;
        if (kind == 3)
            row.type = "Type 3";
        else if (kind == 2)
            row.type = subtype == FontFile3OpenType ? "TrueType (OT)" : "TrueType";
        else
            row.type = program != 3 ? "Type 1" : subtype == FontFile3OpenType ? "Type 1C (OT)" : "Type 1C";
        static const char* const encodings[] = {"WinAnsi", "MacRoman", "MacExpert", "Builtin"};
        const TEncodingType encoding = simple.GetEncodingType();
        row.encoding = encoding == EncodingDictionary ? "Custom" : encodings[encoding];
        row.unicode = simple.GetToUnicode() != nullptr;
    }
    else
    {
        ICompositeFontObject& composite = *font.AsCompositeFontObject();
        row.name = bytes(composite.GetBaseFont());
        IDescendantFontObject* descendant = composite.GetDescendantFonts();
        const int program =
            programOf(descendant != nullptr ? descendant->GetFontDescriptor() : nullptr, subtype);
        row.embedded = program != 0;
        if (descendant != nullptr && descendant->GetType() == CIDFontType2)
            row.type = subtype == FontFile3OpenType ? "CID TrueType (OT)" : "CID TrueType";
        else
            row.type = program != 3                   ? "CID Type 0"
                       : subtype == FontFile3OpenType ? "CID Type 0C (OT)"
                                                      : "CID Type 0C";
        row.encoding = composite.GetEncodingName().IsEmpty() ? "Custom" : bytes(composite.GetEncodingName());
        row.unicode = composite.GetToUnicode() != nullptr;
    }
    // A subset's name starts with six capitals and a plus sign.
    row.subset =
        row.name.size() > 7 && row.name[6] == '+' &&
        std::all_of(row.name.begin(), row.name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; });
    if (row.name.empty())
        row.name = "[none]";
    return row;
}

// The fonts of resources and of the forms they use, each font object once.
void collectFonts(IResourcesDict* resources, std::vector<CFontRow>& rows, std::set<std::pair<int, int>>& seen,
                  std::set<IResourcesDict*>& visited)
{
    if (resources == nullptr || !visited.insert(resources).second)
        return;
    if (IFontsDict* fonts = resources->GetFonts())
        for (int position = fonts->GetFirstPosition(); position != -1;
             position = fonts->GetNextPosition(position))
        {
            const Orv::CString name = fonts->GetFontKey(position);
            IFontObject* font = fonts->GetFont(name);
            if (font == nullptr)
                continue;
            IPdfObject* object = fonts->GetFontObject(name);
            if (object != nullptr && !seen.insert({object->GetRefNumber(), object->GetGeneration()}).second)
                continue;
            CFontRow row = describeFont(*font);
            if (object != nullptr)
            {
                row.number = object->GetRefNumber();
                row.generation = object->GetGeneration();
            }
            rows.push_back(std::move(row));
        }
    for (int position = resources->GetXObjectFirstPosition(); position != -1;
         position = resources->GetXObjectNextPosition(position))
        collectFonts(resources->GetXObjectResources(position), rows, seen, visited);
}

int listFonts(IPdfDocument& document, bool json)
{
    std::vector<CFontRow> rows;
    std::set<std::pair<int, int>> seen;
    std::set<IResourcesDict*> visited;
    for (int i = 0; i < document.GetPagesCount(); ++i)
        if (IPageObject* page = document.GetPage(i))
            collectFonts(page->GetResources(), rows, seen, visited);
    if (json)
    {
        nlohmann::json out = nlohmann::json::array();
        for (const CFontRow& row : rows)
            out.push_back({{"name", row.name},
                           {"type", row.type},
                           {"encoding", row.encoding},
                           {"embedded", row.embedded},
                           {"subset", row.subset},
                           {"unicode", row.unicode},
                           {"object", row.number < 0 ? nlohmann::json(nullptr)
                                                     : nlohmann::json{row.number, row.generation}}});
        std::cout << out.dump(2) << "\n";
        return 0;
    }
    std::printf("%-36s %-17s %-16s emb sub uni object ID\n", "name", "type", "encoding");
    std::printf(
        "------------------------------------ ----------------- ---------------- --- --- --- ---------\n");
    for (const CFontRow& row : rows)
    {
        std::printf("%-36s %-17s %-16s %-3s %-3s %-3s", row.name.c_str(), row.type.c_str(),
                    row.encoding.c_str(), row.embedded ? "yes" : "no", row.subset ? "yes" : "no",
                    row.unicode ? "yes" : "no");
        if (row.number < 0)
            std::printf("  [none]\n");
        else
            std::printf(" %6d %2d\n", row.number, row.generation);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string command = argv[1];
    if (command == "merge")
    {
        if (argc < 5 || !loadLibraries())
            return argc < 5 ? usage() : 1;
        try
        {
            Orv::CPtr<IPdfServices> services = CreateObject<IPdfServices>(PdfServicesClass);
            return services != nullptr ? merge(*services, argc, argv) : 1;
        }
        catch (Orv::CException* e)
        {
            std::cerr << "pagewright: cannot merge: " << describe(e) << "\n";
            e->Delete();
            return 1;
        }
    }
    const std::string path = argv[2];
    COptions options;
    bool parsed = false;
    if (command == "info" || command == "check" || command == "fonts")
        parsed = parseOptions(
            argc, argv, 3, command != "check" ? std::vector<std::string>{"json"} : std::vector<std::string>{},
            {}, {"password"}, options);
    else if (command == "extract" && argc >= 4)
        parsed = parseOptions(argc, argv, 4, {}, {"pages"}, {"password"}, options);
    else if (command == "rewrite" && argc >= 4)
        parsed = parseOptions(argc, argv, 4, {"object-streams", "xref-stream", "linearize", "decrypt"},
                              {"encrypt", "permissions"}, {"password", "user-password", "owner-password"},
                              options);
    if (!parsed)
        return usage();
    if (!loadLibraries())
        return 1;

    const std::string* password = options.Value("password");
    try
    {
        Orv::CFile file(wide(path), Orv::CFile::modeRead);
        Orv::CPtr<IPdfServices> services = CreateObject<IPdfServices>(PdfServicesClass);
        if (services == nullptr)
        {
            std::cerr << "pagewright: the library does not offer its services\n";
            return 1;
        }
        CCallback callback(password);
        Orv::CPtr<IPdfDocument> document = openDocument(*services, file, path, password, callback);
        if (document == nullptr)
            return 1;
        if (command == "rewrite")
            return rewrite(*services, *document, options, argv[3]);
        if (command == "extract")
            return extract(*services, *document, options, argv[3]);
        if (command == "fonts")
            return listFonts(*document, options.Has("json"));
        if (command == "info")
        {
            const nlohmann::json info = describeDocument(*document);
            if (options.Has("json"))
                std::cout << info.dump(2) << "\n";
            else
                printText(info, path);
            return 0;
        }
        std::vector<std::string> problems;
        const int failed = checkObjects(*document, problems);
        for (const std::string& problem : problems)
            std::cout << path << ": error: " << problem << "\n";
        std::cout << path << ": " << document->Count() << " objects read, " << failed << " with errors, "
                  << callback.Warnings.size() + libraryWarnings << " warnings\n";
        return 0;
    }
    catch (Orv::CException* e)
    {
        std::cerr << "pagewright: " << path << ": cannot read: " << describe(e) << "\n";
        e->Delete();
        return 1;
    }
}

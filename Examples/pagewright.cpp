// pagewright: shows what the library reads from a PDF file.
//   pagewright info FILE [--password=PW] [--json]
//   pagewright check FILE [--password=PW]
// Exit status: 0 the file was read, 1 it was not, 2 bad usage.

#include "IPdfDocument.h"
#include "IPdfObjectStream.h"
#include "IPdfServices.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Files.h"
#include "Orv/Registry.h"

#include <nlohmann/json.hpp>

#include <dlfcn.h>

#include <cstdio>
#include <iostream>
#include <string>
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
                 "       pagewright check FILE [--password=PW]\n";
    return 2;
}

bool loadLibraries()
{
    for (const char* path : {PAGEWRIGHT_ENGINE, PAGEWRIGHT_LIBRARY})
        if (dlopen(path, RTLD_NOW | RTLD_GLOBAL) == nullptr)
        {
            std::cerr << "pagewright: cannot load " << path << ": " << dlerror() << "\n";
            return false;
        }
    return true;
}

template <class T>
Orv::CPtr<T> create(const wchar_t* name)
{
    return Orv::DynamicPtrCast<T>(Orv::DoCreateObject(name));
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
    // Walking the objects loads every one of them; the count is that of the objects the file holds.
    int objects = 0;
    for (int position = document.GetFirstPosition(); position != -1; position = document.GetNextPosition(position))
        ++objects;
    out["objects"] = objects;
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
    out["encryption"] = encryption;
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
    out["info"] = info;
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
        pages.push_back(page);
    }
    out["page_list"] = pages;
    return out;
}

void printText(const nlohmann::json& info, const std::string& path)
{
    std::cout << "File:       " << path << "\n"
              << "Version:    PDF " << info["version"].get<std::string>() << "\n"
              << "Pages:      " << info["pages"] << "\n"
              << "Objects:    " << info["objects"] << "\n";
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
                Orv::CMemoryFile data;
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

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string command = argv[1];
    const std::string path = argv[2];
    std::string password;
    bool havePassword = false;
    bool json = false;
    for (int i = 3; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg.rfind("--password=", 0) == 0)
        {
            password = arg.substr(11);
            havePassword = true;
        }
        else if (arg == "--json" && command == "info")
            json = true;
        else
            return usage();
    }
    if (command != "info" && command != "check")
        return usage();
    if (!loadLibraries())
        return 1;

    try
    {
        Orv::CFile file(wide(path), Orv::CFile::modeRead);
        Orv::CPtr<IPdfServices> services = create<IPdfServices>(PdfServicesClass);
        Orv::CPtr<IPdfParsingParams> params = create<IPdfParsingParams>(PdfParsingParamsClass);
        if (services == nullptr || params == nullptr)
        {
            std::cerr << "pagewright: the library does not offer its services\n";
            return 1;
        }
        CCallback callback(havePassword ? &password : nullptr);
        Orv::CPtr<IPdfDocument> document =
            services->ParsePdfFile(file, params.Get(), &callback, nullptr, nullptr, nullptr);
        for (const std::string& warning : callback.Warnings)
            std::cerr << "pagewright: " << path << ": warning: " << warning << "\n";
        if (document == nullptr)
        {
            std::cerr << "pagewright: " << path << ": cannot open: " << failureText(callback, havePassword)
                      << "\n";
            return 1;
        }
        if (command == "info")
        {
            const nlohmann::json info = describeDocument(*document);
            if (json)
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
                  << callback.Warnings.size() << " warnings\n";
        return 0;
    }
    catch (Orv::CException* e)
    {
        std::cerr << "pagewright: " << path << ": cannot read: " << describe(e) << "\n";
        e->Delete();
        return 1;
    }
}

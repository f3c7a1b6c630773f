/*
 * Answers the info and check commands for one opened document. For info, a JSON object describing
 * the document and a plain vector of page rows are built first, and the JSON or the text output is
 * then made from those two, so both report the same values. The text printer reads the JSON object
 * by key and must stay in step with the code that fills it. For check, the pages are counted, then
 * the objects are walked by position and each stream is decoded, with failures gathered as
 * messages and the exit code taken from their number.
 */
#include "InformationCommands.h"

#include "ClientCore.h"
#include "ClientInput.h"

#include "IPageObject.h"
#include "IPdfDocument.h"
#include "IPdfObject.h"
#include "IPdfObjectStream.h"
#include "IPdfTypifiedTrailer.h"

#include "Orv/Exceptions.h"
#include "Orv/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

using namespace Pagewright;

namespace
{

// Raised when the output of info --json changes in a way a reader of it must know.
constexpr int JsonFormatVersion = 1;

// Each byte gives two lowercase digits, high half first, so the bytes 0x0F 0xA0 become "0fa0";
// empty input gives an empty string.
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
    // Codes 0 to 7 are the minor numbers of 1.x, so 7 gives "1.7"; 8 stands for 2.0, and any other
    // code, negative ones included, gives "unknown".
    if (code >= 0 && code <= 7)
        return "1." + std::to_string(code);
    return code == 8 ? "2.0" : "unknown";
}

std::string algorithm(const CPdfCryptionInfo& info)
{
    // The cipher is tested before the revision, because the revision only tells the two AES key
    // sizes apart: AES at revision 4 gives "AES-128", at 5 or 6 "AES-256".
    if (!info.IsAES)
        return "RC4";
    return info.R >= 5 ? "AES-256" : "AES-128";
}

// The method of one kind of data as qpdf names it: none where its crypt filter is /Identity.
std::string cryptMethod(const CPdfCryptionInfo& info, bool inClear)
{
    // Tested first, since data left in the clear has no method whatever cipher the rest of the
    // document uses.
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
    // Bits are numbered from 1 as in the PDF specification, hence the shift by n - 1. The cast
    // lets a negative P be shifted as a plain bit pattern. For P = -44 the low byte is 11010100,
    // so bits 3 and 5 are set (print, extract) and 4 and 6 are not (modify, annotate).
    const auto bit = [&info](int n) { return (static_cast<unsigned>(info.P) >> (n - 1) & 1u) != 0; };
    // With P = -44, revision 3 reads bit 9 and allows filling forms, while revision 2 falls back
    // to bit 6 and refuses it.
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
    // A document without a file, or with a negative base offset, is reported as not linearized
    // instead of being read. The test moves the position of the document's file and does not put
    // it back.
    Orv::CBaseFile* file = document.GetFile();
    const long long base = document.GetBaseOffset();
    if (file == nullptr || base < 0)
        return false;
    std::string head(1024, '\0');
    file->Seek(base, Orv::CBaseFile::begin);
    // Cut to what was really read: a short file gives fewer than 1024 bytes, and a negative result
    // counts as nothing read, so the searches below never see the filler zeros.
    head.resize(static_cast<size_t>(std::max(0, file->Read(head.data(), static_cast<int>(head.size())))));
    const size_t object = head.find(" obj");
    const size_t end = head.find("endobj");
    const size_t key = head.find("/Linearized");
    // The key must lie after the first " obj" and before the first "endobj", so that it belongs to
    // the first object. A missing "endobj" is accepted, as the dictionary may be longer than the
    // bytes read.
    if (object == std::string::npos || key == std::string::npos || key < object ||
        (end != std::string::npos && key > end))
        return false;
    // The blank after /L keeps the search from stopping at /Linearized. The number starts 3
    // characters on and is compared with the length counted from the base offset: with 10 bytes
    // before the header, /L 5000 matches a file of 5010 bytes. A file that has grown by an
    // appended update no longer matches.
    const size_t length = head.find("/L ", object);
    return length != std::string::npos && length < end &&
           std::atoll(head.c_str() + length + 3) == file->GetLength() - base;
}

// Gathers what both output forms show, apart from the pages. The key names are read again by
// printText, which looks them up in a const object where a missing key is not allowed, so a key
// renamed here must be renamed there too.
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
    // A null pointer means the document is not encrypted. The "encryption" object is written in
    // both cases, but then holds only "opened_with".
    const CPdfCryptionInfo* cryption = document.GetCryptionInfo();
    out["encrypted"] = cryption != nullptr;
    nlohmann::json encryption = nlohmann::json::object();
    if (cryption != nullptr)
    {
        encryption["revision"] = cryption->R;
        encryption["algorithm"] = algorithm(*cryption);
        // The length is held in bytes and shown in bits: 16 becomes 128.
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
    // Two hex strings when either part has bytes, one of them possibly empty, otherwise an empty
    // array. The text output relies on this by testing for a size of 2.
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
        // Empty standard entries are left out, so a reader of the JSON finds only keys that have
        // text. Custom keys below are written even when their value is empty.
        for (const auto& [key, value] : standard)
            if (!value.IsEmpty())
                info[key] = utf8(value);
        Orv::CArray<Orv::CString> custom;
        dict->GetAllCustomKeys(custom);
        for (int i = 0; i < custom.GetSize(); ++i)
        {
            // Built from pointer and length, so that a zero byte inside the key does not cut it
            // short.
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
    // Media, crop, bleed, trim and art box.
    bool has[5] = {};
    // Indexed like has, with each box as left, bottom, right, top. The numbers are filled for
    // absent boxes too, so has must be asked before they are used.
    double box[5][4] = {};
    int rotate = 0;
};

// In the order of CPageRow's arrays; the JSON keys are made from these names by adding "_box".
const char* const boxNames[] = {"media", "crop", "bleed", "trim", "art"};

// The boxes a page has: its media box and crop box, its own or inherited, and its own bleed, trim and art
// boxes; the four within the media box, as viewers (and pdfinfo -box) take them.
std::vector<CPageRow> describePages(IPdfDocument& document)
{
    // A negative page count gives an empty list instead of turning into a huge unsigned size.
    std::vector<CPageRow> rows(static_cast<size_t>(std::max(0, document.GetPagesCount())));
    for (size_t i = 0; i < rows.size(); ++i)
    {
        IPageObject* object = document.GetPage(static_cast<int>(i));
        CPageRow& row = rows[i];
        // The row keeps its defaults, no boxes and rotation 0, so that row i still stands for page
        // i + 1.
        if (object == nullptr)
            continue;
        CFloatRect boxes[5];
        row.has[0] = object->GetMediaBox(boxes[0]);
        row.has[1] = object->GetCropBox(boxes[1]);
        row.has[2] = object->GetBleedBox(boxes[2]);
        row.has[3] = object->GetTrimBox(boxes[3]);
        row.has[4] = object->GetArtBox(boxes[4]);
        const CFloatRect& media = boxes[0];
        for (int k = 0; k < 5; ++k)
        {
            CFloatRect& box = boxes[k];
            // The media box itself is the measure and stays as it is; without one there is nothing
            // to clamp to and the other boxes are kept as read.
            if (k > 0 && row.has[0])
            {
                // In a media box from 0 to 612, a crop box from -10 to 700 becomes 0 to 612. One
                // lying wholly outside, from 700 to 800, shrinks to zero width at 612.
                box.left = std::clamp(box.left, media.left, media.right);
                box.right = std::clamp(box.right, media.left, media.right);
                box.bottom = std::clamp(box.bottom, media.bottom, media.top);
                box.top = std::clamp(box.top, media.bottom, media.top);
            }
            const float corners[4] = {box.left, box.bottom, box.right, box.top};
            for (int c = 0; c < 4; ++c)
                row.box[k][c] = shortest(corners[c]);
        }
        row.rotate = object->GetRotate();
    }
    return rows;
}

// The five box keys are written for each page, null where the box is absent, so a reader need not
// test for missing keys.
nlohmann::json pageList(const std::vector<CPageRow>& rows)
{
    nlohmann::json pages = nlohmann::json::array();
    for (const CPageRow& row : rows)
    {
        nlohmann::json page;
        for (int k = 0; k < 5; ++k)
            page[std::string(boxNames[k]) + "_box"] =
                row.has[k] ? nlohmann::json{row.box[k][0], row.box[k][1], row.box[k][2], row.box[k][3]}
                           : nlohmann::json(nullptr);
        page["rotate"] = row.rotate;
        pages.push_back(std::move(page));
    }
    return pages;
}

// Takes the document's values from the JSON object but the pages from the rows, since the
// "page_list" key is added only for JSON output.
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
        // The keys read in this branch, other than "opened_with", exist only for an encrypted
        // document, so they must not be read outside it.
        const auto& e = info["encryption"];
        const std::string opened = e["opened_with"].get<std::string>();
        std::cout << "Encryption: revision " << e["revision"] << ", " << e["algorithm"].get<std::string>()
                  << ", " << e["key_length"] << "-bit key, "
                  << (opened == "none" ? "opened without a password"
                                       : "opened with the " + opened + " password")
                  << "\n";
        // The library's default object keeps its keys sorted, so the names come out
        // alphabetically, "accessibility" before "print", and not in the order permissions lists
        // them.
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
    // Each value here was stored as a string by describeDocument; one of another type would make
    // get throw.
    for (const auto& [key, value] : info["info"].items())
        std::cout << "Info " << key << ": " << value.get<std::string>() << "\n";
    int index = 1;
    for (const CPageRow& page : pages)
    {
        std::cout << "Page " << index++ << ": media box ";
        if (!page.has[0])
            std::cout << "none";
        // The media box is printed bare after its label and the others after their own names, as
        // in "media box [...], crop box [...]". The numbers go through the JSON library so that
        // text and JSON write them alike.
        for (int k = 0; k < 5; ++k)
            if (page.has[k])
                std::cout << (k > 0 ? std::string(", ") + boxNames[k] + " box " : "") << "["
                          << nlohmann::json(page.box[k][0]) << " " << nlohmann::json(page.box[k][1]) << " "
                          << nlohmann::json(page.box[k][2]) << " " << nlohmann::json(page.box[k][3]) << "]";
        std::cout << ", rotate " << page.rotate << "\n";
    }
}

// Loads every object and decodes every stream; answers how many could not be.
int checkObjects(IPdfDocument& document, std::vector<std::string>& problems)
{
    int failed = 0;
    // Positions are handles to be passed back to the document, with -1 as the end; they are not
    // object numbers, which come from the object itself.
    for (int position = document.GetFirstPosition(); position != -1;
         position = document.GetNextPosition(position))
    {
        IPdfObject* object = document.GetObjectW(position);
        try
        {
            if (IPdfObjectStream* stream = object->GetStream())
            {
                // The decoded bytes are not looked at afterwards; what counts is whether writing
                // them throws.
                CLeadingBytesFile data(0);
                stream->WriteToFile(StreamStateDecoded, data);
            }
        }
        catch (Orv::CException* e)
        {
            // Numbers come from the object, as in "object 12 0: ..." for object 12 of generation
            // 0. The failure is recorded and the walk goes on, so one bad stream does not hide the
            // next.
            problems.push_back("object " + std::to_string(object->GetRefNumber()) + " " +
                               std::to_string(object->GetGeneration()) + ": " + utf8(e->GetMessageText()));
            // The exception is thrown by pointer, so the handler has to release it, and only after
            // its message has been copied.
            e->Delete();
            ++failed;
        }
    }
    return failed;
}

} // namespace

namespace Commands
{

// Expects at least one file argument and looks at the first. The description is complete before
// anything is printed, so an exception while reading leaves no half-written listing from here.
int Info(IPdfServices& services, const CArguments& arguments)
{
    const std::string& path = arguments.files[0];
    CInput input;
    if (!openInput(services, path, arguments.Value("password"), input))
        return ExitError;
    nlohmann::json described = describeDocument(*input.document);
    const std::vector<CPageRow> pages = describePages(*input.document);
    if (arguments.Has("json"))
    {
        // Added only here, because a JSON object per page is costly and the text output works from
        // the compact rows.
        described["page_list"] = pageList(pages);
        printJson(described);
    }
    else
        printText(described, pages, path);
    return ExitDone;
}

// Returns an error both when the file cannot be opened and when at least one object fails, so a
// caller tells the two apart only by the printed lines.
int Check(IPdfServices& services, const CArguments& arguments)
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
    // The warning count is read after the pages and objects have been gone through, so that
    // warnings raised on the way are in it.
    std::cout << path << ": " << input.document->Count() << " objects read, " << failed << " with errors, "
              << warningCount() << (warningCount() == 1 ? " warning\n" : " warnings\n");
    // Warnings alone leave the result at ExitDone; only failed objects change it.
    return failed > 0 ? ExitError : ExitDone;
}

} // namespace Commands

#pragma once

#include "IPdfServices.h"

#include "Orv/Files.h"

#include <memory>
#include <string>
#include <vector>

namespace CombineTesting
{

// The services and the parameter classes they create by name.
Pagewright::IPdfServices& Services();

// A document read from a file that stays open as long as the document: stream data is read in place.
struct COpened
{
    std::unique_ptr<Orv::CFile> file;
    Orv::CPtr<Pagewright::IPdfDocument> document;
};
COpened Open(const std::string& path);
// A fixture of Tests/Data/Combine.
COpened OpenFixture(const std::string& name);
std::string FixturePath(const std::string& name);

// Saves with the default parameters into a file of a temporary folder removed at exit; answers its path.
std::string Save(Pagewright::IPdfDocument& document, const std::string& name);

// qpdf --check's exit status: 0 clean, 3 warnings, 2 errors.
int QpdfCheck(const std::string& path);
// The lines of check_structure.py for the file: pages, outline titles, embedded-file keys, errors.
std::vector<std::string> Structure(const std::string& path);
// pdftotext of each page, white space trimmed.
std::vector<std::string> PageTexts(const std::string& path, int pages);
// The page count, and "rot" and "CropBox" of each page, as pdfinfo gives them.
int PageCount(const std::string& path);
std::vector<int> Rotations(const std::string& path, int pages);
std::vector<std::string> CropBoxes(const std::string& path, int pages);
// The file names pdfdetach -list gives.
std::vector<std::string> Attachments(const std::string& path);
// The data of each of those files, in the same order.
std::vector<std::string> AttachmentData(const std::string& path);

bool HaveTools();

} // namespace CombineTesting

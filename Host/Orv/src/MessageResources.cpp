#include "MessageResources.h"

namespace Orv
{

namespace
{

// %0, %1 and %2 stand for the parameters of a report; a parameter that a text does not place is added
// after it (Messages.cpp), so a place or name that a report carries is never lost.
constexpr CMessageResource resources[] = {
    // The object library.
    {"MSG_INTERNAL_ERROR", L"internal error in %0 at line %1"},
    {"MSG_OUT_OF_MEMORY", L"out of memory"},
    {"MSG_FILE_EXCEPTION", L"%0: %1"},
    {"MSG_FILE_END_OF_FILE", L"unexpected end of file"},
    {"MSG_ARCHIVE_EXCEPTION", L"%0: %1"},
    {"MSG_ARCHIVE_GENERIC", L"the archive cannot be read or written"},
    {"MSG_ARCHIVE_READ_ONLY", L"the archive is open for reading only"},
    {"MSG_ARCHIVE_END_OF_FILE", L"the archive ends too early"},
    {"MSG_ARCHIVE_WRITE_ONLY", L"the archive is open for writing only"},
    {"MSG_ARCHIVE_BAD_INDEX", L"the archive refers to an object it does not hold"},
    {"MSG_ARCHIVE_BAD_CLASS", L"the archive names a class that is not registered"},
    {"MSG_ARCHIVE_BAD_SCHEMA", L"the archive holds an object of an unknown version"},
    {"ERR_BAD_ARCHIVE", L"%0: damaged archive data"},
    {"ERR_BAD_TEXT_FILE", L"the text data do not decode in their encoding"},
    {"ERR_BAD_ARCHIVE_VERSION", L"%0: archive data of an unknown version"},
    {"ERR_LAST_ERROR", L"a system call failed with error %0: %1"},
    {"ERR_COM_ERROR", L"a system component failed with result %0"},
    {"ERR_DIVIDE_ZERO", L"division by zero"},
    {"ERR_RATIONAL_OVERFLOW", L"a fraction whose parts do not fit in 32 bits"},
    // The engine modules.
    {"ERR_IMAGE_DAMAGED_DATA", L"damaged compressed data %0; what was decoded before the damage is kept"},
    {"ERR_FONTS_UNSUPPORTED_FONT_FILE", L"%0: a damaged font file, or one of a format that cannot be read"},
    // The PDF library: details of its reports.
    {"MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND", L"the catalog has no page tree"},
    {"MSG_PAGEWRIGHT_DUPLICATE_ROOT",
     L"the trailers name more than one catalog: object %0 of the newest trailer is read, not object %1"},
    {"MSG_PAGEWRIGHT_XREF_NOT_FOUND", L"no cross-reference section was found"},
    {"MSG_PAGEWRIGHT_GENERAL_ERROR", L"damaged or unreadable data"},
    {"MSG_PAGEWRIGHT_NULL_OBJECT", L"a needed object is missing"},
    {"MSG_PAGEWRIGHT_CORRUPTED_XREF", L"the cross-reference section %0 is damaged %1: it was repaired"},
    {"MSG_PAGEWRIGHT_CORRUPTED_XREF_TRAILER", L"the trailer of the cross-reference section %0 is damaged %1"},
    {"MSG_PAGEWRIGHT_OBJECT_STREAM_INDEX",
     L"an object stream's header lists its objects at other indexes than the cross-reference entries "
     L"give; they are read where the header lists them"},
    {"MSG_PAGEWRIGHT_EOF_NOT_FOUND",
     L"the file has no end-of-file marker in its last %0 bytes, from offset %1"},
    {"MSG_PAGEWRIGHT_PERMISSIONS_ALTERED",
     L"the permissions of the encrypted file were altered (its /Perms does not confirm /P) %0"},
    {"MSG_PAGEWRIGHT_XREF_RECONSTRUCTED",
     L"the cross-reference data is damaged %0: it was rebuilt by scanning the file for objects"},
    {"MSG_PAGEWRIGHT_EMPTY_FILE", L"the file is empty"},
    {"MSG_PAGEWRIGHT_HEADER_NOT_FOUND", L"no PDF header was found in the first %0 bytes"},
    {"MSG_PAGEWRIGHT_HEADER_VERSION",
     L"the header %0 %1 gives no version that reads: the file is read as PDF 1.2"},
    {"MSG_PAGEWRIGHT_XREF_MISPLACED",
     L"a cross-reference section does not start where %0 %1 puts it: the one %2 was read"},
    {"MSG_PAGEWRIGHT_XREF_RENUMBERED",
     L"the entries of subsection %0 of the cross-reference section %1 point at the headers of the objects "
     L"numbered next to theirs: they were read from object %2 on, as those headers number them"},
    {"MSG_PAGEWRIGHT_XREF_OFFSET_ZERO",
     L"a cross-reference entry of an object in use gives offset 0: the object is read as missing %0"},
    {"MSG_PAGEWRIGHT_ENCRYPTION_LENGTH_CORRECTED",
     L"the key length of the encryption dictionary is missing or does not fit its revision and was "
     L"corrected %0"},
    {"MSG_PAGEWRIGHT_PAGES_LOOP", L"loop detected in /Pages structure"},
    {"MSG_PAGEWRIGHT_REPORTED_WARNING", L"damaged data was worked around"},
    {"MSG_PAGEWRIGHT_EMBEDDED_FILES_LOCKED",
     L"the embedded files are encrypted and no password opened them: they stay enciphered"},
    {"MSG_PAGEWRIGHT_DIRECT_PAGE", L"the page tree gives a page directly, not by reference"},
    {"MSG_PAGEWRIGHT_PAGES_ROOT_MISPLACED",
     L"the catalog does not point to the root of the page tree: the root above it is read"},
    {"MSG_PAGEWRIGHT_PAGES_NOT_FOUND", L"no page was found: the page tree leads to none of the file's pages"},
    {"MSG_PAGEWRIGHT_EMPTY_OBJECT", L"an object holds no value: it is read as an empty dictionary"},
    {"MSG_PAGEWRIGHT_STREAM_LINE_END",
     L"the stream keyword is not followed by CR LF or LF: the data are read from after the blanks and the "
     L"end of line that follow it"},
    {"MSG_PAGEWRIGHT_STREAM_LENGTH_MISSING", L"a stream has no /Length: its data are read up to endstream"},
    {"MSG_PAGEWRIGHT_STREAM_LENGTH_WRONG",
     L"a stream's /Length does not end its data where endstream stands: the data are read up to endstream"},
    {"MSG_PAGEWRIGHT_PLACE_OBJECT_AT_OFFSET", L"in object %0 %1 at offset %2"},
    {"MSG_PAGEWRIGHT_PLACE_OBJECT", L"in object %0 %1"},
    {"MSG_PAGEWRIGHT_PLACE_OFFSET", L"at offset %0"},
    {"MSG_PAGEWRIGHT_PLACE_FILE", L"in %0"},
    // The PDF library: its errors.
    {"ERR_PAGEWRIGHT_INVALID_FILE", L"invalid PDF file: %0 %1"},
    {"ERR_PAGEWRIGHT_PASSWORD_NOT_FOUND", L"invalid password"},
    {"ERR_PAGEWRIGHT_INVALID_FILTER_NAME", L"a stream names a filter that does not exist"},
    {"ERR_PAGEWRIGHT_CREATE_STREAM_IN_WRONG_OBJECT",
     L"a stream can only be made in an object holding a dictionary"},
    {"ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED", L"a stream uses a filter that this library does not decode"},
    {"ERR_PAGEWRIGHT_BAD_STREAM", L"damaged stream data: %0"},
    {"ERR_PAGEWRIGHT_UNKNOWN_ENCRYPTOR",
     L"the file is encrypted by a security handler that this library does not support"},
    {"ERR_PAGEWRIGHT_CMAP_CORRUPTED", L"damaged CMap: %0"},
    {"ERR_PAGEWRIGHT_FONT_EMBEDDING_COPYRIGHT_VS_PDFA",
     L"the font's licence does not allow the embedding that PDF/A requires: %0"},
    {"ERR_PAGEWRIGHT_UNSUPPORTED_FONT", L"unsupported font: %0"},
    {"ERR_PAGEWRIGHT_OWNER_PASSWORD_NEEDED", L"the owner password is needed to remove the encryption"},
    {"ERR_PAGEWRIGHT_OUTPUT_IS_SOURCE",
     L"the output is the file the document is read from, and opening it for writing emptied it: save to "
     L"another file (or open the output without emptying it)"},
    // The text and XML writers.
    {"ERR_EXP_CANT_APPEND_DIFFERENT_TEXT_FORMAT",
     L"%0: the file begins in another text encoding, so text cannot be appended to it"},
    {"ERR_EXP_XML_CHARACTER_REPLACED",
     L"the character U+%0, which XML cannot hold, was written as the replacement character"},
    // The general utilities.
    {"MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_INTEL", L"x86"},
    {"MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_AMD64", L"x64"},
    {"MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_IA64", L"Itanium"},
    {"MSG_QZ_SYSTEM_INFO_PROCESSOR_ARCHITECTURE_ARM", L"ARM"},
    {"MSG_QZ_DIAGNOSTIC_TOOLS_MEMORY_LEAK", L"memory leak: heap %0 of heap manager %1 still holds blocks"},
    {"ERR_TOOLS_BASE64_INVALID_TEXT", L"the text is not valid base64"},
    {"ERR_DIVIDE_ZERO", L"division by zero"},
    {"ERR_RATIONAL_OVERFLOW", L"a fraction is too large"},
    {"ERR_NO_GDI_RESOURCE", L"a bitmap handle cannot be used"},
    {"ERR_TOOLS_XML_TREE_NODE_NOT_FOUND", L"%0: no child element %1"},
    {"ERR_TOOLS_XML_TREE_INVALID_NODE_VALUE", L"%0: invalid element value %1"},
    {"ERR_TOOLS_XML_TREE_INVALID_ATTRIBUTE_VALUE", L"%0: invalid value of attribute %1"},
    {"ERR_TOOLS_XML_TREE_ATTRIBUTE_NOT_FOUND", L"%0: no attribute %1"},
    {"ERR_TOOLS_XML_PARSING_MISSING_SYMBOL", L"XML line %0: %1 expected"},
    {"ERR_TOOLS_XML_PARSING_MISSING_ID", L"XML line %0: a name is missing"},
    {"ERR_TOOLS_XML_PARSING_UNEXPECTED_SYMBOL", L"XML line %0: unexpected %1"},
    {"ERR_TOOLS_XML_PARSING_UNEXPECTED_EOF", L"XML line %0: the text ends inside an element"},
    {"ERR_TOOLS_XML_PARSING_TAGS_MISMATCH", L"XML line %0: the end tag names another element"},
    {"ERR_TOOLS_XML_PARSING_DUPLICATE_ATTRIBUTE", L"XML line %0: attribute %1 is repeated"},
    {"ERR_TOOLS_XML_PARSING_BAD_HEADER", L"XML line %0: misplaced XML declaration"},
    {"ERR_TOOLS_XML_PARSING_TOO_DEEP", L"XML line %0: elements nested too deep"},
    {"ERR_TOOLS_TEXT_FILE_TOO_LARGE", L"%0: the text file is too large to be read"},
    {"ERR_TOOLS_WRONG_EMAIL_ADDRESS_PATTERN", L"the mail address is not valid"},
    {"ERR_EXP_XML_ARCHIVE_BAD_VALUE", L"%0: the value of %1 cannot be read"},
    {"ERR_EXP_XML_ARCHIVE_UNKNOWN_CLASS", L"%0: objects of class %1 cannot be read here"},
    {"ERR_QZ_COMMAND_LINE_RESPONSE_FILE_LOOP", L"%0: the response file names itself"},
    {"ERR_QZ_COMMAND_LINE_RESPONSE_FILES_TOO_DEEP", L"%0: response files are nested too deep"},
    {"ERR_QZ_REGISTRY_SCRIPT_SYNTAX", L"registry script line %0: %1"},
    {"ERR_QZ_CONSOLE_APPLICATION_INVALID_ARGUMENT", L"invalid argument: %0"},
    {"ERR_QZ_CONSOLE_APPLICATION_INVALID_LANGUAGE_CODE", L"invalid language code: %0"},
    {"ERR_QZ_CONSOLE_APPLICATION_NO_APPLET_SPECIFIED", L"no command is given"},
    {"ERR_QZ_CONSOLE_APPLICATION_INVALID_APPLET_NAME", L"unknown command: %0"},
    {"MSG_QZ_CONSOLE_APPLICATION_LOGO_TEMPLATE", L"%0, version %1 (%2)"},
    {"MSG_QZ_CONSOLE_APPLICATION_DEFAULT_COMMAND_LINE_HELP", L"Usage: %0 [options]\r\n\r\n%1"},
    {"MSG_QZ_CONSOLE_APPLICATION_DEFAULT_MULTIAPPLET_HELP",
     L"Usage: %0 [options] command [command options]\r\n\r\n%1"},
    {"MSG_QZ_CONSOLE_APPLICATION_COMMON_COMMAND_LINE_ARGUMENTS_HELP",
     L"Options:\r\n  -NoLogo          no logo\r\n  -UiLanguage:ID   the language of messages\r\n"
     L"  -Help, -?        this help\r\n  @file           arguments from a file"},
    {"ERR_TOOLS_CONSOLE_APPLICATION_INVALID_ARGUMENT", L"invalid argument: %0"},
    {"ERR_TOOLS_CONSOLE_APPLICATION_INVALID_LANGUAGE_CODE", L"invalid language code: %0"},
    {"MSG_TOOLS_CONSOLE_APPLICATION_LOGO_TEMPLATE", L"%0 - %1, version %2"},
    {"MSG_TOOLS_CONSOLE_APPLICATION_COMMON_COMMAND_LINE_ARGUMENTS_HELP",
     L"Options:\n  -NoLogo          no logo\n  -UiLanguage:ID   the language of messages\n"
     L"  -Help, -?        this help"},
    {"ERR_TOOLS_URI_BAD_ESCAPE", L"the URI text is not correctly encoded at position %0"},
};

} // namespace

std::span<const CMessageResource> GetMessageResources()
{
    return resources;
}

} // namespace Orv

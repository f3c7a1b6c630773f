#pragma once

// The library's message and error identifiers. Used by every layer for its reports.

#include "Orv/Messages.h"

namespace Pagewright
{

// The library's message identifiers: the detail texts of its reports (the texts live outside the library).
extern const Orv::CMessage MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND;
extern const Orv::CMessage MSG_PAGEWRIGHT_DUPLICATE_ROOT;
extern const Orv::CMessage MSG_PAGEWRIGHT_XREF_NOT_FOUND;
extern const Orv::CMessage MSG_PAGEWRIGHT_GENERAL_ERROR;
extern const Orv::CMessage MSG_PAGEWRIGHT_NULL_OBJECT;
extern const Orv::CMessage MSG_PAGEWRIGHT_CORRUPTED_XREF;
extern const Orv::CMessage MSG_PAGEWRIGHT_CORRUPTED_XREF_TRAILER;
extern const Orv::CMessage MSG_PAGEWRIGHT_OBJECT_STREAM_INDEX;
extern const Orv::CMessage MSG_PAGEWRIGHT_EOF_NOT_FOUND;
// An encrypted file whose /Perms does not confirm its /P: the permissions were altered.
extern const Orv::CMessage MSG_PAGEWRIGHT_PERMISSIONS_ALTERED;
extern const Orv::CMessage MSG_PAGEWRIGHT_XREF_RECONSTRUCTED;
// What is not a PDF file, and a header whose version does not read (the file is read as PDF 1.2).
extern const Orv::CMessage MSG_PAGEWRIGHT_EMPTY_FILE;
extern const Orv::CMessage MSG_PAGEWRIGHT_HEADER_NOT_FOUND;
extern const Orv::CMessage MSG_PAGEWRIGHT_HEADER_VERSION;
// Cross-reference data read where it is rather than where the file says, entries numbered by the
// headers they point at, and entries in use that give no offset.
extern const Orv::CMessage MSG_PAGEWRIGHT_XREF_MISPLACED;
extern const Orv::CMessage MSG_PAGEWRIGHT_XREF_RENUMBERED;
extern const Orv::CMessage MSG_PAGEWRIGHT_XREF_OFFSET_ZERO;
extern const Orv::CMessage MSG_PAGEWRIGHT_ENCRYPTION_LENGTH_CORRECTED;
// A page-tree node among its own kids or theirs.
extern const Orv::CMessage MSG_PAGEWRIGHT_PAGES_LOOP;
// A file that encrypts only its embedded files, opened without their password: they stay enciphered.
extern const Orv::CMessage MSG_PAGEWRIGHT_EMBEDDED_FILES_LOCKED;
// Damage of the page tree that reading works around.
extern const Orv::CMessage MSG_PAGEWRIGHT_DIRECT_PAGE;
extern const Orv::CMessage MSG_PAGEWRIGHT_PAGES_ROOT_MISPLACED;
extern const Orv::CMessage MSG_PAGEWRIGHT_PAGES_NOT_FOUND;
// An object whose header is followed by endobj: it is read as an empty dictionary.
extern const Orv::CMessage MSG_PAGEWRIGHT_EMPTY_OBJECT;
// Damage of a stream read from a file that reading works around.
extern const Orv::CMessage MSG_PAGEWRIGHT_STREAM_LINE_END;
extern const Orv::CMessage MSG_PAGEWRIGHT_STREAM_LENGTH_MISSING;
extern const Orv::CMessage MSG_PAGEWRIGHT_STREAM_LENGTH_WRONG;
// Where damage was found: %0 the object number, %1 its generation, %2 the byte offset (or %0 alone).
extern const Orv::CMessage MSG_PAGEWRIGHT_PLACE_OBJECT_AT_OFFSET;
extern const Orv::CMessage MSG_PAGEWRIGHT_PLACE_OBJECT;
extern const Orv::CMessage MSG_PAGEWRIGHT_PLACE_OFFSET;
extern const Orv::CMessage MSG_PAGEWRIGHT_PLACE_FILE;
// A warning of the object library handed to a callback: its text is the warning's (CallbackWarningRoute.h).
extern const Orv::CMessage MSG_PAGEWRIGHT_REPORTED_WARNING;

// The library's error identifiers, raised as check failures.
extern const Orv::CError ERR_PAGEWRIGHT_INVALID_FILE;
extern const Orv::CError ERR_PAGEWRIGHT_PASSWORD_NOT_FOUND;
extern const Orv::CError ERR_PAGEWRIGHT_INVALID_FILTER_NAME;
extern const Orv::CError ERR_PAGEWRIGHT_CREATE_STREAM_IN_WRONG_OBJECT;
extern const Orv::CError ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED;
extern const Orv::CError ERR_PAGEWRIGHT_BAD_STREAM;
extern const Orv::CError ERR_PAGEWRIGHT_UNKNOWN_ENCRYPTOR;
extern const Orv::CError ERR_PAGEWRIGHT_CMAP_CORRUPTED;
extern const Orv::CError ERR_PAGEWRIGHT_FONT_EMBEDDING_COPYRIGHT_VS_PDFA;
extern const Orv::CError ERR_PAGEWRIGHT_UNSUPPORTED_FONT;
// A document opened with its user password only would lose or change its encryption.
extern const Orv::CError ERR_PAGEWRIGHT_OWNER_PASSWORD_NEEDED;
// A save to the file the document reads from, which was emptied or cut before the save.
extern const Orv::CError ERR_PAGEWRIGHT_OUTPUT_IS_SOURCE;

} // namespace Pagewright

/*
 * Parses a text and writes the values found as one string that a test can compare. ParseAll sends
 * the text through the stream, lexer, supplier and parser, and Describe turns each value into
 * text, calling itself for the contents of arrays and dictionaries. References are written as
 * number and generation without being followed, so objects that refer to each other cannot make it
 * loop.
 */
#include "SyntaxTesting.h"

#include "ChunkedReadStream.h"
#include "GeneralObjectsParser.h"
#include "PdfSyntaxParser.h"
#include "PdfValues.h"

#include "Orv/Format.h"

namespace SyntaxTesting
{

using namespace Pagewright;

std::string Describe(const CPdfValue* value, const CPdfDocument& document)
{
    if (value == nullptr)
        return "<none>";
    // The typed accessors are called through a non-const pointer; the value is only read.
    CPdfValue* v = const_cast<CPdfValue*>(value);
    switch (value->GetValueType())
    {
    case pdfNull:
        return "null";
    case pdfBool:
        return v->AsBool()->GetValue() ? "true" : "false";
    case pdfInt:
        return std::to_string(v->AsInt()->GetValue());
    case pdfFloat:
        // This format keeps six significant digits and drops trailing zeros: 0.1234567 becomes
        // 0.123457, and 2.0 becomes 2, which looks like an integer.
        return Orv::Format("%g", v->AsFloat()->GetValue()).c_str();
    case pdfName:
        return "/" + std::string(v->AsName()->GetName().GetStd());
    case pdfString:
    {
        Orv::CArray<unsigned char> bytes;
        v->AsString()->GetText(bytes);
        // Built with its length, so zero bytes stay in; brackets inside the string are not
        // escaped.
        return "(" + std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize()) + ")";
    }
    case pdfArray:
    {
        const CPdfArray* array = v->AsArray();
        std::string text = "[";
        for (int i = 0; i < array->GetSize(); ++i)
            text += (i ? " " : "") + Describe(array->GetItem(i), document);
        return text + "]";
    }
    case pdfDict:
    {
        const CPdfDictionary* dictionary = v->AsDict();
        std::string text = "<<";
        for (int p = dictionary->GetFirstPosition(); p != -1; p = dictionary->GetNextPosition(p))
        {
            Orv::CString key;
            const CPdfValue* item;
            dictionary->GetKeyAndValue(p, key, item);
            text += "/" + std::string(key.GetStd()) + " " + Describe(item, document);
            if (dictionary->GetNextPosition(p) != -1)
                text += " ";
        }
        return text + ">>";
    }
    case pdfRef:
    {
        const CPdfObjRef* ref = v->AsRef();
        return std::to_string(ref->GetObjRefNumber(&document)) + "," +
               std::to_string(ref->GetObjRefGeneration(&document)) + "R";
    }
    }
    return "?";
}

std::string ParseAll(CPdfDocument& document, const std::string& text, int bufferSize)
{
    Orv::CPtr<CPdfSyntaxParser> lexer(new CPdfSyntaxParser(new CChunkedReadStream(text, 3), bufferSize));
    CPdfLexemesBufferedSupplier supplier(lexer);
    CGeneralObjectsParser parser(&document, supplier);
    std::string result;
    // Runs until no lexeme is ahead. A null result from the parser adds nothing and does not end
    // the loop.
    while (supplier.GetFutureLexeme(1) != nullptr)
    {
        const CPdfValue* value = parser.ParseValue();
        if (value != nullptr)
            result += (result.empty() ? "" : " ") + Describe(value, document);
    }
    return result;
}

} // namespace SyntaxTesting

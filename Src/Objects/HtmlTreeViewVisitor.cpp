#include "HtmlTreeViewVisitor.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Format.h"

namespace Pagewright
{

namespace
{

const wchar_t* const htmlHeader =
    L"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    L"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
    L"<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
    L"<head>\r\n"
    L"<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-1\"/>\r\n"
    L"<title>pdf treeview</title>\r\n"
    L"<link rel=\"stylesheet\" href=\"../jquery.treeview.css\" />\r\n"
    L"<link rel=\"stylesheet\" href=\"screen.css\" />\r\n"
    L"<script src=\"../lib/jquery.js\" type=\"text/javascript\"></script>\r\n"
    L"<script src=\"../lib/jquery.cookie.js\" type=\"text/javascript\"></script>\r\n"
    L"<script src=\"../jquery.treeview.js\" type=\"text/javascript\"></script>\r\n"
    L"<script type=\"text/javascript\" src=\"demo.js\"></script>\r\n"
    L"</head>\r\n"
    L"<body>\r\n";

const wchar_t* const listStart = L"<div id=\"main\">\r\n"
                                 L"<h4>Internal structure</h4>\r\n"
                                 L"<ul id=\"browser\" class=\"filetree\">\r\n";

const wchar_t* const listEnd = L"</ul>\r\n"
                               L"</div>\r\n"
                               L"</body></html>\r\n";

template <class T>
const T* checked(const T* value)
{
    if (value == nullptr)
        ORV_INTERNAL_ERROR();
    return value;
}

} // namespace

CHtmlTreeViewVisitor::CHtmlTreeViewVisitor(const CPdfDocument* document) : CPdfValueVisitor(document)
{
}

Orv::CUnicodeString CHtmlTreeViewVisitor::GetResultHtml() const
{
    Orv::CUnicodeString page(htmlHeader);
    page += Orv::CUnicodeString(listStart);
    page += m_text;
    page += Orv::CUnicodeString(listEnd);
    return page;
}

void CHtmlTreeViewVisitor::appendEscaped(const Orv::CUnicodeString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
    {
        switch (text[i])
        {
        case L'&':
            m_text += Orv::CUnicodeString(L"&amp;");
            break;
        case L'<':
            m_text += Orv::CUnicodeString(L"&lt;");
            break;
        case L'>':
            m_text += Orv::CUnicodeString(L"&gt;");
            break;
        default:
            m_text += text[i];
        }
    }
}

bool CHtmlTreeViewVisitor::UniqueVisitNull(const CPdfNull* value)
{
    checked(value);
    m_text += Orv::CUnicodeString(L"null");
    return true;
}

bool CHtmlTreeViewVisitor::UniqueVisitReference(const CPdfObjRef* value)
{
    checked(value);
    return true;
}

bool CHtmlTreeViewVisitor::UniqueVisitDictionary(const CPdfDictionary* value)
{
    checked(value);
    return true;
}

bool CHtmlTreeViewVisitor::UniqueVisitArray(const CPdfArray* value)
{
    checked(value);
    return true;
}

bool CHtmlTreeViewVisitor::UniqueVisitString(const CPdfString* value)
{
    m_text += L'(';
    appendEscaped(checked(value)->GetTextString());
    m_text += L')';
    return true;
}

bool CHtmlTreeViewVisitor::UniqueVisitFloat(const CPdfFloat* value)
{
    m_text += Orv::UnicodeStr(static_cast<double>(checked(value)->GetValue()));
    return true;
}

bool CHtmlTreeViewVisitor::UniqueVisitInt(const CPdfInt* value)
{
    m_text += Orv::UnicodeStr(checked(value)->GetValue());
    return true;
}

bool CHtmlTreeViewVisitor::UniqueVisitName(const CPdfName* value)
{
    m_text += L'/';
    appendEscaped(Orv::MultiByteToUnicode(checked(value)->GetName(), 0));
    return true;
}

bool CHtmlTreeViewVisitor::UniqueVisitBool(const CPdfBool* value)
{
    m_text += Orv::UnicodeStr(checked(value)->GetValue());
    return true;
}

} // namespace Pagewright

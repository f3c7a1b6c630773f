/*
 * Small conversions that turn document objects into text or JSON for listing rows, and the frame
 * that opens a file and runs a listing on it. Missing things become null or "(direct)", so callers
 * need not test before they convert.
 */
#include "ListingWalks.h"

#include "ClientCore.h"
#include "ClientInput.h"

#include "IAnnotationSubtypes.h"

using namespace Pagewright;

// The length is passed along, so a zero byte in a name does not end it.
std::string bytes(const Orv::CString& text)
{
    return std::string(text.c_str(), static_cast<size_t>(text.GetLength()));
}

IFormObject* shownAppearance(IAnnotationObject& annotation)
{
    IAppearanceStream* appearance = annotation.GetAP();
    if (appearance == nullptr)
        return nullptr;
    if (IFormObject* normal = appearance->GetN())
        return normal;
    // Reached only when /N is not a single form. With no state named, one existing state is taken,
    // while none or several lead to "Off"; the result is null if that state has no form.
    Orv::CString state = annotation.GetAS();
    if (state.IsEmpty())
    {
        Orv::CArray<Orv::CString> states;
        appearance->GetNStates(states);
        state = states.GetSize() == 1 ? states[0] : Orv::CString("Off");
    }
    return appearance->GetNState(state);
}

nlohmann::json objectId(IPdfObject* object)
{
    return object != nullptr ? nlohmann::json{object->GetRefNumber(), object->GetGeneration()}
                             : nlohmann::json(nullptr);
}

std::string objectText(IPdfObject* object)
{
    return object != nullptr
               ? std::to_string(object->GetRefNumber()) + " " + std::to_string(object->GetGeneration()) + " R"
               : "(direct)";
}

nlohmann::json rectangle(const IAnnotationObject& annotation)
{
    CFloatRect rect;
    return annotation.GetRect(rect) ? nlohmann::json{shortest(rect.left), shortest(rect.bottom),
                                                     shortest(rect.right), shortest(rect.top)}
                                    : nlohmann::json(nullptr);
}

nlohmann::json orNull(const std::string& text)
{
    return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text);
}

int runListing(IPdfServices& services, const CArguments& arguments,
               int (*list)(IPdfDocument&, bool, const Listings::TWarn&))
{
    CInput input;
    if (!openInput(services, arguments.files[0], arguments.Value("password"), input))
        return ExitError;
    // The input and the arguments outlive this call, which the listing and its warning callback
    // depend on.
    return list(*input.document, arguments.Has("json"),
                [&arguments](const std::string& text) { warn(arguments.files[0], text); });
}

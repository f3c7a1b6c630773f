/*
 * Makes the rows of a listing fit for JSON without losing bytes of the file. keepBytes walks the
 * nested arrays and objects and passes each string it finds to replaced. Where that reports a bad
 * sequence, the repaired text takes the string's place and the old bytes are added in hex under a
 * neighbouring key.
 */
#include "ListingJson.h"

#include <utility>

namespace
{

std::string hexOf(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : text)
    {
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

} // namespace

std::string replaced(const std::string& text, bool& valid)
{
    // The smallest code that needs each length, indexed by length, to catch overlong forms: C0 80
    // decodes to 0, below 0x80, and is refused.
    static const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
    std::string out;
    valid = true;
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80             ? 1
                              : (lead & 0xE0) == 0xC0 ? 2
                              : (lead & 0xF0) == 0xE0 ? 3
                              : (lead & 0xF8) == 0xF0 ? 4
                                                      : 0;
        bool good = length != 0 && i + length <= text.size();
        // The shift strips the length marker: for 2 bytes the mask is 0x1F, for 3 it is 0x0F, for
        // 4 it is 0x07.
        unsigned code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (size_t k = 1; good && k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            good = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3Fu);
        }
        good = good && code >= least[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (good)
        {
            out.append(text, i, length);
            i += length;
        }
        else
        {
            out += "\xEF\xBF\xBD";
            valid = false;
            // Only one byte is skipped, so a valid character right after a bad lead is still
            // found. ED A0 80, a lone surrogate, gives three U+FFFD.
            ++i;
        }
    }
    return out;
}

// A text string's unpaired UTF-16 surrogate comes out of its UTF-8 form as three bytes no reader takes:
// it is kept in hex too.
void keepBytes(nlohmann::json& value)
{
    if (value.is_array())
    {
        for (nlohmann::json& item : value)
            keepBytes(item);
        return;
    }
    if (!value.is_object())
        return;
    nlohmann::json hexes = nlohmann::json::object();
    for (auto& [key, item] : value.items())
    {
        bool valid = true;
        if (item.is_string())
        {
            const std::string text = replaced(item.get<std::string>(), valid);
            if (!valid)
            {
                // Taken from the item before it is overwritten: bytes 41 FF give "41ff" beside the
                // text "A" and U+FFFD.
                hexes[key + "_hex"] = hexOf(item.get<std::string>());
                item = text;
            }
            continue;
        }
        if (!item.is_array() || item.empty() || !item[0].is_string())
        {
            keepBytes(item);
            continue;
        }
        nlohmann::json list = nlohmann::json::array();
        bool any = false;
        for (nlohmann::json& text : item)
        {
            const std::string shown = text.is_string() ? replaced(text.get<std::string>(), valid) : "";
            list.push_back(valid ? nlohmann::json(nullptr) : nlohmann::json(hexOf(text.get<std::string>())));
            any = any || !valid;
            if (!valid)
                text = shown;
            // An item that is no string leaves the flag untouched, so it is reset here for the
            // next one.
            valid = true;
        }
        if (any)
            hexes[key + "_hex"] = std::move(list);
    }
    // Merged after the loop, so that the loop does not meet the keys it adds.
    value.update(hexes);
}
